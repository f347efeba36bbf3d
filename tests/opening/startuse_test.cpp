// 系统启用 on one workstation and an opening save on another: each waits for the other, so that an opening row is
// stored before the system is put into use, or refused after it, through the real editors and the main window.
#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>

#include "core/context.h"
#include "core/startuse.h"
#include "opening/openingpost.h"
#include "openingfixture.h"
#include "shell/mdifrmmain.h"
#include "support/worker.h"
#include "support/workstation.h"

namespace {
// Another workstation putting the system into use, its transaction held open a moment after the flag is set: args
// are the data folder.
const bool kStartUseHeld = TestSupport::registerWorker("startUseHeld", [](const QStringList& args) {
    return TestSupport::holdOpen(args, [](Connection& c) {
        bool found = false;
        return StartUse::set(c, &found) && found ? PostResult{} : Posting::failed(c);
    });
});
// Another workstation saving an opening payable of 500, its transaction held open a moment after: args are the data
// folder and the supplier's id.
const bool kPayableHeld = TestSupport::registerWorker("payableHeld", [](const QStringList& args) {
    return TestSupport::holdOpen(args, [&](Connection& c) {
        qint64 id = 0;
        return Opening::storeBalance(c, Opening::payables(), 0, args.value(1).toLongLong(), 500, "", &id);
    });
});

const char* kInUse = "系统已经启用，不能再修改期初数据！";
}  // namespace

class StartUseTest : public OpeningTest {
protected:
    // Everything an opening save writes.
    QString opening()
    {
        return balances() + '\n' +
               rows(
                   "SELECT (SELECT count(*) FROM qckb), (SELECT count(*) FROM qckcb), (SELECT count(*) FROM qcjhb), "
                   "(SELECT count(*) FROM cgb), (SELECT count(*) FROM xsb)")
                   .join('\n');
    }
    // A new row through register R's editor E, filled by `fill`, saved with `meanwhile` run just before 确定. It gives
    // the first box the save showed: its refusal, or the question that follows a save.
    using Save = std::function<QString(const std::function<void()>& meanwhile)>;
    template <class R, class E>
    Save through(std::function<void(E*)> fill)
    {
        return [this, fill](const std::function<void()>& meanwhile) {
            FormRegistry::closeAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            auto* reg = openList<R>();
            QString said;
            onDialog<E>([&](E* e) {
                fill(e);
                meanwhile();
                MsgBox::clearLog();
                MsgBox::pushAnswer(MsgBox::No);  // no further row after a save
                e->cmdqd->click();
                said = MsgBox::texts().value(0);
                if (e->isVisible()) e->cmdtc->click();
            });
            reg->cmdxz->click();
            return said;
        };
    }
    // Another workstation at work in a transaction it holds open a moment: back once its work is done.
    std::unique_ptr<QProcess> heldElsewhere(const QString& worker, const QStringList& args = {})
    {
        auto other = TestSupport::startWorker(worker, QStringList{dir()} + args);
        EXPECT_TRUE(other->waitForReadyRead(60000));
        return other;
    }
};

// Every opening editor's save, the system put into use before it and while it waits for the lock of the start: it is
// refused, and nothing of it is stored.
TEST_F(StartUseTest, AnOpeningSaveAfterTheStartOfUseIsRefused)
{
    const struct {
        const char* what;
        Save save;
    } editors[] = {
        {"payable", through<frmjbxx_qcxx_qcyfk, frmjbxx_qcxx_qcyfk_edit>([this](auto* e) {
             pickSupplier("甲供应商");
             e->cmdgys->click();
             e->txtje->setText("500");
         })},
        {"receivable", through<frmjbxx_qcxx_qcysk, frmjbxx_qcxx_qcysk_edit>([this](auto* e) {
             pickCustomer("甲客户");
             e->cmdkh->click();
             e->txtje->setText("500");
         })},
        {"stock", through<frmjbxx_qcxx_qckc, frmjbxx_qcxx_qckc_edit>([this](auto* e) {
             pickGoods("螺栓");
             e->cmdspmc->click();
             const int i = e->cbockmc->findText("一号库");
             e->cbockmc->setCurrentIndex(i);
             emit e->cbockmc->activated(i);
             e->txtsl->setText("10");
             e->txtdj->setText("2.5");
         })},
        {"borrowed or lent", through<frmjbxx_qcxx_qcjrjc, frmjbxx_qcxx_qcjrjc_edit>([this](auto* e) {
             pickGoods("螺栓");
             e->cmdspmc->click();
             e->txtsl->setText("5");
         })},
    };
    const QString before = opening();
    for (const auto& editor : editors) {
        SCOPED_TRACE(editor.what);
        // Put into use before the save began.
        EXPECT_EQ(editor.save([this] { startUseElsewhere(); }), kInUse);
        EXPECT_EQ(opening(), before);
        exec("UPDATE xtglb SET qybz = 0");

        // Put into use while the save waits for it.
        std::unique_ptr<QProcess> other;
        EXPECT_EQ(editor.save([&] { other = heldElsewhere("startUseHeld"); }), kInUse);
        ASSERT_TRUE(other && TestSupport::ended(*other));
        EXPECT_EQ(other->exitCode(), 0);
        EXPECT_EQ(m_db->scalar("SELECT qybz FROM xtglb").toInt(), 1);
        EXPECT_EQ(opening(), before);
        exec("UPDATE xtglb SET qybz = 0");
    }
}

// 系统启用 while another workstation's opening save holds its rows: the start waits for it, so the balance is stored
// before the system is in use, and the start says it succeeded only once its flag is stored.
TEST_F(StartUseTest, TheStartOfUseWaitsForAnOpeningSaveInFlight)
{
    QPointer<MDIfrmmain> w = FormRegistry::instance<MDIfrmmain>();
    w->show();
    auto other = heldElsewhere("payableHeld", {QString::number(m_gysA)});
    MsgBox::clearLog();
    MsgBox::pushAnswer(MsgBox::Yes);
    w->item("xtgl_xtqy")->trigger();
    // The other's save was committed by the time the start ended.
    EXPECT_EQ(rows("SELECT dwid, kxje FROM qckb"), QStringList{QString::number(m_gysA) + "|500"});
    EXPECT_EQ(num("SELECT qkje FROM wldwb WHERE id = ?", {m_gysA}), 500);
    EXPECT_EQ(m_db->scalar("SELECT qybz FROM xtglb").toInt(), 1);
    EXPECT_EQ(MsgBox::texts().value(1), "启用成功，请重新运行系统！");
    EXPECT_EQ(lc::qybz, 1);
    ASSERT_TRUE(TestSupport::ended(*other));
    EXPECT_EQ(other->exitCode(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}
