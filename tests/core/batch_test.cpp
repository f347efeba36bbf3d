// Statements that go to the server together: queued action statements, queries answered at once, rows streamed to
// a fill, and the id lists of the saves' reads. The same results on both engines; on the server, the round trips.
#include <gtest/gtest.h>

#include "core/db.h"
#include "support/fixture.h"

namespace {

class BatchTest : public DataFolderTest {
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        loginAsAdmin();
        m_c = mainDb();
        ASSERT_TRUE(m_c->exec("CREATE TABLE qq (id INTEGER PRIMARY KEY AUTOINCREMENT, k TEXT NOT NULL UNIQUE, n REAL)"));
    }
    qint64 stored() { return mainDb()->scalar("SELECT count(*) FROM qq").toLongLong(); }
    ConnectionPtr m_c;
};

// Queued statements run before the next statement, which sees them; on the server they and the queries go in one
// round trip, once the statements are prepared (the first pass, rolled back).
TEST_F(BatchTest, QueuedStatementsGoWithTheNextStatement)
{
    for (const bool keep : {false, true}) {
        ASSERT_TRUE(m_c->begin(Connection::Isolation::Rows));
        const Db::Traffic before = Db::traffic();
        ASSERT_TRUE(m_c->queue("INSERT INTO qq (k, n) VALUES (?, ?)", {"a", 1.5}));
        ASSERT_TRUE(m_c->queue("UPDATE qq SET n = n * 2 WHERE k = ?", {"a"}));
        const std::vector<RecordsetPtr> rs =
            m_c->queryAll({{"SELECT n FROM qq WHERE k = ?", {"a"}}, {"SELECT count(*) FROM qq", {}}});
        ASSERT_EQ(rs.size(), 2u);
        EXPECT_DOUBLE_EQ(rs[0]->num(0), 3);
        EXPECT_EQ(rs[1]->integer(0), 1);
        if (keep && TestSupport::onServer()) {
            EXPECT_EQ(Db::traffic().roundTrips - before.roundTrips, 1u);
        }
        ASSERT_TRUE(keep ? m_c->commit() : m_c->rollback());
    }
    EXPECT_EQ(stored(), 1);
}

// A queued statement that fails makes the next statement fail with its reason; the save is rolled back and nothing
// of it is stored. A rollback drops what is still queued.
TEST_F(BatchTest, AQueuedFailureIsTheNextStatementsAndLosesTheSave)
{
    ASSERT_TRUE(m_c->exec("CREATE TABLE qq_mx (id INTEGER PRIMARY KEY AUTOINCREMENT, k TEXT)"));
    // The next statement a query, or an insert the connection has not prepared yet.
    for (const char* next : {"SELECT count(*) FROM qq WHERE k = ?", "INSERT INTO qq_mx (k) VALUES (?)"}) {
        SCOPED_TRACE(next);
        ASSERT_TRUE(m_c->begin(Connection::Isolation::Rows));
        ASSERT_TRUE(m_c->queue("INSERT INTO qq (k) VALUES (?)", {"a"}));
        const bool queued = m_c->queue("INSERT INTO qq (k) VALUES (?)", {"a"});  // the files find out at once
        const bool ok = queued && m_c->exec(next, {"a"});
        EXPECT_FALSE(ok);
        EXPECT_EQ(m_c->lastFailure(), Connection::Failure::Duplicate) << m_c->lastError().toStdString();
        m_c->rollback();
        EXPECT_EQ(stored(), 0);
    }

    ASSERT_TRUE(m_c->begin(Connection::Isolation::Rows));
    ASSERT_TRUE(m_c->queue("INSERT INTO qq (k) VALUES (?)", {"b"}));
    ASSERT_TRUE(m_c->rollback());
    EXPECT_EQ(m_c->scalar("SELECT count(*) FROM qq").toLongLong(), 0);
    EXPECT_EQ(stored(), 0);
}

