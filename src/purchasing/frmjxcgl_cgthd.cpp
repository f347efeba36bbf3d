#include "purchasing/frmjxcgl_cgthd.h"

#include "common/rights.h"
#include "editors/lineeditor.h"
#include "posting/document.h"
#include "purchasing/purchasing.h"
#include "registers/docregister.h"

namespace {
void refreshReturnRegister()
{
    Registers::refresh(Purchasing::kReturnRegister);
}

const PartnerDocKind kReturn{
    .form =
        {
            .formName = Purchasing::kReturn,
            .caption = QStringLiteral("采购退货单"),
            .linesCaption = QStringLiteral("退货明细"),
            .editor = &kReturnLineEditor,
            .lines = goodsLineColumns(),
            .located = {"spid", "sl", "je"},
            .gridCols = 10,
            .totalCaption = QStringLiteral("退货合计："),
            .paidCaption = QStringLiteral("实付退货款："),
        },
    .doc = &kPurchaseReturn,
    .partnerType = 1,
    .partnerNoun = QStringLiteral("供应商"),
    .partnerCaption = QStringLiteral("供 应 商："),
    .dateCaption = QStringLiteral("退货日期："),
    .warehouseCaption = QStringLiteral("退货仓库："),
    .accountCaption = QStringLiteral("付款账户："),
    .noLines = QStringLiteral("无退货明细，无法保存!"),
    .chooseWarehouse = QStringLiteral("请选择退货仓库"),
    .chooseAccount = QStringLiteral("请选择付款账户"),
    .signature = QStringLiteral("退货单位(签字)"),
    .editRight = Rights::PurchasesEdit,
    .refreshRegister = refreshReturnRegister,
};
}  // namespace

frmjxcgl_cgthd::frmjxcgl_cgthd(QWidget* parent) : PartnerDocForm(kReturn, parent) {}

namespace Purchasing {
bool openReturn(QWidget* parent, const QString& editbz, qint64 cgbid)
{
    return Documents::open<frmjxcgl_cgthd>(parent, editbz, cgbid, &PartnerDocForm::docId);
}
}  // namespace Purchasing
