// Reading a query row by row (ExecSQL_ForEach): values as the recordset gives them, and failures recorded.
#include <gtest/gtest.h>

#include <limits>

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

// Large fills read texts and integers as bytes in place: the same text as str gives, each column's still whole after
// the others of its row were read, and none for Null or a number with a fraction.
TEST_F(RowReaderTest, BytesInPlaceAreTheTextsOfTheRow)
{
    const QString sql =
        "SELECT id, mc, sl, CAST(? AS bigint) AS lo, CAST(? AS bigint) AS hi, CAST(-7 AS bigint) AS neg, "
        "CAST(0 AS bigint) AS zero FROM tt ORDER BY id";
    const QVariantList p{std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    int rows = 0;
    ASSERT_TRUE(ExecSQL_ForEach(sql, p, [&](const RowReader& r) {
        ++rows;
        std::vector<QByteArrayView> bytes;
        for (int i = 0; i < 7; ++i) bytes.push_back(r.utf8(i));  // all read before any is looked at
        for (int i : {0, 3, 4, 5, 6}) EXPECT_EQ(QString::fromUtf8(bytes[size_t(i)]), r.str(i)) << i;
        EXPECT_EQ(bytes[1].isNull(), r.isNull(1));
        if (!r.isNull(1)) {
            EXPECT_EQ(QString::fromUtf8(bytes[1]), r.str(1));
        }
        if (rows == 1) {
            EXPECT_TRUE(bytes[2].isNull());  // 1.5
        }
        EXPECT_EQ(bytes[3], QByteArrayView("-9223372036854775808"));
        EXPECT_EQ(bytes[4], QByteArrayView("9223372036854775807"));
        EXPECT_EQ(bytes[5], QByteArrayView("-7"));
        EXPECT_EQ(bytes[6], QByteArrayView("0"));
    }));
    EXPECT_EQ(rows, 3);
}
