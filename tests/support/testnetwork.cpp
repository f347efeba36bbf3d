#include "support/testnetwork.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

#include "platform/apppaths.h"

namespace TestSupport {

TestNetwork::TestNetwork()
{
    m_ip = QStandardPaths::findExecutable(QStringLiteral("ip"));
    if (m_ip.isEmpty())
        m_ip = QStandardPaths::findExecutable(QStringLiteral("ip"),
                                              {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (::geteuid() != 0) {
        m_why = QStringLiteral("network namespaces are made by root only");
        return;
    }
    if (m_ip.isEmpty()) {
        m_why = QStringLiteral("no ip (iproute2)");
        return;
    }
    // Named after the process, so that tests run side by side each have their own; one a killed run left goes first.
    const QString pid = QString::number(QCoreApplication::applicationPid());
    m_server = QStringLiteral("jxc%1s").arg(pid);
    m_workstation = QStringLiteral("jxc%1w").arg(pid);
    ip({"netns", "delete", m_server});
    ip({"netns", "delete", m_workstation});
    // An address nothing answers: sent to a hardware address no card on the cable has, which the server's card drops.
    const QString nobody = QStringLiteral("02:00:00:00:77:03");
    m_ready = ip({"netns", "add", m_server}, &m_why) && ip({"netns", "add", m_workstation}, &m_why) &&
              ip({"link", "add", m_server, "netns", m_server, "type", "veth", "peer", "name", m_workstation, "netns",
                  m_workstation},
                 &m_why) &&
              ip({"-n", m_server, "addr", "add", serverAddress() + "/29", "dev", m_server}, &m_why) &&
              ip({"-n", m_workstation, "addr", "add", workstationAddress() + "/29", "dev", m_workstation}, &m_why) &&
              ip({"-n", m_server, "link", "set", "lo", "up"}, &m_why) &&
              ip({"-n", m_workstation, "link", "set", "lo", "up"}, &m_why) &&
              ip({"-n", m_server, "link", "set", m_server, "up"}, &m_why) &&
              ip({"-n", m_workstation, "link", "set", m_workstation, "up"}, &m_why) &&
              ip({"-n", m_workstation, "addr", "add", "fd00:77::2/64", "dev", m_workstation, "nodad"}, &m_why) &&
              ip({"-n", m_workstation, "neigh", "add", silentAddress(), "lladdr", nobody, "dev", m_workstation, "nud",
                  "permanent"},
                 &m_why) &&
              ip({"-n", m_workstation, "neigh", "add", silentAddress6(), "lladdr", nobody, "dev", m_workstation, "nud",
                  "permanent"},
                 &m_why);
    // `ip netns exec` puts the files of /etc/netns/<host> in place of /etc's for the programs it runs.
    QFile hosts("/etc/netns/" + m_workstation + "/hosts");
    m_ready = m_ready && QDir().mkpath("/etc/netns/" + m_workstation) && hosts.open(QIODevice::WriteOnly) &&
              hosts.write(("127.0.0.1 localhost\n::1 localhost\n" + silentAddress6() + ' ' + serverName() + '\n' +
                           serverAddress() + ' ' + serverName() + '\n')
                              .toUtf8()) > 0;
    if (!m_ready && m_why.isEmpty()) m_why = "/etc/netns/" + m_workstation + "/hosts not written";
}

TestNetwork::~TestNetwork()
{
    if (m_server.isEmpty()) return;
    ip({"netns", "delete", m_workstation});  // the cable with it
    ip({"netns", "delete", m_server});
    QDir("/etc/netns/" + m_workstation).removeRecursively();
}

QStringList TestNetwork::onServer() const
{
    return {m_ip, "netns", "exec", m_server};
}

QStringList TestNetwork::onWorkstation() const
{
    return {m_ip, "netns", "exec", m_workstation};
}

bool TestNetwork::pull()
{
    return ip({"-n", m_workstation, "link", "set", m_workstation, "down"});
}

bool TestNetwork::pullAtServer()
{
    return ip({"-n", m_server, "link", "set", m_server, "down"});
}

int TestNetwork::enter(Host host) const
{
    const QByteArray path = "/run/netns/" + (host == Host::Server ? m_server : m_workstation).toUtf8();
    const int before = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const int to = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    const bool entered = m_ready && before >= 0 && to >= 0 && ::setns(to, CLONE_NEWNET) == 0;
    if (to >= 0) ::close(to);
    if (entered) return before;
    if (before >= 0) ::close(before);
    return -1;
}

void TestNetwork::back(int before)
{
    if (before < 0) return;
    (void)::setns(before, CLONE_NEWNET);
    ::close(before);
}

bool TestNetwork::narrow(const QString& rate)
{
    const QString tc =
        QStandardPaths::findExecutable(QStringLiteral("tc"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    QProcess p;
    p.start(m_ip, {"netns", "exec", m_server, tc, "qdisc", "add", "dev", m_server, "root", "tbf", "rate", rate, "burst",
                   "64kbit", "latency", "400ms"});
    return !tc.isEmpty() && p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool TestNetwork::ip(const QStringList& args, QString* why) const
{
    QProcess p;
    p.start(m_ip, args);
    const bool ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok && why) *why = "ip " + args.join(' ') + ": " + QString::fromLocal8Bit(p.readAllStandardError());
    return ok;
}

bool copyInstallation(const QString& to, const QString& host, QString* why)
{
    QDir().mkpath(to + "/data");
    for (const QString& f : QDir(AppPaths::dataDir()).entryList(QDir::Files | QDir::Hidden))
        if (!QFile::copy(AppPaths::dataFile(f), to + "/data/" + f)) return *why = "not copied: " + f, false;
    if (!QFile::copy(AppPaths::iniPath(), to + "/jxc.ini")) return *why = "not copied: jxc.ini", false;
    QSettings ini(to + "/jxc.ini", QSettings::IniFormat);
    ini.setValue("Database/Host", host);
    ini.setValue("Database/SslMode", "disable");
    ini.sync();
    return true;
}

}  // namespace TestSupport
