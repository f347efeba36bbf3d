#include "support/formtest.h"

#include <QCoreApplication>

void FormTest::SetUp()
{
    DataFolderTest::SetUp();
    loginAsAdmin();
    m_db = mainDb();
    ASSERT_TRUE(m_db);
}

void FormTest::TearDown()
{
    FormRegistry::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_db.reset();
    DataFolderTest::TearDown();
}

void FormTest::exec(const QString& sql, const QVariantList& params)
{
    ASSERT_TRUE(m_db->exec(sql, params)) << qPrintable(m_db->lastError());
}

qint64 FormTest::insert(const QString& sql, const QVariantList& params)
{
    EXPECT_TRUE(m_db->exec(sql, params)) << qPrintable(m_db->lastError());
    return m_db->lastInsertId();
}
