#include "support/smalldisk.h"

#include <pwd.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "core/db.h"
#include "support/fixture.h"
#include "support/unprivileged.h"

namespace {
const QString kFiller = QStringLiteral(".filler");

// The files of the flat folder `from` into `to`, replacing those there; the filler stays behind.
void copyFiles(const QString& from, const QString& to)
{
    for (const QString& f : QDir(from).entryList(QDir::Files | QDir::Hidden)) {
        if (f == kFiller) continue;
        QFile::remove(to + '/' + f);
        QFile::copy(from + '/' + f, to + '/' + f);
    }
}
}  // namespace

SmallDisk::SmallDisk(const QString& folder, const QString& owner)
    : m_folder(QDir::cleanPath(folder)), m_held(m_folder + QStringLiteral(".held"))
{
    if (::geteuid() != 0) {
        m_why = QStringLiteral("a small disk is mounted by root only");
        return;
    }
    uid_t uid = ::getuid();
    gid_t gid = ::getgid();
    if (!owner.isEmpty()) {
        const passwd* pw = ::getpwnam(owner.toUtf8().constData());
        if (!pw) {
            m_why = QStringLiteral("no user ") + owner;
            return;
        }
        uid = pw->pw_uid;
        gid = pw->pw_gid;
    }
    QDir().mkpath(m_folder);
    if (!QDir().rename(m_folder, m_held) || !QDir().mkdir(m_folder)) {
        m_why = QStringLiteral("cannot set aside ") + m_folder;
        return;
    }
    const QByteArray options = QStringLiteral("size=32m,mode=0700,uid=%1,gid=%2").arg(uid).arg(gid).toUtf8();
    if (::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) !=
        0) {
        m_why = QStringLiteral("mount: ") + QString::fromLocal8Bit(std::strerror(errno));
        QDir().rmdir(m_folder);
        QDir().rename(m_held, m_folder);
        return;
    }
    m_mounted = true;
    copyFiles(m_held, m_folder);
}

SmallDisk::~SmallDisk()
{
    if (!m_mounted) return;
    Connection::closeIdle();
    copyFiles(m_folder, m_held);
    ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    QDir().rmdir(m_folder);
    QDir().rename(m_held, m_folder);
}

void SmallDisk::fill(qint64 room)
{
    QFile f(m_folder + '/' + kFiller);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return;
    // Large pieces while they go in, then smaller ones down to a byte: the disk's last page taken too.
    for (qint64 piece = 1 << 20; piece > 0; piece /= 16) {
        const QByteArray bytes(piece, 'f');
        while (f.write(bytes) == piece) {
        }
    }
    if (room > 0) f.resize(std::max<qint64>(0, f.size() - room));
}

void SmallDisk::empty()
{
    QFile::remove(m_folder + '/' + kFiller);
}

SmallTablespace::SmallTablespace(const QString& folder, const QString& connStr, const QStringList& tables)
    : m_disk(folder, QStringLiteral("postgres")), m_connStr(connStr), m_tables(tables)
{
    if (!m_disk.ready()) {
        m_why = m_disk.why();
        return;
    }
    TestSupport::openToOthers(QFileInfo(folder).absolutePath());  // the server's own user reaches it
    m_name = QStringLiteral("jxc_small%1").arg(QCoreApplication::applicationPid());
    ConnectionPtr c = Connection::open(m_connStr, &m_why);
    if (!c) return;
    if (!c->exec("CREATE TABLESPACE " + m_name + " LOCATION '" + QDir::cleanPath(folder) + "'")) {
        m_why = c->lastError();
        return;
    }
    m_ready = true;
    for (const QString& t : m_tables)
        if (!c->exec("ALTER TABLE " + t + " SET TABLESPACE " + m_name)) {
            m_why = c->lastError();
            m_ready = false;
        }
}

SmallTablespace::~SmallTablespace()
{
    if (m_name.isEmpty()) return;
    m_disk.empty();
    Connection::closeIdle();
    if (ConnectionPtr c = Connection::open(m_connStr)) {
        for (const QString& t : m_tables) c->exec("ALTER TABLE " + t + " SET TABLESPACE pg_default");
        c->exec("DROP TABLESPACE IF EXISTS " + m_name);
    }
    Connection::closeIdle();
}

DataDisk::DataDisk(const QString& appDir, const QStringList& serverTables)
{
    if (TestSupport::onServer())
        m_space = std::make_unique<SmallTablespace>(appDir + QStringLiteral("/small"), ConnStr_Main(), serverTables);
    else
        m_files = std::make_unique<SmallDisk>(appDir + QStringLiteral("/data"));
}

bool DataDisk::ready() const
{
    return m_space ? m_space->ready() : m_files->ready();
}

QString DataDisk::why() const
{
    return m_space ? m_space->why() : m_files->why();
}
