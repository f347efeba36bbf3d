#include "sales/frmjxcgl_skd.h"

#include "common/rights.h"
#include "picks/picks.h"
#include "posting/voucherdoc.h"
#include "sales/sales.h"

namespace {
const VoucherFormKind& receiptForm()
{
    static const VoucherFormKind k{
        .form = {.formName = Sales::kReceipt,
                 .caption = QStringLiteral("收款单"),
                 .linesCaption = QStringLiteral("收款明细"),
                 .gridCols = 12,
                 .goods = false,
                 // The drop-down leads while it shows; the buttons come before the header boxes.
                 .tabOrder = {"VSFlexGrid2", "cmdxgje", "cmdckdj", "cmddy", "txtzdr", "cbojbr", "chkqk", "txtbcfkje",
                              "cmdfp", "VSFlexGrid1", "cmdtc", "cmdbc", "cmddwmc", "txtdjh", "txtbz", "txtdwmc",
                              "cboyhzh", "dtpdqrq"}},
        .title = QStringLiteral("收 款 单"),
        .partnerLabel = QStringLiteral("客    户："),
        .dateLabel = QStringLiteral("收款日期："),
        .accountLabel = QStringLiteral("收款账户："),
        .amountLabel = QStringLiteral("本次收款金额："),
        .settledKey = QStringLiteral("bcfk"),
        .lineDialogName = Sales::kReceiptLine,
        .lineDialogTitle = QStringLiteral("本次收款"),
        .choosePartner = QStringLiteral("请选择客户！"),
        .partnerGone = QStringLiteral("该客户已被删除！"),
        .partnerPrintLabel = QStringLiteral("客户"),
        .signature = QStringLiteral("收款单位(签字)"),
        .partnerType = 2,
        .dropDown = DropDownKind::partners(2),
        .doc = &kCustomerReceipt,
        .editRight = Rights::PaymentsEdit,
        .registerForm = Sales::kReceiptRegister,
        .pick =
            [](QWidget* parent, qint64* id, QString* name) {
                const auto p = Picks::pickCustomer(parent);
                if (!p) return false;
                *id = p->id;
                *name = p->name;
                return true;
            },
        .view = Sales::viewDocument,
    };
    return k;
}

RegisterKind receiptRegister()
{
    RegisterKind k =
        Registers::voucherDocumentKind(Sales::kReceiptRegister, &kCustomerReceipt, QStringLiteral("khmc"));
    k.caption = QStringLiteral("收款单管理");
    k.path = QStringLiteral("进销存管理\\收款单管理");
    k.noun = QStringLiteral("收款单");
    k.searchCaption = QStringLiteral("收款单查询");
    k.editRight = Rights::PaymentsEdit;
    k.documentForm = Sales::kReceipt;
    k.deleteQuestion = QStringLiteral("确认删除该收款记录吗？");
    return k;
}
}  // namespace

frmjxcgl_skd::frmjxcgl_skd(QWidget* parent) : VoucherForm(receiptForm(), parent) {}

frmjxcgl_skdgl::frmjxcgl_skdgl(QWidget* parent) : DocRegister(receiptRegister(), parent) {}
