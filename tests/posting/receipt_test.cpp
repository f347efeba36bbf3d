// Saving, saving again and deleting purchase receipts through the posting library, checked row by row.
#include <gtest/gtest.h>

#include "core/context.h"
#include "support/postingfixture.h"

class ReceiptTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        m_g1 = goods("螺丝");
        m_g2 = goods("螺母");
    }
    qint64 m_g1 = 0, m_g2 = 0;
};

// Paid in part, discounted, with two fees: every row the save writes.
TEST_F(ReceiptTest, SaveWritesHeaderLinesAndEveryPosting)
{
    Document d = receipt({{m_g1, 10, 10}, {m_g2, 5, 20}}, 50, 190);
    d.head.fjfy = 80;
    d.head.bz = "首批";
    stage(d.head.autodjh, "运费", "支出", -50);
    stage(d.head.autodjh, "装卸费", "支出", -30);
    ASSERT_TRUE(save(kPurchaseReceipt, d, SaveMode::Add).ok());
    ASSERT_GT(d.head.id, 0);

    RecordsetPtr h = m_db->query("SELECT * FROM cgb WHERE id=?", {d.head.id});
    ASSERT_FALSE(h->eof());
    EXPECT_EQ(h->str("djh"), "CGRK-2026-1216-00001");
    EXPECT_EQ(h->str("autodjh"), "CGRK-2026-1216-00001");
    EXPECT_EQ(h->integer("djlx"), 0);
    EXPECT_EQ(h->integer("dwid"), m_gys);
    EXPECT_EQ(h->integer("ckid"), m_ckA);
    EXPECT_EQ(h->integer("yhzhid"), m_bank);
    EXPECT_EQ(h->integer("jbrid"), m_jbr);
    EXPECT_EQ(h->str("ywrq"), "2026-12-16");
    EXPECT_EQ(h->str("sjrq").left(16), "2026-12-16 10:00");
    EXPECT_DOUBLE_EQ(h->num("hjje"), 200);
    EXPECT_DOUBLE_EQ(h->num("yhhje"), 190);
    EXPECT_DOUBLE_EQ(h->num("sfje"), 50);
    EXPECT_DOUBLE_EQ(h->num("qkje"), 140);
    EXPECT_DOUBLE_EQ(h->num("fjfy"), 80);
    EXPECT_EQ(h->str("bz"), "首批");

    RecordsetPtr l = m_db->query("SELECT spid, sl, dj, je, yrdhbid FROM cgb_mx WHERE cgbid=? ORDER BY id", {d.head.id});
    ASSERT_EQ(l->recordCount(), 2);
    EXPECT_EQ(l->integer("spid"), m_g1);
    EXPECT_DOUBLE_EQ(l->num("je"), 100);
    EXPECT_TRUE(l->isNull("yrdhbid"));  // typed in, not imported

    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 10);
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g2), 5);
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 10);
    EXPECT_DOUBLE_EQ(pjjj(m_g1), 10);  // the discount and the fees never enter the cost
    EXPECT_DOUBLE_EQ(pjjj(m_g2), 20);
    EXPECT_DOUBLE_EQ(num("SELECT zjjj FROM spxxb_jg WHERE spid=?", {m_g2}), 20);
    EXPECT_DOUBLE_EQ(qkje(m_gys), 140);
    EXPECT_DOUBLE_EQ(yhye(m_bank), 9950);
    EXPECT_DOUBLE_EQ(yhye(m_cash), -80);

    RecordsetPtr f = m_db->query("SELECT * FROM qtszb");
    ASSERT_EQ(f->recordCount(), 1);
    EXPECT_EQ(f->str("djh"), "QTSZ-2026-1216-00001");
    EXPECT_EQ(f->str("dydjh"), d.head.djh);
    EXPECT_EQ(f->str("dyautodjh"), d.head.autodjh);
    EXPECT_DOUBLE_EQ(f->num("hjje"), -80);
    EXPECT_EQ(f->integer("yhzhid"), m_cash);
    EXPECT_EQ(f->integer("sys"), 1);
    EXPECT_EQ(f->str("bz"), "采购附加费用");
    EXPECT_DOUBLE_EQ(num("SELECT sum(je) FROM qtszb_mx WHERE qtszbid=? AND szlx='支出'", {f->integer("id")}), -80);

    RecordsetPtr p = m_db->query("SELECT * FROM fkb");
    ASSERT_EQ(p->recordCount(), 1);
    EXPECT_EQ(p->str("djh"), "FKD-2026-1216-00001");
    EXPECT_EQ(p->str("autodjh"), "FKD-2026-1216-00001");
    EXPECT_DOUBLE_EQ(p->num("fkje"), 50);
    EXPECT_EQ(p->integer("dwid"), m_gys);
    EXPECT_EQ(p->integer("yhzhid"), m_bank);
    EXPECT_EQ(p->integer("sys"), 1);
    EXPECT_EQ(p->str("bz"), "采购入库现款结算");
    RecordsetPtr pl = m_db->query("SELECT * FROM fkb_mx");
    ASSERT_EQ(pl->recordCount(), 1);
    EXPECT_EQ(pl->integer("fkbid"), p->integer("id"));
    EXPECT_EQ(pl->integer("cgbid"), d.head.id);
    EXPECT_DOUBLE_EQ(pl->num("hxje"), 50);
    EXPECT_DOUBLE_EQ(pl->num("wfje"), 190);
    EXPECT_TRUE(pl->isNull("yfje"));
}

