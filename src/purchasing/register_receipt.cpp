#include "purchasing/purchasing.h"

namespace Purchasing {
void registerReceiptForms() {}

bool openReceipt(QWidget*, const QString&, int)
{
    return false;
}
}  // namespace Purchasing
