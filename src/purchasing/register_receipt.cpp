#include "core/context.h"
#include "platform/modal.h"
#include "purchasing/frmjxcgl_cgrkd.h"
#include "purchasing/purchasing.h"

namespace Purchasing {
// The receipt opens from its register (or a form that shows a stored receipt), which hands it the mode.
void registerReceiptForms() {}

bool openReceipt(QWidget* parent, const QString& editbz, qint64 cgbid)
{
    frmjxcgl_cgrkd form(parent);
    form.Editbz = editbz;
    form.cgbid = cgbid;
    form.Form_Load();
    Modal::run(&form);
    return true;
}
}  // namespace Purchasing
