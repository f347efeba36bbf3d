#pragma once
// The data held by another program, as a clerk meets it: on the files another handle on the business file holds it
// whole (its locking mode exclusive and a write transaction open: no other connection reads or writes it, as a
// `sqlcipher` shell or another copy of the program can leave it); on the server another session holds the tables
// named locked against every reader (LOCK TABLE ... ACCESS EXCLUSIVE), each statement on them waiting out the lock
// timeout. Held against writers only, others read on: on the files a write transaction left open by another handle,
// on the server the rows of the tables named locked by another session (SELECT ... FOR UPDATE). Let go by release()
// or as it goes, or kept by commit(): what it wrote meanwhile (write()) is then another workstation's save.
#include <QString>
#include <QStringList>
#include <memory>

namespace TestSupport {
class OtherSession;

class HeldByAnother {
public:
    enum class Against { Readers, Writers };
    explicit HeldByAnother(const QStringList& tables, Against against = Against::Readers);
    ~HeldByAnother();
    HeldByAnother(const HeldByAnother&) = delete;
    HeldByAnother& operator=(const HeldByAnother&) = delete;

    bool held() const { return m_held; }
    void release();
    // Statements run in the held transaction (several separated by ";"); false when one failed.
    bool write(const QString& sql);
    // Commits what it wrote, and lets go; from any thread, while this one does not use it.
    bool commit();

private:
    void* m_file = nullptr;  // the files' handle
    std::unique_ptr<OtherSession> m_session;
    bool m_held = false;
};

// The waits for another's lock that ran out since `from` in the test's log (TestSupport::logText): each open or
// statement that waited anew.
int lockWaits(qsizetype from);
}  // namespace TestSupport
