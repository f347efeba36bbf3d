// The goods list: its fill by column key, the category tree and panel, the buttons and their refusals, the
// deletion rules, the layout dialog and printing.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include "basedata/categoryeditor.h"
#include "basedata/categorypanel.h"
#include "basedata/categorytree.h"
#include "basedata/frmjbxx_spgl_editsp.h"
#include "common/frmgridset.h"
#include "common/rights.h"
#include "core/context.h"
#include "goodsfixture.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/printers.h"
#include "shell/commands.h"

namespace {
class GoodsListTest : public GoodsTest {
protected:
    void SetUp() override
    {
        GoodsTest::SetUp();
        catalogue();
        m_pen = goods("key00010001", "B000001", "圆珠笔", 1234);
        m_ink = goods("key00010001", "B000002", "钢笔");
        m_paper = goods("key00010002", "Z000001", "A4纸");
        m_tv = goods("key00020001", "DS000001", "电视机");
        goods("key0009", "X000001", "无类商品");  // its category row is missing: never listed
        ASSERT_TRUE(m_db->exec("UPDATE spxxb SET pjjj = 12.5, sb = NULL, sxbj = 50 WHERE id = ?", {m_pen}));
    }
    int m_pen = 0, m_ink = 0, m_paper = 0, m_tv = 0;
};
}  // namespace

TEST_F(GoodsListTest, OpensWithAllGoodsFormattedByColumnKey)
{
    lc::xsws = 0;
    lc::jews = 4;
    frmjbxx_spgl* l = openList();
    FlexGrid* g = l->VSFlexGrid1;
    EXPECT_EQ(l->windowTitle(), "商品管理");
    EXPECT_EQ(g->Cols(), 22);
    EXPECT_TRUE(g->MergeCol(g->ColIndex("sslb")));
    EXPECT_EQ(cells(g, "spbh"), (QStringList{"B000001", "B000002", "Z000001", "DS000001"}));
    EXPECT_EQ(cells(g, "hh"), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(cells(g, "id"), (QStringList{QString::number(m_pen), QString::number(m_ink), QString::number(m_paper),
                                           QString::number(m_tv)}));
    EXPECT_EQ(cells(g, "sslb"), (QStringList{"笔", "笔", "纸", "电视"}));
    EXPECT_EQ(cells(g, "lbkey").first(), "key00010001");
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex("dqsl")), "1,234.");
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex("pjjj")), "12.5000");
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex("sxbj")), "50.");
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex("sb")), "");
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex("spmc")), "圆珠笔");
    EXPECT_EQ(g->Row(), 1);
    EXPECT_FALSE(l->framewait->isVisible());
    for (QPushButton* b : {l->cmdxzsp, l->cmdxgsp, l->cmdscsp, l->cmdczsp, l->cmdsx, l->cmddy, l->cmdtc, l->cmdxglb,
                           l->cmdyclb, l->cmddr, l->cmddc, l->cmdbgsz})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(treeText(l->TreeView1),
              "商品类别 key\n"
              "  文具 key0001\n"
              "    笔 key00010001\n"
              "    纸 key00010002\n"
              "  电器 key0002\n"
              "    电视 key00020001\n"
              "查找商品 keycz");
    EXPECT_EQ(l->TreeView1->selectedKey(), "key");
}

TEST_F(GoodsListTest, TheMenuOpensItUnderTheGoodsViewRight)
{
    TestSupport::setRight(Rights::GoodsView, false);
    EXPECT_FALSE(Commands::runCommand("jbxx_spgl"));
    EXPECT_EQ(MsgBox::lastText(), "无此权限，请与管理员联系！");
    EXPECT_FALSE(FormRegistry::find(std::type_index(typeid(frmjbxx_spgl))));
    TestSupport::setRight(Rights::GoodsView, true);
    EXPECT_TRUE(Commands::runCommand("jbxx_spgl"));
    auto* l = static_cast<frmjbxx_spgl*>(FormRegistry::find(std::type_index(typeid(frmjbxx_spgl))));
    ASSERT_TRUE(l);
    clickNode(l, "key0002");
    EXPECT_TRUE(Commands::runCommand("jbxx_spgl"));  // an open list comes to the front as it is
    EXPECT_EQ(FormRegistry::find(std::type_index(typeid(frmjbxx_spgl))), l);
    EXPECT_EQ(cells(l->VSFlexGrid1, "spbh"), QStringList{"DS000001"});
}

