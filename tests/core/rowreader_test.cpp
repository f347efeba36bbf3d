// Reading a query row by row (ExecSQL_ForEach): values as the recordset gives them, and failures recorded.
#include <gtest/gtest.h>

#include "core/db.h"
#include "support/fixture.h"

namespace {
class RowReaderTest : public DataFolderTest {
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        loginAsAdmin();
        ASSERT_TRUE(mainDb()->exec("CREATE TABLE tt (id INTEGER PRIMARY KEY AUTOINCREMENT, mc TEXT, sl REAL)"));
        ASSERT_TRUE(mainDb()->exec("INSERT INTO tt (mc, sl) VALUES ('钢笔', 1.5), (NULL, NULL), ('12', 3)"));
    }
};
}  // namespace

TEST_F(RowReaderTest, HandsEveryRowWithTheRecordsetsValues)
{
    RecordsetPtr rs = ExecSQL("SELECT * FROM tt WHERE id > ? ORDER BY id DESC", {0});
    ASSERT_TRUE(rs);
    QStringList seen, expected;
    for (; !rs->eof(); rs->moveNext())
        expected << rs->str("id") + "|" + rs->str("mc") + "|" + rs->str("sl") + "|" + QString::number(rs->num("mc"));
    ASSERT_TRUE(ExecSQL_ForEach("SELECT * FROM tt WHERE id > ? ORDER BY id DESC", {0}, [&](const RowReader& r) {
        EXPECT_EQ(r.fieldIndex("MC"), 1);
        EXPECT_EQ(r.fieldIndex("none"), -1);
        seen << r.str(0) + "|" + r.str(1) + "|" + r.str(2) + "|" + QString::number(r.num(1));
        EXPECT_EQ(r.isNull(1), r.value(1).isNull());
    }));
    EXPECT_TRUE(ExecSQL_Ok());
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(seen.value(1), "2|||0");
}

TEST_F(RowReaderTest, AFailureIsRecorded)
{
    int rows = 0;
    EXPECT_FALSE(ExecSQL_ForEach("SELECT nothing FROM tt", {}, [&](const RowReader&) { ++rows; }));
    EXPECT_FALSE(ExecSQL_Ok());
    EXPECT_FALSE(ExecSQL_Error().isEmpty());
    EXPECT_FALSE(ExecSQL_ForEach("SELECT * FROM tt WHERE id = ?", {}, [&](const RowReader&) { ++rows; }));
    EXPECT_EQ(rows, 0);
}
