// Payment vouchers entered by a user: saved, changed and deleted through the posting library, each document's
// paid and open amounts, the supplier's balance and the account's balance moved and given back exactly.
#include <gtest/gtest.h>

#include "posting/voucherdoc.h"
#include "support/postingfixture.h"

class VoucherTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        m_g = goods("g");
    }
    // A receipt or return of the standing supplier, nothing paid: `open` owed.
    qint64 purchase(const DocKind& k, double open)
    {
        Document d = TestSupport::document(k, TestSupport::header(m_gys, m_ckA, m_bank, m_jbr, QDate(2026, 12, 1)),
                                           {{m_g, 1, open}});
        EXPECT_TRUE(save(k, d, SaveMode::Add).ok());
        return d.head.id;
    }
    Voucher voucher(double amount, std::vector<VoucherLine> lines, qint64 account = 0)
    {
        Voucher v{.djh = "FKD-2026-1216-00001",
                  .autodjh = "FKD-2026-1216-00001",
                  .dwid = m_gys,
                  .yhzhid = account ? account : m_bank,
                  .jbrid = m_jbr,
                  .ywrq = QDate(2026, 12, 16),
                  .zdr = "张三",
                  .amount = amount,
                  .lines = std::move(lines)};
        return v;
    }
    PostResult run(const std::function<PostResult(Connection&)>& work) { return Posting::inTransaction(work); }
    PostResult saveV(Voucher& v, SaveMode mode)
    {
        return run([&](Connection& c) { return saveVoucher(c, kSupplierPayment, v, mode); });
    }
    PostResult deleteV(qint64 id)
    {
        return run([&](Connection& c) { return deleteVoucher(c, kSupplierPayment, id); });
    }
    double sfje(qint64 id) { return num("SELECT sfje FROM cgb WHERE id=?", {id}); }
    double open(qint64 id) { return num("SELECT qkje FROM cgb WHERE id=?", {id}); }

    qint64 m_g = 0;
};

// A receipt 300 open and a return 100 open, both settled in full by one voucher of 200, then the voucher deleted.
TEST_F(VoucherTest, SettlesReceiptAndReturnAndTheDeleteGivesEverythingBack)
{
    const qint64 in = purchase(kPurchaseReceipt, 300), back = purchase(kPurchaseReturn, 100);
    const double gys = qkje(m_gys), bank = yhye(m_bank);
    const QString before = balances();
    Voucher v = voucher(200, {{in, 0.0, 300.0, 300}, {back, -0.0, -100.0, -100}});
    ASSERT_TRUE(saveV(v, SaveMode::Add).ok());
    EXPECT_DOUBLE_EQ(sfje(in), 300);
    EXPECT_DOUBLE_EQ(open(in), 0);
    EXPECT_DOUBLE_EQ(sfje(back), 100);
    EXPECT_DOUBLE_EQ(open(back), 0);
    EXPECT_DOUBLE_EQ(qkje(m_gys), gys - 200);
    EXPECT_DOUBLE_EQ(yhye(m_bank), bank - 200);
    EXPECT_EQ(num("SELECT sys FROM fkb WHERE id=?", {v.id}), 0);
    EXPECT_EQ(count("fkb_mx", "fkbid=?", {v.id}), 2);
    EXPECT_DOUBLE_EQ(num("SELECT hxje FROM fkb_mx WHERE cgbid=?", {back}), -100);

    ASSERT_TRUE(deleteV(v.id).ok());
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("fkb", "id=?", {v.id}), 0);
    EXPECT_EQ(count("fkb_mx", "fkbid=?", {v.id}), 0);
}

