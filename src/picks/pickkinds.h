#pragma once
// The pickers of the goods and partner pick dialogs.
#include "picks/pickpanel.h"

namespace PickKinds {
PickKind goods();
// Suppliers (dwlx 1) or customers (2): alone in their own dialog, or on a tab of the partner dialog, which
// offers no new partner, names its customer tab's controls apart, shows no delivery address, leaves two more
// keys out of "全部" and lists all in key order.
PickKind partners(int dwlx, bool tab);
}  // namespace PickKinds
