// The goods editor through the goods list: code proposal, the checks and saves of new and changed goods, the
// list row that follows, number keys and formats, Enter and the arrow keys, the category pick.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "basedata/categorydata.h"
#include "basedata/categorykind.h"
#include "basedata/categorytree.h"
#include "basedata/frmjbxx_spgl_editsp.h"
#include "basedata/frmxz_lb.h"
#include "basedata/lists.h"
#include "core/context.h"
#include "goodsfixture.h"
#include "platform/flexgrid.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "support/formdriver.h"

namespace {
class GoodsEditorTest : public GoodsTest {
protected:
    void SetUp() override
    {
        GoodsTest::SetUp();
        catalogue();
        m_pen = goods("key00010001", "B000001", "圆珠笔");
        goods("key00010001", "B000002", "钢笔");
        ASSERT_TRUE(m_db->exec("INSERT INTO fz_dwb (dwmc) VALUES ('支'), ('个'), ('')"));
        m_list = openList();
    }
    // Opens the editor for a new item of `key` from the list.
    void add(const QString& key, std::function<void(frmjbxx_spgl_editsp*)> script)
    {
        clickNode(m_list, key);
        onEditor(std::move(script));
        m_list->cmdxzsp->click();
    }
    // Opens the editor for the list's row `row`.
    void edit(int row, std::function<void(frmjbxx_spgl_editsp*)> script)
    {
        m_list->VSFlexGrid1->Select(row, 1);
        onEditor(std::move(script));
        m_list->cmdxgsp->click();
    }
    static void fill(frmjbxx_spgl_editsp* e, const QString& name, const QString& unit)
    {
        e->txtspmc->setText(name);
        e->cmbspdw->setEditText(unit);
    }
    static void focus(QWidget* w)
    {
        QApplication::setActiveWindow(w->window());
        w->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }
    QString row(const QString& where)
    {
        return str(
            "SELECT lbkey, spbh, spmc, pysz, spdw, ggxh, sxbj, xxbj, "
            "dqsl, pjjj, fjsx1 FROM spxxb WHERE " +
            where);
    }
    QString prices(int id)
    {
        return str(
            "SELECT yssj, pfsj, hysj, zjsj, ysjj, pfjj, hyjj, zjjj "
            "FROM spxxb_jg WHERE spid = ?",
            {id});
    }
    frmjbxx_spgl* m_list = nullptr;
    int m_pen = 0;
};
}  // namespace