TEST_F(GoodsListTest, TreeClicksAndRefreshFilterBySubtree)
{
    frmjbxx_spgl* l = openList();
    FlexGrid* g = l->VSFlexGrid1;
    const struct {
        const char* key;
        QStringList codes;
    } cases[] = {{"key0001", {"B000001", "B000002", "Z000001"}},
                 {"key00010002", {"Z000001"}},
                 {"keycz", {}},
                 {"key", {"B000001", "B000002", "Z000001", "DS000001"}}};
    for (const auto& c : cases) {
        clickNode(l, c.key);
        EXPECT_EQ(cells(g, "spbh"), c.codes) << c.key;
    }
    goods("key00020001", "DS000002", "收音机");  // saved elsewhere: shown at the next fill only
    clickNode(l, "key0002");
    EXPECT_EQ(cells(g, "spbh"), (QStringList{"DS000001", "DS000002"}));
    m_db->exec("DELETE FROM spxxb WHERE spbh = 'DS000002'");
    l->cmdsx->click();
    EXPECT_EQ(cells(g, "spbh"), (QStringList{"DS000001"}));
}

TEST_F(GoodsListTest, OpeningAndClosingANodeIsStored)
{
    frmjbxx_spgl* l = openList();
    l->TreeView1->node("key0002")->setExpanded(false);  // open after the build: on the path to the last category
    l->TreeView1->node("key0002")->setExpanded(true);
    l->TreeView1->node("key0001")->setExpanded(false);
    EXPECT_EQ(column("SELECT nkey FROM spxxb_lb WHERE nexpanded = 1"), QStringList{"key0002"});
}

TEST_F(GoodsListTest, AddingNeedsALeafCategory)
{
    frmjbxx_spgl* l = openList();
    const struct {
        const char* key;
        const char* message;
    } refusals[] = {{"key", "无法直接在顶级类别下添加商品！"},
                    {"keycz", "添加商品时，商品类别不能为查找商品！"},
                    {"key0001", "此类别下已有类别，无法添加！"}};
    for (const auto& r : refusals) {
        clickNode(l, r.key);
        l->cmdxzsp->click();
        EXPECT_EQ(MsgBox::lastText(), r.message);
    }
    EXPECT_TRUE(Modal::log().isEmpty());
    clickNode(l, "key00010002");
    onEditor([](frmjbxx_spgl_editsp* e) {
        EXPECT_EQ(e->windowTitle(), "商品_新增");
        EXPECT_EQ(e->Editbz, "Add");
        EXPECT_EQ(e->txtlb->text(), "纸");
        EXPECT_EQ(e->lbKey(), "key00010002");
        EXPECT_EQ(e->txtspbh->text(), "Z000002");
    });
    l->cmdxzsp->click();
    EXPECT_EQ(Modal::log().size(), 1);
}

TEST_F(GoodsListTest, ModifyOpensTheEditorForTheCurrentRow)
{
    frmjbxx_spgl* l = openList();
    FlexGrid* g = l->VSFlexGrid1;
    g->Select(3, 1);
    onEditor([this](frmjbxx_spgl_editsp* e) {
        EXPECT_EQ(e->windowTitle(), "商品_修改");
        EXPECT_EQ(e->Editbz, "Edit");
        EXPECT_EQ(e->spid, m_paper);
        EXPECT_EQ(e->txtspmc->text(), "A4纸");
    });
    emit g->DblClick();
    EXPECT_EQ(Modal::log().size(), 1);
    g->setTextMatrix(3, g->ColIndex("id"), "");
    l->cmdxgsp->click();  // no id in the row: nothing opens
    EXPECT_EQ(Modal::log().size(), 1);
}

