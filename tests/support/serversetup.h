#pragma once
// What a shop's server administrator sets on its databases beside their data, for the commands that replace them.
#include <QString>
#include <QStringList>

namespace TestSupport {
// Roles of the test's own, named after the data folder (other test processes share the server): the databases'
// owner (no login), a clerk let in, an outsider shut out, and the program's own role, which makes databases and uses
// the tests' tables as a member of the tests' user, and as which the program connects while this lives. set() gives a
// database what an administrator gives it: CONNECT and TEMPORARY taken from PUBLIC, CONNECT given to the clerk and the
// program's role, the owner, a comment, a setting of the database and one of the clerk's in it. The server only.
class ServerSetUp {
public:
    struct Rights {
        bool ownersMember = true;  // the program's role is a member of the owner, as it must be to give one to it
        bool createRole = true;    // it may set other roles' settings
        bool superuser = false;    // it is a superuser of the server, and so holds every right
    };
    explicit ServerSetUp(Rights rights);
    ServerSetUp() : ServerSetUp(Rights{}) {}
    ~ServerSetUp();
    ServerSetUp(const ServerSetUp&) = delete;
    ServerSetUp& operator=(const ServerSetUp&) = delete;

    void set(const QString& connStr);
    // A database's owner, privileges, comment and settings as one text, the database's name left out.
    QString of(const QString& connStr);
    // Whether `role` may connect to the database.
    bool connects(const QString& role, const QString& connStr);
    bool comment(const QString& connStr, const QString& text);
    // On a database set(), a chain of CONNECT's grant option as an administrator's grants and revokes leave it:
    // link(1) holds the option from the owner and gave it to link(2), which had given link(3) CONNECT while it held
    // the option from the owner, so that this grant is listed before the one its grantor now holds the option by;
    // link(4) gave link(3) CONNECT too, and now holds the option only as a member of the owner. The program's role is
    // a member of every grantor.
    void chain(const QString& connStr);
    // link(4) no longer a member of the owner: its grant rests on no option, and the server leaves it so.
    void strandChain();
    QString link(int i) const { return m_prefix + "_c" + QString::number(i); }
    // A statement as the tests' own user, on the server's own database.
    bool asTests(const QString& sql);
    QString owner() const { return m_prefix + "_店主"; }
    QString clerk() const { return m_prefix + "_clerk"; }
    QString outsider() const { return m_prefix + "_outsider"; }
    QString program() const { return m_prefix + "_shop"; }

private:
    QString m_prefix, m_user;
    QStringList m_set;  // the databases set() was given
    bool m_chained = false;
};
}  // namespace TestSupport