// Changing a voucher takes back what it stored and posts anew: another account, another part of the receipt.
TEST_F(VoucherTest, EditReversesTheStoredVoucherFirst)
{
    const qint64 in = purchase(kPurchaseReceipt, 300);
    const qint64 other = account("工行", 1000);
    const QString before = balances();
    Voucher v = voucher(120, {{in, 0.0, 300.0, 120}});
    ASSERT_TRUE(saveV(v, SaveMode::Add).ok());
    EXPECT_DOUBLE_EQ(open(in), 180);

    Voucher same = v;
    ASSERT_TRUE(saveV(same, SaveMode::Edit).ok());
    EXPECT_DOUBLE_EQ(open(in), 180);  // unchanged: nothing moves

    Voucher changed = voucher(50, {{in, 0.0, 300.0, 50}}, other);
    changed.id = v.id;
    changed.djh = "FKD-手写-1";
    ASSERT_TRUE(saveV(changed, SaveMode::Edit).ok());
    EXPECT_DOUBLE_EQ(open(in), 250);
    EXPECT_DOUBLE_EQ(yhye(other), 950);
    EXPECT_EQ(count("fkb_mx", "fkbid=?", {v.id}), 1);
    RecordsetPtr h = m_db->query("SELECT djh, autodjh, yhzhid FROM fkb WHERE id=?", {v.id});
    EXPECT_EQ(h->str("djh"), "FKD-手写-1");
    EXPECT_EQ(h->str("autodjh"), "FKD-2026-1216-00001");  // the system number never changes
    ASSERT_TRUE(deleteV(v.id).ok());
    EXPECT_EQ(balances(), before);
}

// Returns alone give a negative voucher, which raises the supplier's balance and the account's; an opening payable
// is settled like a receipt; a stored voucher without an account is taken back without one.
TEST_F(VoucherTest, NegativeVouchersOpeningPayablesAndNoAccount)
{
    const qint64 back = purchase(kPurchaseReturn, 100);
    const qint64 opening = insert(
        "INSERT INTO cgb (djh, autodjh, djlx, dwid, ywrq, jbrid, hjje, yhhje, sfje, qkje) "
        "VALUES ('QC-1', 'QC-1', 2, ?, '2026-01-01', ?, 500, 500, 0, 500)",
        {m_gys, m_jbr});
    const double gys = qkje(m_gys), bank = yhye(m_bank);
    Voucher v = voucher(-40, {{back, 0.0, -100.0, -40}});
    ASSERT_TRUE(saveV(v, SaveMode::Add).ok());
    EXPECT_DOUBLE_EQ(qkje(m_gys), gys + 40);
    EXPECT_DOUBLE_EQ(yhye(m_bank), bank + 40);
    EXPECT_DOUBLE_EQ(open(back), 60);

    Voucher p = voucher(200, {{opening, 0.0, 500.0, 200}});
    p.djh = p.autodjh = "FKD-2026-1216-00009";
    ASSERT_TRUE(saveV(p, SaveMode::Add).ok());
    EXPECT_DOUBLE_EQ(sfje(opening), 200);
    EXPECT_DOUBLE_EQ(open(opening), 300);

    m_db->exec("UPDATE fkb SET yhzhid=0 WHERE id=?", {p.id});
    const double before = yhye(m_bank);
    ASSERT_TRUE(deleteV(p.id).ok());
    EXPECT_DOUBLE_EQ(yhye(m_bank), before);
    EXPECT_DOUBLE_EQ(open(opening), 500);
}

