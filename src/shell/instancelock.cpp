#include "shell/instancelock.h"

#include <QDir>
#include <QLockFile>
#include <memory>

#include "platform/apppaths.h"

namespace InstanceLock {
namespace {
std::unique_ptr<QLockFile> g_lock;
}

QString lockPath()
{
    return QDir(AppPaths::dataDir()).filePath(QStringLiteral("jxc.lock"));
}

bool acquire()
{
    if (g_lock && g_lock->fileName() == lockPath()) return true;
    QDir().mkpath(AppPaths::dataDir());
    auto lock = std::make_unique<QLockFile>(lockPath());
    // No age limit: a lock is stale only when the copy that wrote it no longer runs, however long a
    // live copy has been running.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) return false;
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
