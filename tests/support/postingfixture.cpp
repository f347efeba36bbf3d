#include "support/postingfixture.h"

#include "core/context.h"
#include "core/numbering.h"

void PostingTest::SetUp()
{
    DataFolderTest::SetUp();
    loginAsAdmin();
    lc::xjzhid = m_cash;
    m_db = mainDb();
    ASSERT_TRUE(m_db);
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
    Document d;
    d.head.autodjh = "CGRK-" + SwTimeDJH("cgb", lc::dlrq);
    d.head.djh = d.head.autodjh;
    d.head.dwid = m_gys;
    d.head.ckid = m_ckA;
    d.head.yhzhid = m_bank;
    d.head.jbrid = m_jbr;
    d.head.ywrq = lc::dlrq;
    d.head.zdr = lc::czyXm;
    for (const OrderLine& l : lines) {
        DocLine dl;
        dl.spid = l.spid;
        dl.sl = l.sl;
        dl.dj = l.dj;
        dl.je = l.sl * l.dj;
        d.lines.push_back(dl);
        d.head.hjje += dl.je;
    }
    d.head.yhhje = discounted < 0 ? d.head.hjje : discounted;
    d.head.sfje = paid;
    d.head.qkje = d.head.yhhje - paid;
    return d;
}

void PostingTest::stage(const QString& dyautodjh, const QString& fymc, const QString& szlx, double je,
                        const QString& session)
{
    insert("INSERT INTO Temp_fjfy (sessionkey, djh, autodjh, dyautodjh, fymc, szlx, je) VALUES (?, ?, ?, ?, ?, ?, ?)",
           {session.isEmpty() ? lc::sessionKey() : session, "QTSZ-2026-1216-00001", "QTSZ-2026-1216-00001", dyautodjh,
            fymc, szlx, je});
}

PostResult PostingTest::save(const DocKind& k, Document& doc, SaveMode mode)
{
    ConnectionPtr c = mainDb();
    if (!c || !c->begin()) return {PostStatus::Failed, "begin"};
    PostResult r = saveDocument(*c, k, doc, mode);
    if (r.ok() && !c->commit()) r = {PostStatus::Failed, c->lastError()};
    if (!r.ok()) c->rollback();
    return r;
}

PostResult PostingTest::remove(const DocKind& k, qint64 id)
{
    ConnectionPtr c = mainDb();
    if (!c || !c->begin()) return {PostStatus::Failed, "begin"};
    PostResult r = deleteDocument(*c, k, id);
    if (r.ok() && !c->commit()) r = {PostStatus::Failed, c->lastError()};
    if (!r.ok()) c->rollback();
    return r;
}

QString PostingTest::balances()
{
    QStringList out;
    auto dump = [&](const QString& sql) {
        RecordsetPtr rs = m_db->query(sql);
        EXPECT_TRUE(rs) << sql.toStdString();
        for (; rs && !rs->eof(); rs->moveNext()) {
            QStringList row;
            for (int i = 0; i < rs->fieldCount(); ++i) {
                const QVariant v = rs->value(i);
                row << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 6) : v.toString());
            }
            out << row.join(' ');
        }
    };
    dump("SELECT 'sp', id, dqsl, pjjj FROM spxxb ORDER BY id");
    dump("SELECT 'kc', ckid, spid, kcsl FROM ckglb_mx ORDER BY ckid, spid");
    dump("SELECT 'dh', id, shsl FROM dhb_mx ORDER BY id");
    dump("SELECT 'wc', id, wcbz FROM dhb ORDER BY id");
    dump("SELECT 'dw', id, qkje FROM wldwb ORDER BY id");
    dump("SELECT 'zh', id, yhye FROM yhzhb ORDER BY id");
    dump("SELECT 'vouchers', (SELECT count(*) FROM qtszb), (SELECT count(*) FROM fkb)");
    return out.join('\n');
}
