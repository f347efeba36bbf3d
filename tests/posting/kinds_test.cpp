// Other kinds of document through the same library: the purchase return with its own signs, and a transfer
// whose movements its kind supplies.
#include <gtest/gtest.h>

#include "core/context.h"
#include "support/formdriver.h"
#include "support/postingfixture.h"

using KindsTest = PostingTest;

// A purchase return takes goods out at its own amount, lowers the debt and brings the refund in, with a
// settlement voucher of negative amounts; its delete restores everything.
TEST_F(KindsTest, PostsWithTheReturnsSigns)
{
    const qint64 g = goods("g", 20, 15);
    m_db->exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 20)", {m_ckA, g});
    m_db->exec("UPDATE wldwb SET qkje=500 WHERE id=?", {m_gys});
    const QString before = balances();
    Document d = receipt({{g, 10, 20}}, 150);
    d.head.autodjh = d.head.djh = "CGTH-2026-1216-00001";
    ASSERT_TRUE(save(kPurchaseReturn, d, SaveMode::Add).ok());
    EXPECT_EQ(num("SELECT djlx FROM cgb"), 1);
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, g), 10);
    EXPECT_DOUBLE_EQ(dqsl(g), 10);
    EXPECT_DOUBLE_EQ(pjjj(g), 10);  // (15 * 20 - 200) / 10
    EXPECT_DOUBLE_EQ(qkje(m_gys), 450);
    EXPECT_DOUBLE_EQ(yhye(m_bank), 10150);
    EXPECT_EQ(count("spxxb_jg"), 0);  // a return sets no latest price
    RecordsetPtr v = m_db->query("SELECT fkje, bz, hxje, wfje FROM fkb JOIN fkb_mx ON fkb_mx.fkbid=fkb.id");
    EXPECT_DOUBLE_EQ(v->num("fkje"), -150);
    EXPECT_EQ(v->str("bz"), "采购退货现款结算");
    EXPECT_DOUBLE_EQ(v->num("hxje"), -150);
    EXPECT_DOUBLE_EQ(v->num("wfje"), -200);

    ASSERT_TRUE(remove(kPurchaseReturn, d.head.id).ok());
    EXPECT_EQ(balances(), before);
}

// A document whose lines move stock between two warehouses: the same library, with the movements of its kind.
TEST_F(KindsTest, ATransferReusesTheLibraryThroughItsMovements)
{
    static const DocKind transfer{
        .table = "ckdbb",
        .lineTables = {"ckdbb_mx"},
        .lineKey = "ckdbbid",
        .prefix = "CKDB-",
        .feeNote = "调拨附加费用",
        .moves = [](Connection&, const Document& d, std::vector<StockMove>* out) -> PostResult {
            for (const DocLine& l : d.lines) {
                out->push_back({d.head.more.value("fhckid").toLongLong(), l.spid, -l.sl, 0, false, false});
                out->push_back({d.head.more.value("shckid").toLongLong(), l.spid, l.sl, 0, false, false});
            }
            return {};
        },
    };
    const qint64 g = goods("g", 6, 5);
    const QString before = balances();
    Document d;
    d.head.autodjh = d.head.djh = "CKDB-2026-1216-00001";
    d.head.ywrq = lc::dlrq;
    d.head.jbrid = m_jbr;
    d.head.fjfy = 12;
    d.head.more = {{"fhckid", m_ckA}, {"shckid", m_ckB}};
    d.lines.push_back({.spid = g, .sl = 4});
    stage(d.head.autodjh, "运费", "支出", -12);
    ASSERT_TRUE(save(transfer, d, SaveMode::Add).ok());
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, g), -4);
    EXPECT_DOUBLE_EQ(kcsl(m_ckB, g), 4);
    EXPECT_DOUBLE_EQ(dqsl(g), 6);
    EXPECT_DOUBLE_EQ(yhye(m_cash), -12);
    EXPECT_EQ(qint64(num("SELECT shckid FROM ckdbb")), m_ckB);

    ASSERT_TRUE(save(transfer, d, SaveMode::Edit).ok());
    EXPECT_DOUBLE_EQ(kcsl(m_ckB, g), 4);
    ASSERT_TRUE(remove(transfer, d.head.id).ok());
    m_db->exec("DELETE FROM ckglb_mx WHERE kcsl=0");  // stock rows stay at zero; the rest is as before
    EXPECT_EQ(balances(), before);
}

