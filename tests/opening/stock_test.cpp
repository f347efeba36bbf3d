// Opening stock through its register and editor: stock per warehouse, total stock and moving-average cost after
// every add, change and delete, the exact take-back of what an entry posted, and the refusals.
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "core/context.h"
#include "opening/openingpost.h"
#include "openingfixture.h"
#include "picks/frmxz_sp.h"

class StockTest : public OpeningTest {
protected:
    void SetUp() override
    {
        OpeningTest::SetUp();
        lc::jews = 2;
    }
    double dqsl(qint64 spid) { return num("SELECT dqsl FROM spxxb WHERE id = ?", {spid}); }
    double pjjj(qint64 spid) { return num("SELECT pjjj FROM spxxb WHERE id = ?", {spid}); }
    double kcsl(qint64 ckid, qint64 spid)
    {
        return num("SELECT kcsl FROM ckglb_mx WHERE ckid = ? AND spid = ?", {ckid, spid});
    }
    // Fills the editor: goods by the pick dialog, warehouse by name, quantity and unit cost as typed.
    void enter(frmjbxx_qcxx_qckc_edit* e, const QString& goods, const QString& warehouse, const QString& sl,
               const QString& dj)
    {
        if (!goods.isEmpty()) {
            pickGoods(goods);
            e->cmdspmc->click();
        }
        const int i = e->cbockmc->findText(warehouse);
        ASSERT_GE(i, 0);
        e->cbockmc->setCurrentIndex(i);
        emit e->cbockmc->activated(i);
        e->txtsl->setText(sl);
        e->txtdj->setText(dj);
    }
    // One entry added through the register, the editor closed after it.
    void add(frmjbxx_qcxx_qckc* reg, const QString& goods, const QString& warehouse, const QString& sl,
             const QString& dj)
    {
        onDialog<frmjbxx_qcxx_qckc_edit>([=, this](frmjbxx_qcxx_qckc_edit* e) {
            enter(e, goods, warehouse, sl, dj);
            MsgBox::pushAnswer(MsgBox::No);
            e->cmdqd->click();
            EXPECT_FALSE(e->isVisible()) << MsgBox::lastText().toStdString();
        });
        reg->cmdxz->click();
    }
    void removeRow(frmjbxx_qcxx_qckc* reg, int row)
    {
        reg->VSFlexGrid1->Select(row, 1);
        MsgBox::pushAnswer(MsgBox::Yes);
        reg->cmdsc->click();
    }
};

TEST_F(StockTest, AddingPostsStockAndCostAndTheRegisterShowsTheEntry)
{
    auto* reg = openList<frmjbxx_qcxx_qckc>();
    EXPECT_EQ(reg->windowTitle(), "期初库存-商品");
    onDialog<frmjbxx_qcxx_qckc_edit>([this](frmjbxx_qcxx_qckc_edit* e) {
        EXPECT_EQ(e->windowTitle(), "期初商品库存－新增");
        EXPECT_EQ(e->txtsl->text(), "0.00");
        EXPECT_EQ(e->txthj->text(), "0.00");
        EXPECT_EQ(e->cbockmc->currentIndex(), -1);
        enter(e, "螺栓", "一号库", "10", "2.5");
        EXPECT_EQ(e->txtdw->text(), "个");
        EXPECT_EQ(e->txthj->text(), "25.00");
        MsgBox::pushAnswer(MsgBox::Yes);
        e->cmdqd->click();
        // Going on: the goods and figures emptied, the warehouse kept.
        EXPECT_EQ(e->txtspmc->text(), "");
        EXPECT_EQ(e->txtsl->text(), "");
        EXPECT_EQ(e->cbockmc->currentText(), "一号库");
        enter(e, "螺栓", "一号库", "5", "1");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "该仓库已存在此商品的期初，请直接修改！");
        enter(e, "", "二号库", "5", "4");
        MsgBox::pushAnswer(MsgBox::No);
        e->cmdqd->click();
    });
    reg->cmdxz->click();
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_bolt), 10);
    EXPECT_DOUBLE_EQ(kcsl(m_ckB, m_bolt), 5);
    EXPECT_DOUBLE_EQ(dqsl(m_bolt), 15);
    EXPECT_DOUBLE_EQ(pjjj(m_bolt), 3);  // (25 + 20) / 15
    EXPECT_EQ(rows("SELECT ckid, spid, qcsl, qcdj, qcje FROM qckcb ORDER BY id"),
              (QStringList{QString("%1|%2|10|2.5|25").arg(m_ckA).arg(m_bolt),
                           QString("%1|%2|5|4|20").arg(m_ckB).arg(m_bolt)}));
    FlexGrid* g = reg->VSFlexGrid1;
    EXPECT_EQ(column(g, "ckmc"), (QStringList{"一号库", "二号库"}));
    EXPECT_EQ(column(g, "sslb"), (QStringList{"五金", "五金"}));
    EXPECT_EQ(column(g, "qcsl"), (QStringList{"10.00", "5.00"}));
    EXPECT_EQ(column(g, "qchj"), (QStringList{"25.00", "20.00"}));
    EXPECT_EQ(column(g, "hh"), (QStringList{"1", "2"}));
    EXPECT_EQ(g->Row(), 2);
}

