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

QStringList ListTest::column(FlexGrid* g, const QString& key)
{
    QStringList out;
    int c = -1;
    for (int i = 0; i < g->Cols(); ++i)
        if (g->ColKey(i) == key) c = i;
    if (c < 0) return {"<no column " + key + ">"};
    for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, c);
    return out;
}

QStringList ListTest::rows(const QString& sql, const QVariantList& params)
{
    QStringList out;
    RecordsetPtr rs = m_db->query(sql, params);
    if (!rs) return {"<failed: " + m_db->lastError() + ">"};
    for (; !rs->eof(); rs->moveNext()) {
        QStringList f;
        for (int i = 0; i < rs->fieldCount(); ++i) f << (rs->value(i).isNull() ? "<null>" : rs->str(i));
        out << f.join('|');
    }
    return out;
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
