// Opening payables and receivables through their registers and editors: the rows, the opening documents and
// their numbers, the partners' balances, the refusals in their order, and the gate of the opening phase.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/context.h"
#include "opening/openingpost.h"
#include "openingfixture.h"
#include "support/worker.h"
#include "support/workstation.h"

namespace {
// Another workstation deleting an opening payable, its transaction held open a moment after: args are the data folder
// and the id.
const bool kSlowDelete = TestSupport::registerWorker("slowBalance", [](const QStringList& args) {
    return TestSupport::holdOpen(args, [&](Connection& c) {
        return Opening::removeBalance(c, Opening::payables(), args.value(1).toLongLong());
    });
});
}  // namespace

class BalanceTest : public OpeningTest {
protected:
    // The opening documents of a table: number, partner, amounts, kind and remark.
    QStringList documents(const QString& table)
    {
        return rows("SELECT djh, autodjh, dwid, ywrq, hjje, yhhje, qkje, djlx, bz FROM " + table + " ORDER BY id");
    }
    double qkje(qint64 dwid) { return num("SELECT qkje FROM wldwb WHERE id = ?", {dwid}); }
    // One opening payable added through the register, the editor closed after it.
    void addPayable(frmjbxx_qcxx_qcyfk* reg, const QString& supplier, const QString& amount)
    {
        onDialog<frmjbxx_qcxx_qcyfk_edit>([=, this](frmjbxx_qcxx_qcyfk_edit* e) {
            pickSupplier(supplier);
            e->cmdgys->click();
            e->txtje->setText(amount);
            MsgBox::pushAnswer(MsgBox::No);
            e->cmdqd->click();
        });
        reg->cmdxz->click();
    }
};

