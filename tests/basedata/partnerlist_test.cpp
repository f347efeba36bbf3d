// The supplier and customer lists: the fill by column key with the balances, the category tree, the refusals of
// add and delete (the walk-in customer, documents, an unsettled balance), rights, the hooks and printing.
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "basedata/categorydialog.h"
#include "basedata/categoryeditor.h"
#include "basedata/categorytree.h"
#include "basedata/partnereditor.h"
#include "basedata/partnerkind.h"
#include "common/rights.h"
#include "core/context.h"
#include "partnerfixture.h"
#include "platform/flexgrid.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/printers.h"
#include "support/formdriver.h"

namespace {
class PartnerListTest : public PartnerTest {
protected:
    void SetUp() override
    {
        PartnerTest::SetUp();
        categories();
        m_sh = partner(1, "key00010001", "SH000001", "上海机电", 1234.5);
        m_js = partner(1, "key00010002", "JS000001", "江苏纺织");
        m_hb = partner(1, "key0002", "000001", "华北钢铁");
        partner(1, "key0009", "X000001", "无类供应商");  // its category row is missing: never listed
        m_bj = partner(2, "key00020001", "BJ000001", "北京商场", 88);
    }
    int m_sh = 0, m_js = 0, m_hb = 0, m_bj = 0;
};
}  // namespace

