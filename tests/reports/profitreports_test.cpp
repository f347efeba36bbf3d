// The sales profit, the account statement and the other income and expense reports on a small March: deliveries,
// a retail sale, returns, purchases, vouchers entered by hand and a document's fee voucher, a transfer between
// accounts, and documents just outside the month.
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include "cash/cash.h"
#include "cash/frmqtgl_qtszd.h"
#include "common/rights.h"
#include "core/context.h"
#include "gridtext.h"
#include "platform/filedialog.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/printers.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "reports/profitreports.h"
#include "reports/reports.h"
#include "support/formdriver.h"
#include "support/pdftext.h"
#include "support/postingfixture.h"
#include "support/screenreads.h"
#include "support/xlsxread.h"

class ProfitReportTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        lc::xsws = 2;
        lc::jews = 2;
        lc::czyXm = QStringLiteral("王会计");
        Reports::registerForms();
        Cash::registerForms();
        m_screw = goods("螺丝", 100);
        m_nut = goods("螺母", 100);
        m_washer = goods("垫片", 100);
        m_spring = goods("弹簧", 100);
        int code = 0;
        for (qint64 sp : {m_screw, m_nut, m_washer, m_spring}) {
            m_db->exec("UPDATE spxxb SET spbh = ? WHERE id = ?", {"A" + QString::number(++code), sp});
            insert("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 100)", {m_ckA, sp});
        }
        m_customer = insert("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc) VALUES (2, 'key0001', 'KH1', '东方商行')");

        doc(kPurchaseReceipt, m_gys, m_bank, QDate(2026, 3, 2), {{m_nut, 10, 8}}, 100);
        doc(kPurchaseReturn, m_gys, m_bank, QDate(2026, 3, 3), {{m_nut, 1, 8}}, 8);
        // Sold with a header discount: the lines count what was charged.
        doc(kSalesDelivery, m_customer, m_bank, QDate(2026, 3, 1), {{m_screw, 3, 5}, {m_nut, 4, 12}}, 50, 60);
        doc(kRetailSale, m_customer, m_cash, QDate(2026, 3, 31), {{m_screw, 2, 5}}, 10);
        doc(kSalesDelivery, m_customer, m_bank, QDate(2026, 3, 9), {{m_washer, 2, 3}});
        doc(kSalesReturn, m_customer, m_bank, QDate(2026, 3, 15), {{m_nut, 1, 12}, {m_spring, 1, 6}}, 18);
        doc(kSalesDelivery, m_customer, m_bank, QDate(2026, 2, 28), {{m_spring, 5, 6}}, 30);
        doc(kSalesDelivery, m_customer, m_bank, QDate(2026, 4, 1), {{m_screw, 9, 5}}, 45);
        // The average cost of the moment of the query, one of them never set.
        m_db->exec("UPDATE spxxb SET pjjj = 2.55555 WHERE id = ?", {m_screw});
        m_db->exec("UPDATE spxxb SET pjjj = 10 WHERE id = ?", {m_nut});
        m_db->exec("UPDATE spxxb SET pjjj = 0 WHERE id = ?", {m_washer});
        m_db->exec("UPDATE spxxb SET pjjj = 4 WHERE id = ?", {m_spring});

        m_income = voucher("QTSZ-2026-0310-00001", QDate(2026, 3, 10), m_bank, 0, {{"房租收入", 100}, {"水电费", -30}});
        m_fee = voucher("QTSZ-2026-0320-00001", QDate(2026, 3, 20), m_cash, 1, {{"运费", -15}});
        voucher("QTSZ-2026-0402-00001", QDate(2026, 4, 2), m_bank, 0, {{"房租收入", 500}});
        insert("INSERT INTO cqkb (djh, ywrq, zczhid, zrzhid, je) VALUES ('CQK-1', '2026-03-31', ?, ?, 50)",
               {m_cash, m_bank});
    }
    void TearDown() override
    {
        FormRegistry::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Printers::clearTestPrinters();
        PostingTest::TearDown();
    }

    void doc(const DocKind& k, qint64 dwid, qint64 yhzh, const QDate& d, const std::vector<TestSupport::Line>& l,
             double paid = 0, double discounted = -1)
    {
        Document x = TestSupport::document(k, TestSupport::header(dwid, m_ckA, yhzh, m_jbr, d), l, paid, discounted);
        ASSERT_TRUE(save(k, x, SaveMode::Add).ok()) << k.table.toStdString();
    }
    qint64 voucher(const QString& djh, const QDate& d, qint64 yhzh, int sys,
                   const std::vector<std::pair<QString, double>>& lines)
    {
        double total = 0;
        for (const auto& l : lines) total += l.second;
        const qint64 id =
            insert("INSERT INTO qtszb (djh, autodjh, ywrq, yhzhid, hjje, sys, jbrid) VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {djh, djh, d.toString(Qt::ISODate), yhzh, total, sys, m_jbr});
        for (const auto& l : lines)
            insert("INSERT INTO qtszb_mx (qtszbid, fymc, szlx, je) VALUES (?, ?, ?, ?)",
                   {id, l.first, l.second < 0 ? QStringLiteral("支出") : QStringLiteral("收入"), l.second});
        return id;
    }

    template <class T>
    T* open(QDate from = QDate(2026, 3, 1), QDate to = QDate(2026, 3, 31))
    {
        T* f = FormRegistry::show<T>(false);
        f->dtpqsrq->setDate(from);
        f->dtpjzrq->setDate(to);
        return f;
    }
    template <class T>
    QString run(QDate from = QDate(2026, 3, 1), QDate to = QDate(2026, 3, 31))
    {
        T* f = open<T>(from, to);
        f->cmdcx->click();
        EXPECT_TRUE(f->cmdcx->isEnabled());
        EXPECT_TRUE(f->lastQueryOk());
        return ReportText::grid(f->VSFlexGrid1);
    }

    qint64 m_screw = 0, m_nut = 0, m_washer = 0, m_spring = 0, m_customer = 0, m_income = 0, m_fee = 0;
};

