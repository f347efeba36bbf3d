// Makes the data folder of a new installation in the folder given, as the program's first start does: a process
// of its own, so that a test can kill it at any moment.
#include <QCoreApplication>

#include "core/newdb.h"
#include "platform/apppaths.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) return 2;
    AppPaths::setAppDir(QString::fromLocal8Bit(argv[1]));
    QString error;
    return NewDb::EnsureDataFolder(&error) ? 0 : 1;
}
