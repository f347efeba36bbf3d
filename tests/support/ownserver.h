#pragma once
// A database server of the test's own: a cluster in a temporary folder, reached through a socket there, run by the user
// postgres when the test runs as root (the server refuses root), as tools/pgserver.sh runs the shared one. For tests
// that do to a server what the shared one, which other tests use meanwhile, must never meet: a crash, a network of its
// own. The server engine only.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace TestSupport {
class TestNetwork;

class OwnServer {
public:
    ~OwnServer();  // killAll()
    // The cluster made; `trusted`, where given, a network (as "169.254.77.0/29") whose connections it takes over TCP,
    // but that the roles `byPassword` give their password there.
    bool make(QString* why, const QString& trusted = QString(), const QStringList& byPassword = {});
    // Started with `settings` ("-c name=value ...") besides its own, its command run through `through` where given (as
    // `ip netns exec <host>`, for a server on a host of the test's own).
    bool start(QString* why, const QString& settings = QString(), const QStringList& through = {});
    // Made and started on the server's host of `network`, taking its connections over the cable at the server's
    // address (the roles `byPassword` giving their password there), with `settings` besides its own.
    bool startOn(const TestNetwork& network, QString* why, const QString& settings = QString(),
                 const QStringList& byPassword = {});
    // A new installation in the folder `app` on this server, the program pointed at it: the current installation's
    // settings, but that its databases, named by `prefix`, are reached through the server's socket and made anew by
    // the program's own creation code.
    bool install(const QString& app, const QString& prefix, QString* why);
    // SIGKILL to the postmaster and every process it started, stopped first so that it starts none meanwhile.
    void killAll();
    QString socketDir() const { return m_dir.path(); }

private:
    QString data() const { return m_dir.path() + "/data"; }
    bool run(const QString& tool, const QStringList& args, QString* why, const QStringList& through = {});
    QTemporaryDir m_dir;
    QString m_bin;
    QStringList m_as;
};
}  // namespace TestSupport