// Retail sales count as sales, returns beside them, each line at its share of its document's discount; the average
// cost as shown prices the net quantity (2.56 × 5, not 2.55555 × 5), a missing one as 0; an item only taken back
// earns its cost back; the totals are amounts, with no total of prices; the other income and expense take the fee
// voucher with them.
TEST_F(ProfitReportTest, SalesProfitGolden)
{
    // The delivery's 63.00 of lines charged 60.00: 15.00 of screws count 14.29, 48.00 of nuts 45.71.
    const QString march =
        "1|A1|螺丝||个|2.56|5.00|24.29|0.00|0.00|5.00|12.80|11.49\n"
        "2|A2|螺母||个|10.00|4.00|45.71|1.00|12.00|3.00|30.00|3.71\n"
        "3|A3|垫片||个|0.00|2.00|6.00|0.00|0.00|2.00|0.00|6.00\n"
        "4|A4|弹簧||个|4.00|0.00|0.00|1.00|6.00|-1.00|-4.00|-2.00\n"
        "*5|合计：|||||11.00|76.00|2.00|18.00|9.00|38.80|19.20\n"
        "6|其它收支费用：|||||||||||55.00\n"
        "*7|总合计：|||||||||||74.20";
    EXPECT_EQ(run<frmbbcx_xslrtj>(), march);
    // Vouchers alone make no summary rows.
    EXPECT_EQ(run<frmbbcx_xslrtj>(QDate(2026, 4, 2), QDate(2026, 4, 30)), "");
    EXPECT_EQ(run<frmbbcx_xslrtj>(QDate(2026, 3, 31), QDate(2026, 3, 1)), "");
    // Without decimals a quantity keeps its point in a goods row; the totals stay amounts.
    lc::xsws = 0;
    const QString shown = run<frmbbcx_xslrtj>();
    EXPECT_TRUE(shown.startsWith("1|A1|螺丝||个|2.56|5.|24.29|0.|0.00|5.|12.80|11.49\n")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("*5|合计：|||||11.00|76.00|2.00|18.00|9.00|38.80|19.20\n"));
}

