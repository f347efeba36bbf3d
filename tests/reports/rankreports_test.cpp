// The rankings on a small March: receipts, returns, deliveries, a retail sale and a sales return on both edges of
// the month and around it, an opening entry, a document without a warehouse, three suppliers, three customers
// (the walk-in one shipped), three employees and two warehouses plus one named like the "all" item.
#include <sched.h>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QTemporaryDir>

#include "core/context.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/printers.h"
#include "platform/processors.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "reports/rankreports.h"
#include "reports/reports.h"
#include "support/formdriver.h"
#include "support/pdftext.h"
#include "support/postingfixture.h"
#include "support/reportgrid.h"
#include "support/xlsxread.h"

using TestSupport::openReport;
using TestSupport::queried;

class RankingTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        lc::xsws = 2;
        lc::jews = 2;
        lc::czyXm = QStringLiteral("王会计");
        Reports::registerForms();
        m_screw = goods("螺丝");
        m_nut = goods("螺母");
        m_washer = goods("垫片");
        m_db->exec("UPDATE wldwb SET dwbh = 'G01', qkje = 1234.5 WHERE id = ?", {m_gys});
        m_south = partner(1, "G02", "华南供应商", 500);  // no business
        m_north = partner(1, "G03", "华北供应商", 0);
        m_db->exec("UPDATE wldwb SET qkje = 0 WHERE dwlx = 2");
        m_east = partner(2, "K01", "东方商行", 88);
        m_west = partner(2, "K02", "西方商行", 0);
        m_li = insert("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG0002', '李四')");
        insert("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG0003', '王五')");  // handled nothing
        m_all = insert("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0003', '全部仓库')");

        doc("cgb", 0, m_gys, m_ckA, m_jbr, 1, {{m_screw, 200, 5}, {m_nut, 10, 2.5}});
        doc("cgb", 0, m_north, m_ckA, m_li, 5, {{m_nut, 3, 3}});
        doc("cgb", 0, m_north, 0, 0, 8, {{m_washer, 1, 1}});         // no warehouse: in no goods ranking
        doc("cgb", 2, m_gys, m_ckA, m_jbr, 10, {{m_nut, 1, 1000}});  // an opening payable never counts
        doc("cgb", 1, m_gys, m_ckA, m_jbr, 15, {{m_screw, 20, 5}});
        doc("cgb", 0, m_gys, m_ckB, m_li, 31, {{m_screw, 20, 5}});
        doc("cgb", 0, m_gys, m_ckA, m_jbr, -1, {{m_screw, 7, 1}});  // the day before
        doc("cgb", 0, m_north, m_ckA, m_li, 32, {{m_nut, 3, 1}});   // the day after
        doc("xsb", 0, m_east, m_ckA, m_jbr, 10, {{m_screw, 10, 8}});
        doc("xsb", 0, m_west, m_ckA, m_li, 12, {{m_nut, 2, 4}}, true);  // retail, booked to its customer
        doc("xsb", 2, m_west, m_ckA, m_li, 5, {{m_nut, 1, 1000}});
        doc("xsb", 1, m_east, m_ckA, m_jbr, 20, {{m_screw, 1, 8}});
        doc("xsb", 0, m_east, m_ckA, m_jbr, 33, {{m_screw, 1, 8}});
    }
    void TearDown() override
    {
        FormRegistry::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Printers::clearTestPrinters();
        PostingTest::TearDown();
    }

    qint64 partner(int dwlx, const QString& code, const QString& name, double qkje)
    {
        return insert("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc, qkje) VALUES (?, 'key0001', ?, ?, ?)",
                      {dwlx, code, name, qkje});
    }
    // A stored purchase (cgb) or sales (xsb) document dated `day` of March 2026 (0 and below: February, above
    // 31: April).
    void doc(const QString& table, int djlx, qint64 dwid, qint64 ck, qint64 jbr, int day,
             const std::vector<TestSupport::Line>& lines, bool retail = false)
    {
        const QDate d = QDate(2026, 3, 1).addDays(day - 1);
        const qint64 id =
            insert("INSERT INTO " + table + " (djh, djlx, dwid, ckid, jbrid, ywrq" + (table == "xsb" ? ", sfls" : "") +
                       ") VALUES (?, ?, ?, ?, ?, ?" + (table == "xsb" ? ", ?" : "") + ")",
                   QVariantList{table + QString::number(++m_number), djlx, dwid, ck, jbr, d.toString(Qt::ISODate)} +
                       (table == "xsb" ? QVariantList{retail ? 1 : 0} : QVariantList{}));
        for (const TestSupport::Line& l : lines)
            insert("INSERT INTO " + table + "_mx (" + table + "id, spid, sl, dj) VALUES (?, ?, ?, ?)",
                   {id, l.spid, l.sl, l.dj});
    }
    template <class T>
    T* open(qint64 ck = 0, QDate from = QDate(2026, 3, 1), QDate to = QDate(2026, 3, 31))
    {
        T* f = openReport<T>(from, to);
        if (f->kind().warehouse) f->cbockmc->setCurrentIndex(f->cbockmc->findData(ck));
        return f;
    }
    template <class T>
    QString run(qint64 ck = 0, QDate from = QDate(2026, 3, 1), QDate to = QDate(2026, 3, 31))
    {
        T* f = open<T>(ck, from, to);
        const QString text = queried(f);
        EXPECT_TRUE(f->lastQueryOk());
        EXPECT_TRUE(f->cmdcx->isEnabled());
        return text;
    }

    qint64 m_screw = 0, m_nut = 0, m_washer = 0, m_south = 0, m_north = 0, m_east = 0, m_west = 0, m_li = 0;
    qint64 m_all = 0;
    int m_number = 0;
};

