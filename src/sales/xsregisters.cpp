#include "sales/xsregisters.h"

#include "common/rights.h"
#include "posting/document.h"
#include "sales/sales.h"
#include "search/docsearch.h"

namespace {
RegisterKind salesKind(bool returns)
{
    RegisterKind k;
    k.formName = returns ? Sales::kReturnRegister : Sales::kDeliveryRegister;
    k.caption = returns ? "销售退货管理" : "销售出库管理";
    k.path = returns ? "进销存管理\\销售退货管理" : "进销存管理\\销售出库管理";
    k.noun = returns ? "退货单" : "销售单";
    k.searchCaption = "销售查询";
    k.cols = 19;
    k.editRight = Rights::SalesEdit;
    // The search dialog lists by the same statement, so that its results fill every column the register shows.
    const Search::RegisterQuery* q = Search::registerQuery(k.formName);
    k.query = q->select + " WHERE " + q->fixed;
    k.columns = Registers::partnerDocumentColumns();
    k.documentForm = returns ? Sales::kReturn : Sales::kDelivery;
    k.deleteQuestion = returns ? "确认删除该退货记录吗？" : "确认删除该销售记录吗？";
    const DocKind* doc = returns ? &kSalesReturn : &kSalesDelivery;
    k.remove = [doc](Connection& c, qint64 id) { return deleteDocument(c, *doc, id); };
    return k;
}
}  // namespace

frmjxcgl_xsckgl::frmjxcgl_xsckgl(QWidget* parent) : DocRegister(salesKind(false), parent) {}

frmjxcgl_xsthgl::frmjxcgl_xsthgl(QWidget* parent) : DocRegister(salesKind(true), parent) {}