TEST_F(GoodsListTest, WithoutTheEditRightGoodsAreOnlyShown)
{
    TestSupport::setRight(Rights::GoodsEdit, false);
    frmjbxx_spgl* l = openList();
    for (QPushButton* b : {l->cmdxzsp, l->cmdxgsp, l->cmdscsp, l->cmddr}) EXPECT_FALSE(b->isEnabled());
    for (QPushButton* b : {l->cmdczsp, l->cmdsx, l->cmddc, l->cmddy}) EXPECT_TRUE(b->isEnabled());
    emit l->VSFlexGrid1->DblClick();
    EXPECT_TRUE(Modal::log().isEmpty());
}

TEST_F(GoodsListTest, GridLayoutIsTheAdministratorsAndRefillsAllGoods)
{
    frmjbxx_spgl* l = openList();
    clickNode(l, "key0002");
    lc::czyUser = "zhang";
    l->cmdbgsz->click();
    EXPECT_EQ(MsgBox::lastText(), "只有系统管理员才具有此功能！");
    lc::czyUser = "system";
    Modal::push([](QDialog* d) { static_cast<frmGridSet*>(d)->cmdtc->click(); });
    l->cmdbgsz->click();
    EXPECT_EQ(cells(l->VSFlexGrid1, "spbh"), QStringList{"DS000001"});
    Modal::push([](QDialog* d) { static_cast<frmGridSet*>(d)->cmdqd->click(); });
    l->cmdbgsz->click();
    EXPECT_EQ(cells(l->VSFlexGrid1, "spbh").size(), 4);
    EXPECT_EQ(l->TreeView1->selectedKey(), "key0002");
}

TEST_F(GoodsListTest, MergingAndSortingTheGrid)
{
    frmjbxx_spgl* l = openList();
    FlexGrid* g = l->VSFlexGrid1;
    l->chkhblb->click();
    EXPECT_EQ(g->MergeCells(), FlexGrid::flexMergeFree);
    l->chkhblb->click();
    EXPECT_EQ(g->MergeCells(), FlexGrid::flexMergeFixedOnly);
    g->Sort(g->ColIndex("spbh"), false);
    EXPECT_EQ(cells(g, "spbh").first(), "Z000001");
    EXPECT_EQ(cells(g, "hh"), (QStringList{"1", "2", "3", "4"}));
}

TEST_F(GoodsListTest, TheCategoryPanelHidesShowsAndEditsCategories)
{
    frmjbxx_spgl* l = openList();
    l->cmdyclb->click();
    EXPECT_FALSE(l->Frame1->isVisible());
    EXPECT_TRUE(l->Image1->isVisible());
    EXPECT_FALSE(l->Image2->isVisible());
    emit l->Image1->clicked();
    EXPECT_TRUE(l->Frame1->isVisible());
    EXPECT_FALSE(l->Image1->isVisible());
    EXPECT_TRUE(l->Image2->isVisible());

    clickNode(l, "key0002");
    const int rows = l->VSFlexGrid1->Rows();
    Modal::push([](QDialog* d) {
        auto* e = qobject_cast<CategoryEditor*>(d);
        ASSERT_TRUE(e);
        e->TreeView1->select(e->TreeView1->node("key"));
        Modal::push([](QDialog* dlg) {
            auto* c = dlg->findChild<QLineEdit*>("txtlbmc");
            c->setText("家具");
            dlg->findChild<QPushButton*>("cmdqd")->click();
        });
        e->cmdxzlb->click();
    });
    l->cmdxglb->click();
    EXPECT_EQ(Modal::log().first().objectName, "frmjbxx_spgllb");
    EXPECT_EQ(l->TreeView1->node("key0003")->text(0), "家具");
    EXPECT_EQ(l->TreeView1->selectedKey(), "key");
    EXPECT_EQ(l->VSFlexGrid1->Rows(), rows);  // the grid keeps its rows
}

