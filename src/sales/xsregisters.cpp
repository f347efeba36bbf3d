#include "sales/xsregisters.h"

#include "common/rights.h"
#include "posting/document.h"
#include "sales/sales.h"

namespace {
RegisterKind salesKind(bool returns)
{
    RegisterKind k = Registers::partnerDocumentKind(returns ? Sales::kReturnRegister : Sales::kDeliveryRegister,
                                                    returns ? &kSalesReturn : &kSalesDelivery);
    k.caption = returns ? "销售退货管理" : "销售出库管理";
    k.path = returns ? "进销存管理\\销售退货管理" : "进销存管理\\销售出库管理";
    k.noun = returns ? "退货单" : "销售单";
    k.searchCaption = "销售查询";
    k.editRight = Rights::SalesEdit;
    k.documentForm = returns ? Sales::kReturn : Sales::kDelivery;
    k.deleteQuestion = returns ? "确认删除该退货记录吗？" : "确认删除该销售记录吗？";
    k.banner = "Imgxs";
    return k;
}

RegisterKind retailKind()
{
    RegisterKind k = Registers::partnerDocumentKind(Sales::kRetailRegister, &kRetailSale);
    k.cols = 16;
    k.caption = "零售出库管理";
    k.path = "进销存管理\\零售出库管理";
    k.noun = "零售单";
    k.searchCaption = "销售查询";
    k.editRight = Rights::SalesEdit;
    k.documentForm = Sales::kRetail;
    k.deleteQuestion = "确认删除该销售记录吗？";
    k.banner = "Imgxs";
    return k;
}

RegisterKind orderKind()
{
    RegisterKind k = Registers::orderKind(Sales::kOrderRegister, &kSalesOrder);
    k.caption = "销售订货管理";
    k.path = "进销存管理\\销售订货管理";
    k.searchCaption = "销售订货查询";
    k.editRight = Rights::SalesEdit;
    k.documentForm = Sales::kOrder;
    k.banner = "Imgxs";
    return k;
}
}  // namespace

frmjxcgl_xsdhgl::frmjxcgl_xsdhgl(QWidget* parent) : DocRegister(orderKind(), parent) {}

frmjxcgl_xsckgl::frmjxcgl_xsckgl(QWidget* parent) : DocRegister(salesKind(false), parent) {}

frmjxcgl_xsthgl::frmjxcgl_xsthgl(QWidget* parent) : DocRegister(salesKind(true), parent) {}

frmjxcgl_lsckgl::frmjxcgl_lsckgl(QWidget* parent) : DocRegister(retailKind(), parent) {}
