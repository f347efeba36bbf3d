#include "support/ownserver.h"

#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <vector>

#include "core/db.h"
#include "core/newdb.h"
#include "platform/apppaths.h"
#include "support/testnetwork.h"

namespace TestSupport {

OwnServer::~OwnServer()
{
    killAll();
}

bool OwnServer::make(QString* why, const QString& trusted, const QStringList& byPassword)
{
    QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    if (versions.isEmpty() || !m_dir.isValid()) return *why = QStringLiteral("no server tools"), false;
    m_bin = QStringLiteral("/usr/lib/postgresql/") + versions.last() + QStringLiteral("/bin/");
    if (geteuid() == 0) {
        const passwd* pg = getpwnam("postgres");
        if (!pg || chown(QFile::encodeName(m_dir.path()).constData(), pg->pw_uid, pg->pw_gid) != 0)
            return *why = QStringLiteral("no user postgres"), false;
        chmod(QFile::encodeName(m_dir.path()).constData(), 0711);  // the test, as root, reaches the socket
        m_as = {QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")};
    }
    // The server's processes become this process's own once pg_ctl leaves them, so that it reaps them when
    // they are killed: a killed process not reaped keeps the next server from starting.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    if (!run("initdb",
             {"-D", data(), "-U", qEnvironmentVariable("PGUSER", "jxc"), "-A", "trust", "-E", "UTF8",
              "--locale=C.UTF-8", "--no-sync"},
             why))
        return false;
    if (trusted.isEmpty()) return true;
    QString lines;
    for (const QString& role : byPassword) lines += "host all " + role + ' ' + trusted + " scram-sha-256\n";
    QFile hba(data() + "/pg_hba.conf");
    if (!hba.open(QIODevice::Append) || hba.write((lines + "host all all " + trusted + " trust\n").toUtf8()) < 0)
        return *why = QStringLiteral("pg_hba.conf not written"), false;
    return true;
}

bool OwnServer::start(QString* why, const QString& settings, const QStringList& through)
{
    return run("pg_ctl",
               {"-D", data(), "-l", m_dir.path() + "/server.log", "-w", "-o",
                "-k " + m_dir.path() + " -c listen_addresses= -p 5432 -c fsync=off -c full_page_writes=off " + settings,
                "start"},
               why, through);
}

bool OwnServer::startOn(const TestNetwork& network, QString* why, const QString& settings,
                        const QStringList& byPassword)
{
    return make(why, TestNetwork::network(), byPassword) &&
           start(why, "-c listen_addresses=" + TestNetwork::serverAddress() + ' ' + settings, network.onServer());
}

bool OwnServer::install(const QString& app, const QString& prefix, QString* why)
{
    Connection::closeIdle();
    QDir().mkpath(app + "/data");
    QFile::copy(AppPaths::iniPath(), app + "/jxc.ini");
    AppPaths::setAppDir(app);
    Settings::setValue("Database/Host", socketDir());
    Settings::setValue("Database/Port", "5432");
    Settings::setValue("Database/Prefix", prefix);
    return NewDb::EnsureDataFolder(why);
}

void OwnServer::killAll()
{
    QFile f(data() + "/postmaster.pid");
    const pid_t postmaster = f.open(QIODevice::ReadOnly) ? f.readLine().trimmed().toInt() : 0;
    if (postmaster <= 0 || kill(postmaster, SIGSTOP) != 0) return;
    std::vector<pid_t> all{postmaster};
    for (const QString& p : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat("/proc/" + p + "/stat");
        if (p.toInt() <= 0 || !stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray s = stat.readAll();
        const QList<QByteArray> fields = s.mid(s.lastIndexOf(')') + 2).split(' ');  // state, parent, ...
        if (fields.size() > 1 && fields[1].toInt() == postmaster) all.push_back(p.toInt());
    }
    for (pid_t p : all) kill(p, SIGKILL);
    for (pid_t p : all) {
        QElapsedTimer waited;
        waited.start();
        while (waitpid(p, nullptr, WNOHANG) != p && kill(p, 0) == 0 && waited.elapsed() < 5000) QThread::msleep(5);
    }
}

bool OwnServer::run(const QString& tool, const QStringList& args, QString* why, const QStringList& through)
{
    QStringList command = through;
    if (!m_as.isEmpty()) command << QStandardPaths::findExecutable(QStringLiteral("runuser")) << m_as;
    command << m_bin + tool << args;
    QProcess p;
    p.start(command.takeFirst(), command);
    const bool ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok) *why = tool + ": " + QString::fromLocal8Bit(p.readAllStandardError() + p.readAllStandardOutput());
    return ok;
}

}  // namespace TestSupport
