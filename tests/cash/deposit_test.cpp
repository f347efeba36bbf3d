// Deposits, withdrawals and transfers through their window: both balances after save, change and delete, with
// "无账户" on either side and one account on both, and the refusals.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include "basedata/lists.h"
#include "cash/cash.h"
#include "cash/cashregisters.h"
#include "cash/frmqtgl_cqkd.h"
#include "cashfixture.h"
#include "core/context.h"
#include "support/datekeys.h"
#include "support/worker.h"
#include "support/workstation.h"

namespace {
// Another workstation deleting a deposit, its transaction held open a moment after: args are the data folder and
// the id.
const bool kSlowDelete = TestSupport::registerWorker("slowDeposit", [](const QStringList& args) {
    return TestSupport::holdOpen(
        args, [&](Connection& c) { return CashVouchers::removeDeposit(c, args.value(1).toLongLong()); });
});
}  // namespace

class DepositTest : public CashTest {
protected:
    void open(const QString& editbz, qint64 id, std::function<void(frmqtgl_cqkd*)> script)
    {
        onDialog<frmqtgl_cqkd>(std::move(script));
        Cash::openDeposit(nullptr, editbz, id);
    }
    void fill(frmqtgl_cqkd* f, const QString& out, const QString& in, const QString& amount)
    {
        chooseItem(f->cbozczh, out);
        chooseItem(f->cbozrzh, in);
        chooseItem(f->cbojbr, "张三");
        f->txtje->setText(amount);
    }
};

TEST_F(DepositTest, BothBalancesFollowSaveChangeAndDelete)
{
    struct Case {
        QString out, in;
        double cash, bank;  // balances after saving 300
    };
    const QList<Case> cases = {
        {"现金", "工商银行", 1700, 10300},  // a deposit
        {"工商银行", "现金", 2300, 9700},   // a withdrawal
        {"无账户", "工商银行", 2000, 10300},
        {"现金", "无账户", 1700, 10000},
        {"无账户", "无账户", 2000, 10000},
        {"工商银行", "工商银行", 2000, 10000},
    };
    auto* r = FormRegistry::show<frmqtgl_cqkgl>(false);
    for (const Case& c : cases) {
        SCOPED_TRACE((c.out + " -> " + c.in).toStdString());
        const QString before = balances();
        onDialog<frmqtgl_cqkd>([&](frmqtgl_cqkd* f) {
            EXPECT_EQ(f->txtje->text(), "0.00");
            EXPECT_EQ(f->cbozczh->itemText(f->cbozczh->count() - 2), "无账户");
            fill(f, c.out, c.in, "300");
            f->cmdbc->click();
            EXPECT_EQ(MsgBox::lastText(), "保存成功!");
        });
        r->cmdxz->click();
        EXPECT_EQ(yhye(m_cash), c.cash);
        EXPECT_EQ(yhye(m_bank), c.bank);
        ASSERT_EQ(r->VSFlexGrid1->Rows(), 2);
        EXPECT_EQ(column(r->VSFlexGrid1, "zczhmc"), QStringList{c.out == "无账户" ? QString() : c.out});
        EXPECT_EQ(column(r->VSFlexGrid1, "zrzhmc"), QStringList{c.in == "无账户" ? QString() : c.in});
        EXPECT_EQ(column(r->VSFlexGrid1, "je"), QStringList{"300.00"});

        // Changed: the stored voucher gives back, the changed one posts; a new row under the same numbers.
        const QString stored = rows("SELECT id, autodjh FROM cqkb").value(0);
        onDialog<frmqtgl_cqkd>([&](frmqtgl_cqkd* f) {
            EXPECT_EQ(f->cbozczh->currentText(), c.out);
            EXPECT_EQ(f->cbozrzh->currentText(), c.in);
            EXPECT_EQ(f->txtje->text(), "300.00");
            chooseItem(f->cbozczh, "工商银行");
            chooseItem(f->cbozrzh, "现金");
            f->txtje->setText("1,000.5");
            f->cmdbc->click();
        });
        r->VSFlexGrid1->Select(1, 0);
        r->cmdxg->click();
        EXPECT_EQ(yhye(m_cash), 3000.5);
        EXPECT_EQ(yhye(m_bank), 8999.5);
        EXPECT_NE(rows("SELECT id, autodjh FROM cqkb").value(0), stored);
        EXPECT_EQ(rows("SELECT autodjh FROM cqkb").value(0), stored.section('|', 1));

        MsgBox::clearLog();
        r->VSFlexGrid1->Select(1, 0);
        MsgBox::pushAnswer(MsgBox::Yes);
        r->cmdsc->click();
        EXPECT_EQ(MsgBox::texts(), (QStringList{"确认删除该存取款记录吗？", "删除成功!"}));
        EXPECT_EQ(balances(), before);
        EXPECT_EQ(r->VSFlexGrid1->Rows(), 1);
    }
}

