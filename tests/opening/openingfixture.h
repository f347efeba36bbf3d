#pragma once
// A business database in its opening phase with a logged-in administrator, two warehouses, goods with their
// price rows, two suppliers and two customers; the opening registers registered by name.
#include <QLineEdit>
#include <functional>

#include "opening/openingeditors.h"
#include "opening/openinglists.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "support/fixture.h"
#include "support/formdriver.h"
#include "support/postingfixture.h"

class OpeningTest : public DataFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T>
    T* openList()
    {
        return FormRegistry::show<T>(false);
    }
    template <class T>
    void onDialog(std::function<void(T*)> script)
    {
        TestSupport::onDialog<T>(std::move(script));
    }
    static QStringList column(FlexGrid* g, const QString& key) { return TestSupport::column(g, key); }
    QStringList rows(const QString& sql, const QVariantList& params = {})
    {
        return TestSupport::rows(*m_db, sql, params);
    }
    void exec(const QString& sql, const QVariantList& params = {});
    qint64 insert(const QString& sql, const QVariantList& params = {});
    double num(const QString& sql, const QVariantList& params = {});
    QString balances() { return TestSupport::balances(*m_db); }

    // The next partner or goods pick dialog chooses the row of that name.
    void pickSupplier(const QString& name);
    void pickCustomer(const QString& name);
    void pickGoods(const QString& name);
    // Another workstation puts the system into use (this one logged in before).
    void startUseElsewhere();

    ConnectionPtr m_db;
    qint64 m_ckA = 0, m_ckB = 0;
    qint64 m_bolt = 0, m_nut = 0, m_bare = 0;  // the last has no price row
    qint64 m_gysA = 0, m_gysB = 0, m_khA = 0, m_khB = 0;
};
