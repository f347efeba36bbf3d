#include "support/testnetwork.h"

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

bool TestNetwork::ip(const QStringList& args, QString* why) const
{
    QProcess p;
    p.start(m_ip, args);
    const bool ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok && why) *why = "ip " + args.join(' ') + ": " + QString::fromLocal8Bit(p.readAllStandardError());
    return ok;
}

}  // namespace TestSupport