// An order moves nothing but its own rows; lines received against lock it inside the save's and the delete's
// transaction, and its number is unique across purchase and sales orders.
TEST_F(KindsTest, AnOrderPostsNothingAndLocksOnceReceived)
{
    const qint64 screws = goods("螺丝", 5, 3), nuts = goods("螺母");
    m_db->exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 5)", {m_ckA, screws});
    const QString before = balances();
    Document o = TestSupport::document(kPurchaseOrder, TestSupport::header(m_gys, 0, 0, m_jbr, lc::dlrq),
                                       {{screws, 10, 3}, {nuts, 4, 2}});
    o.head.more.insert("lxr", "王经理");
    ASSERT_TRUE(save(kPurchaseOrder, o, SaveMode::Add).ok());
    EXPECT_EQ(o.head.autodjh.left(5), "CGDH-");
    EXPECT_EQ(TestSupport::rows(*m_db, "SELECT djlx, lxr, wcbz, hjje FROM dhb"), QStringList{"0|王经理|0|38"});
    EXPECT_EQ(count("dhb_mx", "shsl=0"), 2);
    const auto moved = [this] {
        QStringList l = balances().split('\n');
        l.removeIf([](const QString& line) { return line.startsWith("dh|") || line.startsWith("wc|"); });
        return l.join('\n');
    };
    EXPECT_EQ(moved(), before);  // no stock, cost or balance moved

    Document again = o;
    again.lines[0].sl = 12;
    ASSERT_TRUE(save(kPurchaseOrder, again, SaveMode::Edit).ok());
    EXPECT_EQ(count("dhb_mx", "sl=12"), 1);

    Document r = receipt({{screws, 2, 3, o.head.id}});
    ASSERT_TRUE(save(kPurchaseReceipt, r, SaveMode::Add).ok());
    const QString received = TestSupport::rows(*m_db, "SELECT * FROM dhb_mx ORDER BY id").join('\n');
    PostResult p = save(kPurchaseOrder, again, SaveMode::Edit);
    EXPECT_EQ(p.status, PostStatus::Fulfilled);
    EXPECT_EQ(p.message, "本单已开始收货，无法再修改");
    p = remove(kPurchaseOrder, o.head.id);
    EXPECT_EQ(p.status, PostStatus::Fulfilled);
    EXPECT_EQ(p.message, "本单已开始收货，无法删除");
    EXPECT_EQ(TestSupport::rows(*m_db, "SELECT * FROM dhb_mx ORDER BY id").join('\n'), received);

    ASSERT_TRUE(remove(kPurchaseReceipt, r.head.id).ok());
    ASSERT_TRUE(remove(kPurchaseOrder, o.head.id).ok());
    EXPECT_EQ(count("dhb") + count("dhb_mx"), 0);
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(remove(kPurchaseOrder, o.head.id).status, PostStatus::DocumentMissing);

    insert("INSERT INTO dhb (djh, autodjh, djlx, dwid, jbrid) VALUES ('XS-1', 'XSDH-1', 1, ?, ?)", {m_gys, m_jbr});
    Document n =
        TestSupport::document(kPurchaseOrder, TestSupport::header(m_gys, 0, 0, m_jbr, lc::dlrq), {{screws, 1, 1}});
    n.head.djh = "XS-1";
    EXPECT_EQ(save(kPurchaseOrder, n, SaveMode::Add).status, PostStatus::DuplicateNumber);
}

// The header's fees are the staged lines' total, whatever the box showed; the reversal gives back what the fee
// voucher itself took.
TEST_F(KindsTest, FeesAreTheStagedLinesAndComeBackAsTheirVoucherTook)
{
    const qint64 g = goods("g", 20, 15);
    m_db->exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 20)", {m_ckA, g});
    const QString before = balances();
    Document d = receipt({{g, 2, 20}});
    d.head.autodjh = d.head.djh = "CGTH-2026-1216-00001";
    d.head.fjfy = 99;  // shown, but not what was staged
    stage(d.head.autodjh, "运费", "支出", -30);
    stage(d.head.autodjh, "返利", "收入", 5);
    ASSERT_TRUE(save(kPurchaseReturn, d, SaveMode::Add).ok());
    EXPECT_DOUBLE_EQ(num("SELECT fjfy FROM cgb"), 25);
    EXPECT_DOUBLE_EQ(num("SELECT hjje FROM qtszb"), -25);
    EXPECT_DOUBLE_EQ(yhye(m_cash), -25);
    ASSERT_TRUE(m_db->exec("UPDATE cgb SET fjfy=7"));  // the reversal does not trust the header's figure
    ASSERT_TRUE(remove(kPurchaseReturn, d.head.id).ok());
    EXPECT_EQ(balances(), before);
}

// Receipts and deliveries carry the order a line came from and post to its line; returns and retail sales leave
// both columns to the table's defaults and the order untouched, whatever their lines hold.
TEST_F(KindsTest, OnlyReceiptsAndDeliveriesCarryALinesOrder)
{
    const qint64 g = goods("g", 100, 1);
    const qint64 kh = insert("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc) VALUES (2, 'key0001', 'K1', '客户')");
    const qint64 dh = order(m_gys, {{g, 50, 1}});
    const qint64 line = qint64(num("SELECT id FROM dhb_mx WHERE dhbid=?", {dh}));
    const QString linked = QString("%1|DH-1").arg(dh);
    const struct {
        const DocKind* kind;
        qint64 partner;
        const char* lines;
        QString stored;  // yrdhbid|yrdjh
        double shsl;     // of the order line afterwards
    } cases[] = {
        {&kPurchaseReceipt, m_gys, "cgb_mx", linked, 2}, {&kPurchaseReturn, m_gys, "cgb_mx", "<null>|<null>", 2},
        {&kSalesDelivery, kh, "xsb_mx", linked, 4},      {&kSalesReturn, kh, "xsb_mx", "0|", 4},
        {&kRetailSale, kh, "xsb_mx", "0|", 4},
    };
    for (const auto& c : cases) {
        Document d = TestSupport::document(*c.kind, TestSupport::header(c.partner, m_ckA, m_bank, m_jbr, lc::dlrq),
                                           {{g, 2, 1, dh}});
        d.lines[0].yrdjh = "DH-1";
        ASSERT_TRUE(save(*c.kind, d, SaveMode::Add).ok()) << d.head.autodjh.toStdString();
        const QString table = QString::fromLatin1(c.lines);
        EXPECT_EQ(TestSupport::rows(*m_db, "SELECT yrdhbid, yrdjh FROM " + table + " WHERE " + c.kind->lineKey + "=?",
                                    {d.head.id}),
                  QStringList{c.stored})
            << d.head.autodjh.toStdString();
        EXPECT_DOUBLE_EQ(shsl(line), c.shsl) << d.head.autodjh.toStdString();
    }
}