TEST_F(BalanceTest, PayablesAreAddedChangedAndDeletedWithTheirDocumentsAndBalances)
{
    exec("UPDATE wldwb SET qkje = 100 WHERE id = ?", {m_gysA});
    const QString before = balances();
    auto* reg = openList<frmjbxx_qcxx_qcyfk>();
    EXPECT_EQ(reg->windowTitle(), "期初应付款");
    EXPECT_EQ(reg->lblpath->text(), "路径：基本信息\\期初应付款管理");
    EXPECT_EQ(reg->cmdxz->text(), "新增期初(&A)");
    EXPECT_EQ(reg->VSFlexGrid1->Rows(), 1);

    onDialog<frmjbxx_qcxx_qcyfk_edit>([this](frmjbxx_qcxx_qcyfk_edit* e) {
        EXPECT_EQ(e->windowTitle(), "期初应付款－新增");
        EXPECT_EQ(e->txtje->text(), "0.0000");
        EXPECT_FALSE(e->txtgysmc->isEnabled());
        pickSupplier("甲供应商");
        e->cmdgys->click();
        EXPECT_EQ(e->txtgysmc->text(), "甲供应商");
        e->txtje->setText("1,234.5");
        e->txtbz->setText("  上年结转 ");
        MsgBox::pushAnswer(MsgBox::Yes);
        e->cmdqd->click();
        // Going on: the partner and the amount are emptied, not a formatted zero.
        EXPECT_EQ(e->txtgysmc->text(), "");
        EXPECT_EQ(e->txtje->text(), "");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "请选择供应商！");
        pickSupplier("乙供应商");
        e->cmdgys->click();
        e->txtje->setText("-20");
        MsgBox::pushAnswer(MsgBox::No);
        e->cmdqd->click();
        EXPECT_FALSE(e->isVisible());
    });
    reg->cmdxz->click();
    EXPECT_EQ(rows("SELECT dwid, kxje, djlx, bz FROM qckb ORDER BY id"),
              (QStringList{QString("%1|1234.5|0|上年结转").arg(m_gysA), QString("%1|-20|0|").arg(m_gysB)}));
    EXPECT_EQ(documents("cgb"),
              (QStringList{QString("QCYF-2026-1216-00001|QCYF-2026-1216-00001|%1|2026-12-16|1234.5|1234.5|1234.5|2|"
                                   "期初应付款")
                               .arg(m_gysA),
                           QString("QCYF-2026-1216-00002|QCYF-2026-1216-00002|%1|2026-12-16|-20|-20|-20|2|期初应付款")
                               .arg(m_gysB)}));
    EXPECT_DOUBLE_EQ(qkje(m_gysA), 1334.5);
    EXPECT_DOUBLE_EQ(qkje(m_gysB), -20);
    // The saved rows written into the register by key, numbered, the last one current.
    EXPECT_EQ(column(reg->VSFlexGrid1, "dwmc"), (QStringList{"甲供应商", "乙供应商"}));
    EXPECT_EQ(column(reg->VSFlexGrid1, "qcyfk"), (QStringList{"1,234.5000", "-20.0000"}));
    EXPECT_EQ(column(reg->VSFlexGrid1, "hh"), (QStringList{"1", "2"}));
    EXPECT_EQ(reg->VSFlexGrid1->Row(), 2);
    EXPECT_EQ(MsgBox::texts().first(), "期初添加成功,是否继续添加？");

    // A change keeping the partner: a new row and document, the number of the deleted last one again.
    reg->VSFlexGrid1->Select(2, 1);
    onDialog<frmjbxx_qcxx_qcyfk_edit>([](frmjbxx_qcxx_qcyfk_edit* e) {
        EXPECT_EQ(e->windowTitle(), "期初应付款－修改");
        EXPECT_EQ(e->txtgysmc->text(), "乙供应商");
        EXPECT_EQ(e->txtje->text(), "-20.0000");
        e->txtje->setText("30");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "修改成功！");
    });
    reg->cmdxg->click();
    EXPECT_DOUBLE_EQ(qkje(m_gysB), 30);
    EXPECT_EQ(rows("SELECT djh, qkje FROM cgb WHERE dwid = ?", {m_gysB}), QStringList{"QCYF-2026-1216-00002|30"});
    const QString newId = rows("SELECT id FROM qckb WHERE dwid = ?", {m_gysB}).value(0);
    EXPECT_EQ(column(reg->VSFlexGrid1, "id").last(), newId);
    EXPECT_EQ(column(reg->VSFlexGrid1, "qcyfk").last(), "30.0000");

    // A change to a partner that has a balance already is refused, and nothing moves.
    const QString held = balances();
    const QStringList heldDocs = documents("cgb");
    onDialog<frmjbxx_qcxx_qcyfk_edit>([this](frmjbxx_qcxx_qcyfk_edit* e) {
        pickSupplier("甲供应商");
        e->cmdgys->click();
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "已存在该供应商的期初应付，请直接修改！");
        EXPECT_TRUE(e->isVisible());
        e->cmdtc->click();
    });
    reg->cmdxg->click();
    EXPECT_EQ(balances(), held);
    EXPECT_EQ(documents("cgb"), heldDocs);

    // Deleting both leaves every balance as before.
    for (int i = 0; i < 2; ++i) {
        MsgBox::pushAnswer(MsgBox::Yes);
        reg->VSFlexGrid1->Select(1, 1);
        reg->cmdsc->click();
    }
    EXPECT_EQ(MsgBox::lastText(), "确认删除该期初记录吗？");
    EXPECT_EQ(reg->VSFlexGrid1->Rows(), 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM qckb"), QStringList{"0"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cgb"), QStringList{"0"});
    EXPECT_EQ(balances(), before);
}