// Every partner and employee of the kind, with or without business; both edges of the month count, the days
// around it and the opening entries never; returns negative; the balance as stored whatever the period.
TEST_F(RankingTest, PartnersAndEmployeesGolden)
{
    EXPECT_EQ(run<frmbbcx_cgbb_gysghph>(),
              "1|G01|华东供应商|1,125.00|-100.00|1,025.00|1,234.50\n"
              "2|G02|华南供应商|0.00|0.00|0.00|500.00\n"
              "3|G03|华北供应商|10.00|0.00|10.00|0.00");
    EXPECT_EQ(run<frmbbcx_xsbb_khxsph>(),
              "1|K01|东方商行|80.00|-8.00|72.00|88.00\n"
              "2|K02|西方商行|8.00|0.00|8.00|0.00\n"
              "3|lskh|零散客户|0.00|0.00|0.00|0.00");
    EXPECT_EQ(run<frmbbcx_cgbb_ygcgph>(),
              "1|YG0001|张三|1,025.00|-100.00|925.00\n"
              "2|YG0002|李四|109.00|0.00|109.00\n"
              "3|YG0003|王五|0.00|0.00|0.00");
    EXPECT_EQ(run<frmbbcx_xsbb_ygxsph>(),
              "1|YG0001|张三|80.00|-8.00|72.00\n"
              "2|YG0002|李四|8.00|0.00|8.00\n"
              "3|YG0003|王五|0.00|0.00|0.00");
    // A period without business, and one that ends before it starts: every row, all zeros.
    for (const QDate& from : {QDate(2025, 1, 1), QDate(2026, 4, 30)})
        EXPECT_EQ(run<frmbbcx_cgbb_gysghph>(0, from, from.addDays(from.year() == 2025 ? 30 : -60)),
                  "1|G01|华东供应商|0.00|0.00|0.00|1,234.50\n"
                  "2|G02|华南供应商|0.00|0.00|0.00|500.00\n"
                  "3|G03|华北供应商|0.00|0.00|0.00|0.00");
    m_db->exec("DELETE FROM ygxxb");
    EXPECT_EQ(run<frmbbcx_cgbb_ygcgph>(), "");
}

