#include "purchasing/purchasing.h"

namespace Purchasing {
void registerRegisterForms() {}

void refreshReceiptRegister() {}
}  // namespace Purchasing
