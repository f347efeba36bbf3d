#include "purchasing/purchasing.h"

namespace Purchasing {
void registerForms()
{
    registerReceiptForms();
    registerRegisterForms();
    registerPaymentForms();
}
}  // namespace Purchasing