// Only goods with lines in the period and warehouse; "全部仓库" is the item of id 0, not a warehouse of that name;
// a document without a warehouse counts under none.
TEST_F(RankingTest, GoodsGolden)
{
    const QString all =
        "1|SP螺丝|螺丝||个|220.00|1,100.00|-20.00|-100.00|200.00|1,000.00\n"
        "2|SP螺母|螺母||个|13.00|34.00|0.00|0.00|13.00|34.00";
    EXPECT_EQ(run<frmbbcx_cgbb_spcgph>(), all);
    EXPECT_EQ(run<frmbbcx_cgbb_spcgph>(m_ckA),
              "1|SP螺丝|螺丝||个|200.00|1,000.00|-20.00|-100.00|180.00|900.00\n"
              "2|SP螺母|螺母||个|13.00|34.00|0.00|0.00|13.00|34.00");
    EXPECT_EQ(run<frmbbcx_cgbb_spcgph>(m_ckB), "1|SP螺丝|螺丝||个|20.00|100.00|0.00|0.00|20.00|100.00");
    EXPECT_EQ(run<frmbbcx_cgbb_spcgph>(m_all), "");
    EXPECT_EQ(run<frmbbcx_cgbb_spcgph>(0, QDate(2025, 1, 1), QDate(2025, 1, 31)), "");
    EXPECT_EQ(run<frmbbcx_xsbb_spxsph>(),
              "1|SP螺丝|螺丝||个|10.00|80.00|-1.00|-8.00|9.00|72.00\n"
              "2|SP螺母|螺母||个|2.00|8.00|0.00|0.00|2.00|8.00");
    auto* f = open<frmbbcx_cgbb_spcgph>();
    EXPECT_EQ(f->cbockmc->itemText(0), "全部仓库");
    EXPECT_EQ(f->cbockmc->count(), 4);
}

// A period longer than a quarter sums its lines by another way (per document, or in goods order, the goods read in
// slices at once): the same rows as a quarter holding the same documents, for every ranking and warehouse.
TEST_F(RankingTest, AYearEqualsTheQuarterThatHoldsItsDocuments)
{
    const QDate from(2026, 2, 1), to(2026, 5, 1), jan(2026, 1, 1), dec(2026, 12, 31);
    const std::vector<std::pair<const char*, std::function<QString(QDate, QDate)>>> windows = {
        {"suppliers", [&](QDate a, QDate b) { return run<frmbbcx_cgbb_gysghph>(0, a, b); }},
        {"customers", [&](QDate a, QDate b) { return run<frmbbcx_xsbb_khxsph>(0, a, b); }},
        {"purchase employees", [&](QDate a, QDate b) { return run<frmbbcx_cgbb_ygcgph>(0, a, b); }},
        {"sales employees", [&](QDate a, QDate b) { return run<frmbbcx_xsbb_ygxsph>(0, a, b); }},
        {"goods bought", [&](QDate a, QDate b) { return run<frmbbcx_cgbb_spcgph>(0, a, b); }},
        {"goods bought, one warehouse", [&](QDate a, QDate b) { return run<frmbbcx_cgbb_spcgph>(m_ckA, a, b); }},
        {"goods sold", [&](QDate a, QDate b) { return run<frmbbcx_xsbb_spxsph>(0, a, b); }},
    };
    for (const auto& [what, run] : windows) {
        SCOPED_TRACE(what);
        const QString quarter = run(from, to);
        EXPECT_FALSE(quarter.isEmpty());
        for (int slices : {1, 2, 5}) {
            ReportForm::setMaxSlices(slices);
            EXPECT_EQ(run(jan, dec), quarter) << slices;
        }
        ReportForm::setMaxSlices(0);
    }
}

// Held to two processors a year's goods ranking reads whole, however idle they are: its slices and the screen thread
// that fills the grid would need a processor each at once.
TEST_F(RankingTest, TwoProcessorsReadAYearWhole)
{
    const std::vector<int> usable = Processors::usable();
    if (usable.size() < 2) GTEST_SKIP() << "one processor";
    cpu_set_t was, two;
    ASSERT_EQ(sched_getaffinity(0, sizeof(was), &was), 0);
    CPU_ZERO(&two);
    for (size_t i = usable.size() - 2; i < usable.size(); ++i) CPU_SET(usable[i], &two);
    ASSERT_EQ(sched_setaffinity(0, sizeof(two), &two), 0);
    auto* f = open<frmbbcx_cgbb_spcgph>(0, QDate(2026, 1, 1), QDate(2026, 12, 31));
    f->cmdcx->click();
    sched_setaffinity(0, sizeof(was), &was);
    EXPECT_TRUE(f->lastQueryOk());
    EXPECT_EQ(f->slicesRead(), 1);
}