// A period longer than a quarter reads the lines in goods order: the same rows as a quarter holding the same
// documents.
TEST_F(ProfitReportTest, SalesProfitOfTheYearEqualsTheQuarterThatHoldsItsDocuments)
{
    const QString quarter = run<frmbbcx_xslrtj>(QDate(2026, 2, 1), QDate(2026, 5, 1));
    EXPECT_TRUE(quarter.contains("弹簧")) << quarter.toStdString();
    EXPECT_EQ(run<frmbbcx_xslrtj>(QDate(2026, 1, 1), QDate(2026, 12, 31)), quarter);
}

// A year is read in slices of the goods list at once: however many, the rows and their order are the same, also
// for goods without a code and codes equal but for case.
TEST_F(ProfitReportTest, SalesProfitOfTheYearInSlices)
{
    m_db->exec("UPDATE spxxb SET spbh = NULL WHERE id = ?", {m_washer});
    m_db->exec("UPDATE spxxb SET spbh = 'a1' WHERE id = ?", {m_nut});
    const QDate from(2026, 1, 1), to(2026, 12, 31);
    ReportForm::setMaxSlices(1);
    const QString whole = run<frmbbcx_xslrtj>(from, to);
    EXPECT_TRUE(whole.contains("弹簧")) << whole.toStdString();
    for (int n : {2, 3, 4, 6}) {
        ReportForm::setMaxSlices(n);
        EXPECT_EQ(run<frmbbcx_xslrtj>(from, to), whole) << n;
    }
    ReportForm::setMaxSlices(0);
}

// A year read in slices on threads of their own while the screen thread reads and writes on every turn of its events
// (as the advertisements' download does when it completes) gives the same rows, each time.
TEST_F(ProfitReportTest, SalesProfitOfTheYearInSlicesBesideTheScreensReadsAndWrites)
{
    const QDate from(2026, 1, 1), to(2026, 12, 31);
    ReportForm::setMaxSlices(1);
    const QString whole = run<frmbbcx_xslrtj>(from, to);
    ReportForm::setMaxSlices(4);
    int turns = 0;
    for (int i = 0, times = TestSupport::onServer() ? 4 : 20; i < times; ++i) {
        TestSupport::ScreenReads screen(true);
        EXPECT_EQ(run<frmbbcx_xslrtj>(from, to), whole) << i;
        turns += screen.turns();
        EXPECT_EQ(screen.failures(), QStringList()) << screen.failures().join('\n').toStdString();
    }
    ReportForm::setMaxSlices(0);
    EXPECT_GT(turns, 0) << "the screen thread read nothing meanwhile";
}

// A caption click sorts by value and numbers the rows again; the summary rows sort with the goods rows.
TEST_F(ProfitReportTest, SalesProfitSortsAndRenumbers)
{
    auto* f = open<frmbbcx_xslrtj>();
    f->cmdcx->click();
    FlexGrid* g = f->VSFlexGrid1;
    g->Sort(f->col("lrze"), true);
    EXPECT_EQ(TestSupport::column(g, "lrze"),
              QStringList({"-2.00", "3.71", "6.00", "11.49", "19.20", "55.00", "74.20"}));
    QStringList numbers;
    for (int r = 1; r < g->Rows(); ++r) numbers << g->TextMatrix(r, 0);
    EXPECT_EQ(numbers, QStringList({"1", "2", "3", "4", "5", "6", "7"}));
}