TEST_F(GoodsEditorTest, CodeProposalTakesTheFirstFreeNumberOfTheCategory)
{
    category("key0003", "甲", "A");
    category("key0004", "乙", QString());
    category("key0005", "丙", "A*");
    const struct {
        const char* key;
        QStringList codes;  // goods of that category
        const char* proposal;
    } cases[] = {
        {"key0003", {"A000001", "a000002", "A000004"}, "A000003"},  // letter case aside, as the save compares
        {"key0003", {"A000001", "A000002", "A000003"}, "A000004"},
        {"key0003", {}, "A000001"},
        {"key0004", {"000001"}, "000002"},  // no prefix: six bare digits
        {"key0005", {}, "A*000001"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(m_db->exec("DELETE FROM spxxb WHERE lbkey LIKE 'key000_'"));
        for (const QString& code : c.codes) goods(c.key, code, code);
        EXPECT_EQ(Category::nextItemCode(CategoryKind::goods(), c.key), c.proposal) << c.key;
    }
    goods("key00010002", "A000001", "别类");  // another category's code with the same prefix is not looked at
    EXPECT_EQ(Category::nextItemCode(CategoryKind::goods(), "key0003"), "A000001");
    EXPECT_TRUE(Category::nextItemCode(CategoryKind::goods(), "key0099").isNull());
}

TEST_F(GoodsEditorTest, AddingSavesTheItemAndItsPricesAndAppendsTheListRow)
{
    lc::xsws = 0;
    add("key00010001", [this](frmjbxx_spgl_editsp* e) {
        EXPECT_EQ(e->txtspbh->text(), "B000003");
        EXPECT_EQ(e->cmbspdw->itemText(e->cmbspdw->count() - 1), "添加新单位...");
        EXPECT_EQ(e->cmbspdw->currentText(), "");
        EXPECT_EQ(e->VSFlexGrid1->Rows(), 1);
        EXPECT_FALSE(e->txtzjjj->isEnabled());
        EXPECT_EQ(e->SSTab1->currentIndex(), 0);
        fill(e, " 铅笔 ", "支");
        EXPECT_EQ(e->txtpysz->text(), " QB ");
        e->txtggxh->setText("HB");
        e->txtsxbj->setText("100");
        e->txtyssj->setText("1,234.5");
        e->txtysjj->setText("abc");  // not a number: saved as 0 and shown as "0"
        e->Text1->setText(" 木杆 ");
        MsgBox::pushAnswer(MsgBox::No);
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::log().last().text, "添加商品成功,是否继续添加？");
        EXPECT_EQ(MsgBox::log().last().buttons, MsgBox::YesNo);
        EXPECT_EQ(e->txtysjj->text(), "0");
    });
    EXPECT_EQ(row("spbh = 'B000003'"), "key00010001|B000003|铅笔|QB|支|HB|100|0|0|0|木杆");
    const int id = count("SELECT id FROM spxxb WHERE spbh = 'B000003'");
    EXPECT_EQ(prices(id), "1234.5|0|0|0|0|0|0|0");
    FlexGrid* g = m_list->VSFlexGrid1;
    const int last = g->Rows() - 1;
    EXPECT_EQ(g->Row(), last);
    EXPECT_EQ(g->TextMatrix(last, g->ColIndex("id")), QString::number(id));
    EXPECT_EQ(g->TextMatrix(last, g->ColIndex("sslb")), "笔");
    EXPECT_EQ(g->TextMatrix(last, g->ColIndex("spmc")), " 铅笔 ");  // as typed until the next fill
    EXPECT_EQ(g->TextMatrix(last, g->ColIndex("dqsl")), "0.");
    EXPECT_EQ(g->TextMatrix(last, g->ColIndex("sxbj")), "100.");
    EXPECT_EQ(g->TextMatrix(last, g->ColIndex("pjjj")), "0.0000");
    EXPECT_EQ(g->TextMatrix(last, g->ColIndex("fjsx1")), "木杆");
    EXPECT_EQ(g->TextMatrix(last, 0), QString::number(last));
}

TEST_F(GoodsEditorTest, GoingOnAddingEmptiesTheFieldsAndProposesTheNextCode)
{
    add("key00010002", [this](frmjbxx_spgl_editsp* e) {
        fill(e, "信纸", "个");
        e->txtbz->setText("备注");
        MsgBox::pushAnswer(MsgBox::Yes);
        e->cmdqd->click();
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(m_list->VSFlexGrid1->TextMatrix(1, 0), "1");  // numbered while the editor stays open
        EXPECT_EQ(e->txtspbh->text(), "Z000002");
        EXPECT_EQ(e->txtlb->text(), "纸");
        for (QLineEdit* box : {e->txtspmc, e->txtpysz, e->txtbz, e->txtyssj, e->txtsxbj, e->Text4})
            EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
        EXPECT_EQ(e->cmbspdw->currentText(), "");
        fill(e, "稿纸", "个");
        MsgBox::pushAnswer(MsgBox::No);
        e->cmdqd->click();
        EXPECT_FALSE(e->isVisible());
    });
    EXPECT_EQ(column("SELECT spbh || spmc FROM spxxb WHERE lbkey = 'key00010002' ORDER BY id"),
              (QStringList{"Z000001信纸", "Z000002稿纸"}));
    EXPECT_EQ(cells(m_list->VSFlexGrid1, "spbh"), (QStringList{"Z000001", "Z000002"}));
}

