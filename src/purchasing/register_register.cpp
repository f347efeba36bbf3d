#include "purchasing/purchasing.h"

namespace Purchasing {
void registerRegisterForms() {}
}  // namespace Purchasing
