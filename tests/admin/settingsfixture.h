#pragma once
// A data folder with the settings, operator and data forms registered and a logged-in administrator.
#include <QLineEdit>
#include <ostream>

#include "admin/datainit.h"
#include "admin/operators.h"
#include "admin/password.h"
#include "admin/rights.h"
#include "admin/settings.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "support/formtest.h"

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

class AdminFormsTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        Admin::registerSettingsForms();
        m_account = accountDb();
        ASSERT_TRUE(m_account);
    }
    void TearDown() override
    {
        m_account.reset();
        FormTest::TearDown();
    }
    QStringList accountRows(const QString& sql, const QVariantList& params = {})
    {
        return TestSupport::rows(*m_account, sql, params);
    }
    qint64 addOperator(const QString& user, const QString& stored, const QString& xm = QString())
    {
        EXPECT_TRUE(m_account->exec("INSERT INTO czyb (\"user\", password, xm, qx, bz) VALUES (?, ?, ?, ?, NULL)",
                                    {user, stored, xm, QString(48, QLatin1Char('0'))}))
            << qPrintable(m_account->lastError());
        return m_account->lastInsertId();
    }
    QString storedPassword(qint64 id)
    {
        return m_account->scalar("SELECT password FROM czyb WHERE id = ?", {id}).toString();
    }

    ConnectionPtr m_account;
};
