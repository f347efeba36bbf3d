// A save whose COMMIT the server's crash kept from being answered: every server process killed, the server started
// again and its transaction ids handed out anew to other saves, and the save is told what the database holds.
// On a server of the test's own: the shared test server, which other tests use meanwhile, is never touched.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <thread>

#include "platform/apppaths.h"
#include "support/fixture.h"
#include "support/ownserver.h"

namespace {

class ServerCrashTest : public DataFolderTest {
protected:
    void SetUp() override
    {
        if (!TestSupport::onServer()) GTEST_SKIP() << "a crash of the server";
        DataFolderTest::SetUp();
        loginAsAdmin();
        QString why;
        ASSERT_TRUE(m_server.make(&why)) << why.toStdString();
        ASSERT_TRUE(m_server.start(&why, kSettings)) << why.toStdString();
        // A new installation of its own on that server.
        ASSERT_TRUE(m_server.install(dir() + "/own", "crash", &why)) << why.toStdString();
    }
    void TearDown() override
    {
        if (!TestSupport::onServer()) return;
        Connection::closeIdle();
        AppPaths::setAppDir(dir());
        DataFolderTest::TearDown();
    }

    // Every server process killed and the server started again.
    void crash()
    {
        m_server.killAll();
        QString why;
        ASSERT_TRUE(m_server.start(&why, kSettings)) << why.toStdString();
    }
    // Other workstations' saves, which take the transaction ids the lost transaction had taken where nothing of it
    // reached the disk.
    void othersSave()
    {
        ConnectionPtr c = mainDb();
        ASSERT_TRUE(c);
        for (int i = 0; i < 20; ++i) ASSERT_TRUE(c->exec("INSERT INTO fz_dwb (dwmc) VALUES ('other')"));
    }
    // Until a statement of the business database waits for `event` (a lock, a standby's answer).
    bool waiting(const QString& column, const QString& event)
    {
        ConnectionPtr look = Connection::open("Database=postgres");
        for (int i = 0; look && i < 1000; ++i) {
            if (look->scalar("SELECT count(*) FROM pg_stat_activity WHERE datname = ? AND " + column + " = ?",
                             {ConnStr_Main().section('=', 1), event})
                    .toInt() > 0)
                return true;
            QThread::msleep(5);
        }
        return false;
    }
    void setStandby(const QString& name)
    {
        ConnectionPtr admin = Connection::open("Database=postgres");
        ASSERT_TRUE(admin);
        ASSERT_TRUE(name.isEmpty() ? admin->exec("ALTER SYSTEM RESET synchronous_standby_names")
                                   : admin->exec("ALTER SYSTEM SET synchronous_standby_names = '" + name + "'"));
        ASSERT_TRUE(admin->scalar("SELECT pg_reload_conf()").toBool());
        // The server reads its settings again a moment later; a connection made before then has the old ones.
        for (int i = 0; i < 400; ++i) {
            Connection::closeIdle();
            if (Connection::open("Database=postgres")->scalar("SHOW synchronous_standby_names").toString() == name)
                return;
            QThread::msleep(5);
        }
        FAIL() << "the server keeps its standby";
    }

    static inline const QString kSettings = QStringLiteral("-c max_connections=40");
    TestSupport::OwnServer m_server;
};

// Killed before the COMMIT went; while the COMMIT waits behind a lock, sent and not yet run; and once the COMMIT is
// on disk, while its answer waits for a standby that never comes. A few rounds of each.
TEST_F(ServerCrashTest, ASaveWhoseCommitTheCrashKeptUnansweredIsToldWhatTheDatabaseHolds)
{
    enum class Kill { BeforeCommit, CommitWaiting, CommitOnDisk };
    const struct {
        Kill kill;
        bool stored;
    } kinds[] = {{Kill::BeforeCommit, false}, {Kill::CommitWaiting, false}, {Kill::CommitOnDisk, true}};
    for (int round = 0; round < 3; ++round)
        for (const auto& k : kinds) {
            const QString name = QStringLiteral("save %1 %2").arg(round).arg(int(k.kill));
            SCOPED_TRACE(name.toStdString());
            Connection::closeIdle();
            ConnectionPtr save = mainDb();
            ASSERT_TRUE(save);
            // A save before it on the connection, as a workstation's: its commits let go of what they hold first.
            ASSERT_TRUE(save->begin(Connection::Isolation::Rows));
            ASSERT_TRUE(save->exec("INSERT INTO fz_dwb (dwmc) VALUES ('before')"));
            ASSERT_TRUE(save->commit());

            ConnectionPtr holder;
            if (k.kill == Kill::CommitWaiting) {
                holder = mainDb();
                ASSERT_TRUE(holder->scalar("SELECT pg_advisory_lock(hashtext('crash hold'))").isValid());
            }
            if (k.kill == Kill::CommitOnDisk) {
                setStandby("jxc_nobody");
                for (int i = 0; i < 400 && save->scalar("SHOW synchronous_standby_names") != "jxc_nobody"; ++i)
                    QThread::msleep(5);
            }
            ASSERT_TRUE(save->begin(Connection::Isolation::Rows));
            ASSERT_TRUE(save->exec("INSERT INTO fz_dwb (dwmc) VALUES (?)", {name}));
            bool told = false;
            if (k.kill == Kill::BeforeCommit) {
                crash();
                othersSave();
                told = save->commit();
            } else {
                if (k.kill == Kill::CommitWaiting) {
                    ASSERT_TRUE(save->lockKey("crash hold", true));  // goes with the COMMIT, before it
                }
                std::thread committing([&] { told = save->commit(); });
                const bool seen = k.kill == Kill::CommitWaiting ? waiting("wait_event_type", "Lock")
                                                                : waiting("wait_event", "SyncRep");
                crash();
                if (k.kill == Kill::CommitOnDisk) setStandby(QString());
                othersSave();
                committing.join();
                ASSERT_TRUE(seen);
            }
            const int held = mainDb()->scalar("SELECT count(*) FROM fz_dwb WHERE dwmc = ?", {name}).toInt();
            EXPECT_EQ(held, k.stored ? 1 : 0);
            EXPECT_EQ(told, held == 1);
            // Settled, not unknown: lost with its connection where it did not commit.
            EXPECT_EQ(save->lastFailure(), told ? Connection::Failure::None : Connection::Failure::Lost)
                << save->lastError().toStdString();
        }
    EXPECT_EQ(TestSupport::logText().count(
                  QRegularExpression("lost at COMMIT; the transaction (committed|did not commit) on the server")),
              9);
}

}  // namespace
