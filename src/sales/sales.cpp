#include "sales/sales.h"

#include "common/rights.h"
#include "core/context.h"
#include "platform/formregistry.h"
#include "posting/document.h"
#include "sales/frmjxcgl_lsckd.h"
#include "sales/frmjxcgl_skd.h"
#include "sales/frmjxcgl_xsckd.h"
#include "sales/frmjxcgl_xsthd.h"
#include "sales/xsregisters.h"

namespace Sales {
void registerForms()
{
    FormRegistry::registerFactory(kDeliveryRegister, [] {
        if (Registers::mayView(Rights::SalesView)) FormRegistry::show<frmjxcgl_xsckgl>();
    });
    FormRegistry::registerFactory(kReturnRegister, [] {
        if (Registers::mayView(Rights::SalesView)) FormRegistry::show<frmjxcgl_xsthgl>();
    });
    FormRegistry::registerFactory(kRetailRegister, [] {
        if (Registers::mayView(Rights::SalesView)) FormRegistry::show<frmjxcgl_lsckgl>();
    });
    FormRegistry::registerFactory(kReceiptRegister, [] {
        if (Registers::mayView(Rights::PaymentsView)) FormRegistry::show<frmjxcgl_skdgl>();
    });
    Registers::registerDocument(kDelivery, openDelivery);
    Registers::registerDocument(kRetail, [](QWidget* parent, const QString& editbz, qint64 id) {
        return Documents::open<frmjxcgl_lsckd>(parent, editbz, id, &PartnerDocForm::docId);
    });
    Registers::registerDocument(kReceipt, [](QWidget* parent, const QString& editbz, qint64 id) {
        return Documents::open<frmjxcgl_skd>(parent, editbz, id, &frmjxcgl_skd::voucherId);
    });
    Registers::registerDocument(kReturn, openReturn);
    registerOrderForms();
}

bool openDelivery(QWidget* parent, const QString& editbz, qint64 xsbid)
{
    return Documents::open<frmjxcgl_xsckd>(parent, editbz, xsbid, &PartnerDocForm::docId);
}

bool openReturn(QWidget* parent, const QString& editbz, qint64 xsbid)
{
    return Documents::open<frmjxcgl_xsthd>(parent, editbz, xsbid, &PartnerDocForm::docId);
}

void refreshDeliveryRegister()
{
    Registers::refresh(kDeliveryRegister);
}

void refreshRetailRegister()
{
    Registers::refresh(kRetailRegister);
    Registers::refresh(kDeliveryRegister);  // it lists retail sales too
}

void viewDocument(QWidget* parent, int djlx, qint64 xsbid)
{
    // The delivery form shows retail sales too; opening receivables have no form.
    if (djlx == kSalesDelivery.djlx) Documents::openFromVoucher<frmjxcgl_xsckd>(parent, xsbid);
    if (djlx == kSalesReturn.djlx) Documents::openFromVoucher<frmjxcgl_xsthd>(parent, xsbid);
}
}  // namespace Sales
