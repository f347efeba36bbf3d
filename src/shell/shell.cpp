#include "shell/shell.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>

#include "common/waitnotice.h"
#include "core/db.h"
#include "core/newdb.h"
#include "platform/apppaths.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "shell/frmbz_about.h"
#include "shell/frmload.h"
#include "shell/instancelock.h"

namespace Shell {
void registerForms()
{
    FormRegistry::registerFactory(kAbout, [] {
        frmbz_about dlg(FormRegistry::mdiArea() ? FormRegistry::mdiArea()->window() : nullptr);
        Modal::run(&dlg);
    });
}

bool start()
{
    WaitNotice::showServerWaits();
    // Nothing is made or opened in a folder or on a server's databases other than those the settings name.
    QString refused = AppPaths::unusableFolder();
    if (refused.isEmpty()) refused = ServerNames::prefixRefusal();
    if (!refused.isEmpty()) {
        MsgBox::show(refused, MsgBox::OK, MsgBox::Critical);
        return false;
    }
    AppPaths::keepPrivate();
    // The start's connections and statements that take a moment are waited out aside, the notice saying so: a server
    // that does not answer leaves no empty, frozen screen.
    const Db::ConnectsAside starting([](const std::function<void()>& work, Db::ConnectsAside::Step step) {
        WaitNotice::runShown(work, WaitNotice::waitingFor(step), 500);
    });
    QString error;
    if (!InstanceLock::acquire(&error)) {
        if (error.isEmpty())
            MsgBox::info(QStringLiteral("程序已经运行！"));
        else
            MsgBox::show(DbFailure::sentence(error), MsgBox::OK, MsgBox::Critical);
        return false;
    }
    if (recoverAtStart) {
        QString told;
        const bool ok = recoverAtStart(&told);
        if (!told.isEmpty())
            MsgBox::show(DbFailure::sentence(told), MsgBox::OK, ok ? MsgBox::Information : MsgBox::Critical);
        if (!ok) {
            InstanceLock::release();
            return false;
        }
    }
    if (!NewDb::EnsureDataFolder(&error) || !NewDb::CheckDataFolder(&error)) {
        // A refusal the server gave (its words end with none of their own) is a sentence too.
        MsgBox::show(DbFailure::sentence(error), MsgBox::OK, MsgBox::Critical);
        InstanceLock::release();
        return false;
    }
    startLogin();
    return true;
}

void startLogin()
{
    auto* f = new frmload;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        f->move(screen->availableGeometry().center() - f->rect().center());
    f->show();
}
}  // namespace Shell
