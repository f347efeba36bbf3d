// The report family itself: the period's bounds at the edges of the date boxes, a reversed period, a window that
// keeps painting while its statement runs, and the button rows and names of the built windows.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTimer>
#include <optional>
#include <set>

#include "common/waitnotice.h"
#include "core/context.h"
#include "gridtext.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "reportdocs.h"
#include "reports/reportform.h"
#include "reports/reports.h"
#include "reports/reportsql.h"
#include "support/datekeys.h"
#include "support/formdriver.h"

namespace {
// A report over one slow statement: it counts half a million numbers it makes itself; `runs` counts its queries.
ReportKind countingKind(int* runs)
{
    ReportKind k;
    k.formName = "frmtest_counting";
    k.caption = "counting";
    k.cols = 2;
    k.warehouse = false;
    k.statement = [runs](const ReportForm&, QVariantList*) {
        ++*runs;
        return QStringLiteral(
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 500000) "
            "SELECT COUNT(*) AS n FROM c");
    };
    k.columns = {{"n", "", ReportColumn::Quantity}};
    k.grandLabel = QStringLiteral("合计");
    k.labelCol = 0;
    k.sumKeys = {"n"};
    return k;
}

class CountingReport : public ReportForm {
public:
    explicit CountingReport(int* runs) : ReportForm(countingKind(runs)) {}
};

// The report windows by form name, as the menus open them.
ReportForm* opened(const QString& name)
{
    EXPECT_TRUE(FormRegistry::open(name)) << name.toStdString();
    for (QWidget* w : QApplication::allWidgets())
        if (auto* f = qobject_cast<ReportForm*>(w); f && f->objectName() == name) return f;
    return nullptr;
}

// The shown buttons of the first row of the filter bar, from the left.
QString buttonRow(const ReportForm* f)
{
    QStringList names;
    const QLayout* row = f->Frame1->layout()->itemAt(0)->layout();
    for (int i = 0; i < row->count(); ++i)
        if (auto* b = qobject_cast<QPushButton*>(row->itemAt(i)->widget()); b && !b->isHidden())
            names << b->objectName();
    return names.join(' ');
}
}  // namespace

class ReportFrameTest : public ReportDocsTest {
protected:
    void SetUp() override
    {
        ReportDocsTest::SetUp();
        MsgBox::clearLog();
    }
};

