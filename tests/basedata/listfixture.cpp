#include "listfixture.h"

#include <QCoreApplication>

#include "basedata/basedata.h"
#include "core/context.h"

void ListTest::SetUp()
{
    DataFolderTest::SetUp();
    loginAsAdmin();
    lc::xjzhid = 1;  // the shipped cash account, as the main window finds it
    Basedata::registerListForms();
    m_db = mainDb();
    ASSERT_TRUE(m_db);
}

void ListTest::TearDown()
{
    FormRegistry::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    BaseList::openSearch = nullptr;
    BaseList::loadBanner = nullptr;
    m_db.reset();
    DataFolderTest::TearDown();
}

void ListTest::exec(const QString& sql, const QVariantList& params)
{
    ASSERT_TRUE(m_db->exec(sql, params)) << qPrintable(m_db->lastError());
}

qint64 ListTest::insert(const QString& sql, const QVariantList& params)
{
    EXPECT_TRUE(m_db->exec(sql, params)) << qPrintable(m_db->lastError());
    return m_db->lastInsertId();
}
