#pragma once
// A network between the benchmark and its throwaway server: with JXC_BENCH_RTT_MS set (0.5 is a shop's LAN), every
// connection to the server goes through a proxy of the benchmark's own that holds each piece of data for half that
// time in each direction, so that a save's round trips cost what they cost across a LAN. The proxy listens on a
// port of the loopback and points libpq's environment (PGHOST, PGPORT) at it, for this process and the processes it
// starts, which use it as they find it. Each connection is carried by a thread of its own, as a network carries
// each workstation's traffic apart: one thread for all would queue the workstations behind one another whenever
// the host held it back.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <thread>

namespace BenchKit {

class LanProxy {
public:
    // Starts the proxy when JXC_BENCH_RTT_MS asks for one; the delay in ms, 0 when none runs.
    static double startFromEnvironment()
    {
        const QByteArray rtt = qgetenv("JXC_BENCH_RTT_MS");
        const double ms = rtt.toDouble();
        if (ms <= 0 || qEnvironmentVariableIsEmpty("PGHOST")) return 0;
        // Never destroyed: its thread runs on, detached, until the process ends.
        static LanProxy* proxy = new LanProxy;
        if (!proxy->start(ms)) return 0;
        return ms;
    }

private:
    using Clock = std::chrono::steady_clock;
    struct Chunk {
        Clock::time_point due;
        QByteArray bytes;
    };
    // One direction of a connection: what was read from `from`, held until due, then written to `to`.
    struct Flow {
        int from = -1, to = -1;
        std::deque<Chunk> held;
        qint64 bytes = 0;     // held
        bool closed = false;  // `from` has ended: `to` is shut once the held data is written
        bool shut = false;
    };
    static constexpr qint64 kMaxHeld = 1 << 20;
    struct Pair {
        Flow up, down;
        bool done() const { return up.closed && down.closed && up.held.empty() && down.held.empty(); }
    };

    int m_listen = -1;
    std::chrono::nanoseconds m_half{};
    sockaddr_storage m_server{};
    socklen_t m_serverLen = 0;

    static void nonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

    bool start(double ms)
    {
        // Where the server listens: a socket folder (the throwaway server's) or a host.
        const QByteArray host = qgetenv("PGHOST"),
                         port = qEnvironmentVariableIsEmpty("PGPORT") ? "5432" : qgetenv("PGPORT");
        if (host.startsWith('/')) {
            auto* un = reinterpret_cast<sockaddr_un*>(&m_server);
            un->sun_family = AF_UNIX;
            const QByteArray path = host + "/.s.PGSQL." + port;
            std::strncpy(un->sun_path, path.constData(), sizeof un->sun_path - 1);
            m_serverLen = sizeof(sockaddr_un);
        } else {
            auto* in = reinterpret_cast<sockaddr_in*>(&m_server);
            in->sin_family = AF_INET;
            in->sin_port = htons(quint16(port.toUInt()));
            if (inet_pton(AF_INET, host == "localhost" ? "127.0.0.1" : host.constData(), &in->sin_addr) != 1)
                return false;
            m_serverLen = sizeof(sockaddr_in);
        }
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof at;
        if (bind(m_listen, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || listen(m_listen, 64) != 0 ||
            getsockname(m_listen, reinterpret_cast<sockaddr*>(&at), &len) != 0)
            return false;
        nonBlocking(m_listen);
        m_half = std::chrono::nanoseconds(qint64(ms * 1e6 / 2));
        qputenv("PGHOST", "127.0.0.1");
        qputenv("PGPORT", QByteArray::number(ntohs(at.sin_port)));
        // The processes this one starts reach the server through this proxy: none of their own.
        qunsetenv("JXC_BENCH_RTT_MS");
        std::fprintf(stderr, "server reached through a proxy that adds %.2f ms to every round trip\n", ms);
        std::thread([this] { acceptLoop(); }).detach();
        return true;
    }

    void acceptLoop()
    {
        for (;;) {
            pollfd fd{m_listen, POLLIN, 0};
            poll(&fd, 1, -1);
            const int client = ::accept(m_listen, nullptr, nullptr);
            if (client < 0) continue;
            const int server = socket(m_server.ss_family, SOCK_STREAM, 0);
            if (connect(server, reinterpret_cast<sockaddr*>(&m_server), m_serverLen) != 0) {
                close(client);
                close(server);
                continue;
            }
            const int one = 1;
            setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            if (m_server.ss_family == AF_INET) setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            nonBlocking(client);
            nonBlocking(server);
            auto p = std::make_unique<Pair>();
            p->up.from = p->down.to = client;
            p->up.to = p->down.from = server;
            std::thread([this, pair = std::move(p)] { carry(*pair); }).detach();
        }
    }

    // Reads what `from` has, while little is held (a slow reader on the other side holds the sender back).
    void readInto(Flow& f)
    {
        char buf[65536];
        while (f.bytes < kMaxHeld) {
            const ssize_t n = read(f.from, buf, sizeof buf);
            if (n > 0) {
                f.held.push_back({Clock::now() + m_half, QByteArray(buf, int(n))});
                f.bytes += n;
                continue;
            }
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) f.closed = true;
            return;
        }
    }

    void writeDue(Flow& f)
    {
        const Clock::time_point now = Clock::now();
        while (!f.held.empty() && f.held.front().due <= now) {
            QByteArray& b = f.held.front().bytes;
            const ssize_t n = write(f.to, b.constData(), size_t(b.size()));
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
                f.held.clear();  // the other side is gone
                f.bytes = 0;
                f.closed = true;
                return;
            }
            f.bytes -= n;
            b.remove(0, qsizetype(n));
            if (!b.isEmpty()) return;
            f.held.pop_front();
        }
        if (f.closed && f.held.empty() && !f.shut) {
            shutdown(f.to, SHUT_WR);
            f.shut = true;
        }
    }

    // Carries one connection both ways until both sides have ended.
    void carry(Pair& p)
    {
        while (!p.done()) {
            const Clock::time_point now = Clock::now();
            pollfd fds[4];
            Clock::time_point next = Clock::time_point::max();
            int k = 0;
            for (Flow* f : {&p.up, &p.down}) {
                fds[k++] = {f->from, short(!f->closed && f->bytes < kMaxHeld ? POLLIN : 0), 0};
                const bool due = !f->held.empty() && f->held.front().due <= now;
                fds[k++] = {f->to, short(due ? POLLOUT : 0), 0};
                if (!f->held.empty() && !due) next = std::min(next, f->held.front().due);
            }
            timespec wait{1, 0};
            if (next != Clock::time_point::max()) {
                const qint64 ns = std::chrono::duration_cast<std::chrono::nanoseconds>(next - now).count();
                wait = {time_t(ns / 1000000000), long(ns % 1000000000)};
            }
            ppoll(fds, 4, &wait, nullptr);
            for (Flow* f : {&p.up, &p.down}) {
                if (!f->closed) readInto(*f);
                writeDue(*f);
            }
        }
        close(p.up.from);
        close(p.up.to);
    }
};

}  // namespace BenchKit
