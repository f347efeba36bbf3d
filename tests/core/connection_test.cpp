// Opening database files (wrong password, not a database, missing, locked) and transactions.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include "core/context.h"
#include "platform/apppaths.h"
#include "platform/log.h"
#include "support/fixture.h"

namespace {

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : "";
}

class ConnectionTest : public DataFolderTest {
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        loginAsAdmin();
        ASSERT_TRUE(mainDb()->exec("CREATE TABLE tt (id INTEGER PRIMARY KEY AUTOINCREMENT, mc TEXT UNIQUE, sl REAL)"));
    }
    void TearDown() override
    {
        DbKey::reset();  // a test may have changed the password setting
        DataFolderTest::TearDown();
    }
    int count() { return mainDb()->scalar("SELECT count(*) FROM tt").toInt(); }
    QStringList dataFiles() { return QDir(dir() + "/data").entryList(QDir::Files); }
};

TEST_F(ConnectionTest, WrongPasswordFailsAndLeavesTheFileAlone)
{
    if (TestSupport::onServer()) GTEST_SKIP() << "the embedded files' own behaviour";
    const QString path = AppPaths::dataFile("Quillondb_bzb.mdb");
    const QByteArray before = fileHash(path);
    const QStringList files = dataFiles();
    const QByteArray rightKey = DbKey::rawKeyHex();

    Settings::setValue(DbKey::kSetting, "zz0000000");
    DbKey::reset();
    QString err;
    EXPECT_FALSE(Connection::open(ConnStr_Main(), &err));
    EXPECT_FALSE(err.isEmpty());
    EXPECT_FALSE(ExecSQL("select * from xtglb"));
    EXPECT_FALSE(ExecSQL_Ok());
    EXPECT_EQ(fileHash(path), before);
    EXPECT_EQ(dataFiles(), files);

    const QString log = TestSupport::logText();
    EXPECT_TRUE(log.contains("database open failed"));
    for (const QString& secret : {QStringLiteral("zz0000000"), QStringLiteral("ts1234567"),
                                  QString::fromLatin1(rightKey), QString::fromLatin1(DbKey::rawKeyHex())})
        EXPECT_FALSE(log.contains(secret, Qt::CaseInsensitive));
    EXPECT_FALSE(err.contains("zz0000000"));
}

TEST_F(ConnectionTest, NotADatabaseAndMissingFile)
{
    const QString junk = AppPaths::dataFile("junk.mdb");
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    }
    const QByteArray before = fileHash(junk);
    QString err;
    EXPECT_FALSE(Connection::open(ConnStr_File("junk.mdb"), &err));
    EXPECT_FALSE(err.isEmpty());
    EXPECT_EQ(fileHash(junk), before);

    // An empty file is no database either, although the engine would take it for an empty one.
    QFile(AppPaths::dataFile("empty.mdb")).open(QIODevice::WriteOnly);
    EXPECT_FALSE(Connection::open(ConnStr_File("empty.mdb"), &err));
    EXPECT_EQ(QFileInfo(AppPaths::dataFile("empty.mdb")).size(), 0);

    const QStringList files = dataFiles();
    EXPECT_FALSE(Connection::open(ConnStr_File("missing.mdb"), &err));
    EXPECT_FALSE(Connection::open(ConnStr_Path(dir() + "/data"), &err));  // a folder is no database either
    EXPECT_FALSE(ExecSQLOn(ConnStr_File("missing.mdb"), "insert into tt (mc) values ('a')"));
    EXPECT_FALSE(ExecSQL_Ok());
    EXPECT_EQ(dataFiles(), files);
}

TEST_F(ConnectionTest, WriteLockHeldLongerThanTheBusyTimeout)
{
    if (TestSupport::onServer()) GTEST_SKIP() << "the embedded files' own behaviour";
    Settings::setValue("Database/BusyTimeoutMs", 100);
    ConnectionPtr a = mainDb();
    ASSERT_TRUE(a->begin());
    ASSERT_TRUE(a->exec("INSERT INTO tt (mc) VALUES ('a')"));

    // Readers are not blocked by the open save; writers wait the busy timeout and fail.
    ConnectionPtr b = mainDb();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->scalar("SELECT count(*) FROM tt").toInt(), 0);
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(b->begin());
    EXPECT_FALSE(b->exec("INSERT INTO tt (mc) VALUES ('b')"));
    EXPECT_FALSE(b->lastError().isEmpty());
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_FALSE(ExecSQL("INSERT INTO tt (mc) VALUES ('c')"));
    EXPECT_FALSE(ExecSQL_Ok());
    EXPECT_TRUE(TestSupport::logText().contains("database is locked"));

    ASSERT_TRUE(a->commit());
    EXPECT_TRUE(b->exec("INSERT INTO tt (mc) VALUES ('b')"));
    EXPECT_EQ(count(), 2);
}

