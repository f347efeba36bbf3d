// The supplier and customer editors through their lists: code proposals, labels from the list's layout, adding
// (also several in a row), changing, every refusal, the walk-in customer, the list's grid kept up to date, and
// the keyboard of the boxes.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "basedata/categorydata.h"
#include "basedata/categorykind.h"
#include "basedata/categorytree.h"
#include "basedata/partnereditor.h"
#include "basedata/partnerkind.h"
#include "core/context.h"
#include "partnerfixture.h"
#include "platform/flexgrid.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "support/formdriver.h"

namespace {
class PartnerEditorTest : public PartnerTest {
protected:
    void SetUp() override
    {
        PartnerTest::SetUp();
        categories();
        m_sh1 = partner(1, "key00010001", "SH000001", "上海机电", 12.5);
        partner(1, "key00010001", "SH000002", "上海五金");
        partner(1, "key00010001", "SH000004", "上海化工");
        m_bj = partner(2, "key00020001", "BJ000001", "北京商场");
    }
    // Adds from the list with the node `key` selected; `script` fills and saves the editor.
    void add(PartnerList* l, const QString& key, std::function<void(PartnerEditor*)> script)
    {
        clickNode(l, key);
        onEditor(std::move(script));
        l->cmdxzdw->click();
    }
    static void fill(PartnerEditor* e, const QString& name, const QString& code = QString())
    {
        e->txtdwmc->setText(name);
        if (!code.isNull()) e->txtdwbh->setText(code);
    }
    int m_sh1 = 0, m_bj = 0;
};
}  // namespace

TEST_F(PartnerEditorTest, ProposesTheLowestFreeCodeOfTheCategory)
{
    partner(1, "key00010002", "SH000003", "江苏的上海编号");  // another category's codes do not count
    partner(1, "key00010001", "SH00005", "五位编号");
    const struct {
        const PartnerKind& kind;
        const char* node;
        const char* code;
    } cases[] = {{PartnerKind::suppliers(), "key00010001", "SH000003"},
                 {PartnerKind::suppliers(), "key00010002", "JS000001"},
                 {PartnerKind::suppliers(), "key0002", "000001"},  // no prefix
                 {PartnerKind::customers(), "key00020001", "BJ000002"}};
    for (const auto& c : cases) {
        QString proposed, key, title;
        add(openList(c.kind), c.node, [&](PartnerEditor* e) {
            proposed = e->txtdwbh->text();
            key = e->lbKey();
            title = e->windowTitle();
        });
        EXPECT_EQ(proposed, c.code) << c.node;
        EXPECT_EQ(key, c.node);
        EXPECT_EQ(title, c.kind.dwlx == 1 ? "供应商_新增" : "客户_新增");
    }
}

TEST_F(PartnerEditorTest, LabelsFollowTheListsColumnCaptions)
{
    ASSERT_TRUE(
        m_db->exec("UPDATE GridSet SET ColName = '单位名称' WHERE FormName = 'frmjbxx_gysgl' AND "
                   "ColsSign = 'dwmc'"));
    ASSERT_TRUE(m_db->exec("UPDATE GridSet SET ColName = NULL WHERE FormName = 'frmjbxx_gysgl' AND ColsSign = 'dwbh'"));
    QStringList labels;
    add(openList(PartnerKind::suppliers()), "key00010001", [&](PartnerEditor* e) {
        labels << e->lbldwmc->text() << e->lbldwbh->text() << e->lbllb->text() << e->lbljhdz->text();
        EXPECT_EQ(e->SSTab1->currentIndex(), 0);
        EXPECT_EQ(QApplication::focusWidget(), e->txtdwmc);
    });
    EXPECT_EQ(labels, (QStringList{"单位名称：", "供应商编号：", "所属类别：", "交货地址："}));
}

