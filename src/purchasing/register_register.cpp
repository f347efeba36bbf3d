#include "common/rights.h"
#include "platform/formregistry.h"
#include "purchasing/cgregisters.h"
#include "purchasing/purchasing.h"

namespace Purchasing {

void registerRegisterForms()
{
    FormRegistry::registerFactory(kReceiptRegister, [] {
        if (Registers::mayView(Rights::PurchasesView)) FormRegistry::show<frmjxcgl_cgrkgl>();
    });
    FormRegistry::registerFactory(kReturnRegister, [] {
        if (Registers::mayView(Rights::PurchasesView)) FormRegistry::show<frmjxcgl_cgthgl>();
    });
    Registers::registerDocument(kReceipt, openReceipt);
    Registers::registerDocument(kReturn, openReturn);
}

void refreshReceiptRegister()
{
    Registers::refresh(kReceiptRegister);
}
}  // namespace Purchasing