TEST_F(PartnerListTest, ListsThePartnersOfItsKindWithTheirBalances)
{
    lc::jews = 2;
    ASSERT_TRUE(m_db->exec("UPDATE wldwb SET flje = 5, dh = NULL WHERE id = ?", {m_sh}));
    PartnerList* l = openList(PartnerKind::suppliers());
    FlexGrid* g = l->VSFlexGrid1;
    EXPECT_EQ(l->windowTitle(), "供应商管理");
    EXPECT_EQ(g->Cols(), 23);
    EXPECT_TRUE(g->MergeCol(g->ColIndex("sslb")));
    EXPECT_EQ(cells(g, "dwbh"), (QStringList{"SH000001", "JS000001", "000001"}));
    EXPECT_EQ(cells(g, "hh"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(cells(g, "sslb"), (QStringList{"上海", "江苏", "华北"}));
    EXPECT_EQ(cells(g, "qkje"), (QStringList{"1,234.50", "0.00", "0.00"}));
    EXPECT_EQ(cells(g, "id").first(), QString::number(m_sh));
    EXPECT_EQ(cells(g, "dh").first(), "");
    EXPECT_EQ(l->VSFlexGrid1->Row(), 1);

    lc::jews = 0;
    PartnerList* k = openList(PartnerKind::customers());
    EXPECT_EQ(k->windowTitle(), "客户管理");
    EXPECT_EQ(cells(k->VSFlexGrid1, "dwmc"), (QStringList{"零散客户", "北京商场"}));
    EXPECT_EQ(cells(k->VSFlexGrid1, "qkje"), (QStringList{"0.", "88."}));
}

// A mobile number shows whole in both lists as they open at 1366×768.
TEST_F(PartnerListTest, MobileNumbersShowWhole)
{
    ASSERT_TRUE(m_db->exec("UPDATE wldwb SET lxrsj = '13912345678'"));
    for (const PartnerKind& kind : {PartnerKind::suppliers(), PartnerKind::customers()}) {
        PartnerList* l = openList(kind);
        l->window()->resize(1366, 768);
        ASSERT_GT(l->VSFlexGrid1->Rows(), 1);
        EXPECT_EQ(TestSupport::cutTexts(l->VSFlexGrid1, "lxrsj"), QStringList()) << l->windowTitle().toStdString();
    }
}

TEST_F(PartnerListTest, ANodeShowsItsSubtreeAndTheSearchNodeNothing)
{
    PartnerList* l = openList(PartnerKind::suppliers());
    EXPECT_EQ(treeText(l->TreeView1),
              "查找供应商 keycz\n供应商类别 key\n  华东 key0001\n    上海 key00010001\n"
              "    江苏 key00010002\n  华北 key0002");
    clickNode(l, "key0001");
    EXPECT_EQ(cells(l->VSFlexGrid1, "dwmc"), (QStringList{"上海机电", "江苏纺织"}));
    partner(1, "key00010002", "JS000002", "江苏电子");
    l->cmdsx->click();
    EXPECT_EQ(cells(l->VSFlexGrid1, "dwmc").size(), 3);
    clickNode(l, "keycz");
    EXPECT_EQ(l->VSFlexGrid1->Rows(), 1);
}

TEST_F(PartnerListTest, AddGoesIntoLeafCategoriesOnly)
{
    const struct {
        const PartnerKind& kind;
        const char* node;
        const char* message;
    } cases[] = {
        {PartnerKind::suppliers(), "key", "无法直接在顶级类别下添加供应商！"},
        {PartnerKind::suppliers(), "keycz", "添加供应商时，供应商类别不能为查找！"},
        {PartnerKind::suppliers(), "key0001", "此类别下已有类别，无法添加！"},
        {PartnerKind::customers(), "key", "无法直接在顶级类别下添加客户！"},
        {PartnerKind::customers(), "keycz", "添加客户时，客户类别不能为查找！"},
        {PartnerKind::customers(), "key0002", "此类别下已有类别，无法添加！"},
    };
    for (const auto& c : cases) {
        PartnerList* l = openList(c.kind);
        clickNode(l, c.node);
        MsgBox::clearLog();
        l->cmdxzdw->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{c.message}) << c.node;
        EXPECT_TRUE(Modal::log().isEmpty());
    }
}

TEST_F(PartnerListTest, DeleteRefusesWhatIsInUseOrOwedAndAsksFirst)
{
    const int owed = m_sh;
    const int ordered = m_js;
    ASSERT_TRUE(m_db->exec("INSERT INTO dhb (djh, dwid) VALUES ('DH1', ?)", {ordered}));
    ASSERT_TRUE(m_db->exec("INSERT INTO cgb (djh, dwid) VALUES ('CG1', ?)", {ordered}));
    const int paid = partner(1, "key0002", "000002", "付过款的");
    ASSERT_TRUE(m_db->exec("INSERT INTO fkb (djh, dwid) VALUES ('FK1', ?)", {paid}));
    const int customer = m_bj;
    ASSERT_TRUE(m_db->exec("UPDATE wldwb SET qkje = 0 WHERE id = ?", {customer}));
    ASSERT_TRUE(m_db->exec("INSERT INTO qckb (dwid) VALUES (?)", {customer}));
    const struct {
        const PartnerKind& kind;
        int id;
        const char* message;
    } cases[] = {
        {PartnerKind::suppliers(), owed, "该供应商尚有欠款，无法删除！"},
        {PartnerKind::suppliers(), ordered, "订货信息中含有该供应商记录，无法删除！"},
        {PartnerKind::suppliers(), paid, "付款信息中含有该供应商记录，无法删除！"},
        {PartnerKind::customers(), walkInId(), "此为系统定义客户，无法删除！"},
        {PartnerKind::customers(), customer, "期初信息中含有该客户记录，无法删除！"},
    };
    for (const auto& c : cases) {
        PartnerList* l = openList(c.kind);
        selectRow(l, "id", QString::number(c.id));
        const int rows = l->VSFlexGrid1->Rows();
        MsgBox::clearLog();
        l->cmdscdw->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{c.message});
        EXPECT_EQ(count("SELECT count(*) FROM wldwb WHERE id = ?", {c.id}), 1);
        EXPECT_EQ(l->VSFlexGrid1->Rows(), rows);
    }

    PartnerList* l = openList(PartnerKind::suppliers());
    selectRow(l, "id", QString::number(m_hb));
    MsgBox::clearLog();
    MsgBox::pushAnswer(MsgBox::Cancel);
    l->cmdscdw->click();
    EXPECT_EQ(MsgBox::log().last().title, "确认");
    EXPECT_EQ(MsgBox::lastText(), "确实要删除你选中的供应商吗");
    EXPECT_EQ(count("SELECT count(*) FROM wldwb WHERE id = ?", {m_hb}), 1);
    MsgBox::pushAnswer(MsgBox::Ok);
    l->cmdscdw->click();
    EXPECT_EQ(count("SELECT count(*) FROM wldwb WHERE id = ?", {m_hb}), 0);
    EXPECT_EQ(cells(l->VSFlexGrid1, "hh"), (QStringList{"1", "2", "3"}));
    EXPECT_FALSE(cells(l->VSFlexGrid1, "id").contains(QString::number(m_hb)));
}

TEST_F(PartnerListTest, AFailedDeleteKeepsTheRow)
{
    breakWrites("wldwb");
    PartnerList* l = openList(PartnerKind::suppliers());
    selectRow(l, "id", QString::number(m_hb));
    l->cmdscdw->click();
    EXPECT_TRUE(TestSupport::toldInOwnWords(MsgBox::lastText(), "删除失败：数据未作修改！", "disk I/O error"));
    EXPECT_EQ(l->VSFlexGrid1->Rows(), 4);
}

TEST_F(PartnerListTest, WithoutTheEditRightOrInAClosedYearNothingChanges)
{
    TestSupport::setRight(Rights::CustomersEdit, false);
    PartnerList* k = openList(PartnerKind::customers());
    for (QPushButton* b : {k->cmdxzdw, k->cmdxgdw, k->cmdscdw, k->cmddr}) EXPECT_FALSE(b->isEnabled());
    for (QPushButton* b : {k->cmdczdw, k->cmdsx, k->cmddc, k->cmddy, k->cmdqk, k->cmdxglb}) EXPECT_TRUE(b->isEnabled());
    emit k->VSFlexGrid1->DblClick();
    EXPECT_TRUE(Modal::log().isEmpty());

    lc::dqndbz = 0;
    PartnerList* l = openList(PartnerKind::suppliers());
    for (QPushButton* b : {l->cmdxzdw, l->cmdscdw, l->cmddr}) EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(l->cmdxgdw->isEnabled());  // its editor opens for viewing
}

