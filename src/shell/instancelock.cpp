#include "shell/instancelock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>

#include "core/context.h"
#include "core/db.h"

namespace InstanceLock {
namespace {
std::unique_ptr<QLockFile> g_lock;

// The business database's place as one spelling: the data folder's file through links, also before it exists,
// or the server's database that every workstation shares.
QString dataLocation()
{
    return Db::location(ConnStr_File(QString::fromUtf8(lc::kMainFile)));
}
}  // namespace

QString lockPath()
{
    const QByteArray id = QCryptographicHash::hash(dataLocation().toUtf8(), QCryptographicHash::Sha256).toHex();
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(dir).filePath(QStringLiteral("jxc-%1.lock").arg(QString::fromLatin1(id.left(24))));
}

bool acquire(QString* error)
{
    if (error) error->clear();
    const QString path = lockPath();
    if (g_lock && g_lock->fileName() == path) return true;
    QDir().mkpath(QFileInfo(path).absolutePath());
    auto lock = std::make_unique<QLockFile>(path);
    // No age limit: a lock is stale only when the copy that wrote it no longer runs, however long a
    // live copy has been running.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (error && lock->error() != QLockFile::LockFailedError)
            *error =
                QStringLiteral("无法建立运行锁文件 %1：没有写入权限或磁盘已满。").arg(QDir::toNativeSeparators(path));
        return false;
    }
    g_lock = std::move(lock);
    return true;
}

bool held()
{
    return g_lock && g_lock->fileName() == lockPath() && g_lock->isLocked();
}

void release()
{
    g_lock.reset();
}
}  // namespace InstanceLock
