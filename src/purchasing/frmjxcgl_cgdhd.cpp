#include "purchasing/frmjxcgl_cgdhd.h"

#include "common/rights.h"
#include "core/context.h"
#include "editors/lineeditor.h"
#include "platform/formregistry.h"
#include "posting/document.h"
#include "purchasing/cgregisters.h"
#include "purchasing/purchasing.h"

namespace {
void refreshOrderRegister()
{
    Registers::refresh(Purchasing::kOrderRegister);
}

const OrderFormKind kPurchaseOrderForm{
    .form = {.formName = Purchasing::kOrder,
             .caption = QStringLiteral("采购订货单"),
             .linesCaption = QStringLiteral("订货明细"),
             .editor = &kOrderLineEditor,
             .lines = goodsLineColumns({{"shsl", LineColumn::Shsl, LineColumn::Qty}}),
             .gridCols = 11},
    .doc = &kPurchaseOrder,
    .partnerType = 1,
    .partnerNoun = QStringLiteral("供应商"),
    .partnerCaption = QStringLiteral("供 应 商："),
    .noLines = QStringLiteral("无订货明细，无法保存!"),
    .started = QStringLiteral("本单已开始收货，无法再修改"),
    .signature = QStringLiteral("订货单位(签字)"),
    .editRight = Rights::PurchasesEdit,
    .refreshRegister = refreshOrderRegister,
};
}  // namespace

frmjxcgl_cgdhd::frmjxcgl_cgdhd(QWidget* parent) : OrderForm(kPurchaseOrderForm, parent) {}

namespace Purchasing {
bool openOrder(QWidget* parent, const QString& editbz, qint64 dhbid)
{
    return Documents::open<frmjxcgl_cgdhd>(parent, editbz, dhbid, &OrderForm::dhbid);
}

void registerOrderForms()
{
    FormRegistry::registerFactory(kOrderRegister, [] {
        if (Registers::mayView(Rights::PurchasesView)) FormRegistry::show<frmjxcgl_cgdhgl>();
    });
    Registers::registerDocument(kOrder, openOrder);
}
}  // namespace Purchasing
