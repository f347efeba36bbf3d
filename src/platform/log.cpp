#include "platform/log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "platform/apppaths.h"

namespace Log {
QString path() { return QDir(AppPaths::appDir()).filePath("jxc.log"); }

void write(const QString& what)
{
    QFile f(path());
    if (f.open(QIODevice::Append | QIODevice::Text)) {
        const QString line = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss ") + what + "\n";
        f.write(line.toUtf8());
    }
}
}  // namespace Log
