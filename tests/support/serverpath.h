#pragma once
// The program's way to the database server as a network gives it: a TCP port on the loopback of the test's own,
// passed on to the server libpq's environment names (its socket, or its host and port). While it lives, the
// program's settings point at it. The way can be lost, as when the network or the server goes, from any thread,
// at once or under a statement, or go silent. The server engine only.
#include <QByteArray>
#include <memory>

namespace TestSupport {
class TestNetwork;

class ServerPath {
public:
    ServerPath();
    // Over the cable of `network`: the port is on its server's host, and while the way lives the calling thread is on
    // its workstation's host (TestNetwork::enter), so that the connections it makes, and those of the threads it
    // starts, reach the server over the cable. Not listening() where the hosts cannot be had.
    explicit ServerPath(TestNetwork& network);
    ~ServerPath();  // the settings point at the server again
    ServerPath(const ServerPath&) = delete;
    ServerPath& operator=(const ServerPath&) = delete;

    bool listening() const;
    int port() const;
    // Every connection through it ends, and those made from then on end as they are made, until mend().
    void cut();
    // Cut at the first message a client sends that holds `text` (a statement's words): the server never gets it.
    void cutAt(const QByteArray& text);
    bool isCut() const;
    // Silent from the first message a client sends that holds `text`, as a server gone from the network without a word:
    // the server never gets that message, nothing passes either way from then on, and nothing is closed. Over a test
    // network its cable is pulled with it, so that the program's system hears nothing either (no answer, no
    // acknowledgement) and tells the program's connections lost as their keepalives ask; on the loopback they wait
    // until cut().
    void silentAt(const QByteArray& text);
    bool isSilent() const;
    void mend();

    struct State;

private:
    void start(const QString& host);
    std::shared_ptr<State> m_state;
};
}  // namespace TestSupport
