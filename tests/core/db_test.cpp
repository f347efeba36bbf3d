// ExecSQL, its classification and outcome, connection strings and the Jet functions.
#include <gtest/gtest.h>

#include <QFile>

#include "core/context.h"
#include "platform/apppaths.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "support/fixture.h"

namespace {

class DbTest : public DataFolderTest {
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        loginAsAdmin();
        ASSERT_TRUE(
            mainDb()->exec("CREATE TABLE tt (id INTEGER PRIMARY KEY AUTOINCREMENT, mc TEXT COLLATE NOCASE, "
                           "sl REAL, bz TEXT NOT NULL DEFAULT '')"));
    }
    qint64 count(const QString& where = "1=1")
    {
        return mainDb()->scalar("SELECT count(*) FROM tt WHERE " + where).toLongLong();
    }
};

// A shop counts money in yuan and fen: amounts show two decimals until the settings say otherwise.
TEST_F(DbTest, SettingsRowShipped)
{
    RecordsetPtr rs = ExecSQL("select * from xtglb");
    ASSERT_TRUE(rs);
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->integer("jews"), 2);
    EXPECT_EQ(rs->integer("xsws"), 2);
}

TEST(ExecSqlClassification, FirstWordInUpperCaseInsideTheActionList)
{
    const struct {
        const char* sql;
        bool action;
    } cases[] = {
        {"delete from tt", true},
        {"DELETE FROM tt", true},
        {"Insert into tt values(1)", true},
        {"update tt set sl=1", true},
        {" select * from tt", true},  // empty first word
        {"", true},
        {"select * from tt", false},
        {"SELECT count(*) FROM tt", false},
        {"ins into", true},
        {"T,DEL x", true},  // occurs inside the list text
        {"insert\ninto tt", false},
        {"PRAGMA table_info(tt)", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ExecSQL_IsAction(QString::fromUtf8(c.sql)), c.action) << c.sql;
}

TEST_F(DbTest, ActionStatementRunsAndReportsItsOutcome)
{
    EXPECT_FALSE(ExecSQL("insert into tt (mc, sl) values (?, ?)", {QStringLiteral("甲"), 1.5}));
    EXPECT_TRUE(ExecSQL_Ok());
    EXPECT_EQ(ExecSQL_Changes(), 1);
    EXPECT_FALSE(ExecSQL("delete from tt where mc=?", {QStringLiteral("甲")}));
    EXPECT_TRUE(ExecSQL_Ok());
    EXPECT_EQ(ExecSQL_Changes(), 1);
    EXPECT_EQ(count(), 0);

    // A failing action returns nothing, like a successful one; only the outcome tells them apart.
    EXPECT_FALSE(ExecSQL("insert into nosuch (a) values (1)"));
    EXPECT_FALSE(ExecSQL_Ok());
    EXPECT_FALSE(ExecSQL_Error().isEmpty());
    EXPECT_TRUE(TestSupport::logText().contains("sql failed"));
}

// A read made to fail is no answer: found() tells it from an empty one, and the failure keeps its kind; writes and
// other reads go on.
TEST_F(DbTest, AReadThatFailedIsToldFromAnEmptyOne)
{
    ASSERT_FALSE(ExecSQL("insert into tt (mc) values ('甲')"));
    EXPECT_EQ(found(ExecSQL("select id from tt where mc = ?", {QStringLiteral("乙")})), Found::No);
    ::DbTest::failReads("from tt", Connection::Failure::Busy);
    EXPECT_EQ(found(ExecSQL("SELECT id FROM tt WHERE mc = ?", {QStringLiteral("甲")})), Found::Failed);
    EXPECT_EQ(ExecSQL_Failure(), Connection::Failure::Busy);
    EXPECT_EQ(ExecSQL_Report("test"), QString::fromUtf8(DbFailure::kBusy));
    EXPECT_EQ(found(ExecSQL("select * from xtglb")), Found::Yes);
    EXPECT_FALSE(ExecSQL("update tt set sl = 1"));
    EXPECT_TRUE(ExecSQL_Ok());

    // In a transaction a lost read ends it, as a lost connection does.
    ::DbTest::failReads("from xtglb", Connection::Failure::Lost);
    ConnectionPtr c = mainDb();
    ASSERT_TRUE(c->begin());
    EXPECT_TRUE(c->queryAll({{"select 1", {}}, {"select jews from xtglb", {}}}).empty());
    EXPECT_EQ(c->lastFailure(), Connection::Failure::Lost);
    EXPECT_FALSE(c->exec("update tt set sl = 2"));
    EXPECT_TRUE(c->rollback());
    ::DbTest::clearReadFaults();
    EXPECT_EQ(found(ExecSQL("select id from tt where mc = '甲'")), Found::Yes);
}

TEST_F(DbTest, QueryRunsTrimmedActionUnchanged)
{
    mainDb()->exec("insert into tt (mc) values ('a')");
    RecordsetPtr rs = ExecSQL("select mc from tt   ");
    ASSERT_TRUE(rs);
    EXPECT_TRUE(ExecSQL_Ok());
    EXPECT_EQ(rs->str("mc"), "a");

    // A leading blank makes a query an action: it runs and gives nothing.
    EXPECT_FALSE(ExecSQL(" select mc from tt"));
    EXPECT_TRUE(ExecSQL_Ok());
}

TEST_F(DbTest, EmptyStatementRunsNothing)
{
    EXPECT_FALSE(ExecSQL(""));
    EXPECT_FALSE(ExecSQL_Ok());
    EXPECT_FALSE(ExecSQL("   "));
    EXPECT_FALSE(ExecSQL_Ok());
}

TEST_F(DbTest, ValuesAreBoundNeverSpliced)
{
    const QString evil = QStringLiteral("x'); delete from tt; --");
    ExecSQL("insert into tt (mc) values ('keep')");
    ExecSQL("insert into tt (mc, sl) values (?, ?)", {evil, QVariant()});
    ASSERT_TRUE(ExecSQL_Ok());
    RecordsetPtr rs = ExecSQL("select mc, sl from tt where mc like ?", {QStringLiteral("%delete%")});
    ASSERT_TRUE(rs && !rs->eof());
    EXPECT_EQ(rs->str("mc"), evil);
    EXPECT_TRUE(rs->isNull("sl"));
    EXPECT_EQ(count(), 2);
}

TEST_F(DbTest, ExecSqlRunsOneStatementOnly)
{
    EXPECT_FALSE(ExecSQL("insert into tt (mc) values ('a'); insert into tt (mc) values ('b')"));
    EXPECT_FALSE(ExecSQL_Ok());
    EXPECT_EQ(count(), 0);
}

TEST_F(DbTest, TypedParametersRoundTrip)
{
    ExecSQL("insert into tt (mc, sl, bz) values (?, ?, ?)", {QDate(2026, 3, 9), 0.1 + 0.2, true});
    ASSERT_TRUE(ExecSQL_Ok());
    RecordsetPtr rs = ExecSQL("select * from tt");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->str("mc"), "2026-03-09");
    EXPECT_DOUBLE_EQ(rs->num("sl"), 0.1 + 0.2);
    EXPECT_EQ(rs->str("bz"), "1");
    EXPECT_EQ(rs->num("mc"), 0);  // text that is no number reads as 0
}

