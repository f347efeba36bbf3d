#include "support/testnetwork.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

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
    m_ready = ip({"netns", "add", m_server}, &m_why) && ip({"netns", "add", m_workstation}, &m_why) &&
              ip({"link", "add", m_server, "netns", m_server, "type", "veth", "peer", "name", m_workstation, "netns",
                  m_workstation},
                 &m_why) &&
              ip({"-n", m_server, "addr", "add", serverAddress() + "/30", "dev", m_server}, &m_why) &&
              ip({"-n", m_workstation, "addr", "add", workstationAddress() + "/30", "dev", m_workstation}, &m_why) &&
              ip({"-n", m_server, "link", "set", "lo", "up"}, &m_why) &&
              ip({"-n", m_workstation, "link", "set", "lo", "up"}, &m_why) &&
              ip({"-n", m_server, "link", "set", m_server, "up"}, &m_why) &&
              ip({"-n", m_workstation, "link", "set", m_workstation, "up"}, &m_why);
}

TestNetwork::~TestNetwork()
{
    if (m_server.isEmpty()) return;
    ip({"netns", "delete", m_workstation});  // the cable with it
    ip({"netns", "delete", m_server});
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

bool TestNetwork::ip(const QStringList& args, QString* why) const
{
    QProcess p;
    p.start(m_ip, args);
    const bool ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok && why) *why = "ip " + args.join(' ') + ": " + QString::fromLocal8Bit(p.readAllStandardError());
    return ok;
}

}  // namespace TestSupport
