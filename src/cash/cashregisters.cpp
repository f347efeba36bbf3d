#include "cash/cashregisters.h"

#include "cash/cash.h"
#include "common/rights.h"
#include "platform/formregistry.h"
#include "posting/cashvouchers.h"
#include "search/docsearch.h"

namespace {
using C = RegisterColumn;

// The common part of both: the search dialog lists by the same statement, so that its results fill every column.
RegisterKind cashKind(const char* form)
{
    RegisterKind k;
    k.formName = form;
    k.banner = QStringLiteral("Imgsfkje");
    k.cols = 13;
    k.editRight = Rights::OtherBusinessEdit;
    k.query = Search::registerQuery(k.formName)->select + " WHERE 1 = 1";
    return k;
}

RegisterKind otherKind()
{
    RegisterKind k = cashKind(Cash::kOtherRegister);
    k.caption = "其他收支管理";
    k.path = "进销存管理\\其他收支管理";
    k.noun = "收支单";
    k.searchCaption = "其它收支查询";
    k.columns = {{"id"},  {"djh"},    {"autodjh"},   {"yhzhid"}, {"yhmc"},
                 {"ywrq", "", C::Date}, {"jbr", "ygmc"}, {"zdr"},    {"dyautodjh"},
                 {"dydjh"}, {"hjje", "", C::Amount}, {"bz"}};
    k.documentForm = Cash::kOtherVoucher;
    k.deleteQuestion = "确认删除该收支记录吗？";
    k.remove = CashVouchers::removeOther;
    return k;
}

RegisterKind depositKind()
{
    RegisterKind k = cashKind(Cash::kDepositRegister);
    k.caption = "存取款管理";
    k.path = "其它管理\\存取款管理";
    k.noun = "存取单";
    k.searchCaption = "存取款查询";
    k.columns = {{"id"},     {"djh"},   {"autodjh"},          {"zrzhid"}, {"zrzhmc", "yhzhb_1.yhmc"},
                 {"zczhid"}, {"zczhmc", "yhzhb.yhmc"}, {"ywrq", "", C::Date}, {"jbr", "ygmc"},
                 {"zdr"},    {"je", "", C::Amount}, {"bz"}};
    k.documentForm = Cash::kDeposit;
    k.deleteQuestion = "确认删除该存取款记录吗？";
    k.remove = CashVouchers::removeDeposit;
    return k;
}
}  // namespace

frmqtgl_qtszgl::frmqtgl_qtszgl(QWidget* parent) : DocRegister(otherKind(), parent) {}

frmqtgl_cqkgl::frmqtgl_cqkgl(QWidget* parent) : DocRegister(depositKind(), parent) {}

namespace Cash {
void registerForms()
{
    FormRegistry::registerFactory(kOtherRegister, [] {
        if (Registers::mayView(Rights::OtherBusinessView)) FormRegistry::show<frmqtgl_qtszgl>();
    });
    FormRegistry::registerFactory(kDepositRegister, [] {
        if (Registers::mayView(Rights::OtherBusinessView)) FormRegistry::show<frmqtgl_cqkgl>();
    });
    Registers::registerDocument(kOtherVoucher, openOtherVoucher);
    Registers::registerDocument(kDeposit, openDeposit);
}
}  // namespace Cash