// Rows brought in with keys of their own go on where their database left off: the next key follows the highest of
// what it had handed out and what the table holds, in a table named in any case, inside a transaction too.
TEST_F(DbTest, KeysContinueWhereTheirDatabaseLeftOff)
{
    ConnectionPtr c = mainDb();
    auto next = [&](const QString& table, const QString& columns, const QVariantList& values) {
        EXPECT_TRUE(c->exec("INSERT INTO " + table + " (" + columns + ") VALUES (?)", values))
            << c->lastError().toStdString();
        return c->lastInsertId();
    };
    for (int i = 0; i < 3; ++i) next("tt", "mc", {"a"});
    ASSERT_TRUE(c->continueKeys("tt", 10));
    EXPECT_EQ(next("tt", "mc", {"b"}), 11);
    ASSERT_TRUE(c->continueKeys("tt", 5));  // below the highest key held
    EXPECT_EQ(next("tt", "mc", {"c"}), 12);
    ASSERT_TRUE(c->exec("DELETE FROM tt"));
    ASSERT_TRUE(c->begin());
    ASSERT_TRUE(c->continueKeys("tt", 0));
    ASSERT_TRUE(c->commit());
    EXPECT_EQ(next("tt", "mc", {"d"}), 1);
    const qint64 top = c->scalar("SELECT max(id) FROM GridSet").toLongLong();
    ASSERT_TRUE(c->continueKeys("GridSet", top + 100));
    EXPECT_EQ(next("GridSet", "FormName", {"x"}), top + 101);
    EXPECT_FALSE(c->continueKeys("nosuchtable", 1));
    EXPECT_FALSE(c->continueKeys("tt\" x", 1));
}