// Dates and date-times stored on both sides of each edge, and periods over them up to the first and the last day a
// date box allows: both days count, with all their times, and a reversed period matches nothing.
TEST_F(ReportFrameTest, PeriodBoundsAtTheEdges)
{
    const QDateEdit box;
    const QDate first = box.minimumDate(), last = box.maximumDate();
    ASSERT_EQ(last, QDate(9999, 12, 31));
    const QStringList stored = {ReportSql::iso(first), "2026-03-30 23:59:59", "2026-03-31", "2026-03-31 23:59:59",
                                "2026-04-01",          "9999-12-30 23:59:59", "9999-12-31", "9999-12-31 23:59:59"};
    for (const QString& d : stored) insert("INSERT INTO cgb (djh, ywrq) VALUES (?, ?)", {d, d});
    const struct {
        QDate from, to;
        QStringList found;
    } cases[] = {
        {QDate(2026, 3, 31), QDate(2026, 3, 31), {"2026-03-31", "2026-03-31 23:59:59"}},
        {QDate(2026, 3, 1), QDate(2026, 3, 30), {"2026-03-30 23:59:59"}},
        {QDate(2026, 4, 1), QDate(2026, 4, 1), {"2026-04-01"}},
        {last, last, {"9999-12-31", "9999-12-31 23:59:59"}},
        {QDate(2026, 4, 1), last, {"2026-04-01", "9999-12-30 23:59:59", "9999-12-31", "9999-12-31 23:59:59"}},
        {first, first, {ReportSql::iso(first)}},
        {first, last, stored},
        {QDate(2026, 4, 1), QDate(2026, 3, 31), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((ReportSql::iso(c.from) + " .. " + ReportSql::iso(c.to)).toStdString());
        QVariantList p;
        const QString sql =
            "SELECT ywrq FROM cgb WHERE 1 = 1" + ReportSql::within("ywrq", c.from, c.to, &p) + " ORDER BY ywrq";
        QStringList found;
        ASSERT_TRUE(m_db->forEachRow(sql, p, [&](const RowReader& rs) { found << rs.str(0); }));
        EXPECT_EQ(found, c.found);
    }
}

// A window whose period ends on the last day a date box allows lists what its period holds.
TEST_F(ReportFrameTest, WindowPeriodUpToTheLastDay)
{
    const qint64 screw = goods("螺丝");
    lc::dlrq = QDate(2026, 3, 31);
    Document doc = receipt({{screw, 2, 3}});
    ASSERT_TRUE(save(kPurchaseReceipt, doc, SaveMode::Add).ok());
    ReportForm* f = opened("frmbbcx_cgbb_cgmxb");
    ASSERT_TRUE(f);
    f->dtpqsrq->setDate(QDate(2026, 3, 31));
    f->dtpjzrq->setDate(f->dtpjzrq->maximumDate());
    f->cmdcx->click();
    const QString found = ReportText::grid(f->VSFlexGrid1);
    EXPECT_TRUE(found.contains("|螺丝|")) << found.toStdString();
    f->dtpqsrq->setDate(f->dtpqsrq->minimumDate());
    f->cmdcx->click();
    EXPECT_EQ(ReportText::grid(f->VSFlexGrid1), found);
}

// The period's end typed, corrected or pasted, then 查询's Alt+Q pressed without leaving the box: the grid is that of
// the period the boxes show, the receipt of its last day in it and the next day's not.
TEST_F(ReportFrameTest, QueriedByItsKeyTheGridIsThatOfThePeriodShown)
{
    const qint64 screw = goods("螺丝");
    const auto tables = {&TestSupport::kDateThenCommand, &TestSupport::kDateKeys};
    std::set<QDate> dated;
    for (const auto* table : tables)
        for (const TestSupport::DateKeys& c : *table)
            for (const QDate& d : {c.expected(), c.expected().addDays(1)})
                if (dated.insert(d).second) {
                    Document doc = receipt({{screw, 1, 3}});
                    doc.head.ywrq = d;
                    ASSERT_TRUE(save(kPurchaseReceipt, doc, SaveMode::Add).ok());
                }
    ReportForm* f = opened("frmbbcx_cgbb_cgmxb");
    ASSERT_TRUE(f);
    f->dtpqsrq->setDate(*dated.begin());
    for (const auto* table : tables)
        for (const TestSupport::DateKeys& c : *table) {
            SCOPED_TRACE(c.what);
            ASSERT_NO_FATAL_FAILURE(typeThenPress(f->dtpjzrq, c, f->cmdcx));
            QStringList listed;
            for (const QDate& d : dated)
                if (d <= c.expected()) listed << d.toString(Qt::ISODate);
            QStringList shown;  // in date order, the total's row left out
            for (const QString& d : TestSupport::column(f->VSFlexGrid1, "ywrq"))
                if (QDate::fromString(d, Qt::ISODate).isValid()) shown << d;
            shown.sort();
            EXPECT_EQ(shown, listed);
        }
}

// A period that starts after its end is queried like any other, without a word: it holds no day, so the grid no
// longer shows the rows of the query before it. What stands before or after the period still counts: the stock at
// its end, the partners' balances.
TEST_F(ReportFrameTest, ReversedPeriodQueriesNoDay)
{
    const qint64 screw = goods("螺丝");
    lc::dlrq = QDate(2026, 3, 31);
    Document doc = receipt({{screw, 2, 3}}, 2);
    ASSERT_TRUE(save(kPurchaseReceipt, doc, SaveMode::Add).ok());
    const QString accounts[] = {"YH0001|现金", "YH工商银行|工商银行"};
    QStringList moves;
    for (int a = 0; a < 2; ++a) {
        int row = 8 * a + 1;
        for (const char* kind : {"采购入库", "采购退货", "销售出库", "销售退货", "其它收支", "存款", "取款"}) {
            moves << QString::number(row) + "|" + (row == 8 * a + 1 ? accounts[a] : "^|^") + "|" + kind + "|0.00";
            ++row;
        }
        moves << "*" + QString::number(row) + "|合计：|||0.00";
    }
    moves << "*17|总合计：|||0.00";
    const struct {
        const char* form;
        QString reversed;  // the grid after the query over 2026-04-01 .. 2026-03-31
    } cases[] = {
        {"frmbbcx_cgbb_cgmxb", ""},
        {"frmbbcx_kcbdbb_kcbdhzb", "1|SP螺丝|螺丝||个|2.00|0.00|0.00|2.00"},
        {"frmbbcx_yfkbb_yfkhzb", ""},
        {"frmbbcx_wlzmtjb", moves.join('\n')},
        {"frmbbcx_cgbb_gysghph", "1|GYS华东供应商|华东供应商|0.00|0.00|0.00|4.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        ReportForm* f = opened(c.form);
        ASSERT_TRUE(f);
        f->dtpqsrq->setDate(QDate(2026, 3, 1));
        f->dtpjzrq->setDate(QDate(2026, 3, 31));
        f->cmdcx->click();
        const QString month = ReportText::grid(f->VSFlexGrid1);
        f->dtpqsrq->setDate(QDate(2026, 4, 1));
        MsgBox::clearLog();
        f->cmdcx->click();
        EXPECT_TRUE(MsgBox::texts().isEmpty()) << MsgBox::lastText().toStdString();
        EXPECT_NE(month, c.reversed);
        EXPECT_EQ(ReportText::grid(f->VSFlexGrid1), c.reversed);
        EXPECT_TRUE(f->cmdcx->isEnabled());
    }
}

// While the statement runs the event loop goes on: the window repaints, its wait notice runs, and it is locked
// against closing and a caption's sort; queries asked for meanwhile run as one after it; what it shows at the end
// is the statement's.
TEST_F(ReportFrameTest, WindowStaysAliveWhileItsStatementRuns)
{
    int runs = 0;
    auto* f = new CountingReport(&runs);
    f->show();
    f->VSFlexGrid1->setColKey(1, "n");
    const int sortMode = f->VSFlexGrid1->SortMode();
    ASSERT_NE(sortMode, FlexGrid::flexSortNone);
    int ticks = 0;
    bool locked = true, closed = false;
    QTimer probe;
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (!f->querying()) return;
        ++ticks;
        locked = locked && f->Frame2->isVisible() && f->Frame2->timerwait->isActive() && !f->cmdcx->isEnabled() &&
                 !f->cmdtc->isEnabled() && f->VSFlexGrid1->SortMode() == FlexGrid::flexSortNone;
        f->cmdtc_Click();
        closed = closed || !f->isVisible();
        if (runs == 1) f->cmdcx_Click();  // asked again while the first runs: once more after it
    });
    probe.start();
    f->cmdcx->click();
    probe.stop();
    EXPECT_GT(ticks, 0);
    EXPECT_TRUE(locked);
    EXPECT_FALSE(closed);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(f->querying());
    EXPECT_TRUE(f->lastQueryOk());
    EXPECT_FALSE(f->Frame2->isVisible());
    EXPECT_TRUE(f->cmdcx->isEnabled());
    EXPECT_EQ(f->VSFlexGrid1->SortMode(), sortMode);
    EXPECT_EQ(ReportText::grid(f->VSFlexGrid1), "|500,000.00\n|\n*合计|500,000.00");
    delete f;
}

