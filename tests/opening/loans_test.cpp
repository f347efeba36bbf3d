// Opening borrowed and lent goods: the register refilled after its editor, goods found by code, one row per goods
// item and type on add and change, changes of rows deleted meanwhile, and the delete.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "core/context.h"
#include "opening/openingpost.h"
#include "openingfixture.h"

class LoanTest : public OpeningTest {
protected:
    qint64 loan(qint64 spid, double sl, int lx, const QVariant& bz = QVariant())
    {
        return insert("INSERT INTO qcjhb (spid, sl, lx, bz) VALUES (?, ?, ?, ?)", {spid, sl, lx, bz});
    }
};

TEST_F(LoanTest, RowsAreAddedByCodeOrPickOnePerGoodsAndType)
{
    auto* reg = openList<frmjbxx_qcxx_qcjrjc>();
    EXPECT_EQ(reg->windowTitle(), "期初借入借出");
    onDialog<frmjbxx_qcxx_qcjrjc_edit>([this](frmjbxx_qcxx_qcjrjc_edit* e) {
        QApplication::setActiveWindow(e);
        EXPECT_EQ(e->windowTitle(), "期初借入借出－新增");
        EXPECT_EQ(e->cmblx->currentText(), "借出");
        EXPECT_EQ(e->txtsl->text(), "0.00");
        // A code typed and the box left: the item is found; an unknown code, or one without a price row, is not.
        e->txtspmc->setFocus();
        e->txtspmc->setText("LS01");
        e->txtsl->setFocus();
        EXPECT_EQ(e->txtspmc->text(), "螺栓");
        EXPECT_EQ(e->txtdw->text(), "个");
        EXPECT_EQ(e->spbh, "LS01");
        e->txtspmc->setFocus();
        EXPECT_EQ(e->txtspmc->text(), "LS01");  // the box shows the code while it has the focus
        e->txtspmc->setText("DP01");
        e->txtsl->setFocus();
        EXPECT_EQ(MsgBox::lastText(), "不存在该商品编号，请重新输入！");
        EXPECT_EQ(e->txtspmc->text(), "");
        EXPECT_EQ(e->txtdw->text(), "");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "请选择商品！");
        pickGoods("螺栓");
        e->cmdspmc->click();
        e->txtsl->setText("-5");
        e->cmblx->setCurrentIndex(0);
        e->txtbz->setText(" 借自甲 ");
        MsgBox::pushAnswer(MsgBox::Yes);
        e->cmdqd->click();
        EXPECT_EQ(e->txtspmc->text(), "");
        EXPECT_EQ(e->txtsl->text(), "");
        EXPECT_EQ(e->cmblx->currentText(), "借入");  // the type stays
        pickGoods("螺栓");
        e->cmdspmc->click();
        e->txtsl->setText("1");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "已存在该商品的借入记录，请直接修改！");
        e->cmblx->setCurrentIndex(1);
        MsgBox::pushAnswer(MsgBox::No);
        e->cmdqd->click();
        EXPECT_FALSE(e->isVisible());
    });
    reg->cmdxz->click();
    EXPECT_EQ(rows("SELECT spid, sl, lx, bz FROM qcjhb ORDER BY id"),
              (QStringList{QString("%1|-5|0|借自甲").arg(m_bolt), QString("%1|1|1|").arg(m_bolt)}));
    EXPECT_EQ(column(reg->VSFlexGrid1, "lx"), (QStringList{"借入", "借出"}));
    EXPECT_EQ(column(reg->VSFlexGrid1, "sl"), (QStringList{"-5.00", "1.00"}));
    EXPECT_EQ(column(reg->VSFlexGrid1, "hh"), (QStringList{"1", "2"}));
}

// A code that two goods items share (stored before the editors refused it) finds the first item added, on both
// engines, whatever order the server keeps them in.
TEST_F(LoanTest, ACodeTwoGoodsShareFindsTheFirstAdded)
{
    exec("INSERT INTO spxxb (id, lbkey, spbh, spmc, spdw) VALUES (0, 'key0001', 'LS01', '旧螺栓', '只')");
    exec("INSERT INTO spxxb_jg (spid) VALUES (0)");
    auto* reg = openList<frmjbxx_qcxx_qcjrjc>();
    onDialog<frmjbxx_qcxx_qcjrjc_edit>([](frmjbxx_qcxx_qcjrjc_edit* e) {
        QApplication::setActiveWindow(e);
        e->txtspmc->setFocus();
        e->txtspmc->setText("LS01");
        e->txtsl->setFocus();
        EXPECT_EQ(e->txtspmc->text(), "旧螺栓");
        EXPECT_EQ(e->txtdw->text(), "只");
        e->cmdtc->click();
    });
    reg->cmdxz->click();
}