// The other income and expense row opens that report for the same period, already queried, to an operator with
// its right; without it a message and nothing else; any other row opens nothing.
TEST_F(ProfitReportTest, SalesProfitDrillDown)
{
    auto* f = open<frmbbcx_xslrtj>(QDate(2026, 3, 9), QDate(2026, 3, 20));
    f->cmdcx->click();
    FlexGrid* g = f->VSFlexGrid1;
    const QString before = ReportText::grid(g);
    const int other = g->Rows() - 2;
    ASSERT_EQ(g->TextMatrix(other, 2), "其它收支费用：");

    TestSupport::setRight(Rights::AccountReports, false);
    g->setRow(other);
    emit g->DblClick();
    EXPECT_EQ(MsgBox::lastText(), "无此权限，请与管理员联系！");
    EXPECT_EQ(FormRegistry::find(typeid(frmbbcx_qtszmxb)), nullptr);
    EXPECT_EQ(ReportText::grid(g), before);

    TestSupport::setRight(Rights::AccountReports, true);
    g->setRow(other - 1);  // the totals
    emit g->DblClick();
    EXPECT_EQ(FormRegistry::find(typeid(frmbbcx_qtszmxb)), nullptr);
    g->setRow(other);
    emit g->DblClick();
    auto* q = static_cast<frmbbcx_qtszmxb*>(FormRegistry::find(typeid(frmbbcx_qtszmxb)));
    ASSERT_TRUE(q);
    EXPECT_TRUE(q->isVisible());
    EXPECT_EQ(q->dtpqsrq->date(), QDate(2026, 3, 9));
    EXPECT_EQ(q->dtpjzrq->date(), QDate(2026, 3, 20));
    EXPECT_EQ(TestSupport::column(q->VSFlexGrid1, "djh"),
              QStringList({"QTSZ-2026-0320-00001", "QTSZ-2026-0310-00001", "QTSZ-2026-0310-00001", ""}));
    EXPECT_EQ(ReportText::grid(g), before);
}

// Seven kinds per account in their signs, the documents' money through their paid-at-once vouchers, the transfer
// on both sides, the totals from the stored figures; one account alone; a period without movements all zeros.
TEST_F(ProfitReportTest, AccountStatementGolden)
{
    const QString cash =
        "1|YH0001|现金|采购入库|0.00\n"
        "2|^|^|采购退货|0.00\n"
        "3|^|^|销售出库|10.00\n"
        "4|^|^|销售退货|0.00\n"
        "5|^|^|其它收支|-15.00\n"
        "6|^|^|存款|0.00\n"
        "7|^|^|取款|-50.00\n"
        "*8|合计：|||-55.00\n";
    const QString bank =
        "9|YH工商银行|工商银行|采购入库|-100.00\n"
        "10|^|^|采购退货|8.00\n"
        "11|^|^|销售出库|50.00\n"
        "12|^|^|销售退货|-18.00\n"
        "13|^|^|其它收支|70.00\n"
        "14|^|^|存款|50.00\n"
        "15|^|^|取款|0.00\n"
        "*16|合计：|||60.00\n";
    EXPECT_EQ(run<frmbbcx_wlzmtjb>(), cash + bank + "*17|总合计：|||5.00");

    auto* f = open<frmbbcx_wlzmtjb>();
    EXPECT_EQ(f->cboyhzh->currentText(), "全部账户");
    EXPECT_EQ(f->cboyhzh->count(), 3);
    EXPECT_EQ(f->cboyhzh->itemText(1), "工商银行");
    f->cboyhzh->setCurrentIndex(1);
    f->cmdcx->click();
    QString one = bank;
    for (int i = 16; i >= 9; --i) one.replace(QString::number(i) + "|", QString::number(i - 8) + "|");
    EXPECT_EQ(ReportText::grid(f->VSFlexGrid1), one + "*9|总合计：|||60.00");

    f->cboyhzh->setCurrentIndex(2);
    const QString quiet = run<frmbbcx_wlzmtjb>(QDate(2025, 1, 1), QDate(2025, 1, 31));
    EXPECT_EQ(quiet.count("|0.00"), 17) << quiet.toStdString();
    EXPECT_TRUE(quiet.endsWith("*17|总合计：|||0.00"));
    // Without accounts only the grand total.
    m_db->exec("DELETE FROM yhzhb");
    EXPECT_EQ(run<frmbbcx_wlzmtjb>(), "*1|总合计：|||0.00");
}

