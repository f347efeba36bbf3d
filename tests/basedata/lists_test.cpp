// The list family through its six members: opening under rights, filling by column key, rights and the closed
// year, the id column wherever the layout puts it, sorting, search, export.
#include <QApplication>
#include <QDir>
#include <QPushButton>

#include "common/frmgridset.h"
#include "common/rights.h"
#include "core/context.h"
#include "listfixture.h"
#include "platform/filedialog.h"
#include "shell/commands.h"
#include "shell/frmdhjm.h"
#include "shell/uctrl.h"
#include "support/xlsxread.h"

namespace {
struct Member {
    const char* item;  // menu item
    const char* form;
    const char* caption;
    int viewRight;
    int editRight;
};
const Member kMembers[] = {
    {"jbxx_ckgl", "frmjbxx_ckgl", "仓库管理", Rights::WarehousesView, Rights::WarehousesEdit},
    {"jbxx_yggl", "frmjbxx_yggl", "员工管理", Rights::OtherBaseDataView, Rights::OtherBaseDataEdit},
    {"jbxx_qtgl_spdwgl", "frmjbxx_qtgl_spdw", "商品单位", Rights::OtherBaseDataView, Rights::OtherBaseDataEdit},
    {"qtgl_qtfy", "frmjbxx_qtgl_fjfy", "附加费用", Rights::OtherBaseDataView, Rights::OtherBaseDataEdit},
    {"qtgl_crklx", "frmjbxx_qtgl_crklx", "出入库类型管理", Rights::OtherBaseDataView, Rights::OtherBaseDataEdit},
    {"jbxx_qtgl_yhzh", "frmjbxx_qtgl_yhzhgl", "银行账户管理", Rights::OtherBaseDataView, Rights::OtherBaseDataEdit},
};

QString rightsWith(std::initializer_list<int> positions)
{
    QString qx(48, QLatin1Char('0'));
    for (int p : positions) qx[p - 1] = QLatin1Char('1');
    return qx;
}

BaseList* openedList(const QString& form)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* l = qobject_cast<BaseList*>(w); l && l->objectName() == form && l->isVisible()) return l;
    return nullptr;
}
}  // namespace

TEST_F(ListTest, MenuOpensEachListUnderItsViewRight)
{
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.form);
        // the other family's view right only
        lc::czyQx =
            rightsWith({m.viewRight == Rights::WarehousesView ? Rights::OtherBaseDataView : Rights::WarehousesView});
        MsgBox::clearLog();
        Commands::runCommand(m.item);
        EXPECT_EQ(MsgBox::texts(), QStringList{"无此权限，请与管理员联系！"});
        EXPECT_FALSE(openedList(m.form));

        lc::czyQx = rightsWith({m.viewRight, m.editRight});
        Commands::runCommand(m.item);
        BaseList* l = openedList(m.form);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->windowTitle(), m.caption);
        EXPECT_TRUE(l->cmdxz->isEnabled());
        // A second opening brings the same window to the front.
        Commands::runCommand(m.item);
        EXPECT_EQ(openedList(m.form), l);
    }
}

TEST_F(ListTest, NavigationPageOpensTheListsItOffers)
{
    frmdhjm page;
    page.show();
    page.buttonClick(page.button("UCck"));
    page.linkClick(page.link("Lbldcg4"));
    page.buttonClick(page.button("UCdw"));
    page.buttonClick(page.button("UCfjfy"));
    page.linkClick(page.link("Lbldxs6"));
    for (const char* form :
         {"frmjbxx_ckgl", "frmjbxx_yggl", "frmjbxx_qtgl_spdw", "frmjbxx_qtgl_fjfy", "frmjbxx_qtgl_yhzhgl"})
        EXPECT_TRUE(openedList(form)) << form;
}