TEST_F(GoodsEditorTest, ChecksRefuseInOrderAndKeepTheEntries)
{
    add("key00010001", [this](frmjbxx_spgl_editsp* e) {
        focus(e->txtggxh);
        e->txtspbh->clear();
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{"请填写商品名称！"});
        EXPECT_EQ(QApplication::focusWidget(), e->txtspmc);
        e->txtspmc->setText("铅笔");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "请填写商品编号！");
        e->txtspbh->setText(" b000001 ");  // another item's code, letter case and blanks aside
        e->txtpysz->clear();
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "请填写拼音首字！");
        e->txtpysz->setText("QB");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "请选择商品单位！");
        e->cmbspdw->setEditText("支");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "商品编号重复，请重新输入！！");
        EXPECT_EQ(QApplication::focusWidget(), e->txtspbh);
        EXPECT_EQ(e->txtyssj->text(), "0");  // number boxes are corrected before the mode's checks
        e->txtspbh->setText("B000009");
        m_db->exec("DELETE FROM spxxb_lb WHERE nkey = 'key00010001'");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "该商品类别已被删除，无法添加！");
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(e->txtspmc->text(), "铅笔");
    });
    EXPECT_EQ(count("SELECT count(*) FROM spxxb"), 2);
}

TEST_F(GoodsEditorTest, AddingUnderAnotherCategoryLeavesTheListAlone)
{
    const int rows = [&] {
        clickNode(m_list, "key00010001");
        return m_list->VSFlexGrid1->Rows();
    }();
    add("key00010001", [](frmjbxx_spgl_editsp* e) {
        Modal::push([](QDialog* d) {
            auto* p = static_cast<frmxz_lb*>(d);
            EXPECT_EQ(p->windowTitle(), "商品类别选择");
            p->TreeView1->select(p->TreeView1->node("key00020001"));
            p->cmdxz->click();
        });
        e->cmdxz->click();
        EXPECT_EQ(e->txtlb->text(), "电视");
        EXPECT_EQ(e->txtspbh->text(), "DS000001");
        Modal::push([](QDialog* d) { static_cast<frmxz_lb*>(d)->cmdtc->click(); });
        e->cmdxz->click();  // closed without a pick: nothing changes
        EXPECT_EQ(e->lbKey(), "key00020001");
        fill(e, "彩电", "台");
        e->cmdqd->click();
    });
    EXPECT_EQ(row("spbh = 'DS000001'").section('|', 0, 2), "key00020001|DS000001|彩电");
    EXPECT_EQ(m_list->VSFlexGrid1->Rows(), rows);
}

TEST_F(GoodsEditorTest, QuickAddFromAPickDialogTreeTouchesNoList)
{
    CategoryTree tree;
    tree.fill(CategoryKind::goods(), "商品类别");
    tree.select(tree.node("key00010002"));
    frmjbxx_spgl_editsp e;
    e.Editbz = "NewAdd";
    e.OpenerTree = &tree;
    e.setWindowTitle("商品_新增");
    Modal::push([](QDialog* d) {
        auto* ed = static_cast<frmjbxx_spgl_editsp*>(d);
        EXPECT_EQ(ed->txtspbh->text(), "Z000001");
        fill(ed, "便签", "本");
        ed->cmdqd->click();
    });
    Modal::run(&e);
    EXPECT_EQ(row("spbh = 'Z000001'").section('|', 0, 4), "key00010002|Z000001|便签|BQ|本");
    EXPECT_EQ(MsgBox::lastText(), "添加商品成功,是否继续添加？");
}

TEST_F(GoodsEditorTest, AnItemSavedMeanwhileIsNotOverwritten)
{
    edit(1, [this](frmjbxx_spgl_editsp* e) {
        ASSERT_TRUE(m_db->exec("UPDATE spxxb SET ggxh = '0.5mm', ver = ver + 1 WHERE id = ?", {m_pen}));
        e->txtspmc->setText("中性笔");
        e->cmdqd->click();
        EXPECT_TRUE(e->isVisible());
    });
    EXPECT_EQ(MsgBox::lastText(), "该商品已被网络上其他用户修改，请重新打开！");
    EXPECT_EQ(str("SELECT spmc, ggxh FROM spxxb WHERE id = ?", {m_pen}), "圆珠笔|0.5mm");
}