// A list of ids takes one of a few lengths of markers, padded with its last id; none gives a marker for no row.
TEST_F(BatchTest, IdListsArePaddedToFewLengths)
{
    struct Case {
        QList<qint64> ids;
        QString marks;
        QVariantList params;
    };
    const Case cases[] = {
        {{}, "?", {0}},
        {{7}, "?", {7}},
        {{7, 3, 9}, "?,?,?,?", {7, 3, 9, 9}},
        {{1, 2, 3, 4, 5}, "?,?,?,?,?,?,?,?", {1, 2, 3, 4, 5, 5, 5, 5}},
    };
    for (const Case& c : cases) {
        QVariantList params;
        EXPECT_EQ(SqlIds(c.ids, &params), c.marks);
        QVariantList want;
        for (const QVariant& v : c.params) want << qint64(v.toLongLong());
        EXPECT_EQ(params, want);
    }
    for (const char* k : {"a", "b", "c"}) ASSERT_TRUE(m_c->exec("INSERT INTO qq (k) VALUES (?)", {k}));
    QVariantList params;
    const QString marks = SqlIds({1, 3}, &params);
    EXPECT_EQ(m_c->scalar("SELECT count(*) FROM qq WHERE id IN (" + marks + ")", params).toLongLong(), 2);

    // A thousand ids (a voucher settling a thousand documents) in one statement, beside a bound value: more
    // markers than the embedded engine takes.
    QList<qint64> many;
    for (qint64 id = 1; id <= 1000; ++id) many << id;
    params = {QStringLiteral("b")};
    const QString list = SqlIds(many, &params);
    EXPECT_EQ(params.size(), 1);
    bool ok = false;
    EXPECT_EQ(m_c->scalar("SELECT count(*) FROM qq WHERE k <> ? AND id IN (" + list + ")", params, &ok).toLongLong(),
              2);
    EXPECT_TRUE(ok) << m_c->lastError().toStdString();
}

// A fill's rows come in order, every one of them, and the connection serves the next statements after it: one alone,
// and several that go together (on the server in one round trip, answered as a whole and not row by row).
TEST_F(BatchTest, AFillsRowsComeInOrder)
{
    ASSERT_TRUE(m_c->begin());
    for (int i = 0; i < 3000; ++i) ASSERT_TRUE(m_c->queue("INSERT INTO qq (k, n) VALUES (?, ?)", {QString::number(i), i}));
    ASSERT_TRUE(m_c->commit());
    int rows = 0;
    bool ordered = true;
    ASSERT_TRUE(m_c->forEachRow("SELECT n FROM qq ORDER BY id", {}, [&](const RowReader& r) {
        ordered = ordered && r.num(0) == rows;
        ++rows;
    }));
    EXPECT_EQ(rows, 3000);
    EXPECT_TRUE(ordered);
    const auto readTogether = [&] {
        const std::vector<RecordsetPtr> rs =
            m_c->queryAll({{"SELECT count(*) FROM qq", {}}, {"SELECT k FROM qq WHERE n < ? ORDER BY id", {2}}});
        ASSERT_EQ(rs.size(), 2u) << m_c->lastError().toStdString();
        EXPECT_EQ(rs[0]->integer(0), 3000);
        EXPECT_EQ(rs[1]->recordCount(), 2);
    };
    readTogether();
    EXPECT_EQ(m_c->scalar("SELECT max(n) FROM qq").toInt(), 2999);
    // A fill inside a save, between what is queued and the reads that go with the next statements.
    ASSERT_TRUE(m_c->begin(Connection::Isolation::Rows));
    ASSERT_TRUE(m_c->queue("UPDATE qq SET n = n + 1 WHERE k = ?", {"0"}));
    rows = 0;
    ASSERT_TRUE(m_c->forEachRow("SELECT n FROM qq WHERE n < ?", {5}, [&](const RowReader&) { ++rows; }));
    EXPECT_EQ(rows, 5);
    readTogether();
    ASSERT_TRUE(m_c->commit());
}

}  // namespace
