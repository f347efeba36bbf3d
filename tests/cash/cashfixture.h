#pragma once
// The posting fixture's database (handler "张三", the cash account and "工商银行") with the money screens
// registered as the program registers them, and helpers to save vouchers as their forms save them.
#include <QComboBox>
#include <QStringList>

#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "posting/cashvouchers.h"
#include "support/formdriver.h"
#include "support/postingfixture.h"

class CashTest : public PostingTest {
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T>
    void onDialog(std::function<void(T*)> script)
    {
        TestSupport::onDialog<T>(std::move(script));
    }
    static QStringList column(FlexGrid* g, const QString& key) { return TestSupport::column(g, key); }
    // Chooses a list item as the user does.
    static void chooseItem(QComboBox* box, const QString& text);
    QStringList rows(const QString& sql, const QVariantList& params = {})
    {
        return TestSupport::rows(*m_db, sql, params);
    }
    void exec(const QString& sql, const QVariantList& params = {});
    // Makes the next statement of that kind on `table` fail, as a full disk would.
    void breakTable(const QString& table, const QString& when);
    void healTable(const QString& table);

    // Vouchers saved through the posting library as their forms save them.
    qint64 saveOther(const QString& djh, const QDate& ywrq, qint64 yhzhid, const QList<OtherVoucherLine>& lines);
    qint64 saveDeposit(const QString& djh, const QDate& ywrq, qint64 zczhid, qint64 zrzhid, double je);
};
