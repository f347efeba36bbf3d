#pragma once
// A business database with a supplier, warehouses, a handler, goods and a bank account; purchase documents saved
// through the posting library as their forms save them; the purchase registers opened as the menu opens them.
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "posting/document.h"
#include "support/fixture.h"
#include "support/formdriver.h"
#include "support/postingfixture.h"

class DocRegister;

class RegisterTest : public DataFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens a register as the menu does and returns it, loaded.
    template <class T>
    T* openRegister()
    {
        return FormRegistry::show<T>(false);
    }
    template <class T>
    void onDialog(std::function<void(T*)> script)
    {
        TestSupport::onDialog<T>(std::move(script));
    }

    using Line = TestSupport::Line;
    // A receipt (or return) of the standing supplier into warehouse A paid from the bank account, dated `ywrq`.
    Document document(const DocKind& k, const std::vector<Line>& lines, const QDate& ywrq, double paid = 0);
    // Saves a new document as its form does; fees staged by this program under its number post with it.
    qint64 save(const DocKind& k, Document& doc);
    qint64 receipt(const QDate& ywrq, const std::vector<Line>& lines, double paid = 0);
    // Stages one fee line for a document's system number (another workstation's when `session` is given).
    void stage(const QString& dyautodjh, const QString& fymc, const QString& szlx, double je,
               const QString& session = QString())
    {
        TestSupport::stage(*m_db, dyautodjh, fymc, szlx, je, session);
    }

    static QStringList column(FlexGrid* g, const QString& key) { return TestSupport::column(g, key); }
    QStringList rows(const QString& sql, const QVariantList& params = {})
    {
        return TestSupport::rows(*m_db, sql, params);
    }
    double num(const QString& sql, const QVariantList& params = {});
    qint64 insert(const QString& sql, const QVariantList& params = {});
    void exec(const QString& sql, const QVariantList& params = {});
    QString balances() { return TestSupport::balances(*m_db); }
    // Selects the grid row whose key column holds `value`; false when none does.
    static bool selectRow(FlexGrid* g, const QString& key, const QString& value);

    ConnectionPtr m_db;
    qint64 m_ckA = 0, m_ckB = 0, m_jbr = 0, m_gys = 0, m_bank = 0, m_pen = 0, m_ink = 0;
    const qint64 m_cash = 1;  // the shipped cash account
};
