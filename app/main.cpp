#include <QApplication>
#include <QLabel>
#include <QTranslator>
#include <QLibraryInfo>

#include "core/newdb.h"
#include "platform/msgbox.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTranslator qtTr;
    if (qtTr.load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTr);

    QString error;
    if (!NewDb::EnsureDataFolder(&error)) {
        MsgBox::show(QStringLiteral("数据文件无法准备：") + error, MsgBox::OK, MsgBox::Critical);
        return 1;
    }
    QLabel w(QStringLiteral("数据文件已就绪"));
    w.show();
    return app.exec();
}
