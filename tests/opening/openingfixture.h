#pragma once
// A business database in its opening phase with a logged-in administrator, two warehouses, goods with their
// price rows, two suppliers and two customers; the opening registers registered by name.
#include <QLineEdit>

#include "opening/openingeditors.h"
#include "opening/openinglists.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "support/formtest.h"
#include "support/postingfixture.h"

class OpeningTest : public FormTest {
protected:
    void SetUp() override;

    double num(const QString& sql, const QVariantList& params = {});
    QString balances() { return TestSupport::balances(*m_db); }

    // The next partner or goods pick dialog chooses the row of that name.
    void pickSupplier(const QString& name);
    void pickCustomer(const QString& name);
    void pickGoods(const QString& name);
    // Another workstation puts the system into use (this one logged in before).
    void startUseElsewhere();

    qint64 m_ckA = 0, m_ckB = 0;
    qint64 m_bolt = 0, m_nut = 0, m_bare = 0;  // the last has no price row
    qint64 m_gysA = 0, m_gysB = 0, m_khA = 0, m_khB = 0;
};