// Readers opened together read one moment, however saves commit while they read; released, a reader's handle
// reads the present again.
TEST_F(ConnectionTest, ReadersShareOneSnapshot)
{
    ASSERT_TRUE(mainDb()->exec("INSERT INTO tt (mc) VALUES ('a')"));
    std::vector<ConnectionPtr> readers = Connection::openReaders(ConnStr_Main(), 3);
    ASSERT_EQ(readers.size(), 3u);
    EXPECT_EQ(readers[0]->scalar("SELECT count(*) FROM tt").toInt(), 1);
    ConnectionPtr w = mainDb();
    ASSERT_TRUE(w->begin());
    ASSERT_TRUE(w->exec("INSERT INTO tt (mc) VALUES ('b')"));
    ASSERT_TRUE(w->commit());
    for (const ConnectionPtr& r : readers) EXPECT_EQ(r->scalar("SELECT count(*) FROM tt").toInt(), 1);
    readers.clear();
    EXPECT_EQ(Connection::open(ConnStr_Main())->scalar("SELECT count(*) FROM tt").toInt(), 2);
    EXPECT_EQ(count(), 2);
}

// On the files a save open past the busy timeout keeps readers from having one moment: none are opened.
TEST_F(ConnectionTest, ReadersWaitForAnOpenSave)
{
    if (TestSupport::onServer()) GTEST_SKIP() << "the server's snapshots need no pause of the saves";
    Settings::setValue("Database/BusyTimeoutMs", 50);
    ConnectionPtr a = mainDb();
    ASSERT_TRUE(a->begin());
    ASSERT_TRUE(a->exec("INSERT INTO tt (mc) VALUES ('a')"));
    QString err;
    EXPECT_TRUE(Connection::openReaders(ConnStr_Main(), 2, &err).empty());
    EXPECT_FALSE(err.isEmpty());
    ASSERT_TRUE(a->commit());
    EXPECT_EQ(Connection::openReaders(ConnStr_Main(), 2).size(), 2u);
}

TEST_F(ConnectionTest, ExclusiveLockMakesOpeningFail)
{
    if (TestSupport::onServer()) GTEST_SKIP() << "the embedded files' own behaviour";
    Settings::setValue("Database/BusyTimeoutMs", 50);
    ConnectionPtr a = mainDb();
    ASSERT_TRUE(a->exec("PRAGMA locking_mode=EXCLUSIVE"));
    ASSERT_TRUE(a->begin());
    ASSERT_TRUE(a->exec("INSERT INTO tt (mc) VALUES ('a')"));
    ASSERT_TRUE(a->commit());  // the exclusive lock stays with the connection
    QString err;
    EXPECT_FALSE(Connection::open(ConnStr_Main(), &err));
    EXPECT_FALSE(err.isEmpty());
    a.reset();
    EXPECT_EQ(count(), 1);
}

TEST_F(ConnectionTest, FailedSaveRollsBackCompletely)
{
    ConnectionPtr c = mainDb();
    ASSERT_TRUE(c->begin());
    EXPECT_TRUE(c->inTransaction());
    EXPECT_TRUE(c->exec("INSERT INTO tt (mc) VALUES (?)", {"a"}));
    EXPECT_TRUE(c->exec("UPDATE xtglb SET dwmc=?", {"公司"}));
    EXPECT_FALSE(c->exec("INSERT INTO tt (mc) VALUES (?)", {"a"}));  // unique
    EXPECT_TRUE(c->rollback());
    EXPECT_FALSE(c->inTransaction());
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(mainDb()->scalar("SELECT dwmc FROM xtglb").toString(), "");

    // A connection released in the middle of a save leaves nothing behind either.
    ASSERT_TRUE(c->begin());
    c->exec("INSERT INTO tt (mc) VALUES ('b')");
    c.reset();
    EXPECT_EQ(count(), 0);
}

TEST_F(ConnectionTest, TransactionAbandonedByTheEngineRefusesTheRestOfTheSave)
{
    ConnectionPtr c = mainDb();
    ASSERT_TRUE(c->exec("CREATE TABLE strict (k TEXT UNIQUE ON CONFLICT ROLLBACK)"));
    ASSERT_TRUE(c->begin());
    EXPECT_TRUE(c->exec("INSERT INTO tt (mc) VALUES ('a')"));
    EXPECT_TRUE(c->exec("INSERT INTO strict VALUES ('k')"));
    EXPECT_FALSE(c->exec("INSERT INTO strict VALUES ('k')"));   // the engine drops the whole transaction
    EXPECT_FALSE(c->exec("INSERT INTO tt (mc) VALUES ('b')"));  // would otherwise commit on its own
    EXPECT_FALSE(c->query("SELECT * FROM tt"));
    EXPECT_FALSE(c->commit());
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(c->rollback());
    EXPECT_TRUE(c->exec("INSERT INTO tt (mc) VALUES ('c')"));  // usable again
    EXPECT_EQ(count(), 1);
}

