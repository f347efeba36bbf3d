#pragma once
// A data folder with the base-data lists registered, a logged-in administrator and the cash account known.
#include <QLineEdit>
#include <functional>

#include "basedata/lists.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "support/fixture.h"
#include "support/formdriver.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

class ListTest : public DataFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens a list as the menu does and returns it, loaded.
    template <class T>
    T* openList()
    {
        return FormRegistry::show<T>(false);
    }
    // Drives the next dialog that opens, which must be a T.
    template <class T>
    void onDialog(std::function<void(T*)> script)
    {
        TestSupport::onDialog<T>(std::move(script));
    }
    // The texts of a grid column (by key) in the data rows, top to bottom.
    static QStringList column(FlexGrid* g, const QString& key) { return TestSupport::column(g, key); }
    // Rows of a query, each as its fields joined with "|" (Null as "<null>").
    QStringList rows(const QString& sql, const QVariantList& params = {})
    {
        return TestSupport::rows(*m_db, sql, params);
    }
    void exec(const QString& sql, const QVariantList& params = {});
    qint64 insert(const QString& sql, const QVariantList& params = {});

    ConnectionPtr m_db;
};
