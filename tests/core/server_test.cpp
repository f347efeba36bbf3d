// What only the server engine does: databases named from the prefix and made on the first start that finds them
// missing, saves of several workstations that wait for each other, and a server that cannot be reached.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include "core/context.h"
#include "core/dbengine.h"
#include "core/newdb.h"
#include "platform/apppaths.h"
#include "platform/log.h"
#include "support/fixture.h"
#include "support/serverpath.h"

// The socket reads this thread makes, counted while t_countReads is set: every read of libpq's goes through recv.
thread_local bool t_countReads = false;
thread_local int t_reads = 0;
extern "C" ssize_t recv(int fd, void* buffer, size_t n, int flags)
{
    using Recv = ssize_t (*)(int, void*, size_t, int);
    static const Recv real = reinterpret_cast<Recv>(dlsym(RTLD_NEXT, "recv"));
    if (t_countReads) ++t_reads;
    return real(fd, buffer, n, flags);
}

namespace {

class ServerTest : public DataFolderTest {
protected:
    void SetUp() override
    {
        if (!TestSupport::onServer()) GTEST_SKIP() << "the server engine's own behaviour";
        DataFolderTest::SetUp();
        loginAsAdmin();
    }
    void TearDown() override
    {
        if (TestSupport::onServer()) DataFolderTest::TearDown();
    }
};

TEST_F(ServerTest, AWorkstationJoiningAnEmptyServerMakesItsDatabasesWithTheCreationCode)
{
    const QString prefix = Settings::value("Database/Prefix").toString();
    Settings::setValue("Database/Prefix", prefix + "new");
    for (const char* f : {"Quillondb_bzb.mdb", "Account.mdb", "Korvan_jxc0.mdb", "Korvan_jxc1.mdb"})
        QFile::remove(AppPaths::dataFile(f));
    EXPECT_FALSE(Db::exists(ConnStr_Main()));

    QString err;
    ASSERT_TRUE(NewDb::EnsureDataFolder(&err)) << err.toStdString();
    EXPECT_EQ(ConnStr_Main(), "Database=" + prefix + "new_quillondb_bzb");
    EXPECT_TRUE(Db::exists(ConnStr_Main()));
    EXPECT_TRUE(ExecSQLOn(ConnStr_Account(), "SELECT id FROM czyb WHERE \"user\" = 'system'"));
    EXPECT_EQ(ExecSQL("SELECT count(*) FROM reportset WHERE frmname = 'frmjxcgl_cgrkd'")->integer(0), 19);
    EXPECT_EQ(ExecSQL("SELECT yhmc FROM yhzhb WHERE id = 1")->str(0), QStringLiteral("现金"));
    // The advertisement databases are this workstation's own files.
    EXPECT_TRUE(QFile::exists(AppPaths::dataFile("Korvan_jxc0.mdb")));
    EXPECT_TRUE(ExecSQLOn(ConnStr_AdDb(), "SELECT * FROM jsb"));

    // A second workstation finds them and makes nothing but its own advertisement files.
    QFile::remove(AppPaths::dataFile("Korvan_jxc0.mdb"));
    QFile::remove(AppPaths::dataFile("Korvan_jxc1.mdb"));
    ASSERT_TRUE(ExecSQL("UPDATE xtglb SET dwmc = '本店'") == nullptr && ExecSQL_Ok());
    ASSERT_TRUE(NewDb::EnsureDataFolder(&err)) << err.toStdString();
    EXPECT_EQ(ExecSQL("SELECT dwmc FROM xtglb")->str(0), QStringLiteral("本店"));
    EXPECT_TRUE(QFile::exists(AppPaths::dataFile("Korvan_jxc1.mdb")));
    TestSupport::dropDataFolder();
    Settings::setValue("Database/Prefix", prefix);
}

// A save that locks its own rows runs beside another such save; a save of the whole database waits for both.
TEST_F(ServerTest, SavesOfTheWholeDatabaseWaitForThoseThatLockTheirRows)
{
    Settings::setValue("Database/BusyTimeoutMs", 300);
    ConnectionPtr a = mainDb(), b = mainDb(), whole = mainDb();
    ASSERT_TRUE(a->begin(Connection::Isolation::Rows));
    ASSERT_TRUE(b->begin(Connection::Isolation::Rows));
    ASSERT_TRUE(a->lockRows("yhzhb", {1}));
    EXPECT_FALSE(b->lockRows("yhzhb", {1}));  // the same row: waits, then gives up
    EXPECT_EQ(b->lastFailure(), Connection::Failure::Busy);
    b->rollback();
    // A lock sent with the next statement fails that statement.
    ASSERT_TRUE(b->begin(Connection::Isolation::Rows));
    ASSERT_TRUE(b->lockRows("yhzhb", {1}, true));
    bool ok = true;
    b->scalar("SELECT 1", {}, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(b->lastFailure(), Connection::Failure::Busy);
    b->rollback();

    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(whole->begin());
    EXPECT_EQ(whole->lastFailure(), Connection::Failure::Busy);
    EXPECT_FALSE(whole->inTransaction());
    EXPECT_GE(t.elapsed(), 250);
    ASSERT_TRUE(a->commit());
    EXPECT_TRUE(whole->begin());
    EXPECT_FALSE(a->begin(Connection::Isolation::Rows));
    EXPECT_TRUE(whole->commit());
}

// An archive brings no statistics of its own: a database loaded from one has them at once, as after an import or a
// year-end close, so that its first reports are planned from the rows it holds.
TEST_F(ServerTest, ALoadedArchiveAndARefreshBringTheStatisticsUpToDate)
{
    // The columns' statistics, which only gathering them makes, and the table vacuumed (its rows marked visible to
    // all, which this test server's asynchronous commits can put off).
    auto gathered = [](const QString& connStr) {
        ConnectionPtr c = Connection::open(connStr);
        return c->scalar("SELECT count(*) FROM pg_stats WHERE tablename = 'ckglb'").toLongLong() > 0 &&
               c->scalar(
                    "SELECT count(*) FROM pg_stat_user_tables WHERE relname = 'ckglb' AND last_vacuum IS NOT "
                    "NULL")
                       .toLongLong() > 0;
    };
    ConnectionPtr c = mainDb();
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(c->exec("INSERT INTO ckglb (ckbh, ckmc) VALUES (?, ?)", {QString::number(i), QString::number(i)}));
    c.reset();
    ASSERT_TRUE(Db::refreshStatistics(ConnStr_Main()));
    EXPECT_TRUE(gathered(ConnStr_Main()));

    const QString file = dir() + "/main.dump", loaded = ConnStr_File("loaded.mdb");
    QString why;
    ASSERT_TRUE(Db::dump(ConnStr_Main(), file, &why)) << why.toStdString();
    ASSERT_TRUE(Db::load(file, loaded, &why)) << why.toStdString();
    EXPECT_TRUE(gathered(loaded));
    Connection::closeIdle();
    Db::drop(loaded);
}

TEST_F(ServerTest, AnUnreachableServerFailsWithoutShowingThePassword)
{
    qputenv("PGPASSWORD", "pw-not-for-the-log");
    Settings::setValue("Database/Port", 1);
    QString err;
    EXPECT_FALSE(Connection::open(ConnStr_Main(), &err));
    EXPECT_EQ(err, QStringLiteral("无法连接数据库服务器，请检查网络、服务器是否运行和连接设置"));
    EXPECT_FALSE(ExecSQL("SELECT 1"));
    EXPECT_FALSE(ExecSQL_Ok());
    EXPECT_FALSE(err.contains("pw-not-for-the-log"));
    EXPECT_FALSE(TestSupport::logText().contains("pw-not-for-the-log"));
    EXPECT_TRUE(TestSupport::logText().contains("database open failed"));
    EXPECT_TRUE(TestSupport::logText().contains("database server connection failed"));  // libpq's own words
    qunsetenv("PGPASSWORD");
    Settings::setValue("Database/Port", QString());
}

// A COMMIT whose answer the connection's break keeps away is settled on a new connection: stored when the server
// committed, not stored when it had not, and said to be unknown only when the server cannot be asked.
TEST_F(ServerTest, ACommitWhoseAnswerIsLostSaysWhatTheServerDid)
{
    const struct {
        DbTest::CommitDrop drop;
        bool committed;
        Connection::Failure failure;
        int stored;
    } cases[] = {
        {DbTest::CommitDrop::BeforeCommit, false, Connection::Failure::Lost, 0},
        {DbTest::CommitDrop::AfterCommit, true, Connection::Failure::None, 1},
        {DbTest::CommitDrop::AfterCommitUnsettled, false, Connection::Failure::Unknown, 1},
    };
    ConnectionPtr look = mainDb();
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.drop));
        ASSERT_TRUE(look->exec("DELETE FROM fz_dwb WHERE dwmc = 'lost'"));
        ConnectionPtr save = mainDb();
        ASSERT_TRUE(save->begin(Connection::Isolation::Rows));
        ASSERT_TRUE(save->exec("INSERT INTO fz_dwb (dwmc) VALUES ('lost')"));
        DbTest::dropNextCommit(c.drop);
        EXPECT_EQ(save->commit(), c.committed);
        EXPECT_EQ(save->lastFailure(), c.failure);
        EXPECT_FALSE(save->inTransaction());
        EXPECT_EQ(look->scalar("SELECT count(*) FROM fz_dwb WHERE dwmc = 'lost'").toInt(), c.stored);
    }
    // The broken connections were not kept: the next one is sound.
    EXPECT_TRUE(ExecSQL("SELECT count(*) FROM fz_dwb"));
}

