#include "regfixture.h"

#include <QCoreApplication>

#include "core/context.h"
#include "core/numbering.h"
#include "purchasing/purchasing.h"
#include "registers/docregister.h"

void RegisterTest::SetUp()
{
    DataFolderTest::SetUp();
    loginAsAdmin(QDate(2024, 3, 15));
    lc::xjzhid = m_cash;
    lc::jews = 2;
    Purchasing::registerForms();
    m_db = mainDb();
    ASSERT_TRUE(m_db);
    m_ckA = insert("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0001', '一号库')");
    m_ckB = insert("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0002', '二号库')");
    m_jbr = insert("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG0001', '张三')");
    m_gys = insert("INSERT INTO wldwb (dwlx, dwbh, dwmc, qkje) VALUES (1, 'GYS001', '华东供应商', 500)");
    m_bank = insert("INSERT INTO yhzhb (yhbh, yhmc, yhye) VALUES ('YH0002', '工商银行', 10000)");
    exec("UPDATE yhzhb SET yhye = 2000 WHERE id = ?", {m_cash});
    m_pen = insert("INSERT INTO spxxb (spbh, spmc, spdw, dqsl, pjjj) VALUES ('SP001', '钢笔', '支', 10, 5)");
    m_ink = insert("INSERT INTO spxxb (spbh, spmc, spdw, dqsl, pjjj) VALUES ('SP002', '墨水', '瓶', 0, 0)");
}

void RegisterTest::TearDown()
{
    FormRegistry::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DocRegister::loadBanner = nullptr;
    m_db.reset();
    DataFolderTest::TearDown();
}

Document RegisterTest::document(const DocKind& k, const std::vector<Line>& lines, const QDate& ywrq, double paid)
{
    Document d;
    d.head.autodjh = k.prefix + SwTimeDJH("cgb", ywrq);
    d.head.djh = d.head.autodjh;
    d.head.dwid = m_gys;
    d.head.ckid = m_ckA;
    d.head.yhzhid = m_bank;
    d.head.jbrid = m_jbr;
    d.head.ywrq = ywrq;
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
    d.head.yhhje = d.head.hjje;
    d.head.sfje = paid;
    d.head.qkje = d.head.yhhje - paid;
    return d;
}

qint64 RegisterTest::save(const DocKind& k, Document& doc)
{
    ConnectionPtr c = mainDb();
    EXPECT_TRUE(c && c->begin());
    const PostResult r = saveDocument(*c, k, doc, SaveMode::Add, {.numberDate = doc.head.ywrq, .cashId = m_cash});
    EXPECT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_TRUE(r.ok() ? c->commit() : c->rollback());
    return doc.head.id;
}

qint64 RegisterTest::receipt(const QDate& ywrq, const std::vector<Line>& lines, double paid)
{
    Document d = document(kPurchaseReceipt, lines, ywrq, paid);
    return save(kPurchaseReceipt, d);
}

void RegisterTest::stage(const QString& dyautodjh, const QString& fymc, const QString& szlx, double je,
                         const QString& session)
{
    exec("INSERT INTO Temp_fjfy (sessionkey, djh, autodjh, dyautodjh, fymc, szlx, je) VALUES (?, ?, ?, ?, ?, ?, ?)",
         {session.isEmpty() ? lc::sessionKey() : session, "QTSZ-2024-0315-00001", "QTSZ-2024-0315-00001", dyautodjh,
          fymc, szlx, je});
}

double RegisterTest::num(const QString& sql, const QVariantList& params)
{
    bool ok = false;
    const QVariant v = m_db->scalar(sql, params, &ok);
    EXPECT_TRUE(ok) << sql.toStdString();
    return v.toDouble();
}

qint64 RegisterTest::insert(const QString& sql, const QVariantList& params)
{
    EXPECT_TRUE(m_db->exec(sql, params)) << m_db->lastError().toStdString();
    return m_db->lastInsertId();
}

void RegisterTest::exec(const QString& sql, const QVariantList& params)
{
    ASSERT_TRUE(m_db->exec(sql, params)) << m_db->lastError().toStdString();
}

QString RegisterTest::balances()
{
    QStringList out;
    for (const char* sql :
         {"SELECT 'sp', id, round(dqsl, 6), round(pjjj, 6) FROM spxxb ORDER BY id",
          "SELECT 'kc', ckid, spid, round(kcsl, 6) FROM ckglb_mx ORDER BY ckid, spid",
          "SELECT 'dh', id, round(shsl, 6) FROM dhb_mx ORDER BY id", "SELECT 'wc', id, wcbz FROM dhb ORDER BY id",
          "SELECT 'dw', id, round(qkje, 6) FROM wldwb ORDER BY id",
          "SELECT 'zh', id, round(yhye, 6) FROM yhzhb ORDER BY id",
          "SELECT 'qtsz', id, djh, sys FROM qtszb ORDER BY id",
          "SELECT 'qtsz_mx', qtszbid, fymc, je FROM qtszb_mx ORDER BY id",
          "SELECT 'fk', id, djh, sys FROM fkb ORDER BY id", "SELECT 'fk_mx', fkbid, cgbid FROM fkb_mx ORDER BY id"})
        out << rows(QString::fromLatin1(sql));
    return out.join('\n');
}

bool RegisterTest::selectRow(FlexGrid* g, const QString& key, const QString& value)
{
    const int c = g->ColIndex(key);
    for (int r = 1; c >= 0 && r < g->Rows(); ++r)
        if (g->TextMatrix(r, c) == value) {
            g->Select(r, 0);
            return true;
        }
    return false;
}