TEST_F(StockTest, AddThenDeleteLeavesEveryFigureExactlyAsBefore)
{
    exec("UPDATE spxxb SET dqsl = 10, pjjj = 2 WHERE id = ?", {m_bolt});
    exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 10)", {m_ckA, m_bolt});
    const QString before = balances();
    auto* reg = openList<frmjbxx_qcxx_qckc>();
    struct Case {
        const char* sl;
        const char* dj;
        double dqsl, pjjj;
    };
    const Case cases[] = {
        {"1.25", "0.75", 11.25, 20.94 / 11.25},  // shown and posted as 0.94
        {"10", "4", 20, 3},
        {"0", "9", 10, 2},
        {"-4", "1", 6, (20 - 4.0) / 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sl);
        add(reg, "螺栓", "一号库", c.sl, c.dj);
        EXPECT_NEAR(dqsl(m_bolt), c.dqsl, 1e-9);
        EXPECT_NEAR(pjjj(m_bolt), c.pjjj, 1e-9);
        removeRow(reg, reg->VSFlexGrid1->Rows() - 1);
        EXPECT_EQ(balances(), before);
        EXPECT_EQ(reg->VSFlexGrid1->Rows(), 1);
    }
    // A total that comes to zero takes the cost to zero as well; the delete then brings back the stock at the
    // entry's own cost, the cost before it being gone.
    add(reg, "螺栓", "一号库", "-10", "3");
    EXPECT_DOUBLE_EQ(dqsl(m_bolt), 0);
    EXPECT_DOUBLE_EQ(pjjj(m_bolt), 0);
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_bolt), 0);
    removeRow(reg, 1);
    EXPECT_DOUBLE_EQ(dqsl(m_bolt), 10);
    EXPECT_DOUBLE_EQ(pjjj(m_bolt), 3);
}

TEST_F(StockTest, AnEntryOfAllTheStockTakesTheCostToZeroWhenDeleted)
{
    auto* reg = openList<frmjbxx_qcxx_qckc>();
    add(reg, "螺栓", "一号库", "8", "3");
    EXPECT_DOUBLE_EQ(pjjj(m_bolt), 3);
    removeRow(reg, 1);
    EXPECT_DOUBLE_EQ(dqsl(m_bolt), 0);
    EXPECT_DOUBLE_EQ(pjjj(m_bolt), 0);
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_bolt), 0);
}