// The item's category moved by another workstation while the editor is open: the save keeps it where it now stands,
// and the list's row shows that key. A category picked in the editor and moved, or moved away so that another takes
// its key, is refused and picked again; nothing is written.
TEST_F(GoodsEditorTest, ACategoryMovedMeanwhileIsKeptOrPickedAgain)
{
    const CategoryKind& kind = CategoryKind::goods();
    edit(1, [&](frmjbxx_spgl_editsp* e) {
        ASSERT_EQ(Category::move(kind, "key00010001", "key0002", {}).newKey, "key00020002");
        e->txtspmc->setText("中性笔");
        e->cmdqd->click();
    });
    EXPECT_EQ(MsgBox::lastText(), "修改成功！");
    EXPECT_EQ(row("id = " + QString::number(m_pen)).section('|', 0, 2), "key00020002|B000001|中性笔");
    FlexGrid* g = m_list->VSFlexGrid1;
    EXPECT_EQ(g->TextMatrix(g->Row(), g->ColIndex("lbkey")), "key00020002");

    const QString refused = "该商品类别已被网络上其他用户修改或删除，请重新选择！";
    auto pick = [](frmjbxx_spgl_editsp* e, const QString& key) {
        Modal::push([key](QDialog* d) {
            auto* p = static_cast<frmxz_lb*>(d);
            p->TreeView1->select(p->TreeView1->node(key));
            p->cmdxz->click();
        });
        e->cmdxz->click();
    };
    MsgBox::clearLog();
    edit(1, [&](frmjbxx_spgl_editsp* e) {
        pick(e, "key00010002");  // 纸, then moved to the top
        ASSERT_EQ(Category::move(kind, "key00010002", "key", {}).newKey, "key0003");
        e->txtspbh->setText("B000001");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{refused});
        EXPECT_TRUE(e->isVisible());
    });
    EXPECT_EQ(row("id = " + QString::number(m_pen)).section('|', 0, 0), "key00020002");

    // A new item of the list's node 电视, moved away since; 空调 takes its key.
    MsgBox::clearLog();
    add("key00020001", [&](frmjbxx_spgl_editsp* e) {
        ASSERT_EQ(Category::move(kind, "key00020001", "key", {}).newKey, "key0004");
        category("key00020001", "空调", "KT");
        fill(e, "彩电", "台");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{refused});
        EXPECT_TRUE(e->isVisible());
    });
    EXPECT_EQ(count("SELECT count(*) FROM spxxb WHERE spmc = '彩电'"), 0);
}

TEST_F(GoodsEditorTest, EditingShowsTheStoredItemInItsFormats)
{
    lc::xsws = 0;
    lc::jews = 4;
    ASSERT_TRUE(m_db->exec("UPDATE spxxb SET dqsl = 1234, sxbj = 15, ggxh = NULL, spdw = '打' WHERE id = ?", {m_pen}));
    ASSERT_TRUE(m_db->exec("UPDATE spxxb_jg SET ysjj = 1234.5, pfjj = 0, zjjj = 7 WHERE spid = ?", {m_pen}));
    ASSERT_TRUE(m_db->exec("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK01', '总库'), ('CK02', '门店')"));
    // The warehouses list in the order of their stock rows' ids, on both engines, whatever order the server keeps
    // the rows in (here the first one stored last).
    ASSERT_TRUE(m_db->exec("INSERT INTO ckglb_mx (id, ckid, spid, kcsl) VALUES (900, 2, ?, 0), (800, 1, ?, 1234)",
                           {m_pen, m_pen}));
    ASSERT_TRUE(
        m_db->exec("UPDATE GridSet SET ColName = '品名' WHERE FormName = 'frmjbxx_spgl' AND ColsSign = 'spmc'"));
    ASSERT_TRUE(m_db->exec("UPDATE GridSet SET ColName = NULL WHERE FormName = 'frmjbxx_spgl' AND ColsSign = 'tm'"));
    edit(1, [](frmjbxx_spgl_editsp* e) {
        EXPECT_EQ(e->txtspmc->text(), "圆珠笔");
        EXPECT_EQ(e->txtpysz->text(), "X");  // the stored initials, not those of the name
        EXPECT_EQ(e->txtlb->text(), "笔");
        EXPECT_EQ(e->cmbspdw->currentText(), "打");  // not in the unit list, shown all the same
        EXPECT_EQ(e->txtggxh->text(), "");
        EXPECT_EQ(e->txtzsl->text(), "1,234.");
        EXPECT_EQ(e->txtsxbj->text(), "15.");
        EXPECT_EQ(e->txtysjj->text(), "1,234.5000");
        EXPECT_EQ(e->txtpfjj->text(), "0.0000");
        EXPECT_EQ(e->txtzjjj->text(), "7.0000");
        EXPECT_EQ(e->lblspmc->text(), "品名：");
        EXPECT_EQ(e->lbltm->text(), "条    码：");
        FlexGrid* g = e->VSFlexGrid1;
        ASSERT_EQ(g->Rows(), 3);
        EXPECT_EQ(g->TextMatrix(1, 1), "CK01");
        EXPECT_EQ(g->TextMatrix(1, 3), "1,234.");
        EXPECT_EQ(g->TextMatrix(2, 3), "0.");
        EXPECT_TRUE(g->ColHidden(0));
    });
}