// The tokens by which lost COMMITs are settled: one for each save that committed, kept for a day, and not carried
// into a backup's archive (a database loaded from it makes its own).
TEST_F(ServerTest, EachCommittedSaveLeavesATokenKeptForADay)
{
    ConnectionPtr c = mainDb();
    const auto tokens = [](Connection& on) { return on.scalar("SELECT count(*) FROM jxc_commits").toLongLong(); };
    const qint64 before = tokens(*c);
    for (const bool keep : {true, false}) {
        ASSERT_TRUE(c->begin(Connection::Isolation::Rows));
        ASSERT_TRUE(c->exec("INSERT INTO fz_dwb (dwmc) VALUES ('token')"));
        ASSERT_TRUE(keep ? c->commit() : c->rollback());
    }
    EXPECT_EQ(tokens(*c), before + 1);
    ASSERT_TRUE(c->exec("UPDATE jxc_commits SET made = made - interval '25 hours'"));
    ASSERT_TRUE(c->begin());
    ASSERT_TRUE(c->commit());
    c.reset();
    Connection::closeIdle();
    c = mainDb();
    EXPECT_EQ(tokens(*c), 1);  // the day-old ones went as the connection was made

    const QString file = dir() + "/main.dump", loaded = ConnStr_File("loaded.mdb");
    QString why;
    ASSERT_TRUE(Db::dump(ConnStr_Main(), file, &why)) << why.toStdString();
    ASSERT_TRUE(Db::load(file, loaded, &why)) << why.toStdString();
    EXPECT_EQ(tokens(*Connection::open(loaded)), 0);
    Connection::closeIdle();
    Db::drop(loaded);
}

