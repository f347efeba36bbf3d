#include "sales/sales.h"

#include "common/rights.h"
#include "core/context.h"
#include "platform/formregistry.h"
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
    Registers::registerDocument(kDelivery, openDelivery);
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
}  // namespace Sales