TEST_F(GoodsEditorTest, SavingChangesWritesTheRowsButNeitherStockNorTheLatestPrices)
{
    lc::xsws = 0;
    ASSERT_TRUE(m_db->exec("UPDATE spxxb SET dqsl = 8, pjjj = 3.25 WHERE id = ?", {m_pen}));
    m_list->cmdsx->click();
    edit(1, [this](frmjbxx_spgl_editsp* e) {
        e->txtspmc->setText(" 中性笔 ");
        e->txtspbh->setText("B000001");  // its own code is no clash
        e->txtxxbj->setText("15");
        e->txtyssj->setText("2.5");
        // A sale posted on another workstation meanwhile sets the latest prices.
        ASSERT_TRUE(m_db->exec("UPDATE spxxb_jg SET zjsj = 9.9, zjjj = 8.8 WHERE spid = ?", {m_pen}));
        e->cmdqd->click();
        EXPECT_FALSE(e->isVisible());
    });
    EXPECT_EQ(MsgBox::lastText(), "修改成功！");
    EXPECT_EQ(row("id = " + QString::number(m_pen)), "key00010001|B000001|中性笔|ZXB|个||0|15|8|3.25|");
    EXPECT_EQ(prices(m_pen), "2.5|0|0|9.9|1|0|0|8.8");
    FlexGrid* g = m_list->VSFlexGrid1;
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex("spmc")), " 中性笔 ");
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex("xxbj")), "15.");
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex("dqsl")), "8.");
}

// Long codes read whole in the list as it fills, and a code the editor changes is written into its row whole.
TEST_F(GoodsEditorTest, CodesReadWhole)
{
    FlexGrid* g = m_list->VSFlexGrid1;
    const auto cut = [g] {
        QCoreApplication::processEvents();  // what the user sees once the events of a change are through
        return TestSupport::cutTexts(g, "spbh");
    };
    ASSERT_TRUE(m_db->exec("UPDATE spxxb SET spbh = 'B-XHLJ-MQTJ-0002' WHERE id <> ?", {m_pen}));
    ASSERT_GT(g->fontMetrics().horizontalAdvance("B-XHLJ-MQTJ-0002"), px(1400) - 6);
    m_list->cmdsx->click();
    EXPECT_EQ(cells(g, "spbh"), (QStringList{"B000001", "B-XHLJ-MQTJ-0002"}));
    EXPECT_EQ(cut(), QStringList());
    EXPECT_EQ(g->ColWidth(g->ColIndex("spmc")), 2000);
    edit(1, [](frmjbxx_spgl_editsp* e) {
        e->txtspbh->setText("B-XHLJ-MQTJ-2500-0001");
        e->cmdqd->click();
    });
    EXPECT_EQ(MsgBox::lastText(), "修改成功！");
    EXPECT_EQ(cells(g, "spbh"), (QStringList{"B-XHLJ-MQTJ-2500-0001", "B-XHLJ-MQTJ-0002"}));
    EXPECT_EQ(cut(), QStringList());
}