TEST_F(StockTest, ChangesTakeBackTheOldEntryAndPostTheNew)
{
    auto* reg = openList<frmjbxx_qcxx_qckc>();
    add(reg, "螺栓", "一号库", "10", "2");
    add(reg, "螺母", "二号库", "4", "1");
    const QString oldId = column(reg->VSFlexGrid1, "id").first();

    // Moved to the other warehouse: the stock moves, the total stays.
    reg->VSFlexGrid1->Select(1, 1);
    onDialog<frmjbxx_qcxx_qckc_edit>([this](frmjbxx_qcxx_qckc_edit* e) {
        EXPECT_EQ(e->windowTitle(), "期初商品库存－修改");
        EXPECT_EQ(e->txtspmc->text(), "螺栓");
        EXPECT_EQ(e->cbockmc->currentText(), "一号库");
        EXPECT_EQ(e->txtdj->text(), "2.00");
        EXPECT_FALSE(e->VSFlexGrid1->isVisible());
        enter(e, "", "二号库", "10.00", "2.00");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "修改成功！");
    });
    reg->cmdxg->click();
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_bolt), 0);
    EXPECT_DOUBLE_EQ(kcsl(m_ckB, m_bolt), 10);
    EXPECT_DOUBLE_EQ(dqsl(m_bolt), 10);
    EXPECT_DOUBLE_EQ(pjjj(m_bolt), 2);
    EXPECT_NE(column(reg->VSFlexGrid1, "id").first(), oldId);  // a change stores a new row
    EXPECT_EQ(column(reg->VSFlexGrid1, "ckmc").first(), "二号库");

    // Onto the warehouse and goods of another entry: refused, nothing moves.
    const QString held = balances();
    reg->VSFlexGrid1->Select(1, 1);
    onDialog<frmjbxx_qcxx_qckc_edit>([this](frmjbxx_qcxx_qckc_edit* e) {
        enter(e, "螺母", "二号库", "1", "1");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "该仓库已存在此商品的期初，请直接修改！");
        e->cmdtc->click();
    });
    reg->cmdxg->click();
    EXPECT_EQ(balances(), held);

    // The entry's stock row gone: the change is refused with a message and nothing is saved.
    exec("DELETE FROM ckglb_mx WHERE ckid = ? AND spid = ?", {m_ckB, m_bolt});
    const QString gone = balances();
    const QStringList entries = rows("SELECT * FROM qckcb ORDER BY id");
    onDialog<frmjbxx_qcxx_qckc_edit>([](frmjbxx_qcxx_qckc_edit* e) {
        e->txtsl->setText("3");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "该仓库中此商品的库存记录已不存在，无法修改！");
        EXPECT_TRUE(e->isVisible());
        e->cmdtc->click();
    });
    reg->cmdxg->click();
    EXPECT_EQ(balances(), gone);
    EXPECT_EQ(rows("SELECT * FROM qckcb ORDER BY id"), entries);
    // ... while a delete goes on without it and makes no stock row.
    removeRow(reg, 1);
    EXPECT_DOUBLE_EQ(dqsl(m_bolt), 0);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ckglb_mx WHERE spid = ?", {m_bolt}), QStringList{"1"});
}

TEST_F(StockTest, RefusalsComeInOrderAndAFailingPostingChangesNothing)
{
    auto* reg = openList<frmjbxx_qcxx_qckc>();
    exec("UPDATE spxxb SET dqsl = 900000000000 WHERE id = ?", {m_nut});
    const QString before = balances();
    onDialog<frmjbxx_qcxx_qckc_edit>([this](frmjbxx_qcxx_qckc_edit* e) {
        e->txtsl->setText("x");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "请选择商品！");
        // A typed name without a choice is no goods item.
        e->txtspmc->setText("螺");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "请选择商品！");
        pickGoods("螺母");
        e->cmdspmc->click();
        EXPECT_EQ(e->txtdj->text(), "0.00");  // the dialog always proposes its price
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "请选择仓库！");
        enter(e, "", "一号库", "x", "1");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "请正确填写数量！");
        e->txtsl->setText("1");
        e->txtdj->setText("y");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "请正确填写单价！");
        // The stock row and the entry are written before the total goes past the bound: all rolled back.
        e->txtsl->setText("900000000000");
        e->txtdj->setText("0");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "请正确填写数量！");
        EXPECT_TRUE(e->isVisible());
        e->cmdtc->click();
    });
    reg->cmdxz->click();
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM qckcb"), QStringList{"0"});
    EXPECT_EQ(reg->VSFlexGrid1->Rows(), 1);
}

