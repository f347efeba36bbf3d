// A business database made before the lines carried their header's date, kind and warehouse: brought up to them at
// the login with every report figure as it was, all at once or not at all.
#include <QRegularExpression>

#include "core/context.h"
#include "core/dbdialect.h"
#include "core/newdb.h"
#include "core/schemascripts.h"
#include "reports/profitreports.h"
#include "reports/rankreports.h"
#include "reports/stockreports.h"
#include "reportdocs.h"
#include "support/reportgrid.h"

using TestSupport::openReport;
using TestSupport::queried;

namespace {
struct LineTable {
    const char *lines, *key, *head;
};
const LineTable kLineTables[] = {{"cgb_mx", "cgbid", "cgb"},       {"xsb_mx", "xsbid", "xsb"},
                                 {"bsbyb_mx", "bsbybid", "bsbyb"}, {"ckdbb_mx", "ckdbbid", "ckdbb"},
                                 {"jrjcb_mx", "jrjcbid", "jrjcb"}, {"czqb_mx", "czbid", "czb"},
                                 {"czhb_mx", "czbid", "czb"},      {"qtcrkb_mx", "qtcrkbid", "qtcrkb"}};

// The business scripts' statements as the version before made them: without the carried columns.
QStringList olderStatements(const QString& table)
{
    static const QRegularExpression carried(QStringLiteral(",\\s*h_\\w+ \\w+|h_\\w+, "));
    QStringList out;
    for (int i = 0; i < kSchemaScriptCount; ++i) {
        if (!QString::fromUtf8(kSchemaScripts[i].path).endsWith("/db/main.tables.sql")) continue;
        for (QString st : DbDialect::splitScript(QString::fromUtf8(kSchemaScripts[i].text))) {
            const QString s = st.simplified();
            if (s.startsWith("CREATE TABLE " + table + " (") ||
                (s.startsWith("CREATE INDEX ") && s.contains(" ON " + table + " (")))
                out << st.remove(carried);
        }
    }
    return out;
}
}  // namespace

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

    // Lines whose carried columns are not their header's (or not Null where the header is missing).
    qint64 outOfStep()
    {
        qint64 n = 0;
        for (const LineTable& t : kLineTables) {
            QStringList differs;
            for (const QString& col : m_db->columns(t.head))
                if (m_db->hasColumn(t.lines, "h_" + col))
                    differs << QString("mx.h_%1 IS NOT h.%1").arg(col).replace(
                                   "IS NOT", m_db->onServer() ? "IS DISTINCT FROM" : "IS NOT");
            EXPECT_FALSE(differs.isEmpty()) << t.lines;
            n += qint64(num(QString("SELECT count(*) FROM %1 mx LEFT JOIN %2 h ON h.id = mx.%3 WHERE h.id IS NULL AND "
                                    "mx.h_ywrq IS NOT NULL OR h.id IS NOT NULL AND (%4)")
                                .arg(t.lines, t.head, t.key, differs.join(" OR "))));
        }
        return n;
    }

    // The line tables and their indexes as the scripts made them before, their rows kept, and no trigger.
    void makeOlder()
    {
        for (const LineTable& t : kLineTables)
            for (const char* name : {"_carry", "_moved"}) dropTrigger(t.lines + QString(name), t.lines);
        for (const char* head : {"cgb", "xsb", "bsbyb", "ckdbb", "jrjcb", "czb", "qtcrkb"})
            for (const char* event : {"_carry_insert", "_carry_update", "_carry_delete"})
                dropTrigger(head + QString(event), head);
        for (const LineTable& t : kLineTables) {
            const QString lines = QString::fromLatin1(t.lines);
            QStringList kept = m_db->columns(lines);
            kept.removeIf([](const QString& c) { return c.startsWith("h_"); });
            const QStringList older = olderStatements(lines);
            ASSERT_GE(older.size(), 2) << t.lines;
            for (const QString& st : older) {
                if (st.simplified().startsWith("CREATE INDEX")) {
                    ASSERT_TRUE(m_db->exec("DROP INDEX " + st.simplified().section(' ', 2, 2)));
                }
            }
            ASSERT_TRUE(m_db->exec("ALTER TABLE " + lines + " RENAME TO older_rows"));
            for (const QString& st : older) ASSERT_TRUE(m_db->exec(st)) << st.toStdString();
            ASSERT_TRUE(m_db->exec("INSERT INTO " + lines + " (" + kept.join(", ") + ") SELECT " + kept.join(", ") +
                                   " FROM older_rows"));
            ASSERT_TRUE(m_db->exec("DROP TABLE older_rows"));
            ASSERT_TRUE(m_db->continueKeys(lines, qint64(num("SELECT COALESCE(MAX(id), 0) FROM " + lines))));
        }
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
    void dropTrigger(const QString& name, const QString& table)
    {
        // On the server one trigger takes a line's insert and its move to another header.
        ASSERT_TRUE(m_db->exec("DROP TRIGGER IF EXISTS " + name + (m_db->onServer() ? " ON " + table : QString())))
            << name.toStdString();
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
// leaves every table as it was, and the login goes on.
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