// Every voucher line, newest number first, the voucher's number, date and total once; the net of the lines in the
// total row; an empty period has no rows.
TEST_F(ProfitReportTest, OtherIncomeGolden)
{
    EXPECT_EQ(run<frmbbcx_qtszmxb>(),
              "1|QTSZ-2026-0320-00001|2026-03-20|运费|支出|-15.00|-15.00\n"
              "2|QTSZ-2026-0310-00001|2026-03-10|房租收入|收入|100.00|70.00\n"
              "3|^|^|水电费|支出|-30.00|^\n"
              "*4||其它收支费用合计：||||55.00");
    FlexGrid* g = FormRegistry::find(typeid(frmbbcx_qtszmxb))
                      ? static_cast<frmbbcx_qtszmxb*>(FormRegistry::find(typeid(frmbbcx_qtszmxb)))->VSFlexGrid1
                      : nullptr;
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->Cell(FlexGrid::cellBold, 2, g->ColIndex("hjje")).toBool());
    EXPECT_FALSE(g->Cell(FlexGrid::cellBold, 2, g->ColIndex("je")).toBool());
    EXPECT_EQ(run<frmbbcx_qtszmxb>(QDate(2026, 3, 21), QDate(2026, 3, 30)), "");
}

// A voucher of a row opens read-only, fee voucher or not; the total row opens nothing.
TEST_F(ProfitReportTest, OtherIncomeOpensVoucherReadOnly)
{
    auto* f = open<frmbbcx_qtszmxb>();
    f->cmdcx->click();
    FlexGrid* g = f->VSFlexGrid1;
    for (const auto& [row, id] : {std::pair{1, m_fee}, std::pair{3, m_income}}) {
        g->setRow(row);
        TestSupport::onDialog<frmqtgl_qtszd>([id](frmqtgl_qtszd* d) {
            EXPECT_EQ(d->qtszbid, id);
            EXPECT_FALSE(d->cmdbc->isEnabled());
            EXPECT_TRUE(d->cmddy->isEnabled());
            d->reject();
        });
        if (row == 1)
            f->cmddj->click();
        else
            emit g->DblClick();
        EXPECT_EQ(Modal::pending(), 0);
    }
    g->setRow(4);
    f->cmddj->click();
    EXPECT_EQ(Modal::log().size(), 2);
}

// A statement that fails says so and leaves an empty grid, never a part of the result.
TEST_F(ProfitReportTest, FailedQueryShowsNothing)
{
    auto* f = open<frmbbcx_xslrtj>();
    f->cmdcx->click();
    ASSERT_GT(f->VSFlexGrid1->Rows(), 1);
    m_db->exec("DROP TABLE qtszb_mx");
    m_db->exec("DROP TABLE qtszb");
    MsgBox::clearLog();
    f->cmdcx->click();
    EXPECT_FALSE(f->lastQueryOk());
    EXPECT_EQ(f->VSFlexGrid1->Rows(), 1);
    EXPECT_EQ(MsgBox::lastText(), "查询失败，请稍后重试！");
    EXPECT_TRUE(f->cmdcx->isEnabled());
    auto* a = open<frmbbcx_wlzmtjb>();
    a->cmdcx->click();
    EXPECT_FALSE(a->lastQueryOk());
    EXPECT_EQ(a->VSFlexGrid1->Rows(), 1);
}

