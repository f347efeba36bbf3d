#pragma once
// Two hosts of the test's own, a server's and a workstation's, joined by a cable: network namespaces with a veth pair
// between them, made with iproute2's ip as root (where it cannot be had, ready() is false, why() says why, and the test
// skips). Their addresses are link-local or unique-local, and nothing of them reaches any other network. Removed when
// it goes.
#include <QString>
#include <QStringList>

namespace TestSupport {
class TestNetwork {
public:
    TestNetwork();
    ~TestNetwork();
    TestNetwork(const TestNetwork&) = delete;
    TestNetwork& operator=(const TestNetwork&) = delete;

    bool ready() const { return m_ready; }
    QString why() const { return m_why; }
    static QString serverAddress() { return QStringLiteral("169.254.77.1"); }
    static QString workstationAddress() { return QStringLiteral("169.254.77.2"); }
    static QString network() { return QStringLiteral("169.254.77.0/29"); }
    // Addresses on the workstation's cable that nothing answers: what is sent to them goes out and is lost, with no
    // reset and no error, as to a server's address that is down or dropped on the way.
    static QString silentAddress() { return QStringLiteral("169.254.77.3"); }
    static QString silentAddress6() { return QStringLiteral("fd00:77::3"); }
    // A name the workstation's host resolves to silentAddress6(), then serverAddress(): a server's name whose IPv6
    // address does not answer and whose IPv4 one does (for programs run on the host by onWorkstation()).
    static QString serverName() { return QStringLiteral("jxc-server"); }
    // The command that runs a program on each host (`ip netns exec <host>`).
    QStringList onServer() const;
    QStringList onWorkstation() const;
    // The cable pulled at the workstation: from then on nothing goes either way, and neither end is told of it (no
    // reset, no error), as when a workstation's cable is pulled or its power goes.
    bool pull();
    // The cable pulled at the server: the workstation's card stays up, and asks in vain for the server's hardware
    // address, so that each connection it tries ends with "No route to host" after a few seconds, as over a link gone
    // down on the way.
    bool pullAtServer();
    // The cable carries no more than `rate` (as tc names one: "64mbit") from the server to the workstation, so that a
    // test sees the server at work sending what would otherwise be sent in a moment.
    bool narrow(const QString& rate);

    enum class Host { Server, Workstation };
    // Puts the calling thread on `host`: the sockets it makes from then on, and those of the threads it starts, are
    // that host's. Gives what to go back to (back()), -1 where it could not.
    int enter(Host host) const;
    // The calling thread back on the network it was on before enter() gave `before`.
    static void back(int before);

private:
    bool ip(const QStringList& args, QString* why = nullptr) const;
    QString m_ip, m_server, m_workstation, m_why;
    bool m_ready = false;
};

// The current installation's data folder and settings copied into the program folder `to` of another workstation,
// which reaches the server at `host` over the network, without encryption (the test's own servers have none).
bool copyInstallation(const QString& to, const QString& host, QString* why);
}  // namespace TestSupport
