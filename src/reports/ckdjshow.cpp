#include <QString>

#include "cash/cash.h"
#include "platform/msgbox.h"
#include "purchasing/purchasing.h"
#include "registers/docregister.h"
#include "reports/reports.h"
#include "sales/sales.h"
#include "stock/stock.h"

namespace Reports {
QString documentForm(const QString& table, int djlx)
{
    if (table == QLatin1String("cgb")) return djlx == 1 ? Purchasing::kReturn : Purchasing::kReceipt;
    if (table == QLatin1String("xsb")) return djlx == 1 ? Sales::kReturn : Sales::kDelivery;
    if (table == QLatin1String("bsbyb")) return Stock::kLoss;
    if (table == QLatin1String("ckdbb")) return Stock::kTransfer;
    if (table == QLatin1String("jrjcb")) return kBorrowLendForm;
    if (table == QLatin1String("czb")) return kAssemblyForm;
    if (table == QLatin1String("qtcrkb")) return kOtherInOutForm;
    if (table == QLatin1String("qtszb")) return Cash::kOtherVoucher;
    if (table == QLatin1String("fkb")) return Purchasing::kPayment;
    if (table == QLatin1String("skb")) return Sales::kReceipt;
    if (table == QLatin1String("dhb")) return djlx == 1 ? Sales::kOrder : Purchasing::kOrder;
    return {};
}

bool ckdj_Show(QWidget* parent, const QString& table, int djlx, qint64 id)
{
    const QString form = documentForm(table, djlx);
    if (form.isEmpty() || !Registers::hasDocument(form)) {
        MsgBox::info(QStringLiteral("这类单据还不能在此查看！"), parent);
        return false;
    }
    return Registers::openDocument(form, parent, QStringLiteral("View"), id);
}
}  // namespace Reports
