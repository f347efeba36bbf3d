#include "admin/filesteps.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>

namespace Admin::FileSteps {
namespace {
QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

std::function<void()>& hook()
{
    static std::function<void()> h;
    return h;
}

bool noRoom(int error)
{
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

bool syncPath(const QString& path, int flags)
{
    const int fd = ::open(native(path).constData(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
}  // namespace

void point()
{
    if (hook()) hook()();
    static const int stopAt = qEnvironmentVariableIntValue("JXC_ADMIN_STOP_AT");
    static int count = 0;
    if (stopAt > 0 && ++count == stopAt) ::kill(::getpid(), SIGKILL);
}

void setHook(std::function<void()> h)
{
    hook() = std::move(h);
}

bool syncFile(const QString& path)
{
    point();
    return syncPath(path, O_RDONLY);
}

bool syncDir(const QString& dir)
{
    point();
    return syncPath(dir, O_RDONLY | O_DIRECTORY);
}

bool rename(const QString& from, const QString& to)
{
    point();
    return std::rename(native(from).constData(), native(to).constData()) == 0;
}

bool link(const QString& from, const QString& to)
{
    point();
    return ::link(native(from).constData(), native(to).constData()) == 0;
}

bool remove(const QString& path)
{
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return true;
    point();
    return ::unlink(native(path).constData()) == 0 || errno == ENOENT;
}

bool writeWhole(const QString& path, const QByteArray& bytes, bool* full)
{
    const QString tmp = path + QStringLiteral(".tmp");
    ::unlink(native(tmp).constData());
    NewFile f(tmp);
    const bool written = f.write(bytes) && f.close();
    if (full) *full = f.full();
    if (!written) {
        ::unlink(native(tmp).constData());
        return false;
    }
    return syncFile(tmp) && rename(tmp, path) && syncDir(QFileInfo(path).absolutePath());
}

bool createPrivate(const QString& path)
{
    const int fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

NewFile::NewFile(const QString& path)
    : m_fd(::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600))
{
    m_full = m_fd < 0 && noRoom(errno);
}

NewFile::~NewFile()
{
    if (m_fd >= 0) ::close(m_fd);
}

bool NewFile::write(const char* data, qint64 size)
{
    while (m_fd >= 0 && !m_failed && size > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(size));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            m_failed = true;
            m_full = n < 0 && noRoom(errno);
            break;
        }
        data += n;
        size -= n;
    }
    return m_fd >= 0 && !m_failed;
}

bool NewFile::close()
{
    if (m_fd < 0) return false;
    const int rc = ::close(m_fd);
    m_fd = -1;
    if (rc != 0) {
        m_full = m_full || noRoom(errno);  // a file system that writes only now
        m_failed = true;
    }
    return !m_failed;
}

}  // namespace Admin::FileSteps
