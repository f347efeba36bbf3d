// The sales return: a partner document of customers, taken into stock and refunded from an account.
#include "sales/frmjxcgl_xsthd.h"

#include "common/rights.h"
#include "editors/lineeditor.h"
#include "posting/document.h"
#include "registers/docregister.h"
#include "sales/sales.h"

namespace {
void refreshReturnRegister()
{
    Registers::refresh(Sales::kReturnRegister);
}

const PartnerDocKind kReturnKind{
    .form =
        {
            .formName = Sales::kReturn,
            .caption = QStringLiteral("销售退货单"),
            .linesCaption = QStringLiteral("退货明细"),
            .editor = &kSalesReturnLineEditor,
            .lines = goodsLineColumns(),
            .located = {"spid", "sl", "dj", "je"},
            .gridCols = 10,
            .totalCaption = QStringLiteral("退货合计："),
            .paidCaption = QStringLiteral("实付退货款："),
        },
    .doc = &kSalesReturn,
    .partnerType = 2,
    .partnerSkipAfterDialog = true,
    .partnerNoun = QStringLiteral("客户"),
    .partnerCaption = QStringLiteral("客    户："),
    .dateCaption = QStringLiteral("退货日期："),
    .warehouseCaption = QStringLiteral("退货仓库："),
    .accountCaption = QStringLiteral("付款账户："),
    .noLines = QStringLiteral("无退货明细，无法保存!"),
    .chooseWarehouse = QStringLiteral("请选择退货仓库"),
    .chooseAccount = QStringLiteral("请选择收款账户"),
    .signature = QStringLiteral("退货单位(签字)"),
    .editRight = Rights::SalesEdit,
    .clearRights = {Rights::PaymentsEdit},
    .refreshRegister = refreshReturnRegister,
};
}  // namespace

frmjxcgl_xsthd::frmjxcgl_xsthd(QWidget* parent) : PartnerDocForm(kReturnKind, parent) {}