TEST_F(ListTest, FillsEachKeyedColumnFromItsTable)
{
    lc::jews = 2;
    exec(
        "INSERT INTO ckglb (ckbh, ckmc, pysz, bz, sfmr) VALUES ('CK0001', '北京仓库', 'BJCK', NULL, 1), "
        "('CK0002', '上海仓库', NULL, '备用', 0), ('CK0003', '广州仓库', 'GZCK', '', NULL)");
    exec("INSERT INTO ygxxb (ygbh, ygmc, sfmr) VALUES ('YG00001', '张三', 1), ('YG00002', '李四', 1)");
    exec("INSERT INTO qtcrkb_lx (lxmc, lx) VALUES ('赠品入库', 0), ('领用出库', 1), ('其它', NULL)");
    exec("UPDATE yhzhb SET yhye = 1234.56");
    exec("INSERT INTO yhzhb (yhbh, yhmc, yhye) VALUES ('YH01', '工行', -0.5)");

    auto* ck = openList<frmjbxx_ckgl>();
    FlexGrid* g = ck->VSFlexGrid1;
    EXPECT_EQ(g->TextMatrix(0, 2), "仓库编号");
    EXPECT_TRUE(g->ColHidden(ck->keyColumn("id")));
    EXPECT_EQ(column(g, "ckmc"), (QStringList{"北京仓库", "上海仓库", "广州仓库"}));
    EXPECT_EQ(column(g, "pysz"), (QStringList{"BJCK", "", "GZCK"}));
    EXPECT_EQ(column(g, "mrck"), (QStringList{"是", "", ""}));
    EXPECT_EQ(column(g, "hh"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(g->Row(), 1);

    EXPECT_EQ(column(openList<frmjbxx_yggl>()->VSFlexGrid1, "mryg"), (QStringList{"是", "是"}));
    EXPECT_EQ(column(openList<frmjbxx_qtgl_crklx>()->VSFlexGrid1, "lx"), (QStringList{"入库", "出库", "出库"}));
    EXPECT_EQ(column(openList<frmjbxx_qtgl_yhzhgl>()->VSFlexGrid1, "yhye"), (QStringList{"1,234.56", "-0.50"}));

    auto* dw = openList<frmjbxx_qtgl_spdw>();  // an empty table: the header alone, no current row
    EXPECT_EQ(dw->VSFlexGrid1->Rows(), 1);
    EXPECT_LT(dw->VSFlexGrid1->Row(), 1);
    dw->cmdxg_Click();
    dw->cmdsc_Click();
    EXPECT_TRUE(Modal::log().isEmpty());
    EXPECT_TRUE(MsgBox::texts().isEmpty());
}

TEST_F(ListTest, WithoutTheEditRightNothingChanges)
{
    exec("INSERT INTO fz_dwb (dwmc) VALUES ('个')");
    // warehouses may be changed, the other lists not
    lc::czyQx = rightsWith({Rights::WarehousesView, Rights::OtherBaseDataView, Rights::WarehousesEdit});
    auto* ck = openList<frmjbxx_ckgl>();
    EXPECT_TRUE(ck->cmdsc->isEnabled());
    auto* dw = openList<frmjbxx_qtgl_spdw>();
    for (QPushButton* b : {dw->cmdxz, dw->cmdxg, dw->cmdsc})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (QPushButton* b : {dw->cmdsx, dw->cmdcz, dw->cmddc, dw->cmddy, dw->cmdgrid, dw->cmdtc})
        EXPECT_TRUE(b->isEnabled());
    emit dw->VSFlexGrid1->DblClick();
    dw->cmdsc_Click();  // the handler tests the right itself
    EXPECT_TRUE(Modal::log().isEmpty());
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    EXPECT_EQ(rows("SELECT dwmc FROM fz_dwb"), QStringList{"个"});
}

TEST_F(ListTest, ClosedYearTakesNoDeleteAndEditorsOnlyShow)
{
    exec("INSERT INTO fz_fyb (fymc) VALUES ('运费')");
    lc::dqndbz = 0;
    auto* fy = openList<frmjbxx_qtgl_fjfy>();
    EXPECT_FALSE(fy->cmdsc->isEnabled());
    fy->cmdsc_Click();
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    onDialog<frmjbxx_qtgl_fjfy_edit>([](frmjbxx_qtgl_fjfy_edit* e) {
        EXPECT_EQ(e->txtfymc->text(), "运费");
        EXPECT_FALSE(e->cmdqd->isEnabled());
    });
    emit fy->VSFlexGrid1->DblClick();
    EXPECT_EQ(Modal::log().size(), 1);
    EXPECT_EQ(rows("SELECT fymc FROM fz_fyb"), QStringList{"运费"});
}

// The layout dialog moves the id column; modify and delete still take each row's own id.
TEST_F(ListTest, IdColumnIsFoundWhereverTheLayoutPutsIt)
{
    exec("INSERT INTO fz_fyb (fymc) VALUES ('运费'), ('装卸费')");
    auto* fy = openList<frmjbxx_qtgl_fjfy>();
    fy->fill("SELECT * FROM fz_fyb WHERE fymc = ?", {"运费"});  // a search result, ended by the new layout
    onDialog<frmGridSet>([](frmGridSet* d) {
        d->VSFlexGrid1->Select(1, 0);  // the id row, at position 1
        d->cmdxy->click();
        d->cmdqd->click();
    });
    fy->cmdgrid_Click();
    EXPECT_EQ(fy->keyColumn("id"), 2);
    EXPECT_EQ(fy->keyColumn("fymc"), 1);
    EXPECT_EQ(column(fy->VSFlexGrid1, "fymc"), (QStringList{"运费", "装卸费"}));

    fy->VSFlexGrid1->Select(2, 0);
    onDialog<frmjbxx_qtgl_fjfy_edit>([](frmjbxx_qtgl_fjfy_edit* e) { EXPECT_EQ(e->txtfymc->text(), "装卸费"); });
    fy->cmdxg_Click();
    MsgBox::pushAnswer(MsgBox::Yes);
    fy->cmdsc_Click();
    EXPECT_EQ(rows("SELECT fymc FROM fz_fyb"), QStringList{"运费"});
    EXPECT_EQ(column(fy->VSFlexGrid1, "fymc"), QStringList{"运费"});

    // An id cell that is no number: modify and delete do nothing.
    fy->VSFlexGrid1->setTextMatrix(1, 2, "1 OR 1=1");
    Modal::clearLog();
    MsgBox::clearLog();
    fy->cmdxg_Click();
    fy->cmdsc_Click();
    EXPECT_TRUE(Modal::log().isEmpty());
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    EXPECT_EQ(rows("SELECT count(*) FROM fz_fyb"), QStringList{"1"});
}

TEST_F(ListTest, SortRenumbersAndRefreshShowsTheTableAgain)
{
    exec("INSERT INTO fz_dwb (dwmc) VALUES ('个'), ('箱'), ('台')");
    auto* dw = openList<frmjbxx_qtgl_spdw>();
    dw->VSFlexGrid1->Sort(dw->keyColumn("id"), false);
    EXPECT_EQ(column(dw->VSFlexGrid1, "dwmc"), (QStringList{"台", "箱", "个"}));
    EXPECT_EQ(column(dw->VSFlexGrid1, "hh"), (QStringList{"1", "2", "3"}));
    dw->fill("SELECT * FROM fz_dwb WHERE dwmc = ?", {"没有"});
    EXPECT_EQ(dw->VSFlexGrid1->Rows(), 1);
    dw->cmdsx->click();
    EXPECT_EQ(column(dw->VSFlexGrid1, "dwmc"), (QStringList{"个", "箱", "台"}));
}

TEST_F(ListTest, SearchHookGetsTheListAndItsCaption)
{
    exec("INSERT INTO ygxxb (ygbh, ygmc, pysz) VALUES ('YG00001', '张三', 'ZS'), ('YG00002', '李四', 'LS')");
    QStringList asked;
    BaseList::openSearch = [&asked](BaseList* l, const QString& caption) {
        asked << l->formName() + " " + l->tableName() + " " + caption;
        l->fill("SELECT * FROM " + l->tableName() + " WHERE pysz LIKE ?", {"L%"});
    };
    auto* yg = openList<frmjbxx_yggl>();
    yg->cmdcz->click();
    EXPECT_EQ(asked, QStringList{"frmjbxx_yggl ygxxb 员工查询"});
    EXPECT_TRUE(yg->kind().pinyinSearch);
    EXPECT_EQ(column(yg->VSFlexGrid1, "ygmc"), QStringList{"李四"});
    EXPECT_FALSE(openList<frmjbxx_qtgl_crklx>()->cmdcz);  // the in/out types offer no search
}

TEST_F(ListTest, ExportWritesTheShownColumns)
{
    exec("INSERT INTO ckglb (ckbh, ckmc, sfmr) VALUES ('CK0001', '北京仓库', 1)");
    auto* ck = openList<frmjbxx_ckgl>();
    const QString file = QDir(dir()).filePath("ck.xlsx");
    FileDialog::setNextFileName(file);
    MsgBox::pushAnswer(MsgBox::No);  // not opened afterwards
    ck->cmddc->click();
    const TestSupport::SheetCells s = TestSupport::readXlsx(file);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.text.value("A1"), "序号");
    EXPECT_EQ(s.text.value("B1"), "仓库编号");  // the hidden id column is left out
    EXPECT_EQ(s.text.value("C2"), "北京仓库");
    EXPECT_EQ(s.text.value("E2"), "是");
}

TEST_F(ListTest, AddClosedWithoutSavingSelectsTheLastRow)
{
    exec("INSERT INTO fz_dwb (dwmc) VALUES ('个'), ('箱')");
    auto* dw = openList<frmjbxx_qtgl_spdw>();
    onDialog<frmjbxx_qtgl_spdw_edit>([](frmjbxx_qtgl_spdw_edit* e) {
        EXPECT_EQ(e->windowTitle(), "商品单位－新增");
        e->cmdtc->click();
    });
    dw->cmdxz->click();
    EXPECT_EQ(dw->VSFlexGrid1->Row(), 2);
}

// A list opened while the server is out of reach says so once, in the words of the start; once the server is back,
// 刷新 brings its captions and rows.
TEST_F(ListTest, AServerOutOfReachIsSaidOnceAndTheListComesBackWhole)
{
    if (!TestSupport::onServer()) GTEST_SKIP() << "a database server";
    exec("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0001', '北京仓库')");
    m_db.reset();
    TestSupport::serverStops();
    auto* ck = openList<frmjbxx_ckgl>();
    EXPECT_EQ(MsgBox::texts(), QStringList{DbFailure::sentence(QString::fromUtf8(DbFailure::kUnreachable))});
    EXPECT_EQ(ck->VSFlexGrid1->TextMatrix(0, 2), "");
    TestSupport::serverStarts();
    MsgBox::clearLog();
    ck->cmdsx->click();
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    EXPECT_EQ(ck->VSFlexGrid1->TextMatrix(0, 2), "仓库编号");
    EXPECT_EQ(column(ck->VSFlexGrid1, "ckmc"), QStringList{"北京仓库"});
}