TEST_F(GoodsListTest, DeletionIsRefusedWhileAnythingHoldsTheGoods)
{
    const struct {
        const char* table;
        const char* parent;  // the line's document (or warehouse) column
        const char* message;
    } uses[] = {{"cgb_mx", "cgbid", "采购信息中含有该商品记录，无法删除！"},
                {"xsb_mx", "xsbid", "销售信息中含有该商品记录，无法删除！"},
                {"dhb_mx", "dhbid", "订货信息中含有该商品记录，无法删除！"},
                {"jrjcb_mx", "jrjcbid", "借入借出信息中含有该商品记录，无法删除！"},
                {"czqb_mx", "czbid", "拆装信息中含有该商品记录，无法删除！"},
                {"czhb_mx", "czbid", "拆装信息中含有该商品记录，无法删除！"},
                {"bsbyb_mx", "bsbybid", "报损报溢信息中含有该商品记录，无法删除！"},
                {"ckdbb_mx", "ckdbbid", "调拨信息中含有该商品记录，无法删除！"},
                {"qtcrkb_mx", "qtcrkbid", "其它出入库信息中含有该商品记录，无法删除！"},
                {"qckcb", "ckid", "期初信息中含有该商品记录，无法删除！"},
                {"qcjhb", "lx", "期初信息中含有该商品记录，无法删除！"}};
    frmjbxx_spgl* l = openList();
    l->VSFlexGrid1->Select(2, 1);  // 钢笔
    for (const auto& u : uses) {
        ASSERT_TRUE(
            m_db->exec(QStringLiteral("INSERT INTO %1 (%2, spid) VALUES (1, ?)").arg(u.table, u.parent), {m_ink}))
            << u.table << m_db->lastError().toStdString();
        l->cmdscsp->click();
        EXPECT_EQ(MsgBox::lastText(), u.message) << u.table;
        ASSERT_TRUE(m_db->exec(QStringLiteral("DELETE FROM %1").arg(u.table)));
    }
    // Stock: a warehouse row that is not zero refuses, even when the total is zero; nothing is deleted.
    ASSERT_TRUE(m_db->exec("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK1', '一号库'), ('CK2', '二号库')"));
    ASSERT_TRUE(m_db->exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (1, ?, 5), (2, ?, -5)", {m_ink, m_ink}));
    l->cmdscsp->click();
    EXPECT_EQ(MsgBox::lastText(), "库存数量不为0，无法删除！");
    ASSERT_TRUE(m_db->exec("UPDATE ckglb_mx SET kcsl = 0.1 + 0.2 - 0.3"));  // zero once rounded
    ASSERT_TRUE(m_db->exec("UPDATE spxxb SET dqsl = 3 WHERE id = ?", {m_ink}));
    l->cmdscsp->click();
    EXPECT_EQ(MsgBox::lastText(), "商品数量不为0，无法删除！");
    EXPECT_EQ(count("SELECT count(*) FROM ckglb_mx"), 2);  // nothing goes before the user has confirmed
    EXPECT_EQ(l->VSFlexGrid1->Rows(), 5);
}

TEST_F(GoodsListTest, DeletionAsksThenTakesGoodsPricesAndZeroStock)
{
    ASSERT_TRUE(m_db->exec("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK1', '一号库')"));
    ASSERT_TRUE(m_db->exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (1, ?, 0)", {m_ink}));
    frmjbxx_spgl* l = openList();
    FlexGrid* g = l->VSFlexGrid1;
    g->Select(2, 1);
    MsgBox::pushAnswer(MsgBox::Cancel);
    l->cmdscsp->click();
    EXPECT_EQ(MsgBox::log().last().title, "确认");
    EXPECT_EQ(MsgBox::log().last().text, "确实要删除你选中的记录吗");
    EXPECT_EQ(MsgBox::log().last().buttons, MsgBox::OKCancel);
    EXPECT_EQ(count("SELECT count(*) FROM ckglb_mx"), 1);
    l->cmdscsp->click();
    EXPECT_EQ(count("SELECT count(*) FROM spxxb WHERE id = ?", {m_ink}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM spxxb_jg WHERE spid = ?", {m_ink}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM ckglb_mx"), 0);
    EXPECT_EQ(cells(g, "spbh"), (QStringList{"B000001", "Z000001", "DS000001"}));
    EXPECT_EQ(cells(g, "hh"), (QStringList{"1", "2", "3"}));
}

TEST_F(GoodsListTest, AFailedDeletionKeepsTheRow)
{
    breakWrites("spxxb_jg");
    frmjbxx_spgl* l = openList();
    l->VSFlexGrid1->Select(2, 1);
    l->cmdscsp->click();
    EXPECT_TRUE(TestSupport::toldInOwnWords(MsgBox::lastText(), "删除商品失败：数据未作修改！", "disk I/O error"));
    EXPECT_EQ(count("SELECT count(*) FROM spxxb WHERE id = ?", {m_ink}), 1);
    EXPECT_EQ(l->VSFlexGrid1->Rows(), 5);
}

TEST_F(GoodsListTest, PrintingWritesTheFooterAndShowsThePreview)
{
    frmjbxx_spgl* l = openList();
    Printers::setTestPrinters({}, QString());
    l->cmddy->click();
    EXPECT_EQ(MsgBox::lastText(), "您还没有安装打印机！");
    Printers::setTestPrinters({"PDF"}, "PDF");
    Modal::push([](QDialog*) {});
    l->cmddy->click();
    Printers::clearTestPrinters();
    EXPECT_EQ(Modal::log().last().className, "ReportPreview");
    EXPECT_EQ(str("SELECT obj_name FROM reportset WHERE frmname = 'frmjbxx_spgl' AND obj = 'PageFooter_field1'"),
              "制单人：系统管理员");
    EXPECT_EQ(str("SELECT obj_name FROM reportset WHERE frmname = 'frmjbxx_spgl' AND obj = 'PageHeader_bt'"),
              "商品信息");
    clickNode(l, "keycz");
    Modal::clearLog();
    l->cmddy->click();  // an empty list prints nothing
    EXPECT_TRUE(Modal::log().isEmpty());
}

TEST_F(GoodsListTest, SearchOpensThroughItsHookAndFillsTheGrid)
{
    frmjbxx_spgl* l = openList();
    QStringList asked;
    frmjbxx_spgl::openSearch = [&](frmjbxx_spgl* list, const QString& caption) {
        asked << caption + ' ' + list->TreeView1->selectedKey();
        list->zcx_spxxbsql_wgfz(frmjbxx_spgl::goodsQuery() + " WHERE spmc LIKE ? ORDER BY spxxb.id", {"%笔%"});
    };
    l->cmdczsp->click();
    EXPECT_EQ(cells(l->VSFlexGrid1, "spbh"), (QStringList{"B000001", "B000002"}));
    for (const char* key : {"keycz", "key0001"}) {  // a double-click on a category only opens or closes it
        clickNode(l, key);
        QTest::mouseDClick(l->TreeView1->viewport(), Qt::LeftButton, {},
                           l->TreeView1->visualItemRect(l->TreeView1->node(key)).center());
    }
    frmjbxx_spgl::openSearch = nullptr;
    EXPECT_EQ(asked, (QStringList{"商品查询 key", "商品查询 keycz"}));
}
