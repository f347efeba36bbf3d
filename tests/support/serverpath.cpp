#include "support/serverpath.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QVariant>
#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "core/db.h"
#include "platform/apppaths.h"
#include "support/testnetwork.h"

namespace TestSupport {

struct ServerPath::State {
    struct Pair {
        int client = -1, server = -1;
        QByteArray tail;  // the end of what the client sent last, for a text split between two reads
    };
    std::mutex mutex;
    std::vector<Pair> pairs;
    std::vector<int> unanswered;  // clients come while the way is silent
    int listener = -1, port = 0;
    int wake[2] = {-1, -1};
    bool stopping = false, cut = false, silent = false;
    QByteArray watched;    // the text of a message the way is lost at
    bool silence = false;  // there it goes silent, rather than cut
    TestNetwork* network = nullptr;
    int home = -1;  // the network the thread that made the way was on, over a test network
    std::thread thread;
    QVariant host, portSetting, sslMode;

    // Under the mutex: every connection through the way sees its end at once.
    void cutNow()
    {
        cut = true;
        watched.clear();
        for (const Pair& p : pairs) {
            ::shutdown(p.client, SHUT_RDWR);
            ::shutdown(p.server, SHUT_RDWR);
        }
    }
    // Under the mutex: nothing passes from now on, and the cable goes with it.
    void silenceNow()
    {
        silent = true;
        watched.clear();
        if (network) network->pull();
    }
    void wakeUp() { (void)!::write(wake[1], "x", 1); }
    // Under the mutex: the way is lost at the first message that holds `text`, cut or gone silent.
    void watch(const QByteArray& text, bool silently)
    {
        watched = text;
        silence = silently;
    }
};

namespace {
using State = ServerPath::State;

// A connection to the server libpq's environment names.
int toServer()
{
    const QByteArray host = qgetenv("PGHOST"), port = qEnvironmentVariable("PGPORT", "5432").toUtf8();
    if (host.isEmpty() || host.startsWith('/')) {
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        const QByteArray path = (host.isEmpty() ? QByteArray("/var/run/postgresql") : host) + "/.s.PGSQL." + port;
        qstrncpy(a.sun_path, path.constData(), sizeof a.sun_path);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return fd;
        if (fd >= 0) ::close(fd);
        return -1;
    }
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.constData(), port.constData(), &hints, &found) != 0) return -1;
    int fd = -1;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd >= 0 && ::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(found);
    return fd;
}

bool writeAll(int fd, const char* data, ssize_t size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= n;
    }
    return true;
}

void passOn(State* s)
{
    char buffer[65536];
    for (;;) {
        std::vector<pollfd> fds{{s->listener, POLLIN, 0}, {s->wake[0], POLLIN, 0}};
        std::vector<std::pair<int, int>> ends;  // (from, to) for each fd after the first two
        {
            std::lock_guard lock(s->mutex);
            if (s->stopping) break;
            for (const State::Pair& p : s->pairs) {
                fds.push_back({p.client, POLLIN, 0});
                ends.emplace_back(p.client, p.server);
                fds.push_back({p.server, POLLIN, 0});
                ends.emplace_back(p.server, p.client);
            }
        }
        if (::poll(fds.data(), fds.size(), -1) < 0) continue;
        std::lock_guard lock(s->mutex);
        if (s->stopping) break;
        if (fds[1].revents) (void)!::read(s->wake[0], buffer, sizeof buffer);
        std::vector<int> ended;
        for (size_t i = 2; i < fds.size(); ++i) {
            if (!fds[i].revents) continue;
            const auto [from, to] = ends[i - 2];
            const ssize_t n = ::read(from, buffer, sizeof buffer);
            auto pair = std::find_if(s->pairs.begin(), s->pairs.end(),
                                     [&](const State::Pair& p) { return p.client == from || p.server == from; });
            if (n <= 0 || pair == s->pairs.end()) {
                ended.push_back(from);
                continue;
            }
            if (from == pair->client && !s->watched.isEmpty()) {
                const QByteArray seen = pair->tail + QByteArray(buffer, n);
                if (seen.contains(s->watched)) {
                    if (s->silence)
                        s->silenceNow();
                    else
                        s->cutNow();
                    continue;
                }
                pair->tail = seen.right(s->watched.size() - 1);
            }
            if (!s->cut && !s->silent && !writeAll(to, buffer, n)) ended.push_back(from);
        }
        for (int fd : ended) {
            auto pair = std::find_if(s->pairs.begin(), s->pairs.end(),
                                     [&](const State::Pair& p) { return p.client == fd || p.server == fd; });
            if (pair == s->pairs.end()) continue;
            ::close(pair->client);
            ::close(pair->server);
            s->pairs.erase(pair);
        }
        if (fds[0].revents & POLLIN) {
            const int client = ::accept4(s->listener, nullptr, nullptr, SOCK_CLOEXEC);
            const int server = client >= 0 && !s->cut && !s->silent ? toServer() : -1;
            if (server >= 0) {
                s->pairs.push_back({client, server, {}});
            } else if (client >= 0 && s->silent) {
                s->unanswered.push_back(client);
            } else if (client >= 0) {
                ::close(client);
            }
        }
    }
    std::lock_guard lock(s->mutex);
    for (const State::Pair& p : s->pairs) {
        ::close(p.client);
        ::close(p.server);
    }
    s->pairs.clear();
    for (int fd : s->unanswered) ::close(fd);
    s->unanswered.clear();
}

