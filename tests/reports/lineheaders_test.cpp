// A business database made before the lines carried their header's date, kind and warehouse: brought up to them at
// the login with every report figure as it was, all at once or not at all.
#include "core/context.h"
#include "core/newdb.h"
#include "reports/profitreports.h"
#include "reports/rankreports.h"
#include "reports/stockreports.h"
#include "reportdocs.h"
#include "support/oldershape.h"
#include "support/reportgrid.h"

using TestSupport::openReport;
using TestSupport::queried;

using TestSupport::kLineTables;
using TestSupport::LineTable;

class LineHeadersTest : public ReportDocsTest {
protected:
    void SetUp() override
    {
        ReportDocsTest::SetUp();
        m_screw = goods("螺丝");
        m_nut = goods("螺母");
        const qint64 in = insert("INSERT INTO qtcrkb_lx (lxmc, lx) VALUES ('盘盈入库', 0)");
        const qint64 out = insert("INSERT INTO qtcrkb_lx (lxmc, lx) VALUES ('领用出库', 1)");
        // Every line table, both warehouses, receipts and returns, two years.
        for (int year : {2025, 2026}) {
            doc("cgb", "djlx, ckid", {0, m_ckA}, year, 1, {{m_screw, 100, 5}, {m_nut, 40, 2}});
            doc("cgb", "djlx, ckid", {1, m_ckA}, year, 2, {{m_screw, 10, 5}});
            doc("xsb", "djlx, ckid", {0, m_ckB}, year, 3, {{m_screw, 30, 8}, {m_nut, 5, 3}});
            doc("xsb", "djlx, ckid", {1, m_ckB}, year, 4, {{m_screw, 2, 8}});
            doc("bsbyb", "djlx, ckid", {0, m_ckA}, year, 5, {{m_nut, 1, 0}});
            doc("ckdbb", "fhckid, shckid", {m_ckA, m_ckB}, year, 6, {{m_screw, 20, 0}});
            doc("jrjcb", "djlx, ckid", {2, m_ckA}, year, 7, {{m_nut, 3, 0}});
            const qint64 cz = doc("czb", "ckid", {m_ckA}, year, 8, {{m_nut, 4, 2}}, "czqb_mx");
            insert("INSERT INTO czhb_mx (czbid, spid, sl, dj) VALUES (?, ?, 1, 8)", {cz, m_screw});
            doc("qtcrkb", "lxid, ckid", {in, m_ckB}, year, 9, {{m_nut, 6, 1}});
            doc("qtcrkb", "lxid, ckid", {out, m_ckA}, year, 10, {{m_screw, 1, 5}});
        }
        insert("INSERT INTO cgb_mx (cgbid, spid, sl, dj) VALUES (99999, ?, 1000, 1)", {m_screw});  // no header
    }

    qint64 doc(const QString& head, const QString& columns, const QVariantList& values, int year, int month,
               const std::vector<TestSupport::Line>& lines, const QString& lineTable = QString())
    {
        const qint64 id = insert("INSERT INTO " + head + " (djh, ywrq, " + columns + ") VALUES (?, ?" +
                                     QString(", ?").repeated(values.size()) + ")",
                                 QVariantList{head + QString::number(++m_number),
                                              QDate(year, month, 15).toString(Qt::ISODate)} +
                                     values);
        const QString table = lineTable.isEmpty() ? head + "_mx" : lineTable;
        const bool priced = m_db->hasColumn(table, "dj");
        for (const TestSupport::Line& l : lines)
            insert("INSERT INTO " + table + " (" + (head == "czb" ? QString("czbid") : head + "id") + ", spid, sl" +
                       (priced ? ", dj) VALUES (?, ?, ?, ?)" : ") VALUES (?, ?, ?)"),
                   QVariantList{id, l.spid, l.sl} + (priced ? QVariantList{l.dj} : QVariantList{}));
        return id;
    }

    // The year's goods reports, which read the lines in goods order, and the movement summary of one warehouse.
    QString figures()
    {
        const QDate from(2026, 1, 1), to(2026, 12, 31);
        QString out;
        for (qint64 ck : {qint64(0), m_ckA}) {
            auto* m = openReport<frmbbcx_kcbdbb_kcbdhzb>(from, to);
            m->cbockmc->setCurrentIndex(m->cbockmc->findData(ck));
            out += queried(m) + "\n--\n";
        }
        out += queried(openReport<frmbbcx_cgbb_spcgph>(from, to)) + "\n--\n";
        out += queried(openReport<frmbbcx_xsbb_spxsph>(from, to)) + "\n--\n";
        out += queried(openReport<frmbbcx_xslrtj>(from, to));
        return out;
    }

    qint64 outOfStep() { return TestSupport::linesOutOfStep(*m_db); }

    // The line tables and their indexes as the scripts made them before, their rows kept, and no trigger.
    void makeOlder()
    {
        QString why;
        ASSERT_TRUE(TestSupport::makeOlderShape(*m_db, &why)) << why.toStdString();
        lookAnew();
        for (const LineTable& t : kLineTables) ASSERT_FALSE(m_db->hasColumn(t.lines, "h_ywrq")) << t.lines;
    }
    // A connection to the server keeps the columns it read: the tables are looked at anew.
    void lookAnew()
    {
        m_db.reset();
        Connection::closeIdle();
        m_db = Connection::open(ConnStr_Main());
        ASSERT_TRUE(m_db);
    }

    qint64 m_screw = 0, m_nut = 0;
};

// Made before, brought up at the login: the same figures to the cent, every line carrying its header's columns
// (a line without a header none), a second login changing nothing, and the triggers at work on the next save.
TEST_F(LineHeadersTest, AnOlderDatabaseIsBroughtUpAtTheLoginWithItsFiguresUnchanged)
{
    const QString before = figures();
    ASSERT_TRUE(before.contains("螺丝"));
    EXPECT_EQ(outOfStep(), 0);
    makeOlder();

    QString error;
    ASSERT_TRUE(NewDb::UpdateLineHeaders(ConnStr_Main(), &error)) << error.toStdString();
    lookAnew();
    EXPECT_EQ(outOfStep(), 0);
    EXPECT_EQ(num("SELECT count(*) FROM cgb_mx WHERE h_ywrq IS NULL"), 1);
    EXPECT_EQ(figures(), before);
    ASSERT_TRUE(NewDb::UpdateLineHeaders(ConnStr_Main(), &error)) << error.toStdString();
    EXPECT_EQ(figures(), before);

    Document in = receipt({{m_nut, 2, 3}});
    ASSERT_TRUE(save(kPurchaseReceipt, in, SaveMode::Add).ok());
    EXPECT_EQ(outOfStep(), 0);
    EXPECT_EQ(count("cgb_mx", "h_ywrq = ? AND h_ckid = ? AND h_djlx = 0", {lc::dlrq.toString(Qt::ISODate), m_ckA}), 1);
}

// The upgrade is one transaction: a table it cannot bring up (here the last, a column of its name already there)
// leaves every table as it was.
TEST_F(LineHeadersTest, AnUpgradeThatFailsLeavesTheOlderShapeWhole)
{
    makeOlder();
    ASSERT_TRUE(m_db->exec("ALTER TABLE qtcrkb_mx ADD COLUMN h_lxid INTEGER"));
    QString error;
    EXPECT_FALSE(NewDb::UpdateLineHeaders(ConnStr_Main(), &error));
    lookAnew();
    for (const LineTable& t : kLineTables) EXPECT_FALSE(m_db->hasColumn(t.lines, "h_ywrq")) << t.lines;
    EXPECT_EQ(count("cgb_mx"), 7);
}
