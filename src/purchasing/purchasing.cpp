#include "purchasing/purchasing.h"

namespace Purchasing {
void registerForms()
{
    registerReceiptForms();
    registerRegisterForms();
    registerOrderForms();
    registerPaymentForms();
}
}  // namespace Purchasing
