// Units, fee items and in/out types: editors that write the saved row into the list in place, and deletes.
#include <QComboBox>

#include "listfixture.h"

TEST_F(ListTest, UnitsAreAppendedBelowAndRenamedInPlace)
{
    exec("INSERT INTO fz_dwb (dwmc) VALUES ('箱'), ('个')");
    exec("INSERT INTO spxxb (spbh, spmc, spdw) VALUES ('SP1', '笔', '个')");
    auto* dw = openList<frmjbxx_qtgl_spdw>();
    dw->VSFlexGrid1->Sort(dw->keyColumn("dwmc"), true);  // 个, 箱
    onDialog<frmjbxx_qtgl_spdw_edit>([](frmjbxx_qtgl_spdw_edit* e) {
        e->txtdwmc->setText(" 台 ");
        e->cmdqd->click();  // Yes
        e->txtdwmc->setText("包");
        MsgBox::pushAnswer(MsgBox::No);
        e->cmdqd->click();
    });
    dw->cmdxz->click();
    EXPECT_EQ(column(dw->VSFlexGrid1, "dwmc"), (QStringList{"个", "箱", "台", "包"}));
    EXPECT_EQ(column(dw->VSFlexGrid1, "hh"), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(column(dw->VSFlexGrid1, "id"), (QStringList{"2", "1", "3", "4"}));
    EXPECT_EQ(dw->VSFlexGrid1->Row(), 4);

    dw->VSFlexGrid1->Select(1, 0);
    onDialog<frmjbxx_qtgl_spdw_edit>([](frmjbxx_qtgl_spdw_edit* e) {
        EXPECT_EQ(e->txtdwmc->text(), "个");
        e->txtdwmc->setText("只");
        e->cmdqd->click();
    });
    dw->cmdxg->click();
    EXPECT_EQ(MsgBox::lastText(), "修改成功！");
    EXPECT_EQ(column(dw->VSFlexGrid1, "dwmc"), (QStringList{"只", "箱", "台", "包"}));
    EXPECT_EQ(dw->VSFlexGrid1->Row(), 1);
    EXPECT_EQ(rows("SELECT spdw FROM spxxb"), QStringList{"个"});  // goods keep the unit's text

    MsgBox::pushAnswer(MsgBox::Yes);
    dw->cmdsc->click();
    EXPECT_EQ(MsgBox::texts().last(), "确认删除该商品单位吗？");
    EXPECT_EQ(rows("SELECT dwmc FROM fz_dwb ORDER BY id"), (QStringList{"箱", "台", "包"}));
    EXPECT_EQ(column(dw->VSFlexGrid1, "hh"), (QStringList{"1", "2", "3"}));
}

TEST_F(ListTest, FeeNamesAreUniqueRegardlessOfLetterCase)
{
    exec("INSERT INTO fz_fyb (fymc) VALUES ('Freight')");
    auto* fy = openList<frmjbxx_qtgl_fjfy>();
    onDialog<frmjbxx_qtgl_fjfy_edit>([](frmjbxx_qtgl_fjfy_edit* e) {
        EXPECT_EQ(e->txtfymc->maxLength(), 20);
        e->txtfymc->setText(" FREIGHT ");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "费用名称已存在，请重新输入！");
        e->txtfymc->setText("O'Brien's fee");
        MsgBox::pushAnswer(MsgBox::No);
        e->cmdqd->click();
    });
    fy->cmdxz->click();
    EXPECT_EQ(rows("SELECT fymc FROM fz_fyb ORDER BY id"), (QStringList{"Freight", "O'Brien's fee"}));
    EXPECT_EQ(column(fy->VSFlexGrid1, "fymc"), (QStringList{"Freight", "O'Brien's fee"}));

    fy->VSFlexGrid1->Select(1, 0);
    onDialog<frmjbxx_qtgl_fjfy_edit>([](frmjbxx_qtgl_fjfy_edit* e) {
        e->txtfymc->setText("freight");  // its own row does not count
        e->cmdqd->click();
    });
    fy->cmdxg->click();
    EXPECT_EQ(rows("SELECT fymc FROM fz_fyb WHERE id = 1"), QStringList{"freight"});
}