TEST_F(GoodsEditorTest, SavingChangesAddsAMissingPriceRowAndRefusesWhatCannotBeSaved)
{
    const int other = count("SELECT id FROM spxxb WHERE spbh = 'B000002'");
    ASSERT_TRUE(m_db->exec("DELETE FROM spxxb_jg WHERE spid = ?", {m_pen}));
    edit(1, [&](frmjbxx_spgl_editsp* e) {
        EXPECT_EQ(e->txtyssj->text(), "");
        e->txtspbh->setText("b000002");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "商品编号重复，请重新输入！！");
        e->txtspbh->setText("B000001");
        e->txthysj->setText("6");
        e->cmdqd->click();
    });
    EXPECT_EQ(prices(m_pen), "0|0|6|0|0|0|0|0");
    edit(2, [&](frmjbxx_spgl_editsp* e) {
        ASSERT_TRUE(m_db->exec("DELETE FROM spxxb WHERE id = ?", {other}));
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "该商品已被删除，无法修改！");
        EXPECT_TRUE(e->isVisible());
    });
    EXPECT_EQ(count("SELECT count(*) FROM spxxb_jg WHERE spid = ?", {other}), 1);
    breakWrites("spxxb");
    edit(1, [&](frmjbxx_spgl_editsp* e) {
        e->txtspmc->setText("钢笔");
        e->cmdqd->click();
        EXPECT_TRUE(TestSupport::toldInOwnWords(MsgBox::lastText(), "保存商品失败：数据未作修改！", "disk I/O error"));
        EXPECT_TRUE(e->isVisible());
    });
}

TEST_F(GoodsEditorTest, InAClosedYearsArchiveTheEditorOnlyShows)
{
    lc::dqndbz = 0;
    edit(1, [](frmjbxx_spgl_editsp* e) {
        EXPECT_EQ(e->txtspmc->text(), "圆珠笔");
        EXPECT_FALSE(e->cmdqd->isEnabled());
    });
}

TEST_F(GoodsEditorTest, NumberBoxesTakeNumberKeysAndShowTheirFormatOnLeaving)
{
    lc::jews = 2;
    lc::xsws = 3;
    add("key00010001", [](frmjbxx_spgl_editsp* e) {
        e->SSTab1->setCurrentIndex(1);
        QLineEdit* p = e->txtyssj;
        const struct {
            const char* typed;
            const char* shown;
        } amounts[] = {{"12.", "12.00"}, {".5", "0.50"}, {"1234567.891", "1,234,567.89"}, {"", ""}, {"-3", "-3.00"}};
        for (const auto& a : amounts) {
            focus(p);
            QTest::keyClick(p, Qt::Key_Backspace);
            QTest::keyClicks(p, a.typed);
            focus(e->txtpfsj);
            EXPECT_EQ(p->text(), a.shown) << a.typed;
        }
        focus(p);  // "-3.00", all selected
        QTest::keyClick(p, '-');
        EXPECT_EQ(p->text(), "-3.00");  // it begins with "-" already
        QTest::keyClick(p, '.');
        EXPECT_EQ(p->text(), "-3.00");
        QTest::keyClicks(p, "7a,.5.-");
        EXPECT_EQ(p->text(), "7.5");
        QTest::keyClick(p, Qt::Key_Home);
        QTest::keyClick(p, '-');
        EXPECT_EQ(p->text(), "-7.5");
        QTest::keyClick(p, Qt::Key_Return);
        EXPECT_EQ(p->text(), "-7.5");
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), e->txtpfsj);
        EXPECT_EQ(p->text(), "-7.50");
        e->SSTab1->setCurrentIndex(2);
        focus(e->txtsxbj);
        QTest::keyClicks(e->txtsxbj, "12");
        focus(e->txtxxbj);
        EXPECT_EQ(e->txtsxbj->text(), "12.000");
    });
}

