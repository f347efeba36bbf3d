// The payable and receivable reports on a small year posted through the real postings: an opening balance,
// receipts (deliveries) with a discount and part paid at once, a return refunded in part, a voucher that settles two
// documents, a document and a voucher after the period; the payable and receivable twins as rows of one table.
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "core/context.h"
#include "documents/partnerdoc.h"
#include "documents/voucherform.h"
#include "gridtext.h"
#include "opening/openingpost.h"
#include "picks/frmxz_gys.h"
#include "platform/filedialog.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/printers.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "posting/voucherdoc.h"
#include "purchasing/purchasing.h"
#include "reportdocs.h"
#include "reports/debtreports.h"
#include "reports/reports.h"
#include "sales/sales.h"
#include "support/formdriver.h"
#include "support/pdftext.h"
#include "support/postingfixture.h"
#include "support/xlsxread.h"

using ReportText::grid;

namespace {
// The postings of one side: its documents, its vouchers and its opening balances.
struct Side {
    const char* name;
    const DocKind* receipt;
    const DocKind* returns;
    const VoucherDocKind* voucher;
    const Opening::BalanceKind& (*opening)();
    int dwlx;
    const char* summary;
    const char* vouchers;
    const char* open;
};
const Side kPay{.name = "payable",
                .receipt = &kPurchaseReceipt,
                .returns = &kPurchaseReturn,
                .voucher = &kSupplierPayment,
                .opening = &Opening::payables,
                .dwlx = 1,
                .summary = Reports::kPayableSummary,
                .vouchers = Reports::kPaymentsDetail,
                .open = Reports::kOpenPayables};
const Side kRec{.name = "receivable",
                .receipt = &kSalesDelivery,
                .returns = &kSalesReturn,
                .voucher = &kCustomerReceipt,
                .opening = &Opening::receivables,
                .dwlx = 2,
                .summary = Reports::kReceivableSummary,
                .vouchers = Reports::kReceiptsDetail,
                .open = Reports::kOpenReceivables};

// A posting the reconciliation test takes back, newest first.
struct Posted {
    QDate ywrq;
    enum { Doc, Voucher, Opening } what;
    const DocKind* kind;
    qint64 id;
};
}  // namespace

class DebtReportTest : public ReportDocsTest, public ::testing::WithParamInterface<const Side*> {
protected:
    void SetUp() override
    {
        ReportDocsTest::SetUp();
        lc::czyXm = QStringLiteral("王会计");
        Purchasing::registerForms();
        Sales::registerForms();
        m_bolt = goods("螺栓", 1000);
        insert("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 1000)", {m_ckA, m_bolt});
        s = GetParam();
        m_east = s->dwlx == 1 ? m_gys : partner("华东客户");
        m_west = partner(s->dwlx == 1 ? "西北供应商" : "西北客户");
        m_north = partner(s->dwlx == 1 ? "华北供应商" : "华北客户");
        m_jbr2 = insert("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG0002', '李四')");

        opening(m_east, 500, QDate(2026, 1, 1));
        m_r1 = doc(*s->receipt, m_east, QDate(2026, 2, 10), 10, 30, 100, 280);  // owes 180
        m_r2 = doc(*s->receipt, m_east, QDate(2026, 3, 5), 20, 10, 0, 190);     // owes 190
        m_t1 = doc(*s->returns, m_east, QDate(2026, 3, 12), 2, 10, 5, 20);      // gives back 15
        m_v1 = voucher(m_east, QDate(2026, 3, 20), {{m_r1, 100}, {m_r2, 50}});
        doc(*s->receipt, m_east, QDate(2026, 4, 2), 5, 10, 0, 45);  // after the period
        voucher(m_east, QDate(2026, 4, 3), {{m_r2, 40}});
        opening(m_west, 300, QDate(2026, 3, 2));  // its only document in the period is its opening one
        const qint64 old = doc(*s->receipt, m_north, QDate(2026, 2, 1), 1, 80, 0, 80);
        voucher(m_north, QDate(2026, 3, 15), {{old, 30}});  // a voucher only in the period: not listed
        lc::dlrq = QDate(2026, 3, 31);
    }
    qint64 partner(const QString& name)
    {
        return insert("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc) VALUES (?, 'key0001', ?, ?)",
                      {s->dwlx, "DW" + name, name});
    }
    void opening(qint64 dwid, double amount, const QDate& day)
    {
        lc::dlrq = day;
        qint64 id = 0;
        ASSERT_TRUE(Opening::saveBalance(s->opening(), 0, dwid, amount, QString(), &id).ok());
        m_posted.push_back({day, Posted::Opening, nullptr, id});
    }
    qint64 doc(const DocKind& k, qint64 dwid, const QDate& day, double sl, double dj, double paid, double discounted,
               qint64 jbr = 0)
    {
        lc::dlrq = day;
        Document d = TestSupport::document(k, TestSupport::header(dwid, m_ckA, m_bank, jbr ? jbr : m_jbr, day),
                                           {{m_bolt, sl, dj}}, paid, discounted);
        EXPECT_TRUE(save(k, d, SaveMode::Add).ok());
        m_posted.push_back({day, Posted::Doc, &k, d.head.id});
        return d.head.id;
    }
    qint64 voucher(qint64 dwid, const QDate& day, const std::vector<std::pair<qint64, double>>& settled, qint64 jbr = 0)
    {
        lc::dlrq = day;
        Voucher v{.djh = "V" + QString::number(++m_number),
                  .dwid = dwid,
                  .yhzhid = m_bank,
                  .jbrid = jbr ? jbr : m_jbr,
                  .ywrq = day};
        v.autodjh = v.djh;
        for (const auto& [id, je] : settled) {
            v.lines.push_back({id, {}, {}, je});
            v.amount += je;
        }
        const PostResult r =
            Posting::inTransaction([&](Connection& c) { return saveVoucher(c, *s->voucher, v, SaveMode::Add); });
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        m_posted.push_back({day, Posted::Voucher, nullptr, v.id});
        return v.id;
    }

