#include "purchasing/cgregisters.h"

#include "common/rights.h"
#include "posting/document.h"
#include "purchasing/purchasing.h"

namespace {
RegisterKind purchaseKind(bool returns)
{
    RegisterKind k = Registers::partnerDocumentKind(returns ? Purchasing::kReturnRegister : Purchasing::kReceiptRegister,
                                                    returns ? &kPurchaseReturn : &kPurchaseReceipt);
    k.caption = returns ? "采购退货管理" : "采购入库管理";
    k.path = returns ? "进销存管理\\采购退货管理" : "进销存管理\\采购入库管理";
    k.noun = returns ? "退货单" : "采购单";
    k.searchCaption = returns ? "采购退货查询" : "采购入库查询";
    k.editRight = Rights::PurchasesEdit;
    k.documentForm = returns ? Purchasing::kReturn : Purchasing::kReceipt;
    k.deleteQuestion = returns ? "确认删除该退货记录吗？" : "确认删除该采购记录吗？";
    return k;
}

RegisterKind orderKind()
{
    RegisterKind k = Registers::orderKind(Purchasing::kOrderRegister, &kPurchaseOrder);
    k.caption = "采购订货管理";
    k.path = "进销存管理\\采购订货管理";
    k.searchCaption = "采购订货查询";
    k.editRight = Rights::PurchasesEdit;
    k.documentForm = Purchasing::kOrder;
    return k;
}
}  // namespace

frmjxcgl_cgdhgl::frmjxcgl_cgdhgl(QWidget* parent) : DocRegister(orderKind(), parent) {}

frmjxcgl_cgrkgl::frmjxcgl_cgrkgl(QWidget* parent) : DocRegister(purchaseKind(false), parent) {}

frmjxcgl_cgthgl::frmjxcgl_cgthgl(QWidget* parent) : DocRegister(purchaseKind(true), parent) {}