// Saving a stored receipt unchanged moves nothing; saving and deleting it leaves everything as before it was
// saved; posting, reversing and posting again counts once.
TEST_F(ReceiptTest, ReversalRestoresEveryBalance)
{
    // Stock on hand, so that no sum comes to zero (a zero sum keeps the cost, and stock rows stay at zero).
    m_db->exec("UPDATE spxxb SET dqsl=7, pjjj=3.3 WHERE id=?", {m_g1});
    m_db->exec("UPDATE spxxb SET dqsl=4, pjjj=18 WHERE id=?", {m_g2});
    m_db->exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 7), (?, ?, 4)", {m_ckA, m_g1, m_ckA, m_g2});
    const QString before = balances();
    // The line amount shown (rounded to the amount decimals) is what is posted and what comes back.
    Document d = receipt({{m_g1, 3, 11.11111}, {m_g2, 5, 20}, {m_g1, 2, 9}}, 300, 150);
    d.lines[0].je = 33.3333;
    d.head.fjfy = 30;
    stage(d.head.autodjh, "运费", "支出", -50);
    stage(d.head.autodjh, "返利", "收入", 20);
    ASSERT_TRUE(save(kPurchaseReceipt, d, SaveMode::Add).ok());
    const QString posted = balances();
    EXPECT_NE(posted, before);
    EXPECT_DOUBLE_EQ(qkje(m_gys), -150);  // paid beyond the amount: the supplier owes us

    ASSERT_TRUE(save(kPurchaseReceipt, d, SaveMode::Edit).ok());
    EXPECT_EQ(balances(), posted);
    EXPECT_EQ(m_db->scalar("SELECT djh FROM qtszb").toString(), "QTSZ-2026-1216-00001");  // made again, same number
    EXPECT_EQ(count("fkb", "sys=1"), 1);
    EXPECT_EQ(count("cgb"), 1);
    EXPECT_EQ(count("cgb_mx"), 3);

    ASSERT_TRUE(remove(kPurchaseReceipt, d.head.id).ok());
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("cgb") + count("cgb_mx") + count("qtszb_mx") + count("fkb_mx"), 0);
    EXPECT_NEAR(pjjj(m_g1), 3.3, 1e-12);
}

// An edit takes the stored values off the stored warehouse, supplier and account, and posts the new ones.
TEST_F(ReceiptTest, EditMovesToTheNewWarehouseSupplierAndAccount)
{
    Document d = receipt({{m_g1, 10, 10}}, 40);
    ASSERT_TRUE(save(kPurchaseReceipt, d, SaveMode::Add).ok());
    const qint64 other = supplier("华南供应商", 1000);
    d.head.ckid = m_ckB;
    d.head.dwid = other;
    d.head.yhzhid = m_cash;
    d.lines[0].sl = 12;
    d.lines[0].je = 120;
    d.head.hjje = d.head.yhhje = 120;
    d.head.qkje = 80;
    ASSERT_TRUE(save(kPurchaseReceipt, d, SaveMode::Edit).ok());
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 0);
    EXPECT_DOUBLE_EQ(kcsl(m_ckB, m_g1), 12);
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 12);
    EXPECT_DOUBLE_EQ(qkje(m_gys), 0);
    EXPECT_DOUBLE_EQ(qkje(other), 1080);
    EXPECT_DOUBLE_EQ(yhye(m_bank), 10000);
    EXPECT_DOUBLE_EQ(yhye(m_cash), -40);
}