    ReportForm* open(const char* form, QDate from = QDate(2026, 3, 1), QDate to = QDate(2026, 3, 31))
    {
        FormRegistry::open(form);
        ReportForm* f = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* r = qobject_cast<ReportForm*>(w); r && r->objectName() == form) f = r;
        EXPECT_TRUE(f);
        f->dtpqsrq->setDate(from);
        f->dtpjzrq->setDate(to);
        return f;
    }
    QString run(const char* form, QDate from = QDate(2026, 3, 1), QDate to = QDate(2026, 3, 31))
    {
        ReportForm* f = open(form, from, to);
        f->cmdcx->click();
        EXPECT_TRUE(f->lastQueryOk());
        return grid(f->VSFlexGrid1);
    }
    void pick(ReportForm* f, qint64 dwid, const QString& name)
    {
        f->optonedw->click();
        f->txtdwmc->setText(name);
        f->txtdwmc->setProperty("Tag", QString::number(dwid));
    }
    // The payable side's text or the receivable side's.
    QString payable(const QString& a, const QString& b) const { return s->dwlx == 1 ? a : b; }

    const Side* s = nullptr;
    qint64 m_bolt = 0, m_east = 0, m_west = 0, m_north = 0, m_jbr2 = 0;
    qint64 m_r1 = 0, m_r2 = 0, m_t1 = 0, m_v1 = 0;
    std::vector<Posted> m_posted;
};

INSTANTIATE_TEST_SUITE_P(Sides, DebtReportTest, ::testing::Values(&kPay, &kRec),
                         [](const auto& info) { return std::string(info.param->name); });