// Two workstations deleting one deposit at once: the second waits for the first, finds it gone, and the accounts
// get the amount back once.
TEST_F(DepositTest, OfTwoWorkstationsDeletingOneDepositTheSecondFindsItGone)
{
    const QString before = balances();
    const qint64 id = saveDeposit("CQK-1", QDate(2024, 3, 1), m_cash, m_bank, 300);
    auto other = TestSupport::startWorker("slowDeposit", {dir(), QString::number(id)});
    ASSERT_TRUE(other->waitForReadyRead(60000));  // deleted there, not yet committed
    const PostResult r = Posting::inTransaction([&](Connection& c) { return CashVouchers::removeDeposit(c, id); });
    ASSERT_TRUE(TestSupport::ended(*other));
    EXPECT_EQ(other->exitCode(), 0);
    EXPECT_EQ(r.message, "该单据已被网络其他用户删除！");
    EXPECT_EQ(balances(), before);
}

// A deposit's date typed or pasted, then saved by 保存's Alt+S without leaving the box: the date stored is the one
// the box shows.
TEST_F(DepositTest, SavedByItsKeyTheDateShownIsTheDateStored)
{
    for (const TestSupport::DateKeys& c : TestSupport::kDateThenCommand) {
        SCOPED_TRACE(c.what);
        qint64 id = 0;
        open("Add", 0, [&](frmqtgl_cqkd* f) {
            fill(f, "现金", "工商银行", "300");
            ASSERT_NO_FATAL_FAILURE(typeThenPress(f->dtpdqrq, c, f->cmdbc));
            ASSERT_EQ(MsgBox::lastText(), "保存成功!");
            id = f->cqkbid;
        });
        EXPECT_EQ(rows("SELECT ywrq FROM cqkb WHERE id = ?", {id}), QStringList{c.expected().toString(Qt::ISODate)});
    }
}