// A server that goes out of reach while the statement runs, on a thread of its own, is said in the words of the start
// rather than as a failed query; once the server is back the next query shows the rows.
TEST_F(ReportFrameTest, AServerOutOfReachDuringTheStatementIsSaidAsSuch)
{
    if (!TestSupport::onServer()) GTEST_SKIP() << "a database server";
    int runs = 0;
    auto* f = new CountingReport(&runs);
    f->show();
    f->VSFlexGrid1->setColKey(1, "n");
    m_db.reset();
    bool stopped = false;
    QTimer probe;
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (!f->querying() || stopped) return;
        stopped = true;
        TestSupport::serverStops();
    });
    probe.start();
    MsgBox::clearLog();
    f->cmdcx->click();
    probe.stop();
    ASSERT_TRUE(stopped);
    EXPECT_FALSE(f->lastQueryOk());
    EXPECT_EQ(MsgBox::texts(), QStringList{DbFailure::sentence(QString::fromUtf8(DbFailure::kUnreachable))});
    EXPECT_EQ(f->VSFlexGrid1->Rows(), 1);

    TestSupport::serverStarts();
    MsgBox::clearLog();
    f->cmdcx->click();
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    EXPECT_EQ(ReportText::grid(f->VSFlexGrid1), "|500,000.00\n|\n*合计|500,000.00");
    delete f;
    m_db = mainDb();
}

