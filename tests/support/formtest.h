#pragma once
// A data folder with a logged-in administrator and a connection to the business database, for the tests that
// open forms by name, drive their dialogs and read back the stored rows.
#include <QString>
#include <functional>

#include "core/db.h"
#include "platform/formregistry.h"
#include "support/fixture.h"
#include "support/formdriver.h"

class FlexGrid;

class FormTest : public DataFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;  // closes every form first

    // Opens a form as the menu does and returns it, loaded.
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
