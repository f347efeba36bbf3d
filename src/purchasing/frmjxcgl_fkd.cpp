#include "purchasing/frmjxcgl_fkd.h"

#include <QPushButton>

#include "common/rights.h"
#include "core/db.h"
#include "picks/picks.h"
#include "platform/formregistry.h"
#include "posting/voucherdoc.h"
#include "purchasing/frmjxcgl_cgrkd.h"
#include "purchasing/frmjxcgl_cgthd.h"
#include "purchasing/purchasing.h"
#include "search/docsearch.h"

namespace {
const VoucherFormKind& paymentForm()
{
    static const VoucherFormKind k{
        .form = {.formName = Purchasing::kPayment,
                 .caption = QStringLiteral("付款单"),
                 .linesCaption = QStringLiteral("付款明细"),
                 .gridCols = 12,
                 .goods = false},
        .title = QStringLiteral("付 款 单"),
        .partnerLabel = QStringLiteral("供 应 商："),
        .dateLabel = QStringLiteral("付款日期："),
        .accountLabel = QStringLiteral("付款账户："),
        .amountLabel = QStringLiteral("本次付款金额："),
        .settledKey = QStringLiteral("bcfk"),
        .lineDialogName = Purchasing::kPaymentLine,
        .lineDialogTitle = QStringLiteral("本次付款"),
        .choosePartner = QStringLiteral("请选择供应商！"),
        .partnerGone = QStringLiteral("该供应商已被删除！"),
        .partnerPrintLabel = QStringLiteral("供应商"),
        .signature = QStringLiteral("收款单位(签字)"),
        .partnerType = 1,
        .dropDown = DropDownKind::partners(1),
        .doc = &kSupplierPayment,
        .editRight = Rights::PaymentsEdit,
        .registerForm = Purchasing::kPaymentRegister,
        .pick =
            [](QWidget* parent, qint64* id, QString* name) {
                const auto p = Picks::pickSupplier(parent);
                if (!p) return false;
                *id = p->id;
                *name = p->name;
                return true;
            },
        .view = Purchasing::viewDocument,
    };
    return k;
}

RegisterKind paymentRegister()
{
    RegisterKind k = Registers::voucherDocumentKind(Purchasing::kPaymentRegister, &kSupplierPayment,
                                                    QStringLiteral("gysmc"));
    k.caption = QStringLiteral("付款单管理");
    k.path = QStringLiteral("进销存管理\\付款单管理");
    k.noun = QStringLiteral("付款单");
    k.searchCaption = QStringLiteral("付款单查询");
    k.editRight = Rights::PaymentsEdit;
    k.documentForm = Purchasing::kPayment;
    k.deleteQuestion = QStringLiteral("确认删除该付款记录吗？");
    return k;
}
}  // namespace

frmjxcgl_fkd::frmjxcgl_fkd(QWidget* parent) : VoucherForm(paymentForm(), parent) {}

frmjxcgl_fkdgl::frmjxcgl_fkdgl(QWidget* parent) : DocRegister(paymentRegister(), parent) {}

namespace Purchasing {
void registerPaymentForms()
{
    FormRegistry::registerFactory(kPaymentRegister, [] {
        if (Registers::mayView(Rights::PaymentsView)) FormRegistry::show<frmjxcgl_fkdgl>();
    });
    Registers::registerDocument(kPayment, openPayment);
}

bool openPayment(QWidget* parent, const QString& editbz, qint64 fkbid)
{
    return Documents::open<frmjxcgl_fkd>(parent, editbz, fkbid, &frmjxcgl_fkd::voucherId);
}

void viewDocument(QWidget* parent, int djlx, qint64 cgbid)
{
    // Opening payables have no form.
    if (djlx == kPurchaseReceipt.djlx) Documents::openFromVoucher<frmjxcgl_cgrkd>(parent, cgbid);
    if (djlx == kPurchaseReturn.djlx) Documents::openFromVoucher<frmjxcgl_cgthd>(parent, cgbid);
}
}  // namespace Purchasing