// What the save refuses inside its transaction, each leaving every row as it was.
TEST_F(VoucherTest, RefusalsInsideTheTransactionChangeNothing)
{
    const qint64 in = purchase(kPurchaseReceipt, 300), second = purchase(kPurchaseReceipt, 100);
    Voucher stored = voucher(100, {{second, 0.0, 100.0, 100}});
    ASSERT_TRUE(saveV(stored, SaveMode::Add).ok());
    const qint64 system = insert(
        "INSERT INTO fkb (djh, autodjh, dwid, yhzhid, jbrid, fkje, sys) "
        "VALUES ('FKD-S', 'FKD-S', ?, ?, ?, 5, 1)",
        {m_gys, m_bank, m_jbr});
    const QString before = balances();

    struct Case {
        const char* what;
        std::function<void(Voucher&)> change;
        SaveMode mode;
        PostStatus status;
        QString message;
    };
    const Case cases[] = {
        {"settled document deleted meanwhile",
         [&](Voucher& v) {
             v.lines.push_back({9999, 0.0, 10.0, 10});
             v.amount += 10;
         },
         SaveMode::Add, PostStatus::DocumentMissing, "核销的单据已被网络其他用户删除，请核实！"},
        {"amount and lines differ", [](Voucher& v) { v.amount = 150; }, SaveMode::Add, PostStatus::Refused,
         "本次付款金额和单据核销金额不相等，请核实！"},
        {"number of another voucher", [&](Voucher& v) { v.djh = stored.djh; }, SaveMode::Add,
         PostStatus::DuplicateNumber, "已存在该单据号,请更换！"},
        {"supplier gone", [](Voucher& v) { v.dwid = 9999; }, SaveMode::Add, PostStatus::PartnerMissing,
         "请正确选择供应商！"},
        {"handler gone", [](Voucher& v) { v.jbrid = 9999; }, SaveMode::Add, PostStatus::ReferenceMissing,
         "该经办人已经删除！"},
        {"account gone", [](Voucher& v) { v.yhzhid = 9999; }, SaveMode::Add, PostStatus::ReferenceMissing,
         "该银行账户已经删除！"},
        {"voucher deleted meanwhile", [](Voucher& v) { v.id = 9999; }, SaveMode::Edit, PostStatus::DocumentMissing,
         "该单据已被网络其他用户删除！"},
        {"voucher the system made", [&](Voucher& v) { v.id = system; }, SaveMode::Edit, PostStatus::SystemMade,
         "本单据由系统产生，无法修改！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Voucher v = voucher(300, {{in, 0.0, 300.0, 300}});
        v.djh = v.autodjh = "FKD-NEW";
        c.change(v);
        const PostResult r = saveV(v, c.mode);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(balances(), before);
    }
    EXPECT_EQ(deleteV(system).status, PostStatus::SystemMade);
    EXPECT_EQ(deleteV(9999).status, PostStatus::DocumentMissing);
    EXPECT_EQ(balances(), before);
}

// A failure after the documents were posted (the supplier's balance would leave the bound of numbers) rolls the
// whole save back.
TEST_F(VoucherTest, AFailureInTheMiddleLeavesTheDatabaseAsItWas)
{
    const qint64 in = purchase(kPurchaseReceipt, 300);
    m_db->exec("UPDATE wldwb SET qkje=? WHERE id=?", {-999999999999.0, m_gys});
    const QString before = balances();
    Voucher v = voucher(300, {{in, 0.0, 300.0, 300}});
    EXPECT_EQ(saveV(v, SaveMode::Add).status, PostStatus::OutOfBound);
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("fkb"), 0);
}

// Amounts are compared at the amount decimals; lines settling nothing are not stored; a voucher of zero stores a
// header alone. A system number taken meanwhile is drawn afresh, with the shown number.
TEST_F(VoucherTest, RoundingZeroLinesAndNumbers)
{
    const qint64 a = purchase(kPurchaseReceipt, 0.1), b = purchase(kPurchaseReceipt, 0.2),
                 c = purchase(kPurchaseReceipt, 5);
    Voucher v = voucher(0.3, {{a, 0.0, 0.1, 0.1}, {b, 0.0, 0.2, 0.2}, {c, 0.0, 5.0, 0}});
    EXPECT_TRUE(linesMatch(v));
    ASSERT_TRUE(saveV(v, SaveMode::Add).ok());
    EXPECT_EQ(count("fkb_mx", "fkbid=?", {v.id}), 2);

    const QString before = balances();
    Voucher zero = voucher(0, {});
    ASSERT_TRUE(saveV(zero, SaveMode::Add).ok());  // its number was taken by the first voucher
    EXPECT_EQ(zero.djh, "FKD-2026-1216-00002");
    EXPECT_EQ(zero.autodjh, "FKD-2026-1216-00002");
    EXPECT_EQ(count("fkb_mx", "fkbid=?", {zero.id}), 0);
    EXPECT_DOUBLE_EQ(num("SELECT fkje FROM fkb WHERE id=?", {zero.id}), 0);
    ASSERT_TRUE(deleteV(zero.id).ok());
    EXPECT_EQ(balances(), before);
}

// The clear-debt voucher of a return is a voucher entered in the user's name: deleting it gives the return its
// debt back, and takes the cleared amount off the supplier and the cash account again.
TEST_F(VoucherTest, DeletingAReturnsClearDebtVoucher)
{
    const qint64 back = purchase(kPurchaseReturn, 100);
    const QString before = balances();
    ASSERT_TRUE(run([&](Connection& c) { return clearDebt(c, kPurchaseReturn, back, 100, m_jbr, "张三"); }).ok());
    EXPECT_DOUBLE_EQ(open(back), 0);
    const qint64 id = qint64(num("SELECT id FROM fkb WHERE bz='采购退货清帐'"));
    EXPECT_DOUBLE_EQ(num("SELECT fkje FROM fkb WHERE id=?", {id}), -100);
    ASSERT_TRUE(deleteV(id).ok());
    EXPECT_DOUBLE_EQ(open(back), 100);
    EXPECT_EQ(balances(), before);
}