// Stock may go below zero, a missing stock row is made by the reversal, and a sum of zero keeps the cost.
TEST_F(ReceiptTest, NegativeStockAndTheZeroSum)
{
    m_db->exec("UPDATE spxxb SET dqsl=-10, pjjj=8 WHERE id=?", {m_g1});
    Document d = receipt({{m_g1, 10, 12}});
    ASSERT_TRUE(save(kPurchaseReceipt, d, SaveMode::Add).ok());
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 0);
    EXPECT_DOUBLE_EQ(pjjj(m_g1), 8);

    m_db->exec("DELETE FROM ckglb_mx");
    ASSERT_TRUE(remove(kPurchaseReceipt, d.head.id).ok());
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), -10);
    EXPECT_DOUBLE_EQ(dqsl(m_g1), -10);
    EXPECT_DOUBLE_EQ(pjjj(m_g1), 12);  // the cost that was kept goes on: (0 * 8 - 120) / -10
}

// A save reads each row once and writes it once: lines of one goods item follow one another on it exactly as
// steps one by one would, the stock row the first of them makes included, and through a sum of zero.
TEST_F(ReceiptTest, LinesOfOneGoodsItemFollowOneAnotherOnRowsNotThereYet)
{
    m_db->exec("UPDATE spxxb SET dqsl=-4, pjjj=5 WHERE id=?", {m_g2});
    Document d = receipt({{m_g1, 10, 10}, {m_g2, 4, 7}, {m_g1, 5, 16}, {m_g2, 2, 9}});
    ASSERT_TRUE(save(kPurchaseReceipt, d, SaveMode::Add).ok());
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 15);
    EXPECT_DOUBLE_EQ(pjjj(m_g1), 12);  // 100 / 10, then (10 * 10 + 80) / 15
    EXPECT_DOUBLE_EQ(dqsl(m_g2), 2);
    EXPECT_DOUBLE_EQ(pjjj(m_g2), 9);  // -4 + 4 comes to zero and keeps 5; then (5 * 0 + 18) / 2
    EXPECT_EQ(count("ckglb_mx", "ckid=? AND spid=?", {m_ckA, m_g1}), 1);
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 15);
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g2), 6);  // the row made by this save: its stock before was all elsewhere
    EXPECT_DOUBLE_EQ(num("SELECT zjjj FROM spxxb_jg WHERE spid=?", {m_g1}), 16);  // the last line's price

    // Taken back from the last line: each reversal averages against what the later lines' reversals left.
    ASSERT_TRUE(remove(kPurchaseReceipt, d.head.id).ok());
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 0);
    EXPECT_DOUBLE_EQ(pjjj(m_g1), 10);  // (12 * 15 - 80) / 10, then a sum of zero keeps it
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 0);
    EXPECT_DOUBLE_EQ(dqsl(m_g2), -4);
    EXPECT_DOUBLE_EQ(pjjj(m_g2), 7);  // 2 - 2 keeps 9; then (9 * 0 - 28) / -4
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g2), 0);
}

// A goods row deleted meanwhile stops a save (with the kind's message), but not a reversal: its stock row still
// gives the quantity back.
TEST_F(ReceiptTest, GoodsDeletedMeanwhile)
{
    Document d = receipt({{m_g1, 10, 10}, {m_g2, 4, 5}});
    ASSERT_TRUE(save(kPurchaseReceipt, d, SaveMode::Add).ok());
    const QString stored = balances();
    Document e = receipt({{m_g2, 1, 1}, {999, 1, 1}});
    PostResult r = save(kPurchaseReceipt, e, SaveMode::Add);
    EXPECT_EQ(r.status, PostStatus::GoodsMissing);
    EXPECT_EQ(r.message, "商品信息有误，请检查！");
    EXPECT_EQ(balances(), stored);

    m_db->exec("DELETE FROM spxxb WHERE id=?", {m_g1});
    ASSERT_TRUE(remove(kPurchaseReceipt, d.head.id).ok());
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 0);
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g2), 0);
    EXPECT_DOUBLE_EQ(dqsl(m_g2), 0);
}