TEST_F(DbTest, WorkingDatabaseMissingGivesNothingAndCreatesNothing)
{
    lc::DataName = QStringLiteral("bak2019.mdb");
    EXPECT_FALSE(ExecSQL("select * from xtglb"));
    EXPECT_FALSE(ExecSQL_Ok());
    EXPECT_FALSE(QFile::exists(dir() + "/data/bak2019.mdb"));
}

TEST_F(DbTest, JetFunctions)
{
    RecordsetPtr rs = ExecSQL(
        "select iif(1>2,'a','b') a, len('货品A') b, \"left\"('abcdef',2) c, \"right\"('abcdef',2) d, mid('abcdef',2,3) "
        "e, "
        "mid('abcdef',4) f, ucase('ab') g, nz(null,'z') h, len(null) i, format(1234.5,'#,##0.00') j, "
        "format('x','0.00') k");
    ASSERT_TRUE(rs) << ExecSQL_Error().toStdString();
    const QStringList expected = {"b", "3", "ab", "ef", "bcd", "def", "AB", "z", "", "1,234.50", "x"};
    for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(rs->str(i), expected[i]) << i;
}

TEST_F(DbTest, AdvertisementDatabaseByMonthParity)
{
    const struct {
        int month;
        const char* file;
    } cases[] = {{5, "Korvan_jxc1.mdb"}, {6, "Korvan_jxc0.mdb"}, {1, "Korvan_jxc1.mdb"}, {12, "Korvan_jxc0.mdb"}};
    for (const auto& c : cases) {
        Clock::setFixed(QDateTime(QDate(2026, c.month, 10), QTime(9, 0)));
        EXPECT_TRUE(ConnStr_AdDb().endsWith(QString("/data/") + c.file)) << c.month;
    }
    EXPECT_TRUE(ExecSQLOn(ConnStr_AdDb(), "select * from jsb"));
}

TEST_F(DbTest, ConnectionStringsCarryNoPassword)
{
    const QString pw = Settings::value(DbKey::kSetting).toString();
    ASSERT_FALSE(pw.isEmpty());
    for (const QString& cs : {ConnStr_Main(), ConnStr_Account(), ConnStr_AdDb()}) EXPECT_FALSE(cs.contains(pw));
    if (TestSupport::onServer()) {
        // The server's databases are named from the prefix and the file names; the advertisements stay files.
        const QString prefix = Settings::value("Database/Prefix").toString();
        EXPECT_EQ(ConnStr_Main(), "Database=" + prefix + "_quillondb_bzb");
        EXPECT_EQ(ConnStr_Account(), "Database=" + prefix + "_account");
        EXPECT_EQ(ConnStr_File("bak2025.mdb"), "Database=" + prefix + "_bak2025");
        EXPECT_TRUE(ConnStr_AdDb().startsWith("Data Source="));
        return;
    }
    EXPECT_TRUE(ConnStr_Main().endsWith("/data/Quillondb_bzb.mdb"));
    EXPECT_TRUE(ConnStr_Account().endsWith("/data/Account.mdb"));
}

}  // namespace
