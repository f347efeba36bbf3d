#pragma once
// A business database with a handler, the cash account and a bank account, the money screens registered as the
// program registers them, and helpers to save vouchers as their forms do and to read the balances back.
#include <QStringList>

#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "posting/cashvouchers.h"
#include "support/fixture.h"
#include "support/formdriver.h"
#include "support/postingfixture.h"

class CashTest : public DataFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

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
    double num(const QString& sql, const QVariantList& params = {});
    qint64 insert(const QString& sql, const QVariantList& params = {});
    void exec(const QString& sql, const QVariantList& params = {});
    double yhye(qint64 id) { return num("SELECT yhye FROM yhzhb WHERE id = ?", {id}); }
    // Every account's balance, in id order.
    QString balances() { return rows("SELECT id, yhye FROM yhzhb ORDER BY id").join(' '); }
    // Makes the next statement of that kind on `table` fail, as a full disk would.
    void breakTable(const QString& table, const QString& when);

    // Vouchers saved through the posting library as their forms save them.
    qint64 saveOther(const QString& djh, const QDate& ywrq, qint64 yhzhid, const QList<OtherVoucherLine>& lines);
    qint64 saveDeposit(const QString& djh, const QDate& ywrq, qint64 zczhid, qint64 zrzhid, double je);

    ConnectionPtr m_db;
    qint64 m_jbr = 0, m_bank = 0;
    const qint64 m_cash = 1;  // the shipped cash account
};
