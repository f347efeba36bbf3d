#include "regfixture.h"

#include <QCoreApplication>

#include "core/context.h"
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
    return TestSupport::document(k, TestSupport::header(m_gys, m_ckA, m_bank, m_jbr, ywrq), lines, paid);
}

qint64 RegisterTest::save(const DocKind& k, Document& doc)
{
    const PostResult r = TestSupport::save(k, doc, SaveMode::Add, {.numberDate = doc.head.ywrq, .cashId = m_cash});
    EXPECT_TRUE(r.ok()) << r.message.toStdString();
    return doc.head.id;
}

qint64 RegisterTest::receipt(const QDate& ywrq, const std::vector<Line>& lines, double paid)
{
    Document d = document(kPurchaseReceipt, lines, ywrq, paid);
    return save(kPurchaseReceipt, d);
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
