// The voucher postings against the database: totals compared after rounding, numbers drawn inside the save.
#include "cashfixture.h"
#include "core/context.h"
#include "posting/document.h"

class CashPostingTest : public CashTest {
protected:
    PostResult save(OtherVoucher& v, SaveMode mode = SaveMode::Add)
    {
        return Posting::inTransaction([&](Connection& c) { return CashVouchers::saveOther(c, v, mode, lc::dlrq); });
    }
    OtherVoucher voucher(const QString& djh, qint64 yhzhid, const std::vector<OtherVoucherLine>& lines, double hjje)
    {
        OtherVoucher v;
        v.djh = v.autodjh = djh;
        v.ywrq = lc::dlrq;
        v.jbrid = m_jbr;
        v.yhzhid = yhzhid;
        v.lines = lines;
        v.hjje = hjje;
        return v;
    }
};

TEST_F(CashPostingTest, TotalsCompareAfterRoundingAndAZeroTotalPostsNothing)
{
    // 0.1 + 0.2 - 0.3 is a residue of 5.6e-17, not an amount.
    OtherVoucher zero = voucher("SZ-1", m_bank, {{"a", "收入", 0.1}, {"b", "收入", 0.2}, {"c", "支出", -0.3}},
                                0.1 + 0.2 - 0.3);
    ASSERT_TRUE(save(zero).ok());
    EXPECT_EQ(yhye(m_bank), 10000);
    // A total that is not its lines' sum is refused, and nothing is written.
    OtherVoucher wrong = voucher("SZ-2", m_bank, {{"a", "收入", 10}}, 11);
    EXPECT_EQ(save(wrong).message, "请正确填写金额");
    EXPECT_EQ(num("SELECT count(*) FROM qtszb"), 1);
    // A change to a zero total still takes the stored amount off the stored account.
    OtherVoucher v = voucher("SZ-3", m_bank, {{"a", "收入", 99.99}}, 99.99);
    ASSERT_TRUE(save(v).ok());
    EXPECT_EQ(yhye(m_bank), 10099.99);
    v.lines = {{"a", "收入", 5}, {"b", "支出", -5}};
    v.hjje = 0;
    ASSERT_TRUE(save(v, SaveMode::Edit).ok());
    EXPECT_EQ(yhye(m_bank), 10000);
    EXPECT_EQ(num("SELECT count(*) FROM qtszb_mx WHERE qtszbid = ?", {v.id}), 2);
}

TEST_F(CashPostingTest, NumberTakenMeanwhileIsDrawnAgainFromTheOneDailySerial)
{
    // Two forms opened on the same proposed number; the second save draws the next one, past the fee vouchers.
    exec("INSERT INTO qtszb (djh, autodjh, ywrq, hjje, yhzhid, sys) VALUES "
         "('QTSZ-2024-0315-00002', 'QTSZ-2024-0315-00002', '2024-03-15', 0, 1, 1)");
    OtherVoucher a = voucher("QTSZ-2024-0315-00001", m_cash, {{"a", "收入", 1}}, 1);
    OtherVoucher b = voucher("QTSZ-2024-0315-00001", m_cash, {{"a", "收入", 2}}, 2);
    ASSERT_TRUE(save(a).ok());
    ASSERT_TRUE(save(b).ok());
    EXPECT_EQ(b.djh, "QTSZ-2024-0315-00003");
    EXPECT_EQ(b.autodjh, "QTSZ-2024-0315-00003");
    // A number the user typed is kept, and only tested.
    OtherVoucher typed = voucher("QTSZ-2024-0315-00001", m_cash, {{"a", "收入", 3}}, 3);
    typed.djh = "MY-1";
    ASSERT_TRUE(save(typed).ok());
    EXPECT_EQ(typed.djh, "MY-1");
    EXPECT_EQ(typed.autodjh, "QTSZ-2024-0315-00004");
    EXPECT_EQ(yhye(m_cash), 2006);
}