// Printing names the filters of each window; the export holds the shown columns with the summary rows.
TEST_F(ProfitReportTest, PrintAndExport)
{
    QTemporaryDir tmp;
    Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
    auto head = [this](const char* form, const QString& obj) {
        return m_db->scalar("SELECT obj_name FROM reportset WHERE frmname = ? AND obj = ?", {form, obj}).toString();
    };
    auto* p = open<frmbbcx_xslrtj>();
    p->cmddy->click();  // nothing to print
    EXPECT_EQ(Modal::pending(), 0);
    p->cmdcx->click();
    m_db->exec("UPDATE reportset SET obj_name = '旧' WHERE frmname = ? AND obj = 'PageHeader_field4'",
               {Reports::kSalesProfit});
    const QString pdf = tmp.filePath("xslrtj.pdf");
    TestSupport::onDialog<ReportPreview>([pdf](ReportPreview* pv) { ASSERT_TRUE(pv->report()->exportPdf(pdf)); });
    p->cmddy->click();
    EXPECT_EQ(head(Reports::kSalesProfit, "PageHeader_field4"), "");
    EXPECT_EQ(head(Reports::kSalesProfit, "PageHeader_field5"), "字段5");
    EXPECT_EQ(head(Reports::kSalesProfit, "PageHeader_field6"), "业务日期:2026-03-01至2026-03-31");
    const QStringList pages = PdfText::pages(pdf);
    ASSERT_FALSE(pages.isEmpty());
    for (const char* text : {"销售利润统计", "总合计：", "74.20", "制单人：王会计"})
        EXPECT_TRUE(pages.join('\n').contains(QString::fromUtf8(text))) << text;

    auto* a = open<frmbbcx_wlzmtjb>();
    a->cmdcx->click();
    a->cboyhzh->setCurrentIndex(1);  // after the query: the printout names the account as now chosen
    TestSupport::onDialog<ReportPreview>([](ReportPreview* pv) { pv->reject(); });
    a->cmddy->click();
    EXPECT_EQ(head(Reports::kAccountStatement, "PageHeader_field4"), "工商银行");

    auto* o = open<frmbbcx_qtszmxb>();
    o->cmdcx->click();
    m_db->exec("UPDATE reportset SET obj_name = '本店' WHERE frmname = ? AND obj = 'PageHeader_field4'",
               {Reports::kOtherIncome});
    TestSupport::onDialog<ReportPreview>([](ReportPreview* pv) { pv->reject(); });
    o->cmddy->click();
    EXPECT_EQ(head(Reports::kOtherIncome, "PageHeader_field4"), "本店");
    EXPECT_EQ(head(Reports::kOtherIncome, "PageHeader_field6"), "业务日期:2026-03-01至2026-03-31");

    const QString file = QDir(tmp.path()).filePath("xslrtj.xlsx");
    FileDialog::setNextFileName(file);
    MsgBox::pushAnswer(MsgBox::No);
    p->cmddc->click();
    const TestSupport::SheetCells s = TestSupport::readXlsx(file);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.text.value("A1"), "序号");
    EXPECT_EQ(s.text.value("B1"), "商品编号");  // the goods id is hidden
    EXPECT_EQ(s.text.value("C2"), "螺丝");
    EXPECT_EQ(s.text.value("B8"), "总合计：");
    EXPECT_DOUBLE_EQ(s.text.value("M8").toDouble(), 74.2);
}

// A report of the family with its total right below the rows: the voucher lines of a period and their sum.
class LineTotalReport : public ReportForm {
public:
    LineTotalReport() : ReportForm(kind()) {}
    static ReportKind kind()
    {
        ReportKind k;
        k.formName = Reports::kOtherIncome;  // its layout serves
        k.cols = 8;
        k.warehouse = false;
        k.statement = [](const ReportForm& f, QVariantList* p) {
            *p << f.fromDate().toString(Qt::ISODate) << f.toDate().addDays(1).toString(Qt::ISODate);
            return QStringLiteral(
                "SELECT mx.fymc, mx.je FROM qtszb_mx mx INNER JOIN qtszb h ON h.id = mx.qtszbid "
                "WHERE h.ywrq >= ? AND h.ywrq < ? ORDER BY mx.id");
        };
        k.columns = {{"fymc"}, {"je", "", ReportColumn::Amount}};
        k.labelKey = "fymc";
        k.grandLabel = QStringLiteral("总合计：");
        k.sumKeys = {"je"};
        k.grandBlank = false;
        k.grandWhenEmpty = false;
        return k;
    }
};

// The bold total follows the last row at once, and a query without rows shows none.
TEST_F(ProfitReportTest, BoldTotalFollowsTheRows)
{
    LineTotalReport f;
    f.Form_Load();
    f.dtpqsrq->setDate(QDate(2026, 3, 1));
    f.dtpjzrq->setDate(QDate(2026, 3, 31));
    f.cmdcx_Click();
    EXPECT_EQ(ReportText::grid(f.VSFlexGrid1),
              "|||房租收入||100.00|\n"
              "|||水电费||-30.00|\n"
              "|||运费||-15.00|\n"
              "*|||总合计：||55.00|");
    f.dtpqsrq->setDate(QDate(2026, 3, 21));
    f.dtpjzrq->setDate(QDate(2026, 3, 30));
    f.cmdcx_Click();
    EXPECT_EQ(f.VSFlexGrid1->Rows(), 1);
}