TEST_F(PartnerListTest, GridSettingsAreTheAdministratorsAlone)
{
    lc::czyUser = "System";
    PartnerList* l = openList(PartnerKind::customers());
    l->findChild<QPushButton*>("cmdbgsz")->click();
    EXPECT_EQ(MsgBox::lastText(), "只有系统管理员才具有此功能！");
    EXPECT_TRUE(Modal::log().isEmpty());
}

TEST_F(PartnerListTest, SearchAndDebtDetailOpenThroughTheirHooks)
{
    PartnerList* l = openList(PartnerKind::customers());
    QStringList asked;
    PartnerList::openSearch = [&](PartnerList* list, const QString& caption) {
        asked << caption + ' ' + list->formName();
        QVariantList params;
        const QString sql = list->partnerQuery(&params) + " AND dwmc LIKE ? ORDER BY lbkey";
        list->wldwbsql_wgfz(sql, params << "%北京'%");
    };
    PartnerList::openDebt = [&](PartnerList*, qint64 dwid) { asked << QString::number(dwid); };
    l->cmdczdw->click();
    EXPECT_EQ(l->VSFlexGrid1->Rows(), 1);  // no name holds the apostrophe
    clickNode(l, "keycz");
    QTest::mouseDClick(l->TreeView1->viewport(), Qt::LeftButton, {},
                       l->TreeView1->visualItemRect(l->TreeView1->node("keycz")).center());
    l->cmdsx->click();
    l->cmdqk->click();  // no row: nothing
    clickNode(l, "key00020001");
    l->cmdqk->click();
    PartnerList::openSearch = nullptr;
    PartnerList::openDebt = nullptr;
    EXPECT_EQ(asked, (QStringList{"客户查询 frmjbxx_khgl", "客户查询 frmjbxx_khgl", QString::number(m_bj)}));
}

TEST_F(PartnerListTest, PrintingNeedsRowsAndAPrinter)
{
    PartnerList* l = openList(PartnerKind::suppliers());
    Printers::setTestPrinters({}, QString());
    l->cmddy->click();
    EXPECT_EQ(MsgBox::lastText(), "您还没有安装打印机！！");
    Printers::setTestPrinters({"PDF"}, "PDF");
    ASSERT_TRUE(m_db->exec("UPDATE reportset SET obj_name = '线二' WHERE obj = 'PageHeader_Prtline2'"));
    Modal::push([](QDialog*) {});
    l->cmddy->click();
    EXPECT_EQ(Modal::log().last().className, "ReportPreview");
    EXPECT_EQ(str("SELECT obj_name FROM reportset WHERE frmname = 'frmjbxx_gysgl' AND obj = 'PageFooter_field1'"),
              "制单人：系统管理员");
    EXPECT_EQ(str("SELECT obj_name FROM reportset WHERE frmname = 'frmjbxx_gysgl' AND obj = 'PageHeader_bt'"),
              "供应商信息");
    // The supplier list, as the lists of base data, names the second header rule with a small p; the customer
    // list with a capital P.
    EXPECT_EQ(str("SELECT obj_name FROM reportset WHERE frmname = 'frmjbxx_gysgl' AND obj = 'PageHeader_Prtline2'"),
              "线二");
    PartnerList* customers = openList(PartnerKind::customers());
    Modal::push([](QDialog*) {});
    customers->cmddy->click();
    EXPECT_EQ(str("SELECT obj_name FROM reportset WHERE frmname = 'frmjbxx_khgl' AND obj = 'PageHeader_Prtline2'"),
              "页头_线2");
    customers->close();
    clickNode(l, "keycz");
    Modal::clearLog();
    l->cmddy->click();  // an empty list prints nothing
    Printers::clearTestPrinters();
    EXPECT_TRUE(Modal::log().isEmpty());
}

TEST_F(PartnerListTest, TheWalkInCustomersCategoryKeepsItsNameAndStays)
{
    PartnerList* l = openList(PartnerKind::customers());
    Modal::push([](QDialog* d) {
        auto* e = qobject_cast<CategoryEditor*>(d);
        ASSERT_TRUE(e);
        e->TreeView1->select(e->TreeView1->node("key0001"));
        e->cmdxglb->click();
        e->cmdsclb->click();
    });
    l->cmdxglb->click();
    EXPECT_EQ(MsgBox::texts(), (QStringList{"此为系统定义类别，无法修改！", "此为系统定义类别，无法删除！"}));
    EXPECT_EQ(str("SELECT ntext FROM wldwb_lb WHERE dwlx = 2 AND nkey = 'key0001'"), "零散客户");
}
