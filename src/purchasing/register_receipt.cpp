#include "purchasing/purchasing.h"

namespace Purchasing {
void registerReceiptForms() {}
}  // namespace Purchasing
