#include <gtest/gtest.h>

#include "core/db.h"
#include "support/fixture.h"

class SchemaTest : public DataFolderTest {
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        loginAsAdmin();
        m_db = mainDb();
        ASSERT_TRUE(m_db);
    }
    ConnectionPtr m_db;
};

// The columns that postings, registers and reports find rows by, per table.
TEST_F(SchemaTest, EveryTableHasItsKeyColumns)
{
    const char* tables[][2] = {
        {"spxxb", "id lbkey spbh spmc pysz spdw dqsl pjjj pjsj sxbj xxbj"},
        {"spxxb_jg", "id spid ysjj pfjj hyjj zjjj yssj pfsj hysj zjsj"},
        {"spxxb_lb", "id nkey ntext pysz nexpanded"},
        {"wldwb_lb", "id dwlx nkey ntext pysz nexpanded"},
        {"ckglb", "id ckbh ckmc pysz sfmr"},
        {"ygxxb", "id ygbh ygmc pysz sfmr"},
        {"fz_dwb", "id dwmc"},
        {"fz_fyb", "id fymc"},
        {"qtcrkb_lx", "id lxmc lx"},
        {"yhzhb", "id yhbh yhmc yhzh yhye"},
        {"wldwb", "id dwlx lbkey dwbh dwmc pysz jhdz lxr lxrsj qkje flje"},
        {"ckglb_mx", "id ckid spid kcsl"},
        {"cgb", "id djh autodjh djlx dwid ywrq sjrq jbrid zdr yhzhid ckid hjje yhhje sfje qkje fjfy bz"},
        {"cgb_mx", "id cgbid spid sl dj je bz yrdhbid yrdjh"},
        {"temp_mx", "id sessionkey spid spbh spmc ggxh dw sl shsl dj je bz yrdjh yrdhbid"},
        {"Temp_fjfy", "id sessionkey djh autodjh dyautodjh fymc szlx je"},
        {"dhb", "id djh autodjh djlx dwid ywrq sjrq jbrid zdr lxr lxfs jhdz hjje bz wcbz"},
        {"dhb_mx", "id dhbid spid sl dj bz shsl"},
        {"fkb", "id djh autodjh dwid yhzhid ywrq sjrq fkje jbrid zdr bz sys"},
        {"fkb_mx", "id fkbid cgbid yfje wfje hxje"},
        {"xsb", "id djh autodjh djlx sfls dwid ckid jbrid yhzhid ywrq sjrq zdr hjje yhhje sfje qkje fjfy bz"},
        {"xsb_mx", "id xsbid spid sl dj bz yrdhbid yrdjh"},
        {"skb", "id djh autodjh ywrq sjrq jbrid zdr bz dwid yhzhid fkje sys"},
        {"skb_mx", "id skbid xsbid yfje wfje hxje"},
        {"qckb", "id dwid kxje djlx dydjid bz"},
        {"qckcb", "id ckid spid qcsl qcdj qcje"},
        {"qcjhb", "id spid sl lx bz"},
        {"bsbyb", "id djh autodjh ckid djlx ywrq sjrq jbrid zdr fjfy bz"},
        {"bsbyb_mx", "id bsbybid spid sl bz"},
        {"ckdbb", "id djh autodjh fhckid shckid ywrq sjrq jbrid zdr fjfy bz"},
        {"ckdbb_mx", "id ckdbbid spid sl bz"},
        {"jrjcb", "id djh autodjh dwid ckid ywrq sjrq jbrid zdr hjje fjfy bz djlx"},
        {"jrjcb_mx", "id jrjcbid spid sl dj bz"},
        {"czb", "id djh autodjh ywrq sjrq jbrid zdr ckid czqhjje czhhjje fjfy bz"},
        {"czqb_mx", "id czbid spid sl dj bz"},
        {"czhb_mx", "id czbid spid sl dj bz"},
        {"qtcrkb", "id djh autodjh ywrq sjrq jbrid zdr ckid lxid hjje fjfy bz"},
        {"qtcrkb_mx", "id qtcrkbid spid sl dj bz"},
        {"qtszb", "id djh autodjh dydjh dyautodjh ywrq sjrq jbrid zdr hjje yhzhid sys bz"},
        {"qtszb_mx", "id qtszbid fymc szlx je"},
        {"cqkb", "id djh autodjh ywrq sjrq zczhid zrzhid je jbrid zdr bz"},
    };
    for (const auto& t : tables) {
        const QString table = QString::fromLatin1(t[0]);
        const QStringList cols = m_db->columns(table);
        ASSERT_FALSE(cols.isEmpty()) << "missing table " << t[0];
        for (const QString& c : QString::fromLatin1(t[1]).split(' '))
            EXPECT_TRUE(cols.contains(c.toLower())) << t[0] << "." << c.toStdString();
    }
}

