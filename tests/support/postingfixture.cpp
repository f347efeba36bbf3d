#include "support/postingfixture.h"

#include "core/context.h"
#include "core/numbering.h"
#include "support/formdriver.h"

void PostingTest::SetUp()
{
    DataFolderTest::SetUp();
    loginAsAdmin();
    lc::xjzhid = m_cash;
    m_db = mainDb();
    ASSERT_TRUE(m_db);
    baseData();
}

void PostingTest::baseData()
{
    // The categories of the goods and the suppliers.
    insert("INSERT INTO spxxb_lb (nkey, ntext, nexpanded) VALUES ('key0001', '五金', 1)");
    insert("INSERT INTO wldwb_lb (dwlx, nkey, ntext, nexpanded) VALUES (1, 'key0001', '华东', 1)");
    m_ckA = insert("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0001', '一号库')");
    m_ckB = insert("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0002', '二号库')");
    m_jbr = insert("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG0001', '张三')");
    m_gys = supplier("华东供应商");
    m_bank = account("工商银行", 10000);
}

void PostingTest::TearDown()
{
    m_db.reset();
    DataFolderTest::TearDown();
}

qint64 PostingTest::insert(const QString& sql, const QVariantList& params)
{
    EXPECT_TRUE(m_db->exec(sql, params)) << m_db->lastError().toStdString();
    return m_db->lastInsertId();
}

double PostingTest::num(const QString& sql, const QVariantList& params)
{
    bool ok = false;
    const QVariant v = m_db->scalar(sql, params, &ok);
    EXPECT_TRUE(ok) << sql.toStdString();
    return v.toDouble();
}

qint64 PostingTest::count(const QString& table, const QString& where, const QVariantList& params)
{
    return qint64(num("SELECT count(*) FROM " + table + " WHERE " + where, params));
}

qint64 PostingTest::goods(const QString& name, double dqsl, double pjjj)
{
    return insert("INSERT INTO spxxb (lbkey, spbh, spmc, spdw, dqsl, pjjj) VALUES ('key0001', ?, ?, '个', ?, ?)",
                  {"SP" + name, name, dqsl, pjjj});
}

qint64 PostingTest::supplier(const QString& name, double qkje)
{
    return insert("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc, qkje) VALUES (1, 'key0001', ?, ?, ?)",
                  {"GYS" + name, name, qkje});
}

qint64 PostingTest::account(const QString& name, double yhye)
{
    return insert("INSERT INTO yhzhb (yhbh, yhmc, yhye) VALUES (?, ?, ?)", {"YH" + name, name, yhye});
}

qint64 PostingTest::order(qint64 dwid, const std::vector<OrderLine>& lines)
{
    const qint64 id = insert("INSERT INTO dhb (djh, autodjh, djlx, dwid, ywrq, jbrid) VALUES (?, ?, 0, ?, ?, ?)",
                             {"CGDD-" + QString::number(count("dhb") + 1), "CGDD", dwid, lc::dlrq, m_jbr});
    for (const OrderLine& l : lines)
        insert("INSERT INTO dhb_mx (dhbid, spid, sl, dj) VALUES (?, ?, ?, ?)", {id, l.spid, l.sl, l.dj});
    return id;
}

double PostingTest::kcsl(qint64 ckid, qint64 spid)
{
    return num("SELECT kcsl FROM ckglb_mx WHERE ckid=? AND spid=?", {ckid, spid});
}

Document PostingTest::receipt(const std::vector<OrderLine>& lines, double paid, double discounted)
{
    return TestSupport::document(kPurchaseReceipt, TestSupport::header(m_gys, m_ckA, m_bank, m_jbr, lc::dlrq), lines,
                                 paid, discounted);
}