// Nets add the figures as shown; returns are negative, a missing sum a zero, never "-0"; no decimals keep a point.
TEST_F(RankingTest, RoundingAndSigns)
{
    struct Case {
        int decimals;                 // of amounts and quantities
        double receipt, returned;     // prices of one line each, at quantity 1; 0: no such line
        QString amounts, quantities;  // received, returned, net
    };
    const Case cases[] = {
        {2, 10.006, 5.004, "10.01|-5.00|5.01", "1.00|-1.00|0.00"},
        {0, 1250, 0, "1,250.|0.|1,250.", "1.|0.|1."},
        {2, 0, 1250, "0.00|-1,250.00|-1,250.00", "0.00|-1.00|-1.00"},
        {2, 0.004, 0.004, "0.00|0.00|0.00", "1.00|-1.00|0.00"},
    };
    int month = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amounts.toStdString());
        lc::jews = lc::xsws = c.decimals;
        const QDate from(2025, ++month, 1), to = from.addMonths(1).addDays(-1);
        const qint64 sp = goods("件" + QString::number(month));
        const int day = int(QDate(2026, 3, 1).daysTo(from)) + 1;
        if (c.receipt != 0) doc("cgb", 0, m_south, m_ckA, m_jbr, day, {{sp, 1, c.receipt}});
        if (c.returned != 0) doc("cgb", 1, m_south, m_ckA, m_jbr, day + 1, {{sp, 1, c.returned}});
        const QStringList rows = run<frmbbcx_cgbb_gysghph>(0, from, to).split('\n');
        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(rows[1], "2|G02|华南供应商|" + c.amounts + "|" + ReportForm::amount(500));
        const QStringList cells = run<frmbbcx_cgbb_spcgph>(0, from, to).split('|');
        ASSERT_EQ(cells.size(), 11);
        EXPECT_EQ(QStringList({cells[6], cells[8], cells[10]}).join('|'), c.amounts);
        EXPECT_EQ(QStringList({cells[5], cells[7], cells[9]}).join('|'), c.quantities);
    }
}

// A caption click sorts numbers by value and texts as texts; the rows are numbered again from the top.
TEST_F(RankingTest, SortRanksAndRenumbers)
{
    auto* f = open<frmbbcx_cgbb_gysghph>();
    FlexGrid* g = f->VSFlexGrid1;
    struct Case {
        const char* key;
        bool ascending;
        QStringList codes;
    };
    const Case cases[] = {
        {"cgje", false, {"G01", "G03", "G02"}},  // 1,125.00 above 10.00 above 0.00
        {"thje", true, {"G01", "G02", "G03"}},
        {"hjje", false, {"G01", "G03", "G02"}},
        {"qkje", true, {"G03", "G02", "G01"}},
        {"dwbh", false, {"G03", "G02", "G01"}},
        {"dwmc", true, {}},  // by name: only the numbering is checked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        f->cmdcx->click();
        const int col = g->ColIndex(c.key);
        ASSERT_GE(col, 0);
        g->Sort(col, c.ascending);
        QStringList codes, numbers;
        for (int r = 1; r < g->Rows(); ++r) {
            codes << g->TextMatrix(r, g->ColIndex("dwbh"));
            numbers << g->TextMatrix(r, 0);
        }
        if (!c.codes.isEmpty()) {
            EXPECT_EQ(codes, c.codes);
        }
        EXPECT_EQ(numbers, QStringList({"1", "2", "3"}));
    }
    // Through the caption itself: a second click turns the order round.
    f->cmdcx->click();
    const int net = g->ColIndex("hjje");
    emit g->horizontalHeader()->sectionClicked(net);
    emit g->horizontalHeader()->sectionClicked(net);
    QStringList shown;
    for (int r = 1; r < g->Rows(); ++r) shown << g->TextMatrix(r, 0) + " " + g->TextMatrix(r, g->ColIndex("dwbh"));
    EXPECT_TRUE(shown == QStringList({"1 G01", "2 G03", "3 G02"}) || shown == QStringList({"1 G02", "2 G03", "3 G01"}))
        << shown.join(',').toStdString();
}

