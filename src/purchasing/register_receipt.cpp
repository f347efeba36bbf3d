#include "core/context.h"
#include "purchasing/frmjxcgl_cgrkd.h"
#include "purchasing/purchasing.h"

namespace Purchasing {
// The receipt opens from its register (or a form that shows a stored receipt), which hands it the mode.
void registerReceiptForms() {}

bool openReceipt(QWidget* parent, const QString& editbz, qint64 cgbid)
{
    return Documents::open<frmjxcgl_cgrkd>(parent, editbz, cgbid, &PartnerDocForm::docId);
}
}  // namespace Purchasing