// A document number taken in a table is refused by the database itself, whatever its letter case.
TEST_F(SchemaTest, DocumentNumberIsUniquePerTable)
{
    for (const char* t :
         {"cgb", "dhb", "fkb", "xsb", "skb", "bsbyb", "ckdbb", "jrjcb", "czb", "qtcrkb", "qtszb", "cqkb"}) {
        const QString table = QString::fromLatin1(t);
        ASSERT_TRUE(m_db->exec("INSERT INTO " + table + " (djh, autodjh) VALUES ('AB-2026-1216-00001', 'x')")) << t;
        EXPECT_FALSE(m_db->exec("INSERT INTO " + table + " (djh, autodjh) VALUES ('AB-2026-1216-00001', 'y')")) << t;
        EXPECT_FALSE(m_db->exec("INSERT INTO " + table + " (djh, autodjh) VALUES ('ab-2026-1216-00001', 'y')")) << t;
    }
    // Drawing a number reads only its day's numbers, through the indexes of the part after the prefix.
    for (const char* t :
         {"cgb", "dhb", "fkb", "xsb", "skb", "bsbyb", "ckdbb", "jrjcb", "czb", "qtcrkb", "qtszb", "cqkb"})
        for (const char* col : {"djh", "autodjh"})
            EXPECT_EQ(m_db->scalar(TestSupport::onServer()
                                       ? "SELECT count(*) FROM pg_indexes WHERE indexname = lower(?)"
                                       : "SELECT count(*) FROM sqlite_master WHERE type='index' AND name=?",
                                   {QString("%1_%2_day").arg(t, col)})
                          .toInt(),
                      1)
                << t << "." << col;
    // One number may stand in two different tables.
    EXPECT_TRUE(m_db->exec("INSERT INTO cgb (djh) VALUES ('QC-1')"));
    EXPECT_TRUE(m_db->exec("INSERT INTO xsb (djh) VALUES ('QC-1')"));
}

// Rows that must stay single, and scratch rows that must name their program.
TEST_F(SchemaTest, ConstraintsHoldInTheDatabase)
{
    struct Case {
        const char* what;
        const char* first;
        const char* second;
        bool secondOk;
    };
    const Case cases[] = {
        {"stock row per warehouse and goods", "INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (1, 7, 5)",
         "INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (1, 7, 2)", false},
        {"stock row of another warehouse", "INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (1, 8, 5)",
         "INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (2, 8, 2)", true},
        {"opening stock per warehouse and goods", "INSERT INTO qckcb (ckid, spid, qcsl) VALUES (1, 7, 5)",
         "INSERT INTO qckcb (ckid, spid, qcsl) VALUES (1, 7, 2)", false},
        {"one opening balance per partner", "INSERT INTO qckb (dwid, kxje, djlx) VALUES (3, 10, 0)",
         "INSERT INTO qckb (dwid, kxje, djlx) VALUES (3, 20, 1)", false},
        {"one price row per goods", "INSERT INTO spxxb_jg (spid) VALUES (7)", "INSERT INTO spxxb_jg (spid) VALUES (7)",
         false},
        {"goods category key", "INSERT INTO spxxb_lb (nkey, ntext) VALUES ('key0001', 'a')",
         "INSERT INTO spxxb_lb (nkey, ntext) VALUES ('key0001', 'b')", false},
        {"supplier category may share a customer category's key",
         "INSERT INTO wldwb_lb (dwlx, nkey, ntext) VALUES (1, 'key0002', 'a')",
         "INSERT INTO wldwb_lb (dwlx, nkey, ntext) VALUES (2, 'key0002', 'a')", true},
        {"partner category key within a kind", "INSERT INTO wldwb_lb (dwlx, nkey, ntext) VALUES (1, 'key0003', 'a')",
         "INSERT INTO wldwb_lb (dwlx, nkey, ntext) VALUES (1, 'key0003', 'b')", false},
        {"parked grid lines name their program", "INSERT INTO temp_mx (sessionkey, spid) VALUES ('p1', 7)",
         "INSERT INTO temp_mx (spid) VALUES (7)", false},
        {"staged fees name their program", "INSERT INTO Temp_fjfy (sessionkey, je) VALUES ('p1', -5)",
         "INSERT INTO Temp_fjfy (je) VALUES (-5)", false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_db->exec(QString::fromUtf8(c.first))) << c.what << ": " << m_db->lastError().toStdString();
        EXPECT_EQ(m_db->exec(QString::fromUtf8(c.second)), c.secondOk) << c.what;
    }
}