TEST_F(ConnectionTest, ColumnsAreTheRealOnes)
{
    ConnectionPtr c = mainDb();
    EXPECT_EQ(c->columns("TT"), QStringList({"id", "mc", "sl"}));
    EXPECT_TRUE(c->hasColumn("tt", "MC"));
    EXPECT_FALSE(c->hasColumn("tt", "mc; drop table tt"));
    EXPECT_TRUE(c->columns("tt) ; drop table tt; --").isEmpty());
    EXPECT_TRUE(c->columns("nosuch").isEmpty());
    EXPECT_EQ(SqlIdent("a\"b"), "\"a\"\"b\"");
}

TEST_F(ConnectionTest, ReleasedHandlesServeOnlyTheSameFileInItsDefaultState)
{
    if (TestSupport::onServer()) GTEST_SKIP() << "the embedded files' own behaviour";
    const QString main = AppPaths::dataFile("Quillondb_bzb.mdb"), copy = AppPaths::dataFile("copy.mdb");
    ExecSQL("INSERT INTO tt (mc) VALUES ('a')");
    Connection::closeIdle();  // the file now holds everything committed
    ASSERT_TRUE(QFile::copy(main, copy));
    ExecSQL("DELETE FROM tt");
    ASSERT_EQ(count(), 0);

    // The file is replaced while a released handle of the old one is kept: the next open reads the new file.
    ConnectionPtr held = mainDb();
    held.reset();
    ASSERT_TRUE(QFile::remove(main));
    ASSERT_TRUE(QFile::rename(copy, main));
    EXPECT_EQ(count(), 1);

    // A connection whose settings were changed is not handed on.
    ConnectionPtr c = mainDb();
    ASSERT_TRUE(c->exec("PRAGMA case_sensitive_like=ON"));
    EXPECT_EQ(c->scalar("SELECT 'a' LIKE 'A'").toInt(), 0);
    c.reset();
    EXPECT_EQ(mainDb()->scalar("SELECT 'a' LIKE 'A'").toInt(), 1);
}

// A large read's pages wait in its idle handle for the next large read, while small reads come and go on handles of
// their own; readers side by side take them again, and a small read's cache stays a handle's own.
TEST_F(ConnectionTest, LargeReadsKeepTheirPagesForTheNext)
{
    if (TestSupport::onServer()) GTEST_SKIP() << "the embedded files' own cache";
    {
        ConnectionPtr c = mainDb();
        ASSERT_TRUE(c->begin());
        for (int i = 0; i < 20000; ++i)
            ASSERT_TRUE(c->exec("INSERT INTO tt (mc, sl) VALUES (?, ?)", {QString::number(i).repeated(40), i}));
        ASSERT_TRUE(c->commit());
    }
    Connection::closeIdle();
    const auto readAll = [](const ConnectionPtr& c) {
        ASSERT_TRUE(c->forEachRow("SELECT mc, sl FROM tt", {}, [](const RowReader&) {}));
    };
    qint64 pages = 0;
    {
        ConnectionPtr large = Connection::open(ConnStr_Main(), nullptr, Connection::Reads::Large);
        readAll(large);
        pages = large->cachedBytes();
    }
    ASSERT_GT(pages, 2'000'000);
    {
        ConnectionPtr small = Connection::open(ConnStr_Main());
        EXPECT_LT(small->cachedBytes(), pages / 4);
        readAll(small);
    }
    for (int i = 0; i < 3; ++i) readAll(mainDb());
    {
        ConnectionPtr again = Connection::open(ConnStr_Main(), nullptr, Connection::Reads::Large);
        EXPECT_GE(again->cachedBytes(), pages);
        readAll(again);
    }
    {
        std::vector<ConnectionPtr> readers = Connection::openReaders(ConnStr_Main(), 2);
        ASSERT_EQ(readers.size(), 2u);
        EXPECT_GE(readers[0]->cachedBytes(), pages);
    }
    // A handle's own cache, however many pages the table has, while a large read's holds them all.
    {
        ConnectionPtr small = mainDb();
        ConnectionPtr large = Connection::open(ConnStr_Main(), nullptr, Connection::Reads::Large);
        EXPECT_EQ(small->scalar("PRAGMA cache_size").toInt(), -65536);
        EXPECT_LE(large->scalar("PRAGMA cache_size").toInt(), -65536);
    }
}

TEST_F(ConnectionTest, ScriptsAndStatementsWithAKeyAreNotLogged)
{
    ConnectionPtr c = mainDb();
    EXPECT_FALSE(c->exec("ATTACH DATABASE 'nowhere/x.db' AS x KEY 'secretpw'"));
    EXPECT_FALSE(TestSupport::logText().contains("secretpw"));
    EXPECT_TRUE(TestSupport::logText().contains("sql failed"));
}

}  // namespace