// Partners with a document in the period; the period's documents after discount, its vouchers of every origin;
// the balance at the period's end and the opening worked back from it, so that each row adds up; a bold total
// under the rows; one partner; nothing found.
TEST_P(DebtReportTest, SummaryGolden)
{
    const QString east = payable("GYS华东供应商|华东供应商", "DW华东客户|华东客户");
    const QString west = payable("DW西北供应商|西北供应商", "DW西北客户|西北客户");
    // West's opening entry is dated inside the period: it opens the period all the same.
    // Partners by code: the payable side's west first, the receivable side's east.
    auto ordered = [this](const QString& eastRow, const QString& westRow) {
        return s->dwlx == 1 ? "1|" + westRow + "\n2|" + eastRow : "1|" + eastRow + "\n2|" + westRow;
    };
    EXPECT_EQ(run(s->summary),
              ordered(east + "|680.00|190.00|20.00|170.00|145.00|705.00", west + "|300.00|0.00|0.00|0.00|0.00|300.00") +
                  "\n*3|总合计：||980.00|190.00|20.00|170.00|145.00|1,005.00");
    // The opening balance does not depend on the period's end; the closing one is the balance at the end.
    EXPECT_EQ(run(s->summary, QDate(2026, 3, 1), QDate(2026, 3, 10)),
              ordered(east + "|680.00|190.00|0.00|190.00|0.00|870.00", west + "|300.00|0.00|0.00|0.00|0.00|300.00") +
                  "\n*3|总合计：||980.00|190.00|0.00|190.00|0.00|1,170.00");
    // A period reaching past the last posting closes at the stored balance.
    EXPECT_TRUE(run(s->summary, QDate(2026, 3, 1), QDate(2026, 4, 30))
                    .contains(east + "|680.00|235.00|20.00|215.00|185.00|710.00"));
    ReportForm* f = open(s->summary);
    pick(f, m_west, "西北");
    f->cmdcx->click();
    EXPECT_EQ(grid(f->VSFlexGrid1), "1|" + west +
                                        "|300.00|0.00|0.00|0.00|0.00|300.00\n"
                                        "*2|总合计：||300.00|0.00|0.00|0.00|0.00|300.00");
    EXPECT_EQ(run(s->summary, QDate(2025, 1, 1), QDate(2025, 1, 31)), "");
}

// Each partner's opening balance is the balance its postings dated before the start leave, opening entries
// standing before every period: taking back every other posting from the newest on, the stored balance reaches
// each start's opening figure.
TEST_P(DebtReportTest, OpeningBalanceReconcilesWithThePostings)
{
    const QDate starts[] = {QDate(2026, 4, 2), QDate(2026, 3, 5), QDate(2026, 3, 1), QDate(2026, 2, 1),
                            QDate(2026, 1, 1)};
    std::map<QDate, std::map<qint64, double>> opening;
    for (const QDate& start : starts) {
        ReportForm* f = open(s->summary, start, QDate(2026, 12, 31));
        f->cmdcx->click();
        FlexGrid* g = f->VSFlexGrid1;
        for (int r = 1; r + 1 < g->Rows(); ++r)
            opening[start][g->TextMatrix(r, g->ColIndex("dwid")).toLongLong()] =
                f->number(r, s->dwlx == 1 ? "qcyf" : "qcys");
        EXPECT_FALSE(opening[start].empty()) << start.toString(Qt::ISODate).toStdString();
    }
    std::stable_sort(m_posted.begin(), m_posted.end(),
                     [](const Posted& a, const Posted& b) { return a.ywrq < b.ywrq; });
    for (const QDate& start : starts) {
        while (!m_posted.empty() && m_posted.back().ywrq >= start) {
            const Posted p = m_posted.back();
            m_posted.pop_back();
            if (p.what == Posted::Opening) continue;
            PostResult r;
            if (p.what == Posted::Doc) r = remove(*p.kind, p.id);
            if (p.what == Posted::Voucher)
                r = Posting::inTransaction([&](Connection& c) { return deleteVoucher(c, *s->voucher, p.id); });
            ASSERT_TRUE(r.ok()) << r.message.toStdString();
        }
        for (const auto& [dwid, figure] : opening[start])
            EXPECT_DOUBLE_EQ(figure, qkje(dwid)) << start.toString(Qt::ISODate).toStdString() << " " << dwid;
    }
}

