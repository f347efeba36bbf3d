#include "purchasing/frmjxcgl_fkd.h"

#include <QPushButton>

#include "common/rights.h"
#include "core/db.h"
#include "picks/picks.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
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
    using C = RegisterColumn;
    RegisterKind k;
    k.formName = Purchasing::kPaymentRegister;
    k.caption = QStringLiteral("付款单管理");
    k.path = QStringLiteral("进销存管理\\付款单管理");
    k.noun = QStringLiteral("付款单");
    k.searchCaption = QStringLiteral("付款单查询");
    k.cols = 13;
    k.editRight = Rights::PaymentsEdit;
    // The search dialog lists by the same statement, so that its results fill every column the register shows.
    k.query = Search::registerQuery(k.formName)->select + QStringLiteral(" WHERE 1 = 1");
    k.dateField = QStringLiteral("fkb.ywrq");
    k.order = QStringLiteral(" ORDER BY fkb.ywrq DESC,fkb.autodjh DESC");
    k.columns = {{"id"},
                 {"djh"},
                 {"autodjh"},
                 {"gysmc", "dwmc"},
                 {"dwid"},
                 {"ywrq", "", C::Date},
                 {"jbr", "ygmc"},
                 {"zdr"},
                 {"fkje", "", C::Amount},
                 {"bz"},
                 {"yhzhid"},
                 {"yhzh", "yhmc"}};
    k.documentForm = Purchasing::kPayment;
    k.deleteQuestion = QStringLiteral("确认删除该付款记录吗？");
    k.refuse = [](qint64 id) {
        RecordsetPtr rs = ExecSQL(QStringLiteral("SELECT sys FROM fkb WHERE id = ?"), {id});
        if (!rs || rs->eof()) return QStringLiteral("此单已被删除！");
        return rs->integer(0) == 1 ? kSupplierPayment.systemDelete : QString();
    };
    k.remove = [](Connection& c, qint64 id) { return deleteVoucher(c, kSupplierPayment, id); };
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
    frmjxcgl_fkd form(parent);
    form.Editbz = editbz;
    form.voucherId = fkbid;
    form.Form_Load();
    Modal::run(&form);
    return true;
}

void viewDocument(QWidget* parent, int djlx, qint64 cgbid)
{
    // A return opens read-only in its own form; opening payables have no form.
    if (djlx == kPurchaseReturn.djlx) Documents::open<frmjxcgl_cgthd>(parent, "View", cgbid, &PartnerDocForm::docId);
    if (djlx != 0) return;
    frmjxcgl_cgrkd form(parent);
    form.Editbz = QStringLiteral("Edit");
    form.cgbid = cgbid;
    form.Form_Load();
    form.cmdbc->setEnabled(false);
    form.cmdqz->setEnabled(false);
    Modal::run(&form);
}
}  // namespace Purchasing