// The table of tokens dropped under a workstation that saves: its next save stores, the table is made again, and a
// COMMIT whose answer is lost after that is settled by it again.
TEST_F(ServerTest, TheTokenTableDroppedUnderASavingWorkstationComesBack)
{
    ConnectionPtr save = mainDb(), other = mainDb();
    const auto stored = [&](const QString& name) {
        return other->scalar("SELECT count(*) FROM fz_dwb WHERE dwmc = ?", {name}).toInt();
    };
    const auto saveOne = [&](const QString& name) {
        if (!save->begin(Connection::Isolation::Rows)) return false;
        if (!save->exec("INSERT INTO fz_dwb (dwmc) VALUES (?)", {name})) return save->rollback() && false;
        return save->commit();
    };
    ASSERT_TRUE(saveOne("before"));
    for (const char* name : {"first", "second"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(other->exec("DROP TABLE jxc_commits"));
        EXPECT_TRUE(saveOne(QString::fromLatin1(name))) << save->lastError().toStdString();
        EXPECT_EQ(stored(QString::fromLatin1(name)), 1);
        EXPECT_EQ(other->scalar("SELECT count(*) FROM jxc_commits").toInt(), 1);
    }
    ASSERT_TRUE(save->begin(Connection::Isolation::Rows));
    ASSERT_TRUE(save->exec("INSERT INTO fz_dwb (dwmc) VALUES ('settled')"));
    DbTest::dropNextCommit(DbTest::CommitDrop::AfterCommit);
    EXPECT_TRUE(save->commit());
    EXPECT_EQ(save->lastFailure(), Connection::Failure::None);
    EXPECT_EQ(stored("settled"), 1);
}

// A commit answers once the server's log holds it on disk, though the save lets go of its rows before the disk is
// written: also where the server refuses the statement that waits for the disk, and on the connection's later
// statements nothing of the relaxed commit is left.
TEST_F(ServerTest, ACommitAnswersOnceItIsOnDisk)
{
    const QString db = ConnStr_Main().section('=', 1);
    ConnectionPtr admin = Connection::open("Database=postgres");
    ASSERT_TRUE(admin);
    // The test server does not wait for the disk; a shop's server does.
    ASSERT_TRUE(admin->exec("ALTER DATABASE \"" + db + "\" SET synchronous_commit = on"));
    Connection::closeIdle();
    ConnectionPtr save = mainDb();
    const auto commitOne = [&](const QString& name, bool* onDisk) {
        ASSERT_TRUE(save->begin(Connection::Isolation::Rows));
        ASSERT_TRUE(save->exec("INSERT INTO fz_dwb (dwmc) VALUES (?)", {name}));
        const QString written = save->scalar("SELECT CAST(pg_current_wal_insert_lsn() AS text)").toString();
        ASSERT_TRUE(save->commit()) << save->lastError().toStdString();
        EXPECT_EQ(save->lastFailure(), Connection::Failure::None);
        *onDisk = save->scalar("SELECT pg_current_wal_flush_lsn() >= CAST(? AS pg_lsn)", {written}).toBool();
    };
    for (const char* name : {"first", "second"}) {
        SCOPED_TRACE(name);
        bool onDisk = false;
        commitOne(QString::fromLatin1(name), &onDisk);
        EXPECT_TRUE(onDisk);
        EXPECT_EQ(save->scalar("SHOW synchronous_commit").toString(), "on");
    }
    DbTest::dropNextCommit(DbTest::CommitDrop::FlushRefused);
    for (const char* name : {"refused", "after"}) {
        SCOPED_TRACE(name);
        bool onDisk = false;
        commitOne(QString::fromLatin1(name), &onDisk);
        EXPECT_TRUE(onDisk);
    }
    EXPECT_TRUE(TestSupport::logText().contains("database commit flush refused"));
    EXPECT_EQ(save->scalar("SELECT count(*) FROM fz_dwb WHERE dwmc IN ('first', 'second', 'refused', 'after')").toInt(),
              4);
    save.reset();
    ASSERT_TRUE(admin->exec("ALTER DATABASE \"" + db + "\" RESET synchronous_commit"));
    Connection::closeIdle();
}

// Connections kept for reuse whose server ended them meanwhile (a restart) are not handed out again.
TEST_F(ServerTest, AKeptConnectionThatTheServerEndedIsNotReused)
{
    ASSERT_TRUE(ExecSQL("SELECT 1"));  // leaves its connection for the next
    ConnectionPtr admin = Connection::open("Database=postgres");
    ASSERT_TRUE(admin);
    ASSERT_TRUE(admin->query("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE datname = ?",
                             {ConnStr_Main().section('=', 1)}));
    EXPECT_TRUE(ExecSQL("SELECT 1")) << ExecSQL_Error().toStdString();
}

// A server gone silent on the network (no reset, no answer) is told lost within about a minute on every connection
// the program makes over TCP: those handed on, and those never handed on that the commands and the server's tools
// take (the maintenance ones), whose parameters the server's tools are given too. Its system asks the server's side
// after 20 s of silence and ends a connection whose sent data the other side has not taken in for a minute.
TEST_F(ServerTest, EveryConnectionTellsASilentServerLostWithinAMinute)
{
    TestSupport::ServerPath path;
    ASSERT_TRUE(path.listening());
    // The sockets of this process connected through the path: those of the program's connections.
    const auto throughThePath = [&] {
        std::vector<int> out;
        for (const QString& name : QDir("/proc/self/fd").entryList(QDir::Files | QDir::System)) {
            const int fd = name.toInt();
            sockaddr_in peer{};
            socklen_t length = sizeof peer;
            if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0 && peer.sin_family == AF_INET &&
                ntohs(peer.sin_port) == path.port())
                out.push_back(fd);
        }
        return out;
    };
    ConnectionPtr handedOn = Connection::open(ConnStr_Main());
    ASSERT_TRUE(handedOn && handedOn->exec("SELECT 1"));
    ASSERT_EQ(throughThePath().size(), 1u);
    Connection::Failure failure = Connection::Failure::None;
    const std::shared_ptr<void> commandLock = Db::holdCommandLock(ConnStr_Account(), &failure);
    ASSERT_TRUE(commandLock) << int(failure);
    const std::vector<int> sockets = throughThePath();
    ASSERT_EQ(sockets.size(), 2u);
    for (int fd : sockets) {
        SCOPED_TRACE(fd);
        int keepAlive = 0, idle = 0, interval = 0, count = 0;
        unsigned userTimeout = 0;
        socklen_t size = sizeof(int);
        ASSERT_EQ(getsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &keepAlive, &size), 0);
        ASSERT_EQ(getsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, &size), 0);
        ASSERT_EQ(getsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, &size), 0);
        ASSERT_EQ(getsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, &size), 0);
        size = sizeof userTimeout;
        ASSERT_EQ(getsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &userTimeout, &size), 0);
        EXPECT_EQ(keepAlive, 1);
        EXPECT_EQ(idle, 20);
        EXPECT_LE(idle + interval * count, DbEngine::Server::kDeadPeerSeconds);
        EXPECT_EQ(userTimeout, unsigned(DbEngine::Server::kDeadPeerSeconds) * 1000);
    }
}

