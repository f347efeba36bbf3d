#pragma once
// A fresh data folder per test, made by the project's own creation code, and a logged-in context.
#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>
#include <memory>

#include "core/db.h"

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Logs in as the administrator on the business database with the given business date.
    void loginAsAdmin(const QDate& businessDate = QDate(2026, 12, 16));
    ConnectionPtr mainDb();     // a connection to the working database
    ConnectionPtr accountDb();  // a connection to the operators database
    QString dir() const { return m_dir->path(); }
    // The home folder while the test runs (the backups' default folder lies in it): one of the test's own.
    QString homeDir() const { return m_home->path(); }

    std::unique_ptr<QTemporaryDir> m_dir;

private:
    std::unique_ptr<QTemporaryDir> m_home;
    QByteArray m_realHome;
};

namespace TestSupport {
// True when the tests run on the server engine (JXC_TEST_ENGINE=postgresql, the server reached through libpq's
// environment); on the embedded files otherwise.
bool onServer();
// Copies a data folder made once per test process into `appDir` and points the program at it; on the server,
// with databases of the folder's own copied from the template databases.
void makeDataFolder(const QString& appDir);
// The names of the server's databases of the data folder whose prefix is `prefix` (its settings' Database/Prefix).
QStringList serverDatabasesOf(const QString& prefix);
// Drops the server's databases of the current data folder.
void dropDataFolder();
// The administrator logged in on the business database of `businessDate`'s year, with every right.
void loginAsAdmin(const QDate& businessDate);
// Clears the message-box, dialog and file seams' logs and scripts.
void clearSeams();
// A trigger of a test's own, the same on both engines: `when` is "BEFORE INSERT", "AFTER UPDATE OF col" ...;
// `condition` a test of OLD and NEW (empty: always). The first fails the statement with `message`; the second
// runs `statement`, which may name NEW and OLD.
bool failingTrigger(Connection& c, const QString& name, const QString& when, const QString& table,
                    const QString& message, const QString& condition = QString());
bool actingTrigger(Connection& c, const QString& name, const QString& when, const QString& table,
                   const QString& statement);
bool dropTrigger(Connection& c, const QString& name, const QString& table);
// Grants or withdraws one position of the logged-in operator's rights (Rights::Position).
void setRight(int position, bool granted);
// The server out of the test's reach, as when it stops: the connections to the data folder's databases end, and no
// new one can be made until serverStarts(). The server engine only; other tests' databases are not touched.
void serverStops();
void serverStarts();
// What a server's administrator sets for everyday statements: a statement timeout (`timeout`, as the server takes it:
// "300ms") for the sessions of the data folder's business database (ALTER DATABASE ... SET), or for every session of a
// role of the test's own, as which the program then connects (ALTER ROLE ... SET: every database, the server's own
// among them). Sessions made from then on have it; reset() takes it back, and the role goes with the object. The
// program's idle sessions are closed either way. Nothing on the files.
class StatementTimeout {
public:
    enum class Of { Database, Role };
    StatementTimeout(Of of, const QString& timeout);
    ~StatementTimeout();
    StatementTimeout(const StatementTimeout&) = delete;
    StatementTimeout& operator=(const StatementTimeout&) = delete;
    void reset();
    QString role() const { return m_role; }  // empty for the database's

private:
    QString m_target;  // "DATABASE <name>" or "ROLE <name>"; empty once reset
    QString m_role, m_user;
};
// What the program has logged so far (jxc.log).
QString logText();
// A failure of the database told in the system's words: the text shown is `said`, and the engine's `reason` is
// in the log and not in the text.
::testing::AssertionResult toldInOwnWords(const QString& shown, const QString& said, const QString& reason);
}  // namespace TestSupport
