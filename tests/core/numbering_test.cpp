// Document numbers (SwTimeDJH) and codes (bh_Next) against a real database.
#include <gtest/gtest.h>

#include "core/context.h"
#include "core/numbering.h"
#include "support/fixture.h"

namespace {

const QDate kDay(2012, 9, 26);

class NumberingTest : public DataFolderTest {
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        loginAsAdmin(kDay);
        ASSERT_TRUE(
            mainDb()->exec("CREATE TABLE djtest (id INTEGER PRIMARY KEY, djh TEXT COLLATE NOCASE, "
                           "autodjh TEXT COLLATE NOCASE);"
                           "CREATE TABLE bhtest (id INTEGER PRIMARY KEY, ckbh TEXT COLLATE NOCASE)"));
    }
    void doc(const QString& djh, const QString& autodjh = QString())
    {
        ExecSQL("INSERT INTO djtest (djh, autodjh) VALUES (?, ?)", {djh, autodjh.isEmpty() ? djh : autodjh});
        ASSERT_TRUE(ExecSQL_Ok());
    }
    void codes(const QStringList& list)
    {
        for (const QString& c : list) ExecSQL("INSERT INTO bhtest (ckbh) VALUES (?)", {c});
    }
    // The next number, drawn here and by the statement that stores it: the same wherever the day's highest numbers
    // leave it to the statement, Null (which a shown number's column refuses) wherever they do not.
    QString next(const QDate& d = kDay)
    {
        QString err;
        const QString n = SwTimeDJH("djtest", d, nullptr, &err);
        EXPECT_TRUE(err.isEmpty()) << err.toStdString();
        ConnectionPtr c = mainDb();
        const Connection::Query day = SwTimeDJH_Query("djtest", d);
        RecordsetPtr top = c->query(day.sql, day.params);
        bool ok = false;
        const QVariant drawn = c->scalar(SwTimeDJH_Sql("djtest", "CGRK-", d), {}, &ok);
        EXPECT_TRUE(top && ok) << c->lastError().toStdString();
        if (top && SwTimeDJH_Plain(*top, d))
            EXPECT_EQ(drawn.toString(), "CGRK-" + n);
        else
            EXPECT_TRUE(drawn.isNull()) << drawn.toString().toStdString();
        return n;
    }
};

TEST_F(NumberingTest, FirstNumberOfTheDay)
{
    EXPECT_EQ(next(), "2012-0926-00001");
    EXPECT_EQ(next(QDate(2013, 1, 5)), "2013-0105-00001");
}

TEST_F(NumberingTest, PrefixesOfOneTableShareTheSerial)
{
    doc("CGRK-2012-0926-00007");
    doc("CGTH-2012-0926-00012");
    doc("QCYF-2012-0926-00003");
    EXPECT_EQ(next(), "2012-0926-00013");
}

TEST_F(NumberingTest, EditedNumbersNeverStopNumbering)
{
    doc("CGRK-2012-0926-00007");
    doc("CGRK-2012-0926-1", "CGRK-2012-0926-00008");  // edited into another form: its system number counts
    doc("我的单据", "CGRK-2012-0926-00009");
    doc("CGRK-2012-0926-0000x", "CGRK-2012-0926-00010");
    EXPECT_EQ(next(), "2012-0926-00011");

    doc("cgrk-2012-0926-00040", "CGRK-2012-0926-00011");  // an edited number of the full form is followed
    EXPECT_EQ(next(), "2012-0926-00041");
    doc("CGRK-2012-0926-99999999999", "CGRK-2012-0926-00042");  // no 32-bit serial
    EXPECT_EQ(next(), "2012-0926-00043");
    doc("CGRK-2012-0926-100000", "CGRK-2012-0926-00044");  // past five digits the serial grows
    EXPECT_EQ(next(), "2012-0926-100001");
}

TEST_F(NumberingTest, SerialAtTheTopTakesTheFirstFreeOne)
{
    doc("CGRK-2012-0926-00001");
    doc("CGRK-2012-0926-2147483647", "CGRK-2012-0926-00002");
    EXPECT_EQ(next(), "2012-0926-00003");
}