// A read of many rows costs in proportion to its rows, whether its waits are shown (a window's reads, a command's run,
// a login's) or not: a row the connection has already received is taken as it is, the socket read only once none is
// left. Reading it before each row moved every row received and not yet taken, each time.
TEST_F(ServerTest, ARowByRowReadReadsTheSocketOnlyOnceTheRowsReceivedAreTaken)
{
    static constexpr int kRows = 20000;
    const auto streamed = [this](const char* how) {
        SCOPED_TRACE(how);
        ConnectionPtr c = mainDb();
        int rows = 0;
        t_reads = 0;
        t_countReads = true;
        const bool ok = c->forEachRow("SELECT g, repeat('x', 40) FROM generate_series(1, ?) g", {kRows},
                                      [&](const RowReader&) { ++rows; });
        t_countReads = false;
        EXPECT_TRUE(ok) << c->lastError().toStdString();
        EXPECT_EQ(rows, kRows);
        // The server sends its rows in blocks of many: a read per row would be one per row.
        EXPECT_LT(t_reads, kRows / 10);
    };
    streamed("waits not shown");
    {
        const Db::WaitsShown shown;
        streamed("waits shown");
    }
    {
        const Db::ConnectsAside login([](const std::function<void()>& work, Db::ConnectsAside::Step) { work(); });
        streamed("a login's");
    }
}

}  // namespace