// One row per allocation line, the voucher's amount beside what each line settled (a refund negative), the total
// of the settled amounts in both columns; a voucher whose handler is gone is left out; one partner; nothing found.
TEST_P(DebtReportTest, VoucherDetailGolden)
{
    const qint64 northDoc =
        qint64(num("SELECT id FROM " + QString(s->dwlx == 1 ? "cgb" : "xsb") + " WHERE dwid = ?", {m_north}));
    for (int i = 0; i < 3; ++i) voucher(m_north, QDate(2026, 3, 25), {{northDoc, 0.333}}, m_jbr2);
    const QString x = payable("CGRK", "XSCK"), v = payable("FKD", "SKD");
    // A payment's amount merges like its number; a receipt's stands on each line.
    const QString same = payable("^", "150.00"), small = payable("^", "0.33");
    const QString east = payable("GYS华东供应商|华东供应商", "DW华东客户|华东客户") + "|" + v +
                         "-2026-0312-00001|2026-03-12|张三|-5.00|" + payable("CGTH", "XSTH") +
                         "-2026-0312-00001|-5.00\n"
                         "|^|^|V1|2026-03-20|张三|150.00|" +
                         x +
                         "-2026-0210-00001|100.00\n"
                         "|^|^|^|2026-03-20|张三|" +
                         same + "|" + x + "-2026-0305-00001|50.00\n";
    const QString north = payable("DW华北供应商|华北供应商", "DW华北客户|华北客户") + "|V3|2026-03-15|张三|30.00|" + x +
                          "-2026-0201-00001|30.00\n"
                          "|^|^|V4|2026-03-25|李四|0.33|" +
                          x +
                          "-2026-0201-00001|0.33\n"
                          "|^|^|V5|2026-03-25|李四|" +
                          small + "|" + x +
                          "-2026-0201-00001|0.33\n"
                          "|^|^|V6|2026-03-25|李四|" +
                          small + "|" + x + "-2026-0201-00001|0.33\n";
    // The displayed settled amounts add up: three lines of 0.333 count 0.99.
    const QString total = "*|总合计：|||||175.99||175.99";
    EXPECT_EQ(run(s->vouchers), (s->dwlx == 1 ? "|" + north + "|" + east : "|" + east + "|" + north) + total);
    ReportForm* f = open(s->vouchers);
    // The vouchers' amounts are bold on every row, the lines' not.
    FlexGrid* g = f->VSFlexGrid1;
    EXPECT_TRUE(g->Cell(FlexGrid::cellBold, 1, g->ColIndex(payable("zfkje", "zskje"))).toBool());
    EXPECT_FALSE(g->Cell(FlexGrid::cellBold, 1, g->ColIndex(payable("fkje", "skje"))).toBool());
    pick(f, m_north, "华北");
    m_db->exec("DELETE FROM ygxxb WHERE id = ?", {m_jbr2});
    f->cmdcx->click();
    // A single voucher's amount and the total show alike, and merge.
    EXPECT_EQ(grid(f->VSFlexGrid1),
              "|" + north.section('\n', 0, 0) + "\n*|总合计：|||||" + payable("^", "30.00") + "||30.00");
    EXPECT_EQ(run(s->vouchers, QDate(2025, 1, 1), QDate(2025, 1, 31)), "");
    // Vouchers without allocation lines: the zero total alone.
    f->optalldw->click();
    insert("INSERT INTO " + QString(s->dwlx == 1 ? "fkb" : "skb") +
               " (djh, dwid, jbrid, ywrq, fkje) VALUES ('V0', ?, ?, '2025-01-10', 0)",
           {m_west, m_jbr});
    EXPECT_EQ(run(s->vouchers, QDate(2025, 1, 1), QDate(2025, 1, 31)), "*|总合计：|||||0.00||0.00");
}

// The documents still open, opening balances included, the partner with the largest balance first, a return
// negated; the total adds up the rows above it, and stands only with every partner.
TEST_P(DebtReportTest, OpenItemsGolden)
{
    const QString x = payable("CGRK", "XSCK"), t = payable("CGTH", "XSTH"), q = payable("QCYF", "QCYS");
    const QString in = payable("采购入库", "销售出库"), back = payable("采购退货", "销售退货");
    const QString opening = payable("期初应付款", "期初应收款");
    const QString east = payable("GYS华东供应商|华东供应商", "DW华东客户|华东客户");
    const QString west = payable("DW西北供应商|西北供应商", "DW西北客户|西北客户");
    const QString north = payable("DW华北供应商|华北供应商", "DW华北客户|华北客户");
    const QString westRow = west + "|300.00|" + opening + "|" + q + "-2026-0302-00001|2026-03-02||300.00\n";
    const QString all = "1|" + east + "|710.00|" + opening + "|" + q +
                        "-2026-0101-00001|2026-01-01||500.00\n"
                        "2|^|^|^|" +
                        in + "|" + x +
                        "-2026-0210-00001|2026-02-10|张三|80.00\n"
                        "3|^|^|^|" +
                        in + "|" + x +
                        "-2026-0305-00001|2026-03-05|张三|100.00\n"
                        "4|^|^|^|" +
                        back + "|" + t +
                        "-2026-0312-00001|2026-03-12|张三|-15.00\n"
                        "5|^|^|^|" +
                        in + "|" + x +
                        "-2026-0402-00001|2026-04-02|张三|45.00\n"
                        "6|" +
                        westRow + "7|" + north + "|50.00|" + in + "|" + x +
                        "-2026-0201-00001|2026-02-01|张三|50.00\n"
                        "*8|总合计：||1,060.00|||||1,060.00";
    EXPECT_EQ(run(s->open), all);
    ReportForm* f = open(s->open);
    pick(f, m_north, "华北");
    f->cmdcx->click();
    EXPECT_EQ(grid(f->VSFlexGrid1), "1|" + north + "|50.00|" + in + "|" + x + "-2026-0201-00001|2026-02-01|张三|50.00");
    // A document whose handler is gone is still open.
    m_db->exec("DELETE FROM ygxxb WHERE id = ?", {m_jbr});
    f->cmdcx->click();
    EXPECT_EQ(grid(f->VSFlexGrid1), "1|" + north + "|50.00|" + in + "|" + x + "-2026-0201-00001|2026-02-01||50.00");
    // Open means not zero at the amount decimals; each total column adds up its rows.
    f->optalldw->click();
    m_db->exec("UPDATE " + QString(s->dwlx == 1 ? "cgb" : "xsb") + " SET qkje = 0.004 WHERE djlx IN (0, 1)");
    EXPECT_EQ(run(s->open), "1|" + east + "|710.00|" + opening + "|" + q + "-2026-0101-00001|2026-01-01||500.00\n2|" +
                                westRow + "*3|总合计：||1,010.00|||||800.00");
}