TEST_F(StockTest, TheGoodsLookUpTakesTheRowPickedAndTypingDropsIt)
{
    frmjbxx_qcxx_qckc_edit e;
    e.Editbz = "Add";
    e.show();
    e.txtspmc->setText("l");  // lower-case initials find the capitals
    QCoreApplication::processEvents();  // the search runs once the keystrokes are taken
    EXPECT_TRUE(e.VSFlexGrid1->isVisible());
    QStringList names;
    for (int r = 1; r < e.VSFlexGrid1->Rows(); ++r) names << e.VSFlexGrid1->TextMatrix(r, 3);
    EXPECT_EQ(names, (QStringList{"螺栓", "螺母"}));
    e.VSFlexGrid1->Select(2, 1);
    QTest::keyClick(e.VSFlexGrid1, Qt::Key_Return);
    EXPECT_EQ(e.txtspmc->text(), "螺母");
    EXPECT_EQ(e.txtspmc->property("Tag").toString(), QString::number(m_nut));
    EXPECT_FALSE(e.VSFlexGrid1->isVisible());
    e.txtspmc->setText("螺母x");
    EXPECT_EQ(e.txtspmc->property("Tag").toString(), "");
}

// The goods box after its pick dialog: cancelled, the next typed character looks nothing up (and still drops the
// choice), the one after it does; a goods item taken in the dialog, the next character looks up at once, also
// when the box showed that name already.
TEST_F(StockTest, TheKeyAfterACancelledPickDialogLooksNothingUp)
{
    frmjbxx_qcxx_qckc_edit e;
    e.Editbz = "Add";
    e.show();
    FlexGrid* list = e.VSFlexGrid1;
    pickGoods("螺母");
    e.cmdspmc->click();
    onDialog<frmxz_sp>([](frmxz_sp* d) { d->cmdtc->click(); });
    e.cmdspmc->click();
    EXPECT_EQ(e.txtspmc->text(), "螺母");
    EXPECT_EQ(e.txtspmc->property("Tag").toString(), QString::number(m_nut));
    EXPECT_EQ(TestSupport::listed(list), QStringList{"(hidden)"});
    TestSupport::enterBox(e.txtspmc);
    QTest::keyClick(e.txtspmc, Qt::Key_L);
    EXPECT_EQ(e.txtspmc->text(), "l");
    EXPECT_EQ(TestSupport::listed(list), QStringList{"(hidden)"});
    EXPECT_EQ(e.txtspmc->property("Tag").toString(), "");
    QTest::keyClick(e.txtspmc, Qt::Key_S);
    EXPECT_EQ(e.txtspmc->text(), "ls");
    EXPECT_EQ(TestSupport::listed(list), QStringList{"螺栓"});

    // A choice written into the box is the change the skip is for: the next key searches.
    pickGoods("螺栓");
    e.cmdspmc->click();
    EXPECT_EQ(e.txtspmc->text(), "螺栓");
    EXPECT_EQ(TestSupport::listed(list), QStringList{"(hidden)"});
    TestSupport::enterBox(e.txtspmc);
    QTest::keyClick(e.txtspmc, Qt::Key_L);
    EXPECT_EQ(TestSupport::listed(list), (QStringList{"螺栓", "螺母"}));

    // The same item chosen again changes nothing in the box: the skip is the user's next key's.
    QTest::keyClick(e.txtspmc, Qt::Key_Backspace);
    pickGoods("螺栓");
    e.cmdspmc->click();
    pickGoods("螺栓");
    e.cmdspmc->click();
    EXPECT_EQ(e.txtspmc->text(), "螺栓");
    TestSupport::enterBox(e.txtspmc);
    QTest::keyClick(e.txtspmc, Qt::Key_L);
    EXPECT_EQ(TestSupport::listed(list), QStringList{"(hidden)"});
    QTest::keyClick(e.txtspmc, Qt::Key_S);
    EXPECT_EQ(TestSupport::listed(list), QStringList{"螺栓"});
}
