// The receipt: a partner document of suppliers, received into stock and paid from an account.
#include "purchasing/frmjxcgl_cgrkd.h"

#include "common/rights.h"
#include "editors/lineeditor.h"
#include "posting/document.h"
#include "purchasing/purchasing.h"

namespace {
const PartnerDocKind kReceipt{
    .form =
        {
            .formName = Purchasing::kReceipt,
            .caption = QStringLiteral("采购入库单"),
            .linesCaption = QStringLiteral("采购明细"),
            .editor = &kReceiptLineEditor,
            .lines = partnerDocLines(),
            .located = partnerDocLocated(),
            .gridCols = 12,
        },
    .doc = &kPurchaseReceipt,
    .partnerType = 1,
    .partnerNoun = QStringLiteral("供应商"),
    .partnerCaption = QStringLiteral("供 应 商："),
    .dateCaption = QStringLiteral("采购日期："),
    .warehouseCaption = QStringLiteral("收货仓库："),
    .accountCaption = QStringLiteral("付款账户："),
    .noLines = QStringLiteral("无采购明细，无法保存!"),
    .chooseWarehouse = QStringLiteral("请选择收货仓库"),
    .chooseAccount = QStringLiteral("请选择付款账户"),
    .editRight = Rights::PurchasesEdit,
    .refreshRegister = Purchasing::refreshReceiptRegister,
    .picker = {.formName = Purchasing::kOrderPicker, .partnerCaption = QStringLiteral("供应商：")},
};
}  // namespace

frmjxcgl_cgrkd::frmjxcgl_cgrkd(QWidget* parent) : PartnerDocForm(kReceipt, parent) {}