// The documents and vouchers open read-only in their own forms; total and blank rows open nothing.
TEST_P(DebtReportTest, DrillDownOpensReadOnly)
{
    ReportForm* f = open(s->vouchers);
    f->cmdcx->click();
    FlexGrid* g = f->VSFlexGrid1;
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, g->ColIndex(s->dwlx == 1 ? "fkbid" : "skbid")).toLongLong() == m_v1) g->setRow(r);
    TestSupport::onDialog<VoucherForm>([this](VoucherForm* d) {
        EXPECT_EQ(d->voucherId, m_v1);
        EXPECT_FALSE(d->cmdbc->isEnabled());
        EXPECT_FALSE(d->cmdxgje->isEnabled());
        EXPECT_FALSE(d->cmdfp->isEnabled());
        EXPECT_FALSE(d->chkqk->isEnabled());
        EXPECT_TRUE(d->cmddy->isEnabled());
        d->reject();
    });
    emit g->DblClick();
    EXPECT_EQ(Modal::pending(), 0);
    g->setRow(g->Rows() - 1);  // the total
    f->cmddj->click();
    emit g->DblClick();

    ReportForm* o = open(s->open);
    o->cmdcx->click();
    g = o->VSFlexGrid1;
    for (const qint64 id : {m_r1, m_t1}) {
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, g->ColIndex(s->dwlx == 1 ? "cgbid" : "xsbid")).toLongLong() == id) g->setRow(r);
        TestSupport::onDialog<PartnerDocForm>([id](PartnerDocForm* d) {
            EXPECT_EQ(d->docId, id);
            EXPECT_FALSE(d->cmdbc->isEnabled());
            EXPECT_FALSE(d->cmdbgsz->isEnabled());
            EXPECT_FALSE(d->cmdqz->isEnabled());
            EXPECT_TRUE(d->cmddy->isEnabled());
            d->reject();
        });
        o->cmddj->click();
        EXPECT_EQ(Modal::pending(), 0);
    }
    g->setRow(1);  // an opening balance
    o->cmddj->click();
    g->setRow(g->Rows() - 1);
    emit g->DblClick();
    EXPECT_EQ(Modal::pending(), 0);
    EXPECT_EQ(Modal::log().size(), 3);
}