// The fee is taken from cash only with a fee voucher and given back only with it; rows staged by another
// program are not this save's.
TEST_F(ReceiptTest, FeesOnlyWithTheirVoucher)
{
    Document d = receipt({{m_g1, 1, 10}});
    d.head.fjfy = 80;  // the box shows a total, but nothing is staged for this receipt here
    stage(d.head.autodjh, "运费", "支出", -80, "another workstation");
    ASSERT_TRUE(save(kPurchaseReceipt, d, SaveMode::Add).ok());
    EXPECT_EQ(count("qtszb"), 0);
    EXPECT_DOUBLE_EQ(yhye(m_cash), 0);
    ASSERT_TRUE(remove(kPurchaseReceipt, d.head.id).ok());
    EXPECT_DOUBLE_EQ(yhye(m_cash), 0);  // nothing was taken, so nothing comes back

    Document e = receipt({{m_g1, 1, 10}});
    e.head.fjfy = 0;
    stage(e.head.autodjh, "运费", "支出", -30);
    stage(e.head.autodjh, "返利", "收入", 30);  // nets to zero: a voucher all the same
    ASSERT_TRUE(save(kPurchaseReceipt, e, SaveMode::Add).ok());
    EXPECT_EQ(count("qtszb", "hjje=0 AND sys=1"), 1);
    EXPECT_EQ(count("qtszb_mx"), 2);
    EXPECT_DOUBLE_EQ(yhye(m_cash), 0);
}

// Vouchers a user entered are never deleted by a reversal, and one that settles the receipt locks it, tested
// inside the transaction.
TEST_F(ReceiptTest, UserVouchersLockAndSurvive)
{
    Document d = receipt({{m_g1, 10, 10}}, 30);
    stage(d.head.autodjh, "运费", "支出", -5);
    d.head.fjfy = 5;
    ASSERT_TRUE(save(kPurchaseReceipt, d, SaveMode::Add).ok());
    const qint64 userFee = insert(
        "INSERT INTO qtszb (djh, autodjh, dyautodjh, hjje, yhzhid, sys) VALUES ('QTSZ-X', 'QTSZ-X', ?, -9, ?, 0)",
        {d.head.autodjh, m_cash});
    const QString stored = balances();

    ASSERT_TRUE(save(kPurchaseReceipt, d, SaveMode::Edit).ok());
    EXPECT_EQ(count("qtszb", "id=?", {userFee}), 1);
    EXPECT_EQ(balances(), stored);

    const qint64 pay =
        insert("INSERT INTO fkb (djh, autodjh, dwid, fkje, sys) VALUES ('FKD-U', 'FKD-U', ?, 70, 0)", {m_gys});
    insert("INSERT INTO fkb_mx (fkbid, cgbid, hxje) VALUES (?, ?, 70)", {pay, d.head.id});
    const QString paid = balances();
    PostResult r = save(kPurchaseReceipt, d, SaveMode::Edit);
    EXPECT_EQ(r.status, PostStatus::AlreadyPaid);
    EXPECT_EQ(r.message, "此单已开始付款，无法修改！");
    r = remove(kPurchaseReceipt, d.head.id);
    EXPECT_EQ(r.status, PostStatus::AlreadyPaid);
    EXPECT_EQ(r.message, "此单已开始付款，无法删除！");
    EXPECT_EQ(balances(), paid);
    EXPECT_EQ(count("cgb_mx"), 1);
}

TEST_F(ReceiptTest, MissingSupplierOrDocumentIsReported)
{
    Document d = receipt({{m_g1, 10, 10}});
    d.head.dwid = 999;
    const QString before = balances();
    PostResult r = save(kPurchaseReceipt, d, SaveMode::Add);
    EXPECT_EQ(r.status, PostStatus::PartnerMissing);
    EXPECT_EQ(r.message, "无该供应商，请重新选择供应商！");
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("cgb"), 0);

    d.head.dwid = m_gys;
    ASSERT_TRUE(save(kPurchaseReceipt, d, SaveMode::Add).ok());
    m_db->exec("DELETE FROM wldwb WHERE id=?", {m_gys});  // the stored supplier, deleted by someone else
    EXPECT_EQ(remove(kPurchaseReceipt, d.head.id).status, PostStatus::PartnerMissing);
    EXPECT_EQ(count("cgb_mx"), 1);

    m_db->exec("DELETE FROM cgb");  // the receipt itself, deleted by another workstation
    r = save(kPurchaseReceipt, d, SaveMode::Edit);
    EXPECT_EQ(r.status, PostStatus::DocumentMissing);
    EXPECT_EQ(r.message, "该单据已被网络其他用户删除！");
    EXPECT_EQ(count("cgb"), 0);
    EXPECT_EQ(remove(kPurchaseReceipt, d.head.id).status, PostStatus::DocumentMissing);
}

