// The recordset: moves, find, addNew, update, delete, write-back when the cursor moves, the optimistic check.
#include <gtest/gtest.h>

#include "support/fixture.h"

namespace {

class RecordsetTest : public DataFolderTest {
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        loginAsAdmin();
        ConnectionPtr c = mainDb();
        ASSERT_TRUE(
            c->exec("CREATE TABLE tt (id INTEGER PRIMARY KEY AUTOINCREMENT, mc TEXT COLLATE NOCASE, "
                    "sl REAL, bz TEXT NOT NULL DEFAULT '-');"
                    "INSERT INTO tt (mc, sl) VALUES ('甲', 1);"
                    "INSERT INTO tt (mc, sl) VALUES ('乙', 2);"
                    "INSERT INTO tt (mc, sl) VALUES ('丙', 3);"));
    }
    QVariant stored(const QString& col, int id)
    {
        return mainDb()->scalar("SELECT " + col + " FROM tt WHERE id=?", {id});
    }
};

TEST_F(RecordsetTest, MovesAndEnds)
{
    RecordsetPtr rs = ExecSQL("select * from tt order by id");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->recordCount(), 3);
    EXPECT_FALSE(rs->bof());
    QStringList seen;
    for (; !rs->eof(); rs->moveNext()) seen << rs->str("MC");  // names are found without regard to case
    EXPECT_EQ(seen, QStringList({"甲", "乙", "丙"}));
    EXPECT_TRUE(rs->value("mc").isNull());  // no current row at eof
    rs->moveLast();
    EXPECT_EQ(rs->num("sl"), 3);
    rs->movePrevious();
    rs->movePrevious();
    rs->movePrevious();
    EXPECT_TRUE(rs->bof());
    rs->moveFirst();
    EXPECT_EQ(rs->integer("id"), 1);

    RecordsetPtr none = ExecSQL("select * from tt where id<0");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->eof() && none->bof());
    EXPECT_FALSE(none->setValue("mc", "x"));
}

TEST_F(RecordsetTest, FindSearchesForwardFromTheCurrentRow)
{
    RecordsetPtr rs = ExecSQL("select * from tt order by id");
    ASSERT_TRUE(rs->find("mc = '乙'"));
    EXPECT_EQ(rs->integer("id"), 2);
    EXPECT_TRUE(rs->find("mc='乙'"));  // the current row counts
    EXPECT_EQ(rs->integer("id"), 2);
    EXPECT_FALSE(rs->find("mc = '甲'"));  // behind the cursor
    EXPECT_TRUE(rs->eof());
    rs->moveFirst();
    EXPECT_TRUE(rs->find("sl = '3'"));  // numbers compare by value
    EXPECT_EQ(rs->str("mc"), "丙");
    rs->moveFirst();
    EXPECT_FALSE(rs->find("nosuch = 'x'"));
}

TEST_F(RecordsetTest, AddNewUpdateAndChangeAgain)
{
    RecordsetPtr rs = ExecSQL("select * from tt");
    ASSERT_TRUE(rs->addNew());
    rs->setValue("mc", "丁");
    rs->setValue("sl", 4.5);
    ASSERT_TRUE(rs->update()) << rs->lastError().toStdString();
    const int id = int(rs->integer("id"));
    EXPECT_EQ(id, 4);
    EXPECT_EQ(rs->str("bz"), "-");  // the default the table gave it
    EXPECT_EQ(stored("sl", id).toDouble(), 4.5);

    // The row just added can be changed again: the optimistic check sees what the table stored.
    rs->setValue("mc", "戊");
    ASSERT_TRUE(rs->update()) << rs->lastError().toStdString();
    EXPECT_EQ(stored("mc", id).toString(), "戊");
}

TEST_F(RecordsetTest, ChangesAreWrittenWhenTheCursorMoves)
{
    RecordsetPtr rs = ExecSQL("select id, mc, sl from tt order by id");
    rs->setValue("sl", 10);
    EXPECT_EQ(stored("sl", 1).toDouble(), 1);  // not yet
    rs->moveNext();
    EXPECT_EQ(stored("sl", 1).toDouble(), 10);
    rs->setValue(2, 20.0);
    rs->moveFirst();
    EXPECT_EQ(stored("sl", 2).toDouble(), 20);
    rs->setValue("mc", "x");
    ASSERT_TRUE(rs->cancelUpdate());
    EXPECT_EQ(rs->str("mc"), "甲");
    rs->moveNext();
    EXPECT_EQ(stored("mc", 1).toString(), "甲");
}

TEST_F(RecordsetTest, UpdateRefusedWhenAnotherConnectionChangedTheRow)
{
    RecordsetPtr rs = ExecSQL("select * from tt order by id");
    ASSERT_TRUE(mainDb()->exec("UPDATE tt SET sl=99 WHERE id=1"));
    rs->setValue("mc", "mine");
    EXPECT_FALSE(rs->update());
    EXPECT_FALSE(rs->lastError().isEmpty());
    EXPECT_EQ(stored("mc", 1).toString(), "甲");
    EXPECT_EQ(stored("sl", 1).toDouble(), 99);
    EXPECT_EQ(rs->str("mc"), "甲");  // the refused change is dropped

    // Refused as well when the change would be written by a move, and when the row is gone.
    ASSERT_TRUE(mainDb()->exec("DELETE FROM tt WHERE id=2"));
    rs->moveNext();
    rs->setValue("sl", 5);
    EXPECT_FALSE(rs->moveNext());
    EXPECT_FALSE(stored("sl", 2).isValid());
}

TEST_F(RecordsetTest, DeleteRemovesTheRowAndMoveNextGoesOn)
{
    RecordsetPtr rs = ExecSQL("select * from tt order by id");
    rs->moveNext();
    ASSERT_TRUE(rs->del());
    EXPECT_FALSE(stored("id", 2).isValid());
    rs->moveNext();
    EXPECT_EQ(rs->integer("id"), 3);
    EXPECT_EQ(rs->recordCount(), 2);

    // Deleting a row that someone else changed meanwhile is refused.
    ASSERT_TRUE(mainDb()->exec("UPDATE tt SET mc='changed' WHERE id=3"));
    EXPECT_FALSE(rs->del());
    EXPECT_TRUE(stored("id", 3).isValid());
}

TEST_F(RecordsetTest, RowsWithoutSelectedKeyAndReadOnlyQueries)
{
    // Without the key column the row is found by its values.
    RecordsetPtr rs = ExecSQL("select mc, sl from tt order by id");
    rs->moveLast();
    rs->setValue("sl", 30);
    ASSERT_TRUE(rs->update());
    EXPECT_EQ(stored("sl", 3).toDouble(), 30);

    // An aggregate has no base table and takes no change.
    RecordsetPtr agg = ExecSQL("select count(*) n from tt");
    ASSERT_TRUE(agg);
    EXPECT_FALSE(agg->updatable());
    EXPECT_FALSE(agg->addNew());
    agg->setValue("n", 7);
    EXPECT_FALSE(agg->update());
    EXPECT_EQ(mainDb()->scalar("select count(*) from tt").toInt(), 3);
}

}  // namespace
