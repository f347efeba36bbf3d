#pragma once
// The program's way to the database server as a network gives it: a TCP port on the loopback of the test's own,
// passed on to the server libpq's environment names (its socket, or its host and port). While it lives, the
// program's settings point at it. The way can be lost, as when the network or the server goes, from any thread,
// at once or under a statement. The server engine only.
#include <QByteArray>
#include <memory>

namespace TestSupport {
class ServerPath {
public:
    ServerPath();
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
    void mend();

    struct State;

private:
    std::shared_ptr<State> m_state;
};
}  // namespace TestSupport