TEST_F(BalanceTest, ReceivablesKeepTheirOwnKindNumberAndPartners)
{
    insert("INSERT INTO qckb (dwid, kxje, djlx, dydjid, bz) VALUES (?, 5, 0, 0, NULL)", {m_gysA});
    auto* reg = openList<frmjbxx_qcxx_qcysk>();
    EXPECT_EQ(reg->VSFlexGrid1->Rows(), 1);  // payables are not listed here
    onDialog<frmjbxx_qcxx_qcysk_edit>([this](frmjbxx_qcxx_qcysk_edit* e) {
        EXPECT_EQ(e->windowTitle(), "期初应收款－新增");
        e->txtje->setText("abc");
        e->cmdqd->click();  // the partner is asked for first
        EXPECT_EQ(MsgBox::lastText(), "请选择客户！");
        pickCustomer("甲客户");
        e->cmdkh->click();
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "请正确填写金额！");
        e->txtje->setText("0");
        MsgBox::pushAnswer(MsgBox::Yes);
        e->cmdqd->click();
        pickCustomer("甲客户");
        e->cmdkh->click();
        e->txtje->setText("8");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "已存在该客户的期初应收，请直接修改！");
        e->cmdtc->click();
    });
    reg->cmdxz->click();
    EXPECT_EQ(rows("SELECT djh, qkje, djlx, bz FROM xsb"), QStringList{"QCYS-2026-1216-00001|0|3|期初应收款"});
    EXPECT_EQ(rows("SELECT kxje, djlx FROM qckb WHERE dwid = ?", {m_khA}), QStringList{"0|1"});
    EXPECT_EQ(column(reg->VSFlexGrid1, "qcysk"), QStringList{"0.0000"});
}

// A partner's name longer than its box shows from its start, when picked and when an entry is opened again.
TEST_F(BalanceTest, ALongSupplierNameShowsItsStart)
{
    const QString name = QStringLiteral("广州市天河区好运来五金机电设备贸易有限公司第二分公司华南区域销售服务中心");
    exec("UPDATE wldwb SET dwmc = ? WHERE id = ?", {name, m_gysA});
    auto* reg = openList<frmjbxx_qcxx_qcyfk>();
    const auto shownFromStart = [&](frmjbxx_qcxx_qcyfk_edit* e) {
        e->show();
        QApplication::processEvents();
        QLineEdit* box = e->txtgysmc;
        ASSERT_EQ(box->text(), name);
        ASSERT_GT(box->fontMetrics().horizontalAdvance(name), box->width());  // it does not fit
        EXPECT_EQ(box->cursorPosition(), 0);
    };
    onDialog<frmjbxx_qcxx_qcyfk_edit>([&](frmjbxx_qcxx_qcyfk_edit* e) {
        pickSupplier(name);
        e->cmdgys->click();
        shownFromStart(e);
        e->txtje->setText("1");
        MsgBox::pushAnswer(MsgBox::No);
        e->cmdqd->click();
    });
    reg->cmdxz->click();
    onDialog<frmjbxx_qcxx_qcyfk_edit>([&](frmjbxx_qcxx_qcyfk_edit* e) {
        shownFromStart(e);
        e->cmdtc->click();
    });
    reg->cmdxg->click();
}

TEST_F(BalanceTest, AbandonedSavesAndDeletesSaySoAndChangeNothing)
{
    auto* reg = openList<frmjbxx_qcxx_qcyfk>();
    addPayable(reg, "甲供应商", "50");
    QString before;
    const QStringList docsBefore = documents("cgb");

    // The partner removed by another workstation: the save fails after writing its document and row.
    onDialog<frmjbxx_qcxx_qcyfk_edit>([this, &before](frmjbxx_qcxx_qcyfk_edit* e) {
        pickSupplier("乙供应商");
        e->cmdgys->click();
        e->txtje->setText("70");
        exec("DELETE FROM wldwb WHERE id = ?", {m_gysB});
        before = balances();
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "该往来单位已经删除！");
        EXPECT_TRUE(e->isVisible());
        e->cmdtc->click();
    });
    reg->cmdxz->click();
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(documents("cgb"), docsBefore);
    EXPECT_EQ(reg->VSFlexGrid1->Rows(), 2);

    // The row deleted meanwhile: its change is refused.
    const QString id = rows("SELECT id FROM qckb").value(0);
    onDialog<frmjbxx_qcxx_qcyfk_edit>([this, id](frmjbxx_qcxx_qcyfk_edit* e) {
        exec("UPDATE qckb SET djlx = 1 WHERE id = ?", {id.toLongLong()});  // no longer a payable
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "操作有误，请关闭后重新操作！");
        exec("UPDATE qckb SET djlx = 0 WHERE id = ?", {id.toLongLong()});
        e->cmdtc->click();
    });
    reg->cmdxg->click();
    EXPECT_EQ(balances(), before);

    // A statement that fails: the editor's own words, the engine's in the log.
    ASSERT_TRUE(TestSupport::failingTrigger(*mainDb(), "boom", "BEFORE INSERT", "qckb", "disk full"));
    onDialog<frmjbxx_qcxx_qcyfk_edit>([](frmjbxx_qcxx_qcyfk_edit* e) {
        e->txtje->setText("60");
        e->cmdqd->click();
        EXPECT_TRUE(TestSupport::toldInOwnWords(MsgBox::lastText(), "保存失败，请稍后重试！", "disk full"));
        e->cmdtc->click();
    });
    reg->cmdxg->click();
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(documents("cgb"), docsBefore);
    ASSERT_TRUE(TestSupport::dropTrigger(*mainDb(), "boom", "qckb"));

    // A delete whose document is already gone still takes the balance off.
    exec("DELETE FROM cgb");
    MsgBox::pushAnswer(MsgBox::Yes);
    reg->cmdsc->click();
    EXPECT_EQ(reg->VSFlexGrid1->Rows(), 1);
    EXPECT_DOUBLE_EQ(qkje(m_gysA), 0);
}