TEST_F(LoanTest, ChangesKeepOneRowPerGoodsAndTypeAndMissRowsDeletedMeanwhile)
{
    const qint64 in = loan(m_bolt, 3, 0, QStringLiteral("甲"));
    loan(m_bolt, 4, 1);
    auto* reg = openList<frmjbxx_qcxx_qcjrjc>();
    reg->VSFlexGrid1->Select(1, 1);
    onDialog<frmjbxx_qcxx_qcjrjc_edit>([](frmjbxx_qcxx_qcjrjc_edit* e) {
        QApplication::setActiveWindow(e);
        EXPECT_EQ(e->windowTitle(), "期初借入借出－修改");
        EXPECT_EQ(e->cmblx->currentText(), "借入");
        EXPECT_EQ(e->txtbz->text(), "甲");
        e->cmblx->setCurrentIndex(1);
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "已存在该商品的借出记录，请直接修改！");
        e->cmblx->setCurrentIndex(0);
        e->txtsl->setFocus();
        e->txtsl->setText("1234.567");
        e->txtbz->setFocus();  // leaving the box shows the quantity rounded, and that is saved
        e->cmdqd->click();
        EXPECT_FALSE(e->isVisible());  // a change closes without a message
    });
    MsgBox::clearLog();
    reg->cmdxg->click();
    EXPECT_EQ(rows("SELECT sl, lx FROM qcjhb WHERE id = ?", {in}), QStringList{"1234.57|0"});
    EXPECT_TRUE(MsgBox::texts().contains("已存在该商品的借出记录，请直接修改！"));
    EXPECT_EQ(column(reg->VSFlexGrid1, "sl").first(), "1,234.57");

    // Deleted by another workstation while the editor is open: refused, nothing written.
    reg->VSFlexGrid1->Select(1, 1);
    onDialog<frmjbxx_qcxx_qcjrjc_edit>([this, in](frmjbxx_qcxx_qcjrjc_edit* e) {
        exec("DELETE FROM qcjhb WHERE id = ?", {in});
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "操作有误，请关闭后重新操作！");
        EXPECT_TRUE(e->isVisible());
        e->cmdtc->click();
    });
    reg->cmdxg->click();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM qcjhb"), QStringList{"1"});
    EXPECT_EQ(reg->VSFlexGrid1->Rows(), 2);  // refilled when the editor closed
}

// Two workstations change one row: the second save is refused and the first one's change stays.
TEST_F(LoanTest, TheSecondOfTwoWorkstationsChangingOneRowIsRefused)
{
    const qint64 in = loan(m_bolt, 3, 0);
    auto* reg = openList<frmjbxx_qcxx_qcjrjc>();
    reg->VSFlexGrid1->Select(1, 1);
    onDialog<frmjbxx_qcxx_qcjrjc_edit>([this, in](frmjbxx_qcxx_qcjrjc_edit* e) {
        qint64 same = 0;  // the other workstation's change, saved while this editor is open
        ASSERT_TRUE(Opening::saveLoan(in, 0, {m_bolt, 7, 0, "乙"}, &same).ok());
        e->txtsl->setText("9");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "该单据已被网络其他用户修改！");
        EXPECT_TRUE(e->isVisible());
        e->cmdtc->click();
    });
    reg->cmdxg->click();
    EXPECT_EQ(rows("SELECT sl, bz, ver FROM qcjhb WHERE id = ?", {in}), QStringList{"7|乙|1"});
}

TEST_F(LoanTest, DeleteAsksUnderItsOwnTitleAndKeepsTheRowWhenRefused)
{
    loan(m_bolt, 3, 0);
    loan(m_nut, 4, 1);
    auto* reg = openList<frmjbxx_qcxx_qcjrjc>();
    MsgBox::pushAnswer(MsgBox::Cancel);
    reg->cmdsc->click();
    EXPECT_EQ(MsgBox::lastText(), "确实要删除你选中的记录吗");
    EXPECT_EQ(reg->VSFlexGrid1->Rows(), 3);
    startUseElsewhere();
    MsgBox::pushAnswer(MsgBox::Ok);
    reg->cmdsc->click();
    EXPECT_EQ(MsgBox::lastText(), "系统已经启用，不能再修改期初数据！");
    EXPECT_EQ(reg->VSFlexGrid1->Rows(), 3);
    exec("UPDATE xtglb SET qybz = 0");
    MsgBox::pushAnswer(MsgBox::Ok);
    reg->cmdsc->click();
    EXPECT_EQ(column(reg->VSFlexGrid1, "spmc"), QStringList{"螺母"});
    EXPECT_EQ(column(reg->VSFlexGrid1, "hh"), QStringList{"1"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM qcjhb"), QStringList{"1"});
}
