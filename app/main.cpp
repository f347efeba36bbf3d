#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/windowkeys.h"
#include "registerforms.h"
#include "shell/art.h"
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
    WindowKeys::install();

    RegisterForms();
    if (!Shell::start()) return 1;
    return app.exec();
}