TEST_F(ReceiptTest, NumbersAreTestedAndDrawnInsideTheSave)
{
    Document ret = receipt({{m_g1, 1, 10}});
    ret.head.autodjh = ret.head.djh = "CGTH-2026-1216-00001";
    ASSERT_TRUE(save(kPurchaseReturn, ret, SaveMode::Add).ok());

    // Two forms opened before either saved propose the same number; the second save draws the next one, and
    // the fees it staged under the proposed number still become its voucher.
    Document a = receipt({{m_g1, 1, 10}});
    Document b = receipt({{m_g1, 1, 10}});
    ASSERT_EQ(a.head.autodjh, b.head.autodjh);
    ASSERT_TRUE(save(kPurchaseReceipt, a, SaveMode::Add).ok());
    stage(b.head.autodjh, "运费", "支出", -5);
    b.head.fjfy = 5;
    ASSERT_TRUE(save(kPurchaseReceipt, b, SaveMode::Add).ok());
    EXPECT_EQ(b.head.autodjh, "CGRK-2026-1216-00003");
    EXPECT_EQ(b.head.djh, b.head.autodjh);
    EXPECT_EQ(m_db->scalar("SELECT dyautodjh FROM qtszb").toString(), b.head.autodjh);

    Document c = receipt({{m_g1, 1, 10}});
    c.head.djh = "cgth-2026-1216-00001";  // the number of the stored return, in another letter case
    PostResult r = save(kPurchaseReceipt, c, SaveMode::Add);
    EXPECT_EQ(r.status, PostStatus::DuplicateNumber);
    EXPECT_EQ(r.message, "已存在该单据号,请更换!");

    const QString stored = balances();
    a.head.djh = b.head.djh;
    a.lines[0].sl = 50;
    r = save(kPurchaseReceipt, a, SaveMode::Edit);
    EXPECT_EQ(r.status, PostStatus::DuplicateNumber);
    EXPECT_EQ(r.message, "已存在该单据号,请更换！");
    EXPECT_EQ(balances(), stored);  // the reversal went with the rollback
}

// A form's save has back the numbers its statements drew with the commit. On a day whose highest number was edited
// out of the plain form, they are drawn from every number of the day under the series' lock instead.
TEST_F(ReceiptTest, TheFormsSaveHasTheNumbersItDrew)
{
    Document edited = receipt({{m_g1, 1, 10}});
    Document d = receipt({{m_g1, 1, 10}}, 10);  // opened beside it: the same number proposed
    edited.head.djh = "CGRK-2026-1216-000100";
    ASSERT_TRUE(saveInTransaction(kPurchaseReceipt, edited, SaveMode::Add).ok());
    EXPECT_EQ(edited.head.djh, "CGRK-2026-1216-000100");
    EXPECT_EQ(edited.head.autodjh, "CGRK-2026-1216-00001");

    stage(d.head.autodjh, "运费", "支出", -5);
    d.head.fjfy = 5;
    ASSERT_TRUE(saveInTransaction(kPurchaseReceipt, d, SaveMode::Add).ok());
    EXPECT_EQ(d.head.autodjh, "CGRK-2026-1216-00101");
    EXPECT_EQ(d.head.djh, d.head.autodjh);
    EXPECT_EQ(m_db->scalar("SELECT djh FROM qtszb WHERE dyautodjh = ?", {d.head.autodjh}).toString(),
              "QTSZ-2026-1216-00001");
    EXPECT_EQ(m_db->scalar("SELECT djh FROM fkb").toString(), "FKD-2026-1216-00001");

    Document e = receipt({{m_g1, 1, 10}}, 10);
    e.head.djh = e.head.autodjh = d.head.autodjh;  // taken: drawn afresh, on the day the save numbers by
    ASSERT_TRUE(
        saveInTransaction(kPurchaseReceipt, e, SaveMode::Add, {.numberDate = QDate(2026, 12, 17), .cashId = lc::xjzhid})
            .ok());
    EXPECT_EQ(e.head.autodjh, "CGRK-2026-1217-00001");
    EXPECT_EQ(e.head.djh, e.head.autodjh);
    EXPECT_EQ(m_db->scalar("SELECT djh FROM cgb WHERE id = ?", {e.head.id}).toString(), e.head.autodjh);
    EXPECT_EQ(count("fkb", "djh = 'FKD-2026-1217-00001'"), 1);
    EXPECT_EQ(count("cgb", "djh LIKE '~%' OR autodjh LIKE '~%'") + count("fkb", "djh LIKE '~%'") +
                  count("qtszb", "djh LIKE '~%'"),
              0);
}

