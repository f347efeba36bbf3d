#include "shell/shell.h"

#include <QMdiArea>

#include "platform/formregistry.h"
#include "platform/modal.h"
#include "shell/frmbz_about.h"
#include "shell/frmload.h"

namespace Shell {
void registerForms()
{
    FormRegistry::registerFactory(QStringLiteral("frmbz_about"), [] {
        frmbz_about dlg(FormRegistry::mdiArea() ? FormRegistry::mdiArea()->window() : nullptr);
        Modal::run(&dlg);
    });
}

void startLogin()
{
    auto* f = new frmload;
    f->show();
}
}  // namespace Shell
