#include "sales/frmjxcgl_lsckd.h"

#include "common/rights.h"
#include "editors/lineeditor.h"
#include "posting/document.h"
#include "sales/sales.h"

namespace {
const PartnerDocKind kRetailKind{
    .form =
        {
            .formName = Sales::kRetail,
            .caption = QStringLiteral("零售出库单"),
            .linesCaption = QStringLiteral("零售明细"),
            .editor = &kRetailLineEditor,
            .lines = partnerDocLines(),
            .located = partnerDocLocated(),
            .gridCols = 10,
            .totalCaption = QStringLiteral("零售合计："),
            .paidCaption = QStringLiteral("付款金额："),
            .owedCaption = QStringLiteral("找零金额："),
            .tendered = true,
            .fixedSize = true,
            // The counter's keys: Enter in a box moves along this order too; the line buttons come first.
            .tabOrder = {"cmdxz",   "cmdxg",   "cmdsc",    "cmdbgsz", "cmddy",   "cmdbc",      "cmdtc",
                         "txtzdr",  "cboyhzh", "cbockmc",  "txtdwmc", "txtbz",   "txtdjh",     "cbojbr",
                         "dtpdqrq", "txtqkje", "txtyhhje", "txtsfje", "txthjje", "VSFlexGrid1"},
        },
    .doc = &kRetailSale,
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
    .refreshRegister = Sales::refreshRetailRegister,
    .counter = true,
    .remark = QStringLiteral("零售出库"),
};
}  // namespace

frmjxcgl_lsckd::frmjxcgl_lsckd(QWidget* parent) : PartnerDocForm(kRetailKind, parent) {}
