#include "shell/shell.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>

#include "platform/formregistry.h"
#include "platform/modal.h"
#include "shell/frmbz_about.h"
#include "shell/frmload.h"

namespace Shell {
void registerForms()
{
    FormRegistry::registerFactory(kAbout, [] {
        frmbz_about dlg(FormRegistry::mdiArea() ? FormRegistry::mdiArea()->window() : nullptr);
        Modal::run(&dlg);
    });
}

void startLogin()
{
    auto* f = new frmload;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        f->move(screen->availableGeometry().center() - f->rect().center());
    f->show();
}
}  // namespace Shell