TEST_F(PartnerEditorTest, AddsSeveralInARowIntoTheListsCategory)
{
    lc::jews = 2;
    PartnerList* l = openList(PartnerKind::suppliers());
    MsgBox::pushAnswer(MsgBox::Yes);
    MsgBox::pushAnswer(MsgBox::No);
    add(l, "key00010001", [l](PartnerEditor* e) {
        fill(e, "  上海电器 ", " SH000003 ");
        e->txtjhdz->setText("浦东仓库");
        e->txtdh->setText("021-1234");
        e->cmdqd->click();
        EXPECT_EQ(cells(l->VSFlexGrid1, "hh").last(), "4");  // numbered while the editor stays open
        // the next one: same category and delivery address, every other box empty but the next code
        EXPECT_EQ(e->txtdwbh->text(), "SH000005");
        EXPECT_EQ(e->txtjhdz->text(), "浦东仓库");
        EXPECT_EQ(e->txtdh->text(), "");
        EXPECT_EQ(e->txtlb->text(), "上海");
        fill(e, "上海仪表");
        e->cmdqd->click();
    });
    EXPECT_EQ(MsgBox::texts(), (QStringList{"供应商信息添加成功,是否继续添加？", "供应商信息添加成功,是否继续添加？"}));
    EXPECT_EQ(column("SELECT dwbh, dwmc, pysz, jhdz, dh, lbkey, "
                     "dwlx, qkje, wz FROM wldwb WHERE dwmc IN ('上海电器', '上海仪表') ORDER BY id"),
              (QStringList{"SH000003|上海电器|SHDQ|浦东仓库|021-1234|key00010001|1|0|",
                           "SH000005|上海仪表|SHYB|浦东仓库||key00010001|1|0|"}));
    FlexGrid* g = l->VSFlexGrid1;
    EXPECT_EQ(cells(g, "dwbh").mid(3), (QStringList{"SH000003", "SH000005"}));
    EXPECT_EQ(cells(g, "qkje").last(), "0.00");
    EXPECT_EQ(cells(g, "sslb").last(), "上海");
    EXPECT_EQ(cells(g, "hh"), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(g->Row(), 5);
}

TEST_F(PartnerEditorTest, ASaveIntoAnotherCategoryLeavesTheGridAlone)
{
    PartnerList* l = openList(PartnerKind::suppliers());
    MsgBox::pushAnswer(MsgBox::No);
    add(l, "key00010001", [](PartnerEditor* e) {
        onPick("key00010002");
        e->cmdlb->click();
        EXPECT_EQ(e->txtdwbh->text(), "JS000001");
        onPick(QString());  // a cancel changes nothing
        e->txtdwbh->setText("JS-1");
        e->cmdlb->click();
        EXPECT_EQ(e->txtdwbh->text(), "JS-1");
        fill(e, "江苏新厂");
        e->cmdqd->click();
    });
    EXPECT_EQ(str("SELECT lbkey FROM wldwb WHERE dwbh = 'JS-1'"), "key00010002");
    EXPECT_EQ(l->VSFlexGrid1->Rows(), 4);
}

TEST_F(PartnerEditorTest, RefusesMissingEntriesAndCodesOfItsOwnKind)
{
    partner(1, "key0002", "KH-1", "供应商的编号");
    const struct {
        const PartnerKind& kind;
        const char* name;
        const char* code;
        const char* pysz;
        bool category;
        const char* message;
    } cases[] = {
        {PartnerKind::suppliers(), "  ", "", "", false, "供应商名称不能为空！"},
        {PartnerKind::suppliers(), "甲", " ", "", true, "供应商编号不能为空！"},
        {PartnerKind::suppliers(), "甲", "A1", " ", true, "请填写拼音首字！"},
        {PartnerKind::suppliers(), "甲", "A1", "J", false, "请选择供应商类别！"},
        {PartnerKind::suppliers(), "甲", " sh000002 ", "J", true, "存在该供应商编号，请更换！"},
        {PartnerKind::customers(), "甲", "LSKH", "J", true, "存在该客户编号，请更换！"},
        {PartnerKind::customers(), "甲", "bj000001", "J", true, "存在该客户编号，请更换！"},
    };
    for (const auto& c : cases) {
        PartnerList* l = openList(c.kind);
        MsgBox::clearLog();
        add(l, c.kind.dwlx == 1 ? "key00010001" : "key00020001", [&](PartnerEditor* e) {
            fill(e, c.name, c.code);
            e->txtpysz->setText(c.pysz);
            if (!c.category) e->txtlb->clear();
            e->cmdqd->click();
            EXPECT_TRUE(e->isVisible());
        });
        EXPECT_EQ(MsgBox::texts(), QStringList{c.message});
    }
    EXPECT_EQ(count("SELECT count(*) FROM wldwb WHERE dwmc = '甲'"), 0);

    // A customer may take a supplier's code, and a second partner a name that is taken.
    MsgBox::pushAnswer(MsgBox::No);
    add(openList(PartnerKind::customers()), "key00020001", [](PartnerEditor* e) {
        fill(e, "北京商场", "KH-1");
        e->cmdqd->click();
    });
    EXPECT_EQ(count("SELECT count(*) FROM wldwb WHERE dwbh = 'KH-1'"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM wldwb WHERE dwmc = '北京商场' AND dwlx = 2"), 2);
}

TEST_F(PartnerEditorTest, EachTabShowsItsPageAlone)
{
    const struct {
        const PartnerKind& kind;
        const char* node;
        int id;
    } cases[] = {{PartnerKind::suppliers(), "key00010001", m_sh1}, {PartnerKind::customers(), "key00020001", m_bj}};
    for (const auto& c : cases) {
        PartnerList* l = openList(c.kind);
        add(l, c.node, [](PartnerEditor* e) { TestSupport::expectPagesInStep(e->SSTab1); });
        selectRow(l, "id", QString::number(c.id));
        onEditor([](PartnerEditor* e) { TestSupport::expectPagesInStep(e->SSTab1); });
        l->cmdxgdw->click();
    }
    EXPECT_EQ(Modal::log().size(), 4);
}

TEST_F(PartnerEditorTest, ChangesAPartnerAndItsRowButNeverItsBalance)
{
    lc::jews = 2;
    ASSERT_TRUE(m_db->exec("UPDATE wldwb SET pysz = 'SJ', dh = NULL, bz = ' 老客户 ' WHERE id = ?", {m_sh1}));
    PartnerList* l = openList(PartnerKind::suppliers());
    selectRow(l, "id", QString::number(m_sh1));
    const int row = l->VSFlexGrid1->Row();
    onEditor([](PartnerEditor* e) {
        EXPECT_EQ(e->windowTitle(), "供应商_修改");
        EXPECT_EQ(e->txtdwmc->text(), "上海机电");
        EXPECT_EQ(e->txtpysz->text(), "SJ");  // stored initials, not those of the name
        EXPECT_EQ(e->txtdh->text(), "");
        EXPECT_EQ(e->txtlb->text(), "上海");
        e->txtdwbh->setText("SH000002");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "存在该供应商编号，请更换！");
        e->txtdwbh->setText("SH000001");  // its own code
        onPick("key00010002");
        e->cmdlb->click();
        EXPECT_EQ(e->txtdwbh->text(), "JS000001");
        e->txtdwbh->setText("SH000001");
        e->txtdwmc->setText("上海机电集团");
        e->cmdqd->click();
    });
    emit l->VSFlexGrid1->DblClick();
    EXPECT_EQ(MsgBox::lastText(), "供应商信息修改成功！");
    EXPECT_EQ(str("SELECT dwmc, pysz, lbkey, qkje, coalesce(dh, 'NULL'), bz FROM wldwb WHERE id = ?", {m_sh1}),
              "上海机电集团|SHJDJT|key00010002|12.5||老客户");  // every box written as shown, trimmed
    FlexGrid* g = l->VSFlexGrid1;
    EXPECT_EQ(g->Row(), row);
    EXPECT_EQ(g->TextMatrix(row, g->ColIndex("dwmc")), "上海机电集团");
    EXPECT_EQ(g->TextMatrix(row, g->ColIndex("sslb")), "江苏");
    EXPECT_EQ(g->TextMatrix(row, g->ColIndex("qkje")), "12.50");
}

TEST_F(PartnerEditorTest, APartnerDeletedMeanwhileIsNeitherOpenedNorWritten)
{
    PartnerList* l = openList(PartnerKind::customers());
    selectRow(l, "id", QString::number(m_bj));
    onEditor([this](PartnerEditor* e) {
        ASSERT_TRUE(m_db->exec("DELETE FROM wldwb WHERE id = ?", {m_bj}));
        e->txtdwmc->setText("北京新商场");
        e->cmdqd->click();
        EXPECT_FALSE(e->isVisible());
    });
    l->cmdxgdw->click();
    EXPECT_EQ(MsgBox::lastText(), "该客户已被网络上其他用户删除，无法修改！");
    EXPECT_EQ(count("SELECT count(*) FROM wldwb WHERE dwmc = '北京新商场'"), 0);
    EXPECT_EQ(cells(l->VSFlexGrid1, "dwmc").last(), "北京商场");

    ASSERT_TRUE(m_db->exec("DELETE FROM wldwb_lb WHERE dwlx = 2 AND nkey = 'key0001'"));
    onEditor([](PartnerEditor* e) { EXPECT_EQ(e->txtdwmc->text(), ""); });
    selectRow(l, "dwbh", "lskh");
    l->cmdxgdw->click();  // its category is gone
    EXPECT_EQ(MsgBox::lastText(), "该客户已被网络上其他用户删除，无法修改！");
}

// Another workstation's change saved while the editor was open: the save, which writes every box as shown, is
// refused rather than writing the old telephone back.
TEST_F(PartnerEditorTest, APartnerSavedMeanwhileIsNotOverwritten)
{
    PartnerList* l = openList(PartnerKind::customers());
    selectRow(l, "id", QString::number(m_bj));
    onEditor([this](PartnerEditor* e) {
        ASSERT_TRUE(m_db->exec("UPDATE wldwb SET dh = '010-1', ver = ver + 1 WHERE id = ?", {m_bj}));
        e->txtdwmc->setText("北京新商场");
        e->cmdqd->click();
        EXPECT_TRUE(e->isVisible());
    });
    l->cmdxgdw->click();
    EXPECT_EQ(MsgBox::lastText(), "该客户已被网络上其他用户修改，请重新打开！");
    EXPECT_EQ(str("SELECT dwmc, dh FROM wldwb WHERE id = ?", {m_bj}), "北京商场|010-1");
}

// Another workstation moves the partner's category while the editor is open: the move rekeys the partner, and the
// save, the category box left as it was, keeps the category where it now stands.
TEST_F(PartnerEditorTest, ACategoryMovedMeanwhileStaysThePartnersCategory)
{
    PartnerList* l = openList(PartnerKind::customers());
    selectRow(l, "id", QString::number(m_bj));
    onEditor([](PartnerEditor* e) {
        const Category::MoveResult r = Category::move(CategoryKind::customers(), "key00020001", "key", {});
        ASSERT_EQ(r.outcome, Category::DropOutcome::Ok);
        ASSERT_EQ(r.newKey, "key0003");
        e->txtdh->setText("010-8888");
        e->cmdqd->click();
    });
    l->cmdxgdw->click();
    EXPECT_EQ(MsgBox::lastText(), "客户信息修改成功！");
    EXPECT_EQ(str("SELECT lbkey || ' ' || dh FROM wldwb WHERE id = ?", {m_bj}), "key0003 010-8888");
    FlexGrid* g = l->VSFlexGrid1;
    EXPECT_EQ(g->TextMatrix(g->Row(), g->ColIndex("lbkey")), "key0003");
    EXPECT_EQ(g->TextMatrix(g->Row(), g->ColIndex("sslb")), "北京");
}

// A category picked in the editor that another workstation then moves, deletes, or moves away so that another takes
// its key: the save files the partner under no key that names another category or none, says so and keeps the
// entries for a pick of the category as it now stands.
TEST_F(PartnerEditorTest, APickedCategoryMovedOrDeletedMeanwhileIsPickedAgain)
{
    const QString refused = "该供应商类别已被网络上其他用户修改或删除，请重新选择！";
    const CategoryKind& kind = CategoryKind::suppliers();
    PartnerList* l = openList(PartnerKind::suppliers());
    selectRow(l, "id", QString::number(m_sh1));
    onEditor([&](PartnerEditor* e) {
        auto saveAfter = [&](const QString& pick, const std::function<void()>& meanwhile) {
            onPick(pick);
            e->cmdlb->click();
            e->txtdwbh->setText("SH000001");
            meanwhile();
            e->cmdqd->click();
        };
        const struct {
            const char* pick;
            std::function<void()> meanwhile;
        } cases[] = {
            {"key00010002",  // 江苏 moves to the top: key0003
             [&] { ASSERT_EQ(Category::move(kind, "key00010002", "key", {}).newKey, "key0003"); }},
            {"key0003",  // 江苏 deleted
             [&] { ASSERT_TRUE(Category::remove(kind, "key0003", nullptr)); }},
            {"key0002",  // 华北 moves under 华东 and 东北 takes key0002
             [&] {
                 ASSERT_EQ(Category::move(kind, "key0002", "key0001", {}).newKey, "key00010002");
                 category("key0002", "东北", "DB", false, 1);
             }},
        };
        for (const auto& c : cases) {
            MsgBox::clearLog();
            saveAfter(c.pick, c.meanwhile);
            EXPECT_EQ(MsgBox::texts(), QStringList{refused}) << c.pick;
            EXPECT_TRUE(e->isVisible());
            EXPECT_EQ(str("SELECT lbkey FROM wldwb WHERE id = ?", {m_sh1}), "key00010001");
        }
        saveAfter("key00010002", [] {});  // 华北 where it stands now
    });
    l->cmdxgdw->click();
    EXPECT_EQ(MsgBox::lastText(), "供应商信息修改成功！");
    EXPECT_EQ(str("SELECT lbkey FROM wldwb WHERE id = ?", {m_sh1}), "key00010002");
    EXPECT_EQ(count("SELECT count(*) FROM wldwb WHERE lbkey NOT IN (SELECT nkey FROM wldwb_lb WHERE dwlx = 1) AND "
                    "dwlx = 1"),
              0);
}

// A new partner's category, the list's node or the pick dialog's, moved since the editor took it: nothing is stored.
TEST_F(PartnerEditorTest, ANewPartnersCategoryMovedMeanwhileIsPickedAgain)
{
    PartnerList* l = openList(PartnerKind::customers());
    add(l, "key00020001", [this](PartnerEditor* e) {
        ASSERT_EQ(Category::move(CategoryKind::customers(), "key00020001", "key", {}).newKey, "key0003");
        fill(e, "北京超市");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "该客户类别已被网络上其他用户修改或删除，请重新选择！");
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(count("SELECT count(*) FROM wldwb WHERE dwmc = '北京超市'"), 0);
        MsgBox::pushAnswer(MsgBox::No);
        onPick("key0003");
        e->cmdlb->click();
        e->cmdqd->click();
    });
    EXPECT_EQ(MsgBox::lastText(), "客户信息添加成功,是否继续添加？");
    EXPECT_EQ(str("SELECT lbkey FROM wldwb WHERE dwmc = '北京超市'"), "key0003");
}

TEST_F(PartnerEditorTest, TheWalkInCustomerAndAClosedYearOpenForViewingOnly)
{
    PartnerList* l = openList(PartnerKind::customers());
    for (const char* code : {"lskh", "BJ000001"}) {
        selectRow(l, "dwbh", code);
        bool enabled = false;
        onEditor([&](PartnerEditor* e) {
            EXPECT_FALSE(e->txtdwmc->text().isEmpty());
            enabled = e->cmdqd->isEnabled();
        });
        l->cmdxgdw->click();
        EXPECT_EQ(enabled, QString(code) != "lskh") << code;
    }
    lc::dqndbz = 0;
    for (const char* mode : {"Add", "NewAdd", "Edit"}) {
        frmjbxx_gysgl_editgys e;
        e.Editbz = mode;
        e.dwid = m_sh1;
        bool enabled = true;
        Modal::push([&](QDialog*) { enabled = e.cmdqd->isEnabled(); });
        Modal::run(&e);
        EXPECT_FALSE(enabled) << mode;
    }
}

TEST_F(PartnerEditorTest, NewAddTakesThePickersCategoryAndTouchesNoList)
{
    PartnerList* l = openList(PartnerKind::customers());
    CategoryTree picker;
    picker.fill(CategoryKind::customers(), "客户类别");
    picker.select(picker.node("key00020001"));
    frmjbxx_khgl_editkh e;
    e.Editbz = "NewAdd";
    e.OpenerTree = &picker;
    MsgBox::pushAnswer(MsgBox::Yes);
    MsgBox::pushAnswer(MsgBox::No);
    Modal::push([](QDialog* d) {
        auto* k = static_cast<PartnerEditor*>(d);
        EXPECT_EQ(k->txtdwbh->text(), "BJ000002");
        k->txtdwmc->setText("北京超市");
        k->txtjhdz->setText("朝阳");
        k->cmdqd->click();
        EXPECT_EQ(k->txtjhdz->text(), "");  // a customer's next one starts without a delivery address
        EXPECT_EQ(k->txtdwbh->text(), "BJ000003");
        k->txtdwmc->setText("北京书店");
        k->cmdqd->click();
    });
    EXPECT_EQ(Modal::run(&e), QDialog::Accepted);
    EXPECT_EQ(str("SELECT dwbh || ' ' || lbkey FROM wldwb WHERE id = ?", {e.dwid}), "BJ000003 key00020001");
    EXPECT_EQ(l->VSFlexGrid1->Rows(), 3);
}

TEST_F(PartnerEditorTest, AWriteThatFailsIsNotReportedAsSaved)
{
    breakWrites("wldwb");
    PartnerList* l = openList(PartnerKind::suppliers());
    add(l, "key00010001", [](PartnerEditor* e) {
        fill(e, "上海电器");
        e->cmdqd->click();
        EXPECT_TRUE(e->isVisible());
    });
    EXPECT_EQ(MsgBox::texts().size(), 1);
    EXPECT_TRUE(TestSupport::toldInOwnWords(MsgBox::lastText(), "保存供应商失败：数据未作修改！", "disk I/O error"));
    EXPECT_EQ(l->VSFlexGrid1->Rows(), 4);
}

TEST_F(PartnerEditorTest, InitialsFollowTheNameAndKeysMoveAlongTheRows)
{
    onEditor([](PartnerEditor* e) {
        e->txtdwmc->insert("北");  // as typed, one character at a time
        EXPECT_EQ(e->txtpysz->text(), "B");
        e->txtdwmc->insert("京");
        EXPECT_EQ(e->txtpysz->text(), "BJ");
        e->txtdwmc->insert("盧記");  // traditional forms: by their readings, though 盧's code lies in the row of B
        EXPECT_EQ(e->txtpysz->text(), "BJLJ");
        auto key = [](QWidget* from, Qt::Key k) {
            from->setFocus();
            QTest::keyClick(from, k);
            QCoreApplication::processEvents();  // Enter's Tab is posted
            return QApplication::focusWidget();
        };
        EXPECT_EQ(key(e->txtdwmc, Qt::Key_Return), e->cmdlb);
        EXPECT_EQ(key(e->txtdwbh, Qt::Key_Down), e->txtdh);
        EXPECT_EQ(key(e->txtlxrsj, Qt::Key_Up), e->txtjhdz);
        EXPECT_EQ(key(e->txtbz, Qt::Key_Down), e->txtdwbh);
        EXPECT_EQ(key(e->txtbz, Qt::Key_Return), e->txtyb);
        EXPECT_EQ(e->SSTab1->currentIndex(), 1);
        EXPECT_EQ(key(e->txtdwbh, Qt::Key_Down), e->txtyb);
        EXPECT_EQ(key(e->txtdwmc, Qt::Key_Down), e->txtsh);
        EXPECT_EQ(key(e->Text2, Qt::Key_Return), e->cmdqd);
        e->txtyb->setText("ab");
        e->txtyb->setFocus();
        EXPECT_EQ(key(e->txtyb, Qt::Key_Left), e->txtyb);  // all selected: Left stays
        e->txtyb->setCursorPosition(0);
        EXPECT_EQ(key(e->txtyb, Qt::Key_Left), e->txtsh);  // caret at the start, nothing selected
        QTest::keyClicks(e->txtdwmc, "x");                 // typing replaces the selected name
        EXPECT_EQ(e->txtdwmc->text(), "x");
    });
    PartnerList* l = openList(PartnerKind::customers());
    clickNode(l, "key00020001");
    l->cmdxzdw->click();
}