// A failure in the middle of the postings leaves nothing behind once the caller rolls back.
TEST_F(ReceiptTest, FailureInTheMiddleLeavesTheDatabaseUnchanged)
{
    Document d = receipt({{m_g1, 10, 10}}, 20);
    EXPECT_EQ(saveDocument(*m_db, kPurchaseReceipt, d, SaveMode::Add).status, PostStatus::Failed);  // no transaction
    EXPECT_EQ(count("cgb"), 0);
    ASSERT_TRUE(save(kPurchaseReceipt, d, SaveMode::Add).ok());
    const QString stored = balances();
    ASSERT_TRUE(TestSupport::failingTrigger(*m_db, "fail_fkb", "BEFORE INSERT", "fkb", "disk"));

    Document e = receipt({{m_g2, 3, 4}}, 12);
    PostResult r = save(kPurchaseReceipt, e, SaveMode::Add);
    EXPECT_EQ(r.status, PostStatus::Failed);
    EXPECT_TRUE(r.message.contains("disk"));
    d.lines[0].sl = 99;
    EXPECT_EQ(save(kPurchaseReceipt, d, SaveMode::Edit).status, PostStatus::Failed);
    EXPECT_EQ(balances(), stored);
    EXPECT_EQ(count("cgb"), 1);
    EXPECT_DOUBLE_EQ(num("SELECT sl FROM cgb_mx"), 10);
}

// Order import: partial and full receipt, reopening by a delete, and two order lines of one goods.
TEST_F(ReceiptTest, OrderFulfilment)
{
    const qint64 dh = order(m_gys, {{m_g1, 10, 10}, {m_g2, 5, 20}, {m_g1, 10, 10}});
    const qint64 l1 = qint64(num("SELECT min(id) FROM dhb_mx"));
    const qint64 l3 = qint64(num("SELECT max(id) FROM dhb_mx"));
    auto imported = [&](Document d) {
        for (DocLine& l : d.lines) {
            l.yrdhbid = dh;
            l.yrdjh = "CGDD-1";
        }
        return d;
    };
    Document part = imported(receipt({{m_g1, 15, 10}}));
    ASSERT_TRUE(save(kPurchaseReceipt, part, SaveMode::Add).ok());
    EXPECT_DOUBLE_EQ(shsl(l1), 10);
    EXPECT_DOUBLE_EQ(shsl(l3), 5);
    EXPECT_EQ(wcbz(dh), 0);
    EXPECT_EQ(qint64(num("SELECT yrdhbid FROM cgb_mx")), dh);

    Document rest = imported(receipt({{m_g1, 5, 10}, {m_g2, 5, 20}}));
    ASSERT_TRUE(save(kPurchaseReceipt, rest, SaveMode::Add).ok());
    EXPECT_DOUBLE_EQ(shsl(l3), 10);
    EXPECT_EQ(wcbz(dh), 1);

    ASSERT_TRUE(remove(kPurchaseReceipt, part.head.id).ok());  // what is left is the second receipt alone
    EXPECT_DOUBLE_EQ(shsl(l1), 5);
    EXPECT_DOUBLE_EQ(shsl(l3), 0);
    EXPECT_EQ(wcbz(dh), 0);

    ASSERT_TRUE(save(kPurchaseReceipt, part, SaveMode::Add).ok());
    EXPECT_EQ(wcbz(dh), 1);
    ASSERT_TRUE(save(kPurchaseReceipt, rest, SaveMode::Edit).ok());  // unchanged: still complete
    EXPECT_EQ(wcbz(dh), 1);
    EXPECT_DOUBLE_EQ(shsl(l1) + shsl(l3), 20);
}

TEST_F(ReceiptTest, NothingPaidNowTouchesNoAccount)
{
    Document d = receipt({{m_g1, 2, 10}}, 0);
    ASSERT_TRUE(save(kPurchaseReceipt, d, SaveMode::Add).ok());
    EXPECT_EQ(count("fkb"), 0);
    EXPECT_DOUBLE_EQ(yhye(m_bank), 10000);
    EXPECT_DOUBLE_EQ(qkje(m_gys), 20);
    ASSERT_TRUE(remove(kPurchaseReceipt, d.head.id).ok());
    EXPECT_DOUBLE_EQ(qkje(m_gys), 0);
}