TEST_F(DepositTest, RefusalsInOrderAndNumbers)
{
    const qint64 taken = saveDeposit("CQK-1", QDate(2024, 3, 1), m_cash, m_bank, 10);
    const QString before = balances();
    open("Add", 0, [&](frmqtgl_cqkd* f) {
        EXPECT_EQ(f->txtdjh->text(), "CQK-2024-0315-00001");
        const auto refused = [&](const QString& message) {
            MsgBox::clearLog();
            f->cmdbc->click();
            EXPECT_EQ(MsgBox::texts(), QStringList{message});
        };
        f->txtdjh->setText(" ");
        refused("单据号不能为空!");
        EXPECT_EQ(f->txtdjh->text(), "CQK-2024-0315-00001");
        f->txtje->setText("abc");
        refused("请正确填写金额");
        f->txtje->setText("-20");  // no sign rule
        refused("经办人不能为空!");
        chooseItem(f->cbojbr, "张三");
        refused("转入账户不能为空账户！");
        chooseItem(f->cbozrzh, "现金");
        refused("转出账户不能为空账户！");
        chooseItem(f->cbozczh, "工商银行");
        f->txtdjh->setText(" cqk-1 ");
        refused("已存在该单据号,请更换!");
        // A new account from either list reaches both, and both sides are chosen again.
        onDialog<frmjbxx_qtgl_yhzhgl_edit>([](frmjbxx_qtgl_yhzhgl_edit* e) {
            e->findChild<QLineEdit*>("txtyhmc")->setText("农业银行");
            MsgBox::pushAnswer(MsgBox::No);
            e->cmdqd->click();
        });
        chooseItem(f->cbozczh, "新增账户...");
        EXPECT_GE(f->cbozrzh->findText("农业银行"), 0);
        EXPECT_EQ(f->cbozczh->currentIndex(), -1);
        EXPECT_EQ(f->cbozrzh->currentIndex(), -1);
        chooseItem(f->cbozczh, "工商银行");
        chooseItem(f->cbozrzh, "现金");
        f->txtdjh->setText("  CQK-9  ");
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    });
    // Stored trimmed; a negative amount lowers the receiving side and raises the paying side.
    EXPECT_EQ(rows("SELECT djh FROM cqkb ORDER BY id"), (QStringList{"CQK-1", "CQK-9"}));
    EXPECT_EQ(yhye(m_cash), 1990 - 20);
    EXPECT_EQ(yhye(m_bank), 10010 + 20);
    Q_UNUSED(before);

    // Deleted by another workstation while open: the save refuses instead of writing it anew.
    open("Edit", taken, [&](frmqtgl_cqkd* f) {
        ASSERT_TRUE(Posting::inTransaction([&](Connection& c) { return CashVouchers::removeDeposit(c, taken); }).ok());
        const QString now = balances();
        MsgBox::clearLog();
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{"该单据已被网络其他用户删除！"});
        EXPECT_EQ(balances(), now);
    });
    EXPECT_EQ(rows("SELECT djh FROM cqkb"), QStringList{"CQK-9"});
    MsgBox::clearLog();
    EXPECT_FALSE(Cash::openDeposit(nullptr, "Edit", taken));
    EXPECT_EQ(MsgBox::texts(), QStringList{"该单据已被网络其他用户删除！"});

    lc::dqndbz = 0;
    open("Add", 0, [](frmqtgl_cqkd* f) {
        EXPECT_FALSE(f->cmdbc->isEnabled());
        MsgBox::clearLog();
        f->cmdtc->click();
        EXPECT_TRUE(MsgBox::texts().isEmpty());
    });
}

// A number typed with blanks around it is stored without them, as every document's number is: stored as typed, it
// would escape the duplicate test, which looks for the number without its blanks, and a second voucher could carry
// it beside the first.
TEST_F(DepositTest, ANumberTypedWithBlanksIsStoredWithoutThemAndStaysUnique)
{
    const struct {
        const char* typed;
        const char* said;
    } cases[] = {{"  CQK-A  ", "保存成功!"}, {"CQK-A", "已存在该单据号,请更换!"}, {" cqk-a", "已存在该单据号,请更换!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        open("Add", 0, [&](frmqtgl_cqkd* f) {
            fill(f, "现金", "工商银行", "100");
            f->txtdjh->setText(c.typed);
            MsgBox::clearLog();
            f->cmdbc->click();
            EXPECT_EQ(MsgBox::texts(), QStringList{c.said});
            if (!f->isVisible()) return;
            MsgBox::pushAnswer(MsgBox::Yes);  // "单据还未保存，确认退出吗？"
            f->cmdtc->click();
        });
    }
    EXPECT_EQ(rows("SELECT djh FROM cqkb"), QStringList{"CQK-A"});
}

TEST_F(DepositTest, FailureInTheMiddleOfSaveOrDeleteChangesNothing)
{
    const qint64 id = saveDeposit("CQK-1", QDate(2024, 3, 15), m_cash, m_bank, 100);
    const QString before = balances();
    breakTable("cqkb", "BEFORE INSERT");
    open("Edit", id, [&](frmqtgl_cqkd* f) {
        f->txtje->setText("500");
        MsgBox::clearLog();
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{DbFailure::kFailed});
        EXPECT_TRUE(TestSupport::logText().contains("disk I/O error"));
    });
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(rows("SELECT id, je FROM cqkb"), QStringList{QString::number(id) + "|100"});

    healTable("cqkb");
    breakTable("cqkb", "BEFORE DELETE");
    auto* r = FormRegistry::show<frmqtgl_cqkgl>(false);
    MsgBox::clearLog();
    MsgBox::pushAnswer(MsgBox::Yes);
    r->cmdsc->click();
    EXPECT_EQ(MsgBox::texts(), (QStringList{"确认删除该存取款记录吗？", "删除失败，请稍后重试！"}));
    EXPECT_EQ(balances(), before);
}
