#include "sales/frmjxcgl_xsdhd.h"

#include "common/rights.h"
#include "editors/lineeditor.h"
#include "platform/formregistry.h"
#include "posting/document.h"
#include "registers/docregister.h"
#include "sales/sales.h"
#include "sales/xsregisters.h"

namespace {
void refreshOrderRegister()
{
    Registers::refresh(Sales::kOrderRegister);
}

const OrderFormKind kSalesOrderForm{
    .form = {.formName = Sales::kOrder,
             .caption = QStringLiteral("销售订货单"),
             .linesCaption = QStringLiteral("订货明细"),
             .editor = &kSalesOrderLineEditor,
             .lines = goodsLineColumns({{"shsl", LineColumn::Shsl, LineColumn::Qty}}),
             .gridCols = 11},
    .doc = &kSalesOrder,
    .partnerType = 2,
    .partnerNoun = QStringLiteral("客户"),
    .partnerCaption = QStringLiteral("客    户："),
    .noLines = QStringLiteral("无订货明细，无法保存!"),
    .started = QStringLiteral("本单已开始收货，无法再修改"),
    .signature = QStringLiteral("订货单位(签字)"),
    .editRight = Rights::SalesEdit,
    .refreshRegister = refreshOrderRegister,
};
}  // namespace

frmjxcgl_xsdhd::frmjxcgl_xsdhd(QWidget* parent) : OrderForm(kSalesOrderForm, parent) {}

namespace Sales {
bool openOrder(QWidget* parent, const QString& editbz, qint64 dhbid)
{
    return Documents::open<frmjxcgl_xsdhd>(parent, editbz, dhbid, &OrderForm::dhbid);
}

void registerOrderForms()
{
    FormRegistry::registerFactory(kOrderRegister, [] {
        if (Registers::mayView(Rights::SalesView)) FormRegistry::show<frmjxcgl_xsdhgl>();
    });
    Registers::registerDocument(kOrder, openOrder);
}
}  // namespace Sales