namespace TestSupport {
DocHeader header(qint64 dwid, qint64 ckid, qint64 yhzhid, qint64 jbrid, const QDate& ywrq)
{
    DocHeader h;
    h.dwid = dwid;
    h.ckid = ckid;
    h.yhzhid = yhzhid;
    h.jbrid = jbrid;
    h.ywrq = ywrq;
    return h;
}

Document document(const DocKind& k, const DocHeader& head, const std::vector<Line>& lines, double paid,
                  double discounted)
{
    Document d;
    d.head = head;
    d.head.autodjh = k.prefix + SwTimeDJH(k.table, head.ywrq);
    d.head.djh = d.head.autodjh;
    d.head.zdr = lc::czyXm;
    for (const Line& l : lines) {
        DocLine dl;
        dl.spid = l.spid;
        dl.sl = l.sl;
        dl.dj = l.dj;
        dl.je = l.sl * l.dj;
        dl.yrdhbid = l.order;
        d.lines.push_back(dl);
        d.head.hjje += dl.je;
    }
    d.head.yhhje = discounted < 0 ? d.head.hjje : discounted;
    d.head.sfje = paid;
    d.head.qkje = d.head.yhhje - paid;
    return d;
}

void stage(Connection& db, const QString& dyautodjh, const QString& fymc, const QString& szlx, double je,
           const QString& session)
{
    const QString number = "QTSZ-" + lc::dlrq.toString("yyyy-MMdd") + "-00001";
    EXPECT_TRUE(
        db.exec("INSERT INTO Temp_fjfy (sessionkey, djh, autodjh, dyautodjh, fymc, szlx, je) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                {session.isEmpty() ? lc::sessionKey() : session, number, number, dyautodjh, fymc, szlx, je}))
        << db.lastError().toStdString();
}

PostResult save(const DocKind& k, Document& doc, SaveMode mode, const PostContext& ctx)
{
    ConnectionPtr c = Connection::open(ConnStr_Main());
    if (!c || !c->begin()) return {PostStatus::Failed, "begin"};
    PostResult r = saveDocument(*c, k, doc, mode, ctx);
    if (r.ok() && !c->commit()) r = {PostStatus::Failed, c->lastError()};
    if (!r.ok()) c->rollback();
    return r;
}

PostResult remove(const DocKind& k, qint64 id)
{
    ConnectionPtr c = Connection::open(ConnStr_Main());
    if (!c || !c->begin()) return {PostStatus::Failed, "begin"};
    PostResult r = deleteDocument(*c, k, id);
    if (r.ok() && !c->commit()) r = {PostStatus::Failed, c->lastError()};
    if (!r.ok()) c->rollback();
    return r;
}

QString balances(Connection& db)
{
    // Vouchers by what they are and what they settle, not by their ids and numbers, which a save draws anew.
    static const char* const kQueries[] = {
        "SELECT 'sp', id, round(dqsl, 6), round(pjjj, 6) FROM spxxb ORDER BY id",
        "SELECT 'kc', ckid, spid, round(kcsl, 6) FROM ckglb_mx ORDER BY ckid, spid",
        "SELECT 'dh', id, round(shsl, 6) FROM dhb_mx ORDER BY id",
        "SELECT 'wc', id, wcbz FROM dhb ORDER BY id",
        "SELECT 'dw', id, round(qkje, 6) FROM wldwb ORDER BY id",
        "SELECT 'zh', id, round(yhye, 6) FROM yhzhb ORDER BY id",
        "SELECT 'qtsz', sys, dyautodjh, yhzhid, round(hjje, 6) FROM qtszb ORDER BY 2, 3, 4, 5",
        "SELECT 'qtsz_mx', v.dyautodjh, m.fymc, m.szlx, round(m.je, 6) FROM qtszb_mx m "
        "LEFT JOIN qtszb v ON v.id = m.qtszbid ORDER BY 2, 3, 4, 5",
        "SELECT 'fk', v.sys, v.dwid, v.yhzhid, round(v.fkje, 6), m.cgbid, round(m.hxje, 6) FROM fkb v "
        "LEFT JOIN fkb_mx m ON m.fkbid = v.id ORDER BY 2, 3, 4, 5, 6, 7",
        "SELECT 'sk', v.sys, v.dwid, v.yhzhid, round(v.fkje, 6), m.xsbid, round(m.hxje, 6) FROM skb v "
        "LEFT JOIN skb_mx m ON m.skbid = v.id ORDER BY 2, 3, 4, 5, 6, 7",
    };
    QStringList out;
    for (const char* sql : kQueries) out << rows(db, QString::fromLatin1(sql));
    return out.join('\n');
}
}  // namespace TestSupport