TEST_F(GoodsEditorTest, EnterWalksTheTabOrderAcrossThePages)
{
    add("key00010001", [](frmjbxx_spgl_editsp* e) {
        const struct {
            QWidget* from;
            int fromPage;
            QWidget* to;
            int page;
        } steps[] = {{e->txtspmc, 0, e->cmdxz, 0}, {e->txtspbh, 0, e->cmdxz, 0},   {e->txtpysz, 0, e->txtggxh, 0},
                     {e->Text4, 0, e->txtyssj, 1}, {e->txthyjj, 1, e->txtsxbj, 2}, {e->txtxxbj, 2, e->cmdqd, 2}};
        for (const auto& s : steps) {
            e->SSTab1->setCurrentIndex(s.fromPage);
            focus(s.from);
            QTest::keyClick(s.from, Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), s.to) << s.from->objectName().toStdString();
            EXPECT_EQ(e->SSTab1->currentIndex(), s.page);
        }
    });
}

TEST_F(GoodsEditorTest, ArrowKeysMoveBetweenTheFields)
{
    add("key00010001", [](frmjbxx_spgl_editsp* e) {
        e->txttm->setText("ab  ");
        e->txtsb->setText("  ab");
        const struct {
            QLineEdit* from;
            int key;
            int caret;  // -1: the whole text selected, as on arrival
            QWidget* to;
            int page;
        } moves[] = {
            {e->txtpysz, Qt::Key_Up, -1, e->txtspbh, 0},   {e->txtspbh, Qt::Key_Down, -1, e->txtpysz, 0},
            {e->txtspbh, Qt::Key_Up, -1, e->txtspbh, 0},   {e->txtspmc, Qt::Key_Down, -1, e->txtysjj, 1},
            {e->txtysjj, Qt::Key_Up, -1, e->txtysjj, 1},   {e->txthyjj, Qt::Key_Down, -1, e->txtysjj, 1},
            {e->txtspbh, Qt::Key_Down, -1, e->txtspbh, 2}, {e->txtsxbj, Qt::Key_Down, -1, e->txtsxbj, 2},
            {e->txtsxbj, Qt::Key_Left, 0, e->txtxxbj, 2},  {e->Text3, Qt::Key_Down, -1, e->txtspbh, 0},
            {e->txtbz, Qt::Key_Right, 0, e->txtbz, 0},     {e->txtbz, Qt::Key_Down, -1, e->Text1, 0},
            {e->txttm, Qt::Key_Right, 2, e->txtsb, 0},     {e->txttm, Qt::Key_Right, 4, e->txttm, 0},
            {e->txttm, Qt::Key_Right, -1, e->txttm, 0},    {e->txtsb, Qt::Key_Right, 2, e->txttm, 0},
            {e->txtsb, Qt::Key_Left, -1, e->txtsb, 0},     {e->txtsb, Qt::Key_Left, 1, e->txtsb, 0},
        };
        for (const auto& m : moves) {
            e->SSTab1->setCurrentIndex(m.page);
            focus(m.from);
            if (m.caret >= 0)
                m.from->setCursorPosition(m.caret);
            else
                m.from->selectAll();
            QTest::keyClick(m.from, Qt::Key(m.key), Qt::ShiftModifier);  // Shift changes nothing
            EXPECT_EQ(QApplication::focusWidget(), m.to)
                << m.from->objectName().toStdString() << " key " << m.key << " caret " << m.caret;
        }
    });
}

TEST_F(GoodsEditorTest, EachTabShowsItsPageAlone)
{
    add("key00010001", [](frmjbxx_spgl_editsp* e) { TestSupport::expectPagesInStep(e->SSTab1); });
    edit(1, [](frmjbxx_spgl_editsp* e) { TestSupport::expectPagesInStep(e->SSTab1); });
}

