// The delivery: a partner document of customers, issued from stock and received into an account.
#include "sales/frmjxcgl_xsckd.h"

#include "common/rights.h"
#include "editors/lineeditor.h"
#include "posting/document.h"
#include "sales/sales.h"

namespace {
const PartnerDocKind kDeliveryKind{
    .form =
        {
            .formName = Sales::kDelivery,
            .caption = QStringLiteral("销售出库单"),
            .linesCaption = QStringLiteral("销售明细"),
            .editor = &kDeliveryLineEditor,
            .lines = partnerDocLines(),
            .located = partnerDocLocated(),
            .gridCols = 12,
            .totalCaption = QStringLiteral("销售合计："),
            .paidCaption = QStringLiteral("实付销售款："),
        },
    .doc = &kSalesDelivery,
    .partnerType = 2,
    .partnerNoun = QStringLiteral("客户"),
    .partnerCaption = QStringLiteral("客    户："),
    .dateCaption = QStringLiteral("销售日期："),
    .warehouseCaption = QStringLiteral("出货仓库："),
    .accountCaption = QStringLiteral("收款账户："),
    .noLines = QStringLiteral("无销售明细，无法保存!"),
    .chooseWarehouse = QStringLiteral("请选择出货仓库"),
    .chooseAccount = QStringLiteral("请选择收款账户"),
    .editRight = Rights::SalesEdit,
    .clearRights = {Rights::PaymentsEdit},
    .refreshRegister = Sales::refreshDeliveryRegister,
    .picker = {.formName = Sales::kOrderPicker, .partnerCaption = QStringLiteral("客   户：")},
};
}  // namespace

frmjxcgl_xsckd::frmjxcgl_xsckd(QWidget* parent) : PartnerDocForm(kDeliveryKind, parent) {}