TEST_F(ListTest, TypeDirectionIsShownStoredAndKeptWhileUsed)
{
    exec("INSERT INTO qtcrkb_lx (id, lxmc, lx) VALUES (1, '赠品入库', 0), (2, '领用', 0)");
    exec("INSERT INTO qtcrkb (djh, lxid) VALUES ('QT1', 1)");
    auto* lx = openList<frmjbxx_qtgl_crklx>();

    onDialog<frmjbxx_qtgl_crklx_edit>([](frmjbxx_qtgl_crklx_edit* e) {
        e->txtlxmc->setText("报废出库");
        e->cbolx->setCurrentIndex(1);
        MsgBox::pushAnswer(MsgBox::No);
        e->cmdqd->click();
    });
    lx->cmdxz->click();
    EXPECT_EQ(column(lx->VSFlexGrid1, "lx"), (QStringList{"入库", "入库", "出库"}));

    // An unused type may change its direction.
    lx->VSFlexGrid1->Select(2, 0);
    onDialog<frmjbxx_qtgl_crklx_edit>([](frmjbxx_qtgl_crklx_edit* e) {
        EXPECT_EQ(e->windowTitle(), "出入库类型－修改");
        e->cbolx->setCurrentIndex(1);
        e->cmdqd->click();
    });
    lx->cmdxg->click();
    EXPECT_EQ(MsgBox::lastText(), "修改成功！");
    EXPECT_EQ(column(lx->VSFlexGrid1, "lx"), (QStringList{"入库", "出库", "出库"}));

    // A used one keeps it; its name may still change.
    lx->VSFlexGrid1->Select(1, 0);
    onDialog<frmjbxx_qtgl_crklx_edit>([](frmjbxx_qtgl_crklx_edit* e) {
        e->cbolx->setCurrentIndex(1);
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "其它出入库信息含有该类型，无法修改出入库方向！");
        EXPECT_EQ(e->focusWidget(), e->cbolx);
        e->cbolx->setCurrentIndex(0);
        e->txtlxmc->setText("赠品");
        e->cmdqd->click();
    });
    lx->cmdxg->click();
    EXPECT_EQ(rows("SELECT lxmc, lx FROM qtcrkb_lx ORDER BY id"), (QStringList{"赠品|0", "领用|1", "报废出库|1"}));
    EXPECT_EQ(column(lx->VSFlexGrid1, "lxmc"), (QStringList{"赠品", "领用", "报废出库"}));

    MsgBox::clearLog();
    lx->cmdsc->click();
    EXPECT_EQ(MsgBox::texts(), (QStringList{"确认删除该出入库类型吗？", "其它出入库信息含有该类型，无法删除！"}));
    lx->VSFlexGrid1->Select(2, 0);
    lx->cmdsc->click();
    EXPECT_EQ(rows("SELECT lxmc FROM qtcrkb_lx ORDER BY id"), (QStringList{"赠品", "报废出库"}));
}

TEST_F(ListTest, QuickAddOfTypesKeepsTheDirection)
{
    frmjbxx_qtgl_crklx_edit e;
    Modal::push([](QDialog* d) {
        auto* e = static_cast<frmjbxx_qtgl_crklx_edit*>(d);
        EXPECT_EQ(e->windowTitle(), "出入库类型－新增");
        e->cbolx->setCurrentIndex(1);
        e->txtlxmc->setText("借出");
        e->cmdqd->click();  // Yes: the name is emptied, the direction stays
        EXPECT_EQ(e->txtlxmc->text(), "");
        EXPECT_EQ(e->cbolx->currentText(), "出库");
        e->txtlxmc->setText("损耗");
        MsgBox::pushAnswer(MsgBox::No);
        e->cmdqd->click();
    });
    BaseEditor::runNewAdd(e);
    EXPECT_EQ(rows("SELECT lxmc, lx FROM qtcrkb_lx ORDER BY id"), (QStringList{"借出|1", "损耗|1"}));
}
