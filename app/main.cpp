#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "core/newdb.h"
#include "platform/msgbox.h"
#include "registerforms.h"
#include "shell/art.h"
#include "shell/instancelock.h"
#include "shell/shell.h"

int main(int argc, char** argv)
{
    // The application name stays the executable's: the single-copy lock compares it with running programs.
    QApplication app(argc, argv);
    QTranslator qtTr;
    if (qtTr.load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTr);
    app.setWindowIcon(Art::appIcon());

    // A second copy leaves the data folder alone; its login form says so and ends it.
    if (InstanceLock::acquire()) {
        QString error;
        if (!NewDb::EnsureDataFolder(&error)) {
            MsgBox::show(QStringLiteral("数据文件无法准备：") + error, MsgBox::OK, MsgBox::Critical);
            return 1;
        }
    }
    RegisterForms();
    Shell::startLogin();
    return app.exec();
}