// Balances and flags that postings add to or test start at 0 when the writer leaves them out.
TEST_F(SchemaTest, RunningValuesStartAtZero)
{
    ASSERT_TRUE(m_db->exec("INSERT INTO spxxb (spbh, spmc) VALUES ('A1', 'a')"));
    ASSERT_TRUE(m_db->exec("INSERT INTO wldwb (dwlx, dwbh, dwmc) VALUES (1, 'G1', 'g')"));
    ASSERT_TRUE(m_db->exec("INSERT INTO yhzhb (yhbh, yhmc) VALUES ('YH02', 'b')"));
    ASSERT_TRUE(m_db->exec("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG00001', 'e')"));
    ASSERT_TRUE(m_db->exec("INSERT INTO dhb (djh) VALUES ('CGDH-1')"));
    ASSERT_TRUE(m_db->exec("INSERT INTO dhb_mx (dhbid, spid, sl) VALUES (1, 1, 3)"));
    ASSERT_TRUE(m_db->exec("INSERT INTO fkb (djh) VALUES ('FKD-1')"));
    ASSERT_TRUE(m_db->exec("INSERT INTO skb (djh) VALUES ('SKD-1')"));
    ASSERT_TRUE(m_db->exec("INSERT INTO cgb (djh, hjje, yhhje, qkje, djlx) VALUES ('QCYF-1', 9, 9, 9, 2)"));
    ASSERT_TRUE(m_db->exec("INSERT INTO xsb (djh, hjje, yhhje, qkje, djlx) VALUES ('QCYS-1', 9, 9, 9, 2)"));
    ASSERT_TRUE(m_db->exec("INSERT INTO xsb_mx (xsbid, spid, sl, dj) VALUES (1, 1, 1, 1)"));
    const char* zeros[][2] = {
        {"SELECT dqsl FROM spxxb", "0"},
        {"SELECT pjjj FROM spxxb", "0"},
        {"SELECT qkje FROM wldwb WHERE dwbh='G1'", "0"},
        {"SELECT yhye FROM yhzhb WHERE yhbh='YH02'", "0"},
        {"SELECT sfmr FROM ygxxb", "0"},
        {"SELECT wcbz FROM dhb", "0"},
        {"SELECT shsl FROM dhb_mx", "0"},
        {"SELECT sys FROM fkb", "0"},
        {"SELECT sys FROM skb", "0"},
        {"SELECT sfje + qkje FROM cgb", "9"},
        {"SELECT sfje + qkje + fjfy + sfls FROM xsb", "9"},
        {"SELECT yrdhbid || '|' || yrdjh FROM xsb_mx", "0|"},
    };
    for (const auto& z : zeros) {
        bool ok = false;
        const QVariant v = m_db->scalar(QString::fromLatin1(z[0]), {}, &ok);
        ASSERT_TRUE(ok) << z[0];
        EXPECT_EQ(v.toString(), QString::fromLatin1(z[1])) << z[0];
    }
}

TEST_F(SchemaTest, NewDatabaseShipsCashAccountAndWalkInCustomer)
{
    RecordsetPtr cash = ExecSQL("SELECT * FROM yhzhb");
    ASSERT_TRUE(cash);
    ASSERT_EQ(cash->recordCount(), 1);
    EXPECT_EQ(cash->integer("id"), 1);
    EXPECT_EQ(cash->str("yhbh"), "YH0001");
    EXPECT_EQ(cash->str("yhmc"), QStringLiteral("现金"));
    EXPECT_EQ(cash->num("yhye"), 0.0);

    // The customer list shows a partner only together with its category of the same kind.
    RecordsetPtr walkIn = ExecSQL(
        "SELECT wldwb.*, wldwb_lb.ntext FROM wldwb INNER JOIN wldwb_lb ON wldwb.lbkey = wldwb_lb.nkey "
        "AND wldwb.dwlx = wldwb_lb.dwlx WHERE wldwb.dwbh = 'lskh' AND wldwb.dwlx = 2");
    ASSERT_TRUE(walkIn);
    ASSERT_EQ(walkIn->recordCount(), 1);
    EXPECT_EQ(walkIn->str("ntext"), QStringLiteral("零散客户"));
    EXPECT_EQ(walkIn->num("qkje"), 0.0);

    // Nothing else comes with a new database.
    for (const char* t : {"spxxb", "spxxb_lb", "ckglb", "ygxxb", "fz_dwb", "fz_fyb", "qtcrkb_lx", "cgb", "xsb"}) {
        bool ok = false;
        EXPECT_EQ(m_db->scalar(QString("SELECT count(*) FROM ") + t, {}, &ok).toInt(), 0) << t;
        EXPECT_TRUE(ok) << t;
    }
    EXPECT_EQ(m_db->scalar("SELECT count(*) FROM wldwb").toInt(), 1);
    EXPECT_EQ(m_db->scalar("SELECT count(*) FROM wldwb_lb").toInt(), 1);
}
