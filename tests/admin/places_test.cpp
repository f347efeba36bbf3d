// The server's tools (the dump and load of a backup and a restore) go where the program's own connections go: to the
// place of a host list, or the address of a name, that answered, so that a silent place ahead of it costs its wait
// once, not once per tool; a name stays the host, so that verify-full checks the server's certificate against it. On
// a server and a workstation of the test's own (network namespaces joined by a cable), root only.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "admin/backup.h"
#include "admin/commandrun.h"
#include "admin/restore.h"
#include "admin/shopnetwork.h"
#include "platform/apppaths.h"
#include "support/worker.h"

using namespace TestSupport;

namespace {

// The workstation, on its host: its program folder args[0], its backup folder args[1], then settings
// ("Database/Host=…") or libpq's environment ("PGSSLROOTCERT=…"). It backs up into that folder and restores the backup,
// and says how long each took and how it ended ("backup <ms> ok", "restore <ms> <what refused it>").
int backupAndRestore(const QStringList& args)
{
    AppPaths::setAppDir(args.value(0));
    for (const char* name : {"PGHOST", "PGHOSTADDR", "PGPORT", "PGSERVICE"}) qunsetenv(name);
    for (const QString& a : args.mid(2)) {
        const QString key = a.section('=', 0, 0), value = a.section('=', 1);
        key.contains('/') ? Settings::setValue(key, value) : void(qputenv(key.toUtf8(), value.toUtf8()));
    }
    loginAsAdmin(QDate(2026, 12, 16));
    const QString target = args.value(1) + "/Quillondb20261216090000.BAK";
    QElapsedTimer took;
    took.start();
    QString why;
    const bool backedUp = Admin::backupTo(target, &why);
    std::printf("backup %lld %s\n", took.elapsed(), backedUp ? "ok" : qPrintable(why));
    took.restart();
    const Admin::Outcome restored = Admin::restoreFrom(target);
    std::printf("restore %lld %s\n", took.elapsed(), restored.ok ? "ok" : qPrintable(restored.message));
    return backedUp && restored.ok ? 0 : 1;
}
const bool kBackupAndRestore = registerWorker("places-tools", &backupAndRestore);

class ServerPlacesTest : public ShopOnNetworkTest {
protected:
    bool serverOptions(QString* options, QString* why) override
    {
        *options = "-c ssl=on -c ssl_cert_file=" + certificate() + " -c ssl_key_file=" + m_certs.path() + "/server.key";
        return certify(why);
    }
    // The server's certificate, which names it by its name alone (not by its address): its own authority.
    QString certificate() const { return m_certs.path() + "/server.crt"; }
    bool certify(QString* why)
    {
        QProcess p;
        p.start("openssl",
                {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                 "/CN=" + TestNetwork::serverName(), "-addext", "subjectAltName=DNS:" + TestNetwork::serverName(),
                 "-keyout", m_certs.path() + "/server.key", "-out", certificate()});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return *why = "openssl: " + QString::fromLocal8Bit(p.readAllStandardError()), false;
        // The server, run as postgres, reads them; its key is its own only.
        const passwd* pg = ::getpwnam("postgres");
        for (const QString& f : {certificate(), m_certs.path() + "/server.key"})
            if (pg && ::chown(QFile::encodeName(f).constData(), pg->pw_uid, pg->pw_gid) != 0)
                return *why = "not given to postgres: " + f, false;
        ::chmod(QFile::encodeName(m_certs.path()).constData(), 0755);
        ::chmod(QFile::encodeName(m_certs.path() + "/server.key").constData(), 0600);
        ::chmod(QFile::encodeName(certificate()).constData(), 0644);
        return true;
    }

    QTemporaryDir m_certs;
};

// The first connection of a workstation that has not reached the server yet waits for the silent place; the dump and
// load tools of its backup (two of each) and of the restore after it (two loads) go straight to the place that
// answered.
TEST_F(ServerPlacesTest, TheServersToolsGoWhereTheServerAnswered)
{
    const QString silent = TestNetwork::silentAddress(), live = TestNetwork::serverAddress();
    const struct {
        const char* what;
        QStringList args;
    } cases[] = {
        {"a host list whose first is silent", {"Database/Host=" + silent + ',' + live}},
        {"a name whose IPv6 address is silent, its certificate checked",
         {"Database/Host=" + TestNetwork::serverName(), "Database/SslMode=verify-full",
          "PGSSLROOTCERT=" + certificate()}},
    };
    static const QRegularExpression timed("^backup (\\d+) (.*)\nrestore (\\d+) (.*)$");
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString workstation = dir() + "/workstation" + QString::number(++n);
        QString why;
        ASSERT_TRUE(copyInstallation(workstation, live, &why)) << why.toStdString();
        ASSERT_TRUE(QDir().mkpath(workstation + "-backups"));
        std::unique_ptr<QProcess> p = startWorker(
            "places-tools", QStringList{workstation, workstation + "-backups"} + c.args, m_net->onWorkstation());
        EXPECT_TRUE(p->waitForFinished(300000));
        const QString said = QString::fromUtf8(p->readAllStandardOutput()).trimmed();
        const QRegularExpressionMatch m = timed.match(said);
        ASSERT_TRUE(m.hasMatch()) << said.toStdString();
        EXPECT_EQ(m.captured(2), "ok");
        EXPECT_EQ(m.captured(4), "ok");
        // The silent place's 10 s once, the backup's own work and a loaded machine: never one wait per tool.
        EXPECT_GE(m.captured(1).toInt(), 9500);
        EXPECT_LT(m.captured(1).toInt(), 19000);
        EXPECT_LT(m.captured(3).toInt(), 9000);
    }
}

}  // namespace
