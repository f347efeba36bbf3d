#pragma once
// A session of another program on a server's database, as a psql or another workstation keeps one: a libpq connection
// of the test's own, which the data layer does not know for one of this program's, as `user` (where empty, the one
// libpq's environment names: the tests' own, the server's superuser) and with the application name given. The server
// only.
#include <QString>
#include <atomic>

namespace TestSupport {
class OtherSession {
public:
    OtherSession(const QString& connStr, const QString& application, const QString& user = QString());
    ~OtherSession();  // end()
    OtherSession(const OtherSession&) = delete;
    OtherSession& operator=(const OtherSession&) = delete;

    bool connected() const;
    // Runs statements (several separated by ";"), as that program would; false when one failed.
    bool run(const QString& sql);
    // The session goes; from any thread.
    void end();

private:
    std::atomic<void*> m_conn = nullptr;
};
}  // namespace TestSupport
