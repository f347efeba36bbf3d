#pragma once
// The data held by another program, as a clerk meets it: on the files another handle on the business file holds it
// whole (its locking mode exclusive and a write transaction open: no other connection reads or writes it, as a
// `sqlcipher` shell or another copy of the program can leave it); on the server another session holds the tables
// named locked against every reader (LOCK TABLE ... ACCESS EXCLUSIVE), each statement on them waiting out the lock
// timeout. Let go by release() or as it goes.
#include <QString>
#include <QStringList>
#include <memory>

namespace TestSupport {
class OtherSession;

class HeldByAnother {
public:
    explicit HeldByAnother(const QStringList& tables);
    ~HeldByAnother();
    HeldByAnother(const HeldByAnother&) = delete;
    HeldByAnother& operator=(const HeldByAnother&) = delete;

    bool held() const { return m_held; }
    void release();

private:
    void* m_file = nullptr;  // the files' handle
    std::unique_ptr<OtherSession> m_session;
    bool m_held = false;
};
}  // namespace TestSupport