// The partner choice: one partner without a pick queries nothing; a cancelled pick keeps the partner; all partners
// forgets it. A caption click sorts by value and numbers the rows again.
TEST_P(DebtReportTest, PartnerChoiceAndSorting)
{
    ReportForm* f = open(s->summary);
    EXPECT_FALSE(f->cmddwmc->isEnabled());
    EXPECT_FALSE(f->txtdwmc->isEnabled());
    f->cmdcx->click();
    const QString all = grid(f->VSFlexGrid1);
    f->optonedw->click();
    EXPECT_TRUE(f->cmddwmc->isEnabled());
    f->cmdcx->click();
    EXPECT_EQ(grid(f->VSFlexGrid1), all);  // nothing ran
    Modal::push([](QDialog* d) { d->reject(); });
    f->cmddwmc->click();
    EXPECT_EQ(f->txtdwmc->text(), "");
    pick(f, m_west, "西北");
    Modal::push([](QDialog* d) { d->reject(); });
    f->cmddwmc->click();
    EXPECT_EQ(f->txtdwmc->property("Tag").toString(), QString::number(m_west));
    f->optalldw->click();
    EXPECT_EQ(f->txtdwmc->text(), "");
    EXPECT_EQ(f->txtdwmc->property("Tag").toString(), "");
    EXPECT_FALSE(f->cmddwmc->isEnabled());

    f->cmdcx->click();
    FlexGrid* g = f->VSFlexGrid1;
    g->Sort(g->ColIndex("qkje"), true);
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex("qkje")), "300.00");
    EXPECT_EQ(g->TextMatrix(3, g->ColIndex("qkje")), "1,005.00");
    for (int r = 1; r < g->Rows(); ++r) EXPECT_EQ(g->TextMatrix(r, 0), QString::number(r));
}

// Printing writes the partner and the period into the head; the open items keep their period text; export
// writes the shown columns.
TEST_P(DebtReportTest, PrintAndExport)
{
    QTemporaryDir tmp;
    Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
    ReportForm* f = open(s->summary);
    f->cmddy->click();  // an empty grid prints nothing
    EXPECT_EQ(Modal::pending(), 0);
    f->cmdcx->click();
    pick(f, m_west, "  西北  ");
    const QString pdf = tmp.filePath("summary.pdf");
    TestSupport::onDialog<ReportPreview>([pdf](ReportPreview* pv) { ASSERT_TRUE(pv->report()->exportPdf(pdf)); });
    f->cmddy->click();
    const QStringList pages = PdfText::pages(pdf);
    ASSERT_EQ(pages.size(), 1);
    const QString who = payable("供应商:西北", "客户:西北");
    for (const QString& text :
         {payable("应付款汇总表", "应收款汇总表"), who, QStringLiteral("总合计："), QStringLiteral("制单人：王会计")})
        EXPECT_TRUE(pages[0].contains(text)) << text.toStdString();

    auto head = [this](const char* form, const QString& obj) {
        return m_db->scalar("SELECT obj_name FROM reportset WHERE frmname = ? AND obj = ?", {form, obj}).toString();
    };
    ReportForm* o = open(s->open);
    o->cmdcx->click();
    m_db->exec("UPDATE reportset SET obj_name = '本店' WHERE frmname = ? AND obj = 'PageHeader_field6'", {s->open});
    TestSupport::onDialog<ReportPreview>([](ReportPreview* pv) { pv->reject(); });
    o->cmddy->click();
    EXPECT_EQ(head(s->open, "PageHeader_field4"), payable("供应商:全部供应商", "客户:全部客户"));
    EXPECT_EQ(head(s->open, "PageHeader_field6"), "本店");
    EXPECT_EQ(head(s->summary, "PageHeader_field4"), who);
    EXPECT_EQ(head(s->summary, "PageHeader_field6"), "业务日期:2026-03-01至2026-03-31");

    const QString file = QDir(tmp.path()).filePath("open.xlsx");
    FileDialog::setNextFileName(file);
    MsgBox::pushAnswer(MsgBox::No);
    o->cmddc->click();
    const TestSupport::SheetCells x = TestSupport::readXlsx(file);
    ASSERT_TRUE(x.ok);
    EXPECT_EQ(x.text.value("A1"), "序号");
    EXPECT_EQ(x.text.value("B1"), payable("供应商编号", "客户编号"));  // the partner id is hidden
    EXPECT_EQ(x.text.value("D2"), "710");
}

// Amounts with no decimals keep their point; totals add the shown figures.
TEST_P(DebtReportTest, NoDecimalsKeepThePoint)
{
    lc::jews = 0;
    const QString east = payable("GYS华东供应商|华东供应商", "DW华东客户|华东客户");
    const QString shown = run(s->summary);
    EXPECT_TRUE(shown.contains(east + "|680.|190.|20.|170.|145.|705.\n")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("|980.|190.|20.|170.|145.|1,005.")) << shown.toStdString();
}