// Two workstations deleting one payable at once: the second waits for the first, finds it gone, and the supplier's
// balance loses it once.
TEST_F(BalanceTest, OfTwoWorkstationsDeletingOnePayableTheSecondFindsItGone)
{
    const QString before = balances();
    qint64 id = 0;
    ASSERT_TRUE(Opening::saveBalance(Opening::payables(), 0, m_gysA, 50, "", &id).ok());
    auto other = TestSupport::startWorker("slowBalance", {dir(), QString::number(id)});
    ASSERT_TRUE(other->waitForReadyRead(60000));  // deleted there, not yet committed
    const PostResult r = Opening::deleteBalance(Opening::payables(), id);
    ASSERT_TRUE(TestSupport::ended(*other));
    EXPECT_EQ(other->exitCode(), 0);
    EXPECT_EQ(r.message, "操作有误，请关闭后重新操作！");
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(num("SELECT count(*) FROM cgb"), 0);
}

TEST_F(BalanceTest, OnlyTheOpeningPhaseAndTheEditRightChangeOpeningData)
{
    struct Case {
        int qybz;
        bool right;
        bool enabled;
    };
    for (const Case c : {Case{0, true, true}, Case{1, true, false}, Case{0, false, false}, Case{1, false, false}}) {
        SCOPED_TRACE(c.qybz * 10 + c.right);
        FormRegistry::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        lc::qybz = c.qybz;
        TestSupport::setRight(Rights::OpeningEdit, c.right);
        auto* reg = openList<frmjbxx_qcxx_qcyfk>();
        for (QPushButton* b : {reg->cmdxz, reg->cmdxg, reg->cmdsc}) EXPECT_EQ(b->isEnabled(), c.enabled);
        EXPECT_TRUE(reg->cmddc->isEnabled());
        EXPECT_TRUE(reg->cmddy->isEnabled());
    }
    EXPECT_TRUE(Modal::log().isEmpty());
}

TEST_F(BalanceTest, AWorkstationLoggedInBeforeStartUseChangesNothingAfterwards)
{
    auto* reg = openList<frmjbxx_qcxx_qcyfk>();
    addPayable(reg, "甲供应商", "50");
    startUseElsewhere();
    const QString before = balances();
    onDialog<frmjbxx_qcxx_qcyfk_edit>([this](frmjbxx_qcxx_qcyfk_edit* e) {
        pickSupplier("乙供应商");
        e->cmdgys->click();
        e->txtje->setText("70");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "系统已经启用，不能再修改期初数据！");
        e->cmdtc->click();
    });
    reg->cmdxz->click();
    MsgBox::pushAnswer(MsgBox::Yes);
    reg->cmdsc->click();
    EXPECT_EQ(MsgBox::lastText(), "系统已经启用，不能再修改期初数据！");
    EXPECT_EQ(reg->VSFlexGrid1->Rows(), 2);  // the row stays
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cgb"), QStringList{"1"});
}
