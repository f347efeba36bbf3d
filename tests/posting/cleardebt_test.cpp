// Clearing the debt of a stored document in cash.
#include <gtest/gtest.h>

#include "support/postingfixture.h"

class ClearDebtTest : public PostingTest {
protected:
    PostResult clear(qint64 id, double confirmed)
    {
        ConnectionPtr c = mainDb();
        if (!c || !c->begin()) return {PostStatus::Failed, "begin"};
        PostResult r = clearDebt(*c, kPurchaseReceipt, id, confirmed, m_jbr, "李四");
        if (r.ok() && !c->commit()) r = {PostStatus::Failed, c->lastError()};
        if (!r.ok()) c->rollback();
        return r;
    }
};

TEST_F(ClearDebtTest, SettlesTheWholeDebtInCashAndLocksTheReceipt)
{
    Document d = receipt({{goods("g"), 1, 1750.5}}, 500);
    d.head.ywrq = QDate(2026, 12, 1);
    ASSERT_TRUE(save(kPurchaseReceipt, d, SaveMode::Add).ok());
    ASSERT_DOUBLE_EQ(qkje(m_gys), 1250.5);

    EXPECT_EQ(clear(d.head.id, 1000).status, PostStatus::DebtChanged);  // not the amount the user agreed to
    ASSERT_TRUE(clear(d.head.id, 1250.5).ok());
    RecordsetPtr v = m_db->query("SELECT * FROM fkb WHERE sys=0");
    ASSERT_EQ(v->recordCount(), 1);
    EXPECT_EQ(v->str("djh"), "FKD-2026-1216-00002");  // after the receipt's own settlement voucher
    EXPECT_EQ(v->str("ywrq"), "2026-12-16");          // the login's business date, not the receipt's
    EXPECT_DOUBLE_EQ(v->num("fkje"), 1250.5);
    EXPECT_EQ(v->integer("yhzhid"), m_cash);
    EXPECT_EQ(v->str("zdr"), "李四");
    EXPECT_EQ(v->str("bz"), "采购入库清帐");
    RecordsetPtr l = m_db->query("SELECT * FROM fkb_mx WHERE fkbid=?", {v->integer("id")});
    EXPECT_DOUBLE_EQ(l->num("yfje"), 500);
    EXPECT_DOUBLE_EQ(l->num("wfje"), 1250.5);
    EXPECT_DOUBLE_EQ(l->num("hxje"), 1250.5);
    EXPECT_DOUBLE_EQ(yhye(m_cash), -1250.5);
    EXPECT_DOUBLE_EQ(yhye(m_bank), 9500);
    EXPECT_DOUBLE_EQ(qkje(m_gys), 0);
    EXPECT_DOUBLE_EQ(num("SELECT sfje FROM cgb"), 1750.5);
    EXPECT_DOUBLE_EQ(num("SELECT qkje FROM cgb"), 0);

    PostResult again = clear(d.head.id, 0);
    EXPECT_EQ(again.status, PostStatus::NothingOwed);
    EXPECT_EQ(again.message, "本单欠款为零，无法清帐！");
    EXPECT_EQ(save(kPurchaseReceipt, d, SaveMode::Edit).status, PostStatus::AlreadyPaid);
    EXPECT_EQ(clear(999, 1).status, PostStatus::DocumentMissing);
}

// A row the voucher would name, gone by the clearing, refused in the save's words and its order (the partner, the
// handler, the account), nothing written: each case deletes one more.
TEST_F(ClearDebtTest, ARowTheVoucherNamesGoneRefusesIt)
{
    Document d = receipt({{goods("g"), 2, 50}});
    ASSERT_TRUE(save(kPurchaseReceipt, d, SaveMode::Add).ok());
    const struct {
        const char* table;
        qint64 id;
        PostStatus status;
        const char* words;
    } cases[] = {{"yhzhb", m_cash, PostStatus::ReferenceMissing, "该银行账户已经删除！"},
                 {"ygxxb", m_jbr, PostStatus::ReferenceMissing, "该经办人已经删除！"},
                 {"wldwb", m_gys, PostStatus::PartnerMissing, "无该供应商，请重新选择供应商！"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        ASSERT_TRUE(m_db->exec("DELETE FROM " + QString(c.table) + " WHERE id=?", {c.id}));
        const QString before = balances();
        const PostResult r = clear(d.head.id, 100);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.message, c.words);
        EXPECT_EQ(balances(), before);
        EXPECT_DOUBLE_EQ(num("SELECT qkje FROM cgb"), 100);
    }
}
