#include "cashfixture.h"

#include <QCoreApplication>

#include "cash/cash.h"
#include "core/context.h"
#include "posting/document.h"
#include "support/fixture.h"

void CashTest::SetUp()
{
    PostingTest::SetUp();
    loginAsAdmin(QDate(2024, 3, 15));
    lc::xjzhid = m_cash;
    lc::jews = 2;
    Cash::registerForms();
    exec("UPDATE yhzhb SET yhye = 2000 WHERE id = ?", {m_cash});
}

void CashTest::TearDown()
{
    FormRegistry::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    PostingTest::TearDown();
}

void CashTest::chooseItem(QComboBox* box, const QString& text)
{
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    emit box->activated(i);
}

void CashTest::exec(const QString& sql, const QVariantList& params)
{
    ASSERT_TRUE(m_db->exec(sql, params)) << m_db->lastError().toStdString();
}

void CashTest::breakTable(const QString& table, const QString& when)
{
    ASSERT_TRUE(TestSupport::failingTrigger(*m_db, "broken_" + table, when, table, "disk I/O error"));
}

void CashTest::healTable(const QString& table)
{
    ASSERT_TRUE(TestSupport::dropTrigger(*m_db, "broken_" + table, table));
}

qint64 CashTest::saveOther(const QString& djh, const QDate& ywrq, qint64 yhzhid, const QList<OtherVoucherLine>& lines)
{
    OtherVoucher v;
    v.djh = v.autodjh = djh;
    v.ywrq = ywrq;
    v.jbrid = m_jbr;
    v.yhzhid = yhzhid;
    v.zdr = "系统管理员";
    for (const OtherVoucherLine& l : lines) {
        v.lines.push_back(l);
        v.hjje += l.je;
    }
    const PostResult r = Posting::inTransaction(
        [&](Connection& c) { return CashVouchers::saveOther(c, v, SaveMode::Add, ywrq); });
    EXPECT_TRUE(r.ok()) << r.message.toStdString();
    return v.id;
}

qint64 CashTest::saveDeposit(const QString& djh, const QDate& ywrq, qint64 zczhid, qint64 zrzhid, double je)
{
    DepositVoucher v;
    v.djh = v.autodjh = djh;
    v.ywrq = ywrq;
    v.zczhid = zczhid;
    v.zrzhid = zrzhid;
    v.je = je;
    v.jbrid = m_jbr;
    const PostResult r = Posting::inTransaction(
        [&](Connection& c) { return CashVouchers::saveDeposit(c, v, SaveMode::Add, ywrq); });
    EXPECT_TRUE(r.ok()) << r.message.toStdString();
    return v.id;
}