// A layout without a figure leaves the net empty, never a wrong figure: the columns are found by key at each fill.
TEST_F(RankingTest, NetNeedsBothShownFigures)
{
    m_db->exec("UPDATE GridSet SET ColsSign = 'x', FieldName = 'x' WHERE FormName = ? AND ColsSign = 'thje'",
               {Reports::kSupplierRanking});
    auto* f = open<frmbbcx_cgbb_gysghph>();
    EXPECT_EQ(queried(f),
              "1|G01|华东供应商|1,125.00|||1,234.50\n"
              "2|G02|华南供应商|0.00|||500.00\n"
              "3|G03|华北供应商|10.00|||0.00");
}

// A statement that fails says so and leaves an empty grid, never part of a result.
TEST_F(RankingTest, FailedQueryShowsNothing)
{
    auto* f = open<frmbbcx_cgbb_spcgph>();
    EXPECT_FALSE(queried(f).isEmpty());
    m_db->exec("ALTER TABLE cgb_mx RENAME TO cgb_mx_gone");
    MsgBox::clearLog();
    EXPECT_EQ(queried(f), "");
    EXPECT_FALSE(f->lastQueryOk());
    EXPECT_EQ(MsgBox::lastText(), "查询失败，请稍后重试！");
    EXPECT_TRUE(f->cmdcx->isEnabled());
    m_db->exec("ALTER TABLE cgb_mx_gone RENAME TO cgb_mx");
}

// The printout takes the window's warehouse text; export writes the shown columns as ranked.
TEST_F(RankingTest, PrintAndExport)
{
    QTemporaryDir tmp;
    Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
    auto* f = open<frmbbcx_cgbb_spcgph>(m_ckB);
    f->cmddy->click();  // nothing to print yet
    EXPECT_EQ(Modal::pending(), 0);
    f->cmdcx->click();
    const QString pdf = tmp.filePath("spcgph.pdf");
    TestSupport::onDialog<ReportPreview>([pdf](ReportPreview* pv) { ASSERT_TRUE(pv->report()->exportPdf(pdf)); });
    f->cmddy->click();
    const QStringList pages = PdfText::pages(pdf);
    ASSERT_EQ(pages.size(), 1);
    for (const char* text : {"商品采购排行", "仓库名称:二号库", "螺丝", "制单人：王会计"})
        EXPECT_TRUE(pages[0].contains(text)) << text;
    EXPECT_EQ(m_db->scalar("SELECT obj_name FROM reportset WHERE frmname = ? AND obj = 'PageHeader_field6'",
                           {Reports::kGoodsPurchaseRanking})
                  .toString(),
              "业务日期:2026-03-01至2026-03-31");

    auto* s = open<frmbbcx_xsbb_khxsph>();
    s->cmdcx->click();
    s->VSFlexGrid1->Sort(s->VSFlexGrid1->ColIndex("hjje"), false);
    const QString file = QDir(tmp.path()).filePath("khxsph.xlsx");
    FileDialog::setNextFileName(file);
    MsgBox::pushAnswer(MsgBox::No);
    s->cmddc->click();
    const TestSupport::SheetCells x = TestSupport::readXlsx(file);
    ASSERT_TRUE(x.ok);
    EXPECT_EQ(x.text.value("A1"), "序号");
    EXPECT_EQ(x.text.value("B1"), "客户编号");  // the id is hidden
    EXPECT_EQ(x.text.value("B2"), "K01");
    EXPECT_DOUBLE_EQ(x.text.value("E2").toDouble(), -8);
    EXPECT_EQ(x.text.value("B3"), "K02");
}