// A statement the server cancels, at the statement timeout its administrator set (a tiny one here) or as an
// administrator cancels it, is said as the server's cancel and leaves no row of what it read, nor a total; the next
// query shows the rows again.
TEST_F(ReportFrameTest, AStatementTheServerCancelsIsSaidAsSuchAndShowsNothing)
{
    if (!TestSupport::onServer()) GTEST_SKIP() << "a database server";
    int runs = 0;
    auto* f = new CountingReport(&runs);
    f->show();
    f->VSFlexGrid1->setColKey(1, "n");
    const QString whole = "|500,000.00\n|\n*合计|500,000.00";
    f->cmdcx->click();
    ASSERT_EQ(ReportText::grid(f->VSFlexGrid1), whole);
    for (const bool byTimeout : {true, false}) {
        SCOPED_TRACE(byTimeout ? "statement timeout" : "an administrator's cancel");
        std::optional<TestSupport::StatementTimeout> timeout;
        if (byTimeout) timeout.emplace(TestSupport::StatementTimeout::Of::Database, "1ms");
        bool cancelled = byTimeout;
        QTimer probe;
        probe.setInterval(5);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            if (!f->querying() || cancelled) return;
            ConnectionPtr admin = Connection::open(QStringLiteral("Database=postgres"));
            RecordsetPtr running = admin->query(
                "SELECT pid FROM pg_stat_activity WHERE datname = ? AND "
                "state = 'active' AND query LIKE 'WITH RECURSIVE%'",
                {Db::nameOf(ConnStr_Main())});
            for (; running && !running->eof(); running->moveNext()) {
                const QString pid = QString::number(running->integer(0));
                if (admin->scalar("SELECT CASE WHEN pg_cancel_backend(" + pid + ") THEN 1 ELSE 0 END").toInt() == 1)
                    cancelled = true;
            }
        });
        probe.start();
        MsgBox::clearLog();
        f->cmdcx->click();
        probe.stop();
        ASSERT_TRUE(cancelled);
        EXPECT_FALSE(f->lastQueryOk());
        EXPECT_TRUE(TestSupport::toldInOwnWords(MsgBox::texts().join('\n'), DbFailure::kCancelled,
                                                byTimeout ? "statement timeout" : "user request"));
        EXPECT_EQ(f->VSFlexGrid1->Rows(), 1);

        timeout.reset();
        MsgBox::clearLog();
        f->cmdcx->click();
        EXPECT_EQ(MsgBox::texts(), QStringList());
        EXPECT_EQ(ReportText::grid(f->VSFlexGrid1), whole);
    }
    delete f;
}

// The button rows from the left, the warehouse combo's name and the blue wait text of the built windows.
TEST_F(ReportFrameTest, ButtonRowsAndNames)
{
    const struct {
        const char* form;
        const char* buttons;
        const char* warehouse;  // the combo's name, where the window has one
    } cases[] = {
        {"frmbbcx_crkbb_crkmxb", "cmdcx cmddj cmdsz cmddy cmddc cmdtc", "cbockmc"},
        {"frmbbcx_cgbb_gysghmxb", "cmdcx cmddy cmddj cmdsz cmddc cmdtc", "cbockmc"},
        {"frmbbcx_xsbb_ygxsmxb", "cmdcx cmddy cmddj cmdsz cmddc cmdtc", "cbockmc"},
        {"frmbbcx_xsbb_spxshzb", "cmdcx cmddy cmddj cmdsz cmddc cmdtc", "cbockmc"},
        {"frmbbcx_cgbb_gysghhzb", "cmdcx cmddy cmdsz cmddc cmdtc", nullptr},
        {"frmbbcx_xsbb_ygxshzb", "cmdcx cmddy cmdsz cmddc cmdtc", nullptr},
        {"frmbbcx_cgbb_gysghph", "cmdcx cmddy cmdsz cmddc cmdtc", nullptr},
        {"frmbbcx_cgbb_spcgph", "cmdcx cmddy cmdsz cmddc cmdtc", "cmbckmc"},
        {"frmbbcx_xsbb_spxsph", "cmdcx cmddy cmdsz cmddc cmdtc", "cmbckmc"},
        {"frmbbcx_cgdhbb_cgdhmxb", "cmdcx cmddy cmdsz cmddj cmddc cmdtc", nullptr},
        {"frmbbcx_cgdhbb_spdhhzb", "cmdcx cmddy cmddj cmddc cmdtc", nullptr},
        {"frmbbcx_xsdhbb_khdhhzb", "cmdcx cmddy cmdsz cmddc cmdtc", nullptr},
        {"frmbbcx_xsdhbb_spdhhzb", "cmdcx cmddy cmddj cmddc cmdtc", nullptr},
        {"frmbbcx_yfkbb_yfkhzb", "cmdcx cmddy cmdsz cmddc cmdtc", nullptr},
        {"frmbbcx_yskbb_yskmxb", "cmdcx cmddj cmddy cmddc cmdtc", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        ReportForm* f = opened(c.form);
        ASSERT_TRUE(f);
        EXPECT_EQ(buttonRow(f), c.buttons);
        EXPECT_EQ(f->kind().warehouse ? f->cbockmc->objectName() : QString(), c.warehouse ? c.warehouse : "");
        EXPECT_EQ(f->Frame2->lblwait->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }
}