// A listening socket on `address`, any port; -1 where none.
int listenOn(const QString& address)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    if (fd >= 0 && ::inet_pton(AF_INET, address.toLatin1().constData(), &a.sin_addr) == 1 &&
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd, 64) == 0)
        return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}
}  // namespace

ServerPath::ServerPath() : m_state(std::make_shared<State>())
{
    m_state->listener = listenOn(QStringLiteral("127.0.0.1"));
    start(QStringLiteral("127.0.0.1"));
}

ServerPath::ServerPath(TestNetwork& network) : m_state(std::make_shared<State>())
{
    State* s = m_state.get();
    s->network = &network;
    const int home = network.enter(TestNetwork::Host::Server);
    if (home < 0) return;
    s->listener = listenOn(TestNetwork::serverAddress());
    TestNetwork::back(home);
    start(TestNetwork::serverAddress());  // its thread on this host: it reaches the server as the test does
    if (s->listener >= 0) s->home = network.enter(TestNetwork::Host::Workstation);
}

void ServerPath::start(const QString& host)
{
    State* s = m_state.get();
    sockaddr_in a{};
    socklen_t length = sizeof a;
    if (s->listener < 0 || ::getsockname(s->listener, reinterpret_cast<sockaddr*>(&a), &length) != 0 ||
        ::pipe2(s->wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        if (s->listener >= 0) ::close(s->listener);
        s->listener = -1;
        return;
    }
    s->port = ntohs(a.sin_port);
    s->thread = std::thread(passOn, s);
    s->host = Settings::value(QStringLiteral("Database/Host"));
    s->portSetting = Settings::value(QStringLiteral("Database/Port"));
    s->sslMode = Settings::value(QStringLiteral("Database/SslMode"));
    Settings::setValue(QStringLiteral("Database/Host"), host);
    Settings::setValue(QStringLiteral("Database/Port"), s->port);
    Settings::setValue(QStringLiteral("Database/SslMode"), QStringLiteral("disable"));  // its words in plain
    Connection::closeIdle();
}

ServerPath::~ServerPath()
{
    State* s = m_state.get();
    if (s->listener < 0) return;
    Connection::closeIdle();
    TestNetwork::back(s->home);
    Settings::setValue(QStringLiteral("Database/Host"), s->host);
    Settings::setValue(QStringLiteral("Database/Port"), s->portSetting);
    Settings::setValue(QStringLiteral("Database/SslMode"), s->sslMode);
    {
        std::lock_guard lock(s->mutex);
        s->stopping = true;
        s->wakeUp();
    }
    s->thread.join();
    ::close(s->listener);
    ::close(s->wake[0]);
    ::close(s->wake[1]);
}

bool ServerPath::listening() const
{
    return m_state->listener >= 0;
}

int ServerPath::port() const
{
    return m_state->port;
}

void ServerPath::cut()
{
    std::lock_guard lock(m_state->mutex);
    m_state->cutNow();
    m_state->wakeUp();
}

void ServerPath::cutAt(const QByteArray& text)
{
    std::lock_guard lock(m_state->mutex);
    m_state->watch(text, false);
}

bool ServerPath::isCut() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->cut;
}

void ServerPath::silentAt(const QByteArray& text)
{
    std::lock_guard lock(m_state->mutex);
    m_state->watch(text, true);
}

bool ServerPath::isSilent() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->silent;
}

void ServerPath::mend()
{
    std::lock_guard lock(m_state->mutex);
    m_state->cut = false;
    m_state->watched.clear();
}

}  // namespace TestSupport