// A draw reads the day's highest numbers only; numbers edited out of the plain form above them leave the rest to
// decide.
TEST_F(NumberingTest, EditedNumbersAboveTheHighestNeverHideIt)
{
    doc("CGRK-2012-0926-00150");
    doc("CGRK-2012-0926-000100", "CGRK-2012-0926-00151");  // leading zeros: 100, below the highest
    EXPECT_EQ(next(), "2012-0926-00152");
    doc("CGRK-2012-0926-000200", "CGRK-2012-0926-00152");
    EXPECT_EQ(next(), "2012-0926-00201");
    for (int i = 0; i < 40; ++i)  // more edited numbers above every plain one than a draw reads at first
        doc(QStringLiteral("CGRK-2012-0926-9999999999%1x").arg(i), "CGRK-2012-0926-00001");
    EXPECT_EQ(next(), "2012-0926-00201");
}

TEST_F(NumberingTest, OtherDaysNeverCount)
{
    doc("CGRK-2012-0925-00050");
    doc("CGRK-2012-0925-00051", "CGRK-2012-0925-00051");
    doc("CGRK-2011-0926-00060");
    EXPECT_EQ(next(), "2012-0926-00001");
    EXPECT_EQ(next(QDate(2012, 9, 25)), "2012-0925-00052");

    // A shown number edited into this day's form is followed all the same, so that it can never clash.
    doc("CGRK-2012-0926-00070", "CGRK-2012-0925-00052");
    EXPECT_EQ(next(), "2012-0926-00071");
}

TEST_F(NumberingTest, DrawnInsideTheCallersTransaction)
{
    ConnectionPtr c = mainDb();
    ASSERT_TRUE(c->begin());
    QString err;
    const QString first = "CGRK-" + SwTimeDJH("djtest", kDay, c.get(), &err);
    ASSERT_TRUE(c->exec("INSERT INTO djtest (djh, autodjh) VALUES (?, ?)", {first, first}));
    EXPECT_EQ(SwTimeDJH("djtest", kDay, c.get(), &err), "2012-0926-00002");
    ASSERT_TRUE(c->rollback());
    EXPECT_EQ(next(), "2012-0926-00001");
}

TEST_F(NumberingTest, BadNamesGiveNoNumber)
{
    QString err;
    EXPECT_TRUE(SwTimeDJH("nosuch", kDay, nullptr, &err).isEmpty());
    EXPECT_FALSE(err.isEmpty());
    EXPECT_TRUE(SwTimeDJH("djtest where 1=0 --", kDay, nullptr, &err).isEmpty());
    EXPECT_TRUE(SwTimeDJH("bhtest", kDay, nullptr, &err).isEmpty());  // no djh column
    EXPECT_FALSE(err.isEmpty());
    EXPECT_TRUE(SwTimeDJH("djtest", QDate(), nullptr, &err).isEmpty());
    EXPECT_TRUE(bh_Next("bhtest", "nosuch", "CK", 4, nullptr, &err).isEmpty());
    EXPECT_FALSE(err.isEmpty());
    lc::DataName = "missing.mdb";
    EXPECT_TRUE(bh_Next("bhtest", "ckbh", "CK", 4, nullptr, &err).isEmpty());
    EXPECT_FALSE(err.isEmpty());
}

TEST_F(NumberingTest, CodesFillGapsAndGrowPastTheWidth)
{
    QString err;
    EXPECT_EQ(bh_Next("bhtest", "ckbh", "CK", 4, nullptr, &err), "CK0001");
    EXPECT_EQ(bh_Next("bhtest", "ckbh", "YG", 5), "YG00001");
    EXPECT_EQ(bh_Next("bhtest", "ckbh", "YH", 2), "YH01");
    codes({"YG00001", "X1"});
    EXPECT_EQ(bh_Next("bhtest", "ckbh", "CK", 4), "CK0001");  // other prefixes do not count
    codes({"CK0001", "ck0002", "CK0004"});
    EXPECT_EQ(bh_Next("bhtest", "ckbh", "CK", 4), "CK0003");

    ConnectionPtr c = mainDb();
    ASSERT_TRUE(c->begin());
    for (int i = 3; i <= 9999; ++i)
        ASSERT_TRUE(
            c->exec("INSERT INTO bhtest (ckbh) VALUES (?)", {"CK" + QString::number(i).rightJustified(4, '0')}));
    EXPECT_EQ(bh_Next("bhtest", "ckbh", "CK", 4, c.get()), "CK10000");
    ASSERT_TRUE(c->commit());
}

}  // namespace