TEST_F(GoodsEditorTest, TheLastUnitItemAddsUnitsOnTheSpot)
{
    add("key00010001", [](frmjbxx_spgl_editsp* e) {
        QComboBox* c = e->cmbspdw;
        EXPECT_EQ(c->count(), 3);  // 个, 支 and the quick-add item; the empty name is left out
        emit c->activated(0);      // an ordinary unit: nothing more
        EXPECT_EQ(Modal::log().size(), 1);
        c->setEditText("支");
        Modal::push([](QDialog* d) {
            auto* u = qobject_cast<frmjbxx_qtgl_spdw_edit*>(d);
            ASSERT_TRUE(u);
            EXPECT_EQ(u->Editbz, "NewAdd");
            u->txtdwmc->setText("箱");
            MsgBox::pushAnswer(MsgBox::No);
            u->cmdqd->click();
        });
        c->setCurrentIndex(c->count() - 1);
        emit c->activated(c->count() - 1);
        QStringList items;
        for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
        EXPECT_EQ(items, (QStringList{"个", "支", "箱", "添加新单位..."}));
        EXPECT_EQ(c->currentText(), "");  // neither the unit before nor the new one is chosen: the clerk picks it

        // Leaving the unit editor without adding chooses nothing either.
        c->setEditText("支");
        Modal::push([](QDialog* d) { qobject_cast<BaseEditor*>(d)->cmdtc->click(); });
        c->setCurrentIndex(c->count() - 1);
        emit c->activated(c->count() - 1);
        EXPECT_EQ(c->currentText(), "");
    });
    EXPECT_EQ(count("SELECT count(*) FROM fz_dwb WHERE dwmc = '箱'"), 1);
}

// Values shown rounded to the display decimals, or trimmed, are written back only when their box was changed.
TEST_F(GoodsEditorTest, SavingUnchangedKeepsEveryStoredValue)
{
    lc::xsws = 0;
    lc::jews = 2;
    ASSERT_TRUE(m_db->exec("UPDATE spxxb SET sxbj = 2.5, xxbj = 0.4, bz = ' 备注 ' WHERE id = ?", {m_pen}));
    ASSERT_TRUE(m_db->exec("UPDATE spxxb_jg SET yssj = 1.23456, ysjj = 0.005, pfjj = NULL WHERE spid = ?", {m_pen}));
    const QString before = row("id = " + QString::number(m_pen)) + str("SELECT bz FROM spxxb WHERE id = ?", {m_pen});
    const QString pricesBefore = prices(m_pen);
    edit(1, [](frmjbxx_spgl_editsp* e) {
        EXPECT_EQ(e->txtyssj->text(), "1.23");
        e->cmdqd->click();
    });
    EXPECT_EQ(MsgBox::lastText(), "修改成功！");
    EXPECT_EQ(row("id = " + QString::number(m_pen)) + str("SELECT bz FROM spxxb WHERE id = ?", {m_pen}), before);
    EXPECT_EQ(prices(m_pen), pricesBefore);
    EXPECT_TRUE(str("SELECT count(*) FROM spxxb_jg WHERE spid = ? AND pfjj IS NULL", {m_pen}) == "1");

    edit(1, [](frmjbxx_spgl_editsp* e) {
        e->txtpfsj->setText("3");
        e->cmdqd->click();
    });
    EXPECT_EQ(str("SELECT yssj, pfsj, ysjj FROM spxxb_jg WHERE spid = ?", {m_pen}), "1.23456|3|0.005");
}

// A figure past the bound of numbers is asked for again, on its page, and nothing is written.
TEST_F(GoodsEditorTest, FiguresPastTheBoundAreRefused)
{
    const QString pricesBefore = prices(m_pen);
    edit(1, [](frmjbxx_spgl_editsp* e) {
        e->SSTab1->setCurrentIndex(1);
        e->txtysjj->setFocus();  // the user types in the box and leaves the focus there
        for (const char* figure : {"1e308", "99999999999999999999", "-1,000,000,000,000"}) {
            e->txtysjj->setText(figure);
            e->cmdqd->click();
            EXPECT_EQ(MsgBox::lastText(), "请正确填写预设进价！") << figure;
            EXPECT_EQ(e->SSTab1->currentIndex(), 1);
            EXPECT_TRUE(e->isVisible());
        }
        e->txtysjj->setText("999,999,999,999.99");
        e->txtxxbj->setText("1e12");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "请正确填写下限报警！");
        EXPECT_EQ(e->SSTab1->currentIndex(), 2);
        EXPECT_TRUE(e->SSTab1->widget(2)->isVisible() && !e->SSTab1->widget(1)->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), e->txtxxbj);
        e->reject();
    });
    EXPECT_EQ(prices(m_pen), pricesBefore);
}
