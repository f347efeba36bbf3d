// The order reports on a small March: purchase orders of two suppliers (one completed, one of two lines of a
// fraction of a cent), sales orders of two customers of equal totals on one day, and orders on the days around it.
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include "core/context.h"
#include "documents/orderform.h"
#include "picks/frmxz_gys.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/printers.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "purchasing/frmjxcgl_cgdhd.h"
#include "purchasing/purchasing.h"
#include "reports/orderreports.h"
#include "reports/rankreports.h"
#include "reports/reports.h"
#include "sales/frmjxcgl_xsdhd.h"
#include "sales/sales.h"
#include "support/formdriver.h"
#include "support/pdftext.h"
#include "support/postingfixture.h"
#include "support/reportgrid.h"
#include "support/xlsxread.h"

using TestSupport::openReport;
using TestSupport::queried;

class OrderReportTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        lc::xsws = 2;
        lc::jews = 2;
        lc::czyXm = QStringLiteral("王会计");
        Reports::registerForms();
        Purchasing::registerForms();
        Sales::registerForms();
        m_screw = goods("螺丝");
        m_nut = goods("螺母");
        m_washer = goods("垫片");
        m_db->exec("UPDATE wldwb SET dwbh = 'G01' WHERE id = ?", {m_gys});
        m_south = partner(1, "G02", "华南供应商");
        m_east = partner(2, "K01", "东方商行");
        m_west = partner(2, "K02", "西方商行");

        m_p1 = order(0, m_gys, "CGDD-01", 1, {{m_screw, 10, 5}, {m_nut, 4, 2.5}});
        m_p2 = order(0, m_south, "CGDD-02", 10, {{m_screw, 2, 5}}, true);
        m_p3 = order(0, m_gys, "CGDD-03", 31, {{m_nut, 1, 0.004}, {m_nut, 1, 0.004}});
        order(0, m_gys, "CGDD-00", 0, {{m_screw, 1, 1}});
        order(0, m_south, "CGDD-04", 32, {{m_nut, 1, 1}});
        m_x1 = order(1, m_east, "XSDD-01", 5, {{m_screw, 1, 10}, {m_screw, 9, 20}});
        m_x2 = order(1, m_west, "XSDD-02", 5, {{m_nut, 2, 4}, {m_washer, 1, 182}});
        order(1, m_east, "XSDD-03", 32, {{m_nut, 1, 1}});
    }
    void TearDown() override
    {
        FormRegistry::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Printers::clearTestPrinters();
        PostingTest::TearDown();
    }

    qint64 partner(int dwlx, const QString& code, const QString& name)
    {
        return insert("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc) VALUES (?, 'key0001', ?, ?)", {dwlx, code, name});
    }
    // A stored order dated `day` of March 2026 (0: February, 32: April); a completed one received in full.
    qint64 order(int djlx, qint64 dwid, const QString& djh, int day, const std::vector<OrderLine>& lines,
                 bool completed = false)
    {
        double total = 0;
        for (const OrderLine& l : lines) total += l.sl * l.dj;
        const QDate d = QDate(2026, 3, 1).addDays(day - 1);
        const qint64 id = insert(
            "INSERT INTO dhb (djh, autodjh, djlx, dwid, ywrq, jbrid, zdr, hjje, wcbz) "
            "VALUES (?, ?, ?, ?, ?, ?, 'system', ?, ?)",
            {djh, djh, djlx, dwid, d.toString(Qt::ISODate), m_jbr, total, completed ? 1 : 0});
        for (const OrderLine& l : lines)
            insert("INSERT INTO dhb_mx (dhbid, spid, sl, dj, shsl) VALUES (?, ?, ?, ?, ?)",
                   {id, l.spid, l.sl, l.dj, completed ? l.sl : 0});
        return id;
    }
    template <class T>
    QString run(QDate from = QDate(2026, 3, 1), QDate to = QDate(2026, 3, 31))
    {
        T* f = openReport<T>(from, to);
        const QString text = queried(f);
        EXPECT_TRUE(f->lastQueryOk());
        EXPECT_TRUE(f->cmdcx->isEnabled());
        return text;
    }

    qint64 m_screw = 0, m_nut = 0, m_washer = 0, m_south = 0, m_east = 0, m_west = 0;
    qint64 m_p1 = 0, m_p2 = 0, m_p3 = 0, m_x1 = 0, m_x2 = 0;
};

// Newest orders first, the highest number first within a day; the order's number, date and total merge over its
// lines (equal totals of neighbouring orders too); completed orders count like open ones.
TEST_F(OrderReportTest, OrderLinesGolden)
{
    EXPECT_EQ(run<frmbbcx_cgdhbb_cgdhmxb>(),
              "|CGDD-03|2026-03-31|SP螺母|螺母||个|1.00|0.00|0.00|0.01\n"
              "|^|^|SP螺母|螺母||个|1.00|0.00|0.00|^\n"
              "|CGDD-02|2026-03-10|SP螺丝|螺丝||个|2.00|5.00|10.00|10.00\n"
              "|CGDD-01|2026-03-01|SP螺丝|螺丝||个|10.00|5.00|50.00|60.00\n"
              "|^|^|SP螺母|螺母||个|4.00|2.50|10.00|^");
    EXPECT_EQ(run<frmbbcx_xsdhbb_xsdhmxb>(),
              "|XSDD-02|2026-03-05|SP螺母|螺母||个|2.00|4.00|8.00|190.00\n"
              "|^|^|SP垫片|垫片||个|1.00|182.00|182.00|^\n"
              "|XSDD-01|^|SP螺丝|螺丝||个|1.00|10.00|10.00|^\n"
              "|^|^|SP螺丝|螺丝||个|9.00|20.00|180.00|^");
    auto* f = FormRegistry::show<frmbbcx_cgdhbb_cgdhmxb>(false);
    FlexGrid* g = f->VSFlexGrid1;
    EXPECT_TRUE(g->Cell(FlexGrid::cellBold, 1, g->ColIndex("hjje")).toBool());
    EXPECT_FALSE(g->Cell(FlexGrid::cellBold, 1, g->ColIndex("je")).toBool());
    EXPECT_EQ(run<frmbbcx_cgdhbb_cgdhmxb>(QDate(2026, 5, 1), QDate(2026, 5, 31)), "");
}

// Lines by goods item with the item's total and the grand total from the unrounded amounts; every item is
// listed; no order gives the blank row and a zero grand total.
TEST_F(OrderReportTest, GoodsSummaryGolden)
{
    EXPECT_EQ(run<frmbbcx_cgdhbb_spdhhzb>(),
              "|SP螺丝|螺丝||个|CGDD-01|2026-03-01|10.00|5.00|50.00\n"
              "|^|^||^|CGDD-02|2026-03-10|2.00|5.00|10.00\n"
              "*|合 计:||||||||60.00\n"
              "|SP螺母|螺母||个|CGDD-01|2026-03-01|4.00|2.50|10.00\n"
              "|^|^||^|CGDD-03|2026-03-31|1.00|0.00|0.00\n"
              "|^|^||^|CGDD-03|2026-03-31|1.00|0.00|0.00\n"
              "*|合 计:||||||||10.01\n"
              "|||||||||\n"
              "*|总 合 计:||||||||70.01");
    EXPECT_EQ(run<frmbbcx_xsdhbb_spdhhzb>(),
              "|SP垫片|垫片||个|XSDD-02|2026-03-05|1.00|182.00|182.00\n"
              "*|合 计:||||||||182.00\n"
              "|SP螺丝|螺丝||个|XSDD-01|2026-03-05|1.00|10.00|10.00\n"
              "|^|^||^|XSDD-01|2026-03-05|9.00|20.00|180.00\n"
              "*|合 计:||||||||190.00\n"
              "|SP螺母|螺母||个|XSDD-02|2026-03-05|2.00|4.00|8.00\n"
              "*|合 计:||||||||8.00\n"
              "|||||||||\n"
              "*|总 合 计:||||||||380.00");
    // A goods item gone from the catalogue ends nothing: the others and the grand total are written.
    m_db->exec("DELETE FROM spxxb WHERE id = ?", {m_screw});
    EXPECT_EQ(run<frmbbcx_cgdhbb_spdhhzb>().section('\n', -1), "*|总 合 计:||||||||10.01");
    EXPECT_EQ(run<frmbbcx_cgdhbb_spdhhzb>(QDate(2025, 1, 1), QDate(2025, 1, 31)), "|||||||||\n*|总 合 计:||||||||0.00");
}

// Per partner its goods summed (the plain mean of the prices), or its lines by date and number; a subtotal per
// partner and the grand total from the unrounded amounts; nothing found: no rows at all.
TEST_F(OrderReportTest, PartnerReportsGolden)
{
    EXPECT_EQ(run<frmbbcx_cgdhbb_gysdhhzb>(),
              "|G01|华东供应商|SP螺丝|螺丝||个|10.00|5.00|50.00\n"
              "|^|^|SP螺母|螺母||^|6.00|0.84|10.01\n"
              "*|合 计:||||||||60.01\n"
              "|G02|华南供应商|SP螺丝|螺丝||个|2.00|5.00|10.00\n"
              "*|合 计:||||||||10.00\n"
              "|||||||||\n"
              "*|总 合 计:||||||||70.01");
    EXPECT_EQ(run<frmbbcx_xsdhbb_khdhhzb>(),
              "|K01|东方商行|SP螺丝|螺丝||个|10.00|15.00|190.00\n"
              "*|合 计:||||||||190.00\n"
              "|K02|西方商行|SP垫片|垫片||个|1.00|182.00|182.00\n"
              "|^|^|SP螺母|螺母||^|2.00|4.00|8.00\n"
              "*|合 计:||||||||190.00\n"
              "|||||||||\n"
              "*|总 合 计:||||||||380.00");
    EXPECT_EQ(run<frmbbcx_cgdhbb_gysdhmxb>(),
              "|G01|华东供应商|2026-03-01|CGDD-01|SP螺丝|螺丝||个|10.00|5.00|50.00\n"
              "|^|^|^|^|SP螺母|螺母||个|4.00|2.50|10.00\n"
              "|^|^|2026-03-31|CGDD-03|SP螺母|螺母||个|1.00|0.00|0.00\n"
              "|^|^|^|^|SP螺母|螺母||个|1.00|0.00|0.00\n"
              "*|合 计:||||||||||60.01\n"
              "|G02|华南供应商|2026-03-10|CGDD-02|SP螺丝|螺丝||个|2.00|5.00|10.00\n"
              "*|合 计:||||||||||10.00\n"
              "|||||||||||\n"
              "*|总 合 计:||||||||||70.01");
    EXPECT_EQ(run<frmbbcx_xsdhbb_khdhmxb>(),
              "|K01|东方商行|2026-03-05|XSDD-01|SP螺丝|螺丝||个|1.00|10.00|10.00\n"
              "|^|^|^|^|SP螺丝|螺丝||个|9.00|20.00|180.00\n"
              "*|合 计:||||||||||190.00\n"
              "|K02|西方商行|2026-03-05|XSDD-02|SP螺母|螺母||个|2.00|4.00|8.00\n"
              "|^|^|^|^|SP垫片|垫片||个|1.00|182.00|182.00\n"
              "*|合 计:||||||||||190.00\n"
              "|||||||||||\n"
              "*|总 合 计:||||||||||380.00");
    EXPECT_EQ(run<frmbbcx_cgdhbb_gysdhhzb>(QDate(2025, 1, 1), QDate(2025, 1, 31)), "");
    EXPECT_EQ(run<frmbbcx_xsdhbb_khdhmxb>(QDate(2025, 1, 1), QDate(2025, 1, 31)), "");
}

// A partner whose orders of the period have no line, or only lines of goods no longer there, shows its subtotal row
// alone, with 0 in the amount format (four decimals here), in the partner summary and detail.
TEST_F(OrderReportTest, APartnerWhoseOrdersHaveNoLinesShowsItsSubtotalAlone)
{
    lc::jews = 4;
    const qint64 north = partner(1, "G03", "华北供应商"), far = partner(1, "G04", "华西供应商"), gone = goods("旧货");
    order(0, north, "CGDD-05", 12, {});
    order(0, far, "CGDD-06", 12, {{gone, 1, 3}});
    order(0, m_gys, "CGDD-07", 12, {{m_screw, 1, 2}});
    m_db->exec("DELETE FROM spxxb WHERE id = ?", {gone});
    const QDate day(2026, 3, 12);
    EXPECT_EQ(run<frmbbcx_cgdhbb_gysdhhzb>(day, day),
              "|G01|华东供应商|SP螺丝|螺丝||个|1.00|2.0000|2.0000\n"
              "*|合 计:||||||||2.0000\n"
              "*|^||||||||0.0000\n"
              "*|^||||||||0.0000\n"
              "|||||||||\n"
              "*|总 合 计:||||||||2.0000");
    EXPECT_EQ(run<frmbbcx_cgdhbb_gysdhmxb>(day, day),
              "|G01|华东供应商|2026-03-12|CGDD-07|SP螺丝|螺丝||个|1.00|2.0000|2.0000\n"
              "*|合 计:||||||||||2.0000\n"
              "*|^||||||||||0.0000\n"
              "*|^||||||||||0.0000\n"
              "|||||||||||\n"
              "*|总 合 计:||||||||||2.0000");
}

// The filters: "one" without a pick runs nothing; a pick narrows the report; a cancelled pick keeps the earlier
// one; "all" forgets it.
TEST_F(OrderReportTest, PartnerAndGoodsFilters)
{
    auto* f = openReport<frmbbcx_cgdhbb_gysdhhzb>(QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(f->optalldw->text(), "全部供应商");
    EXPECT_EQ(f->optonedw->text(), "供应商");
    EXPECT_TRUE(f->optalldw->isChecked());
    EXPECT_FALSE(f->cmddwmc->isEnabled());
    EXPECT_FALSE(f->txtdwmc->isEnabled());
    const QString all = queried(f);
    f->optonedw->click();
    EXPECT_TRUE(f->cmddwmc->isEnabled());
    EXPECT_EQ(queried(f), all);  // nothing ran
    TestSupport::onDialog<frmxz_gys>([](frmxz_gys* d) {
        const QStringList names = TestSupport::column(d->VSFlexGrid1, "dwmc");
        ASSERT_TRUE(names.contains("华南供应商"));
        d->VSFlexGrid1->Select(int(names.indexOf("华南供应商")) + 1, 1);
        d->cmdxz->click();
    });
    f->cmddwmc->click();
    EXPECT_EQ(f->txtdwmc->text(), "华南供应商");
    EXPECT_EQ(queried(f),
              "|G02|华南供应商|SP螺丝|螺丝||个|2.00|5.00|10.00\n"
              "*|合 计:||||||||10.00\n"
              "|||||||||\n"
              "*|总 合 计:||||||||10.00");
    TestSupport::onDialog<frmxz_gys>([](frmxz_gys* d) { d->reject(); });
    f->cmddwmc->click();
    EXPECT_EQ(f->txtdwmc->property("Tag").toString(), QString::number(m_south));
    f->optalldw->click();
    EXPECT_EQ(f->txtdwmc->text(), "");
    EXPECT_EQ(f->txtdwmc->property("Tag").toString(), "");
    EXPECT_FALSE(f->cmddwmc->isEnabled());
    EXPECT_EQ(queried(f), all);

    auto* c = openReport<frmbbcx_xsdhbb_khdhmxb>(QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(c->optonedw->text(), "客 户");
    EXPECT_EQ(FormRegistry::show<frmbbcx_xsdhbb_khdhhzb>(false)->optonedw->text(), "客  户");

    auto* s = openReport<frmbbcx_xsdhbb_spdhhzb>(QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(s->cmdsz, nullptr);
    s->optonesp->click();
    s->txtspmc->setText("螺母");  // a name without an id is no pick
    const QString before = queried(s);
    EXPECT_EQ(before, "");
    s->txtspmc->setProperty("Tag", QString::number(m_nut));
    EXPECT_EQ(queried(s),
              "|SP螺母|螺母||个|XSDD-02|2026-03-05|2.00|4.00|8.00\n"
              "*|合 计:||||||||8.00\n"
              "|||||||||\n"
              "*|总 合 计:||||||||8.00");
}

namespace {
// Opens the order of each line row and of no other row, read-only in the order form of the report's kind.
template <class Report, class Form>
void opensOrdersReadOnly(bool button)
{
    auto* f = openReport<Report>(QDate(2026, 3, 1), QDate(2026, 3, 31));
    FlexGrid* g = f->VSFlexGrid1;
    Modal::clearLog();
    f->cmdcx->click();
    ASSERT_GT(g->Rows(), 1);
    int opened = 0;
    for (int r = 1; r < g->Rows(); ++r) {
        g->setRow(r);
        const QString id = g->TextMatrix(r, g->ColIndex("dhbid"));
        if (!id.isEmpty()) {
            ++opened;
            TestSupport::onDialog<Form>([id](Form* d) {
                EXPECT_EQ(QString::number(d->dhbid), id);
                EXPECT_FALSE(d->cmdbc->isEnabled());
                EXPECT_FALSE(d->cmdbgsz->isEnabled());
                EXPECT_TRUE(d->cmddy->isEnabled());
                d->reject();
            });
        }
        if (button)
            f->cmddj->click();
        else
            emit g->DblClick();
        EXPECT_EQ(Modal::pending(), 0);
    }
    EXPECT_EQ(Modal::log().size(), opened);
    EXPECT_EQ(g->Rows() - 1, TestSupport::reportGridText(g).count('\n') + 1);  // the report stays as it was
}
}  // namespace

TEST_F(OrderReportTest, OpensTheOrderOfALine)
{
    opensOrdersReadOnly<frmbbcx_cgdhbb_cgdhmxb, frmjxcgl_cgdhd>(true);
    opensOrdersReadOnly<frmbbcx_xsdhbb_xsdhmxb, frmjxcgl_xsdhd>(false);
    opensOrdersReadOnly<frmbbcx_cgdhbb_spdhhzb, frmjxcgl_cgdhd>(false);
    opensOrdersReadOnly<frmbbcx_xsdhbb_spdhhzb, frmjxcgl_xsdhd>(true);
    opensOrdersReadOnly<frmbbcx_cgdhbb_gysdhmxb, frmjxcgl_cgdhd>(false);
    opensOrdersReadOnly<frmbbcx_xsdhbb_khdhmxb, frmjxcgl_xsdhd>(false);
    // The summaries open nothing, and a layout without the id column opens nothing either.
    auto* s = openReport<frmbbcx_cgdhbb_gysdhhzb>(QDate(2026, 3, 1), QDate(2026, 3, 31));
    s->cmdcx->click();
    Modal::clearLog();
    s->VSFlexGrid1->setRow(1);
    emit s->VSFlexGrid1->DblClick();
    EXPECT_TRUE(Modal::log().isEmpty());
    m_db->exec("UPDATE GridSet SET ColsSign = 'x', FieldName = 'x' WHERE FormName = ? AND ColsSign = 'dhbid'",
               {Reports::kPurchaseOrderLines});
    FormRegistry::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* l = openReport<frmbbcx_cgdhbb_cgdhmxb>(QDate(2026, 3, 1), QDate(2026, 3, 31));
    l->cmdcx->click();
    l->VSFlexGrid1->setRow(1);
    l->cmddj->click();
    EXPECT_TRUE(Modal::log().isEmpty());
}

// Each window's printout: its page texts, and one read back from the PDF.
TEST_F(OrderReportTest, PrintTextsOfEveryWindow)
{
    Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
    struct Case {
        std::function<ReportForm*()> open;
        QString field4, field5;
    };
    auto show = [](auto* f) -> ReportForm* { return f; };
    const QDate from(2026, 3, 1), to(2026, 3, 31);
    const Case cases[] = {
        {[&] { return show(openReport<frmbbcx_cgbb_gysghph>(from, to)); }, "仓库名称:", "字段5"},
        {[&] { return show(openReport<frmbbcx_xsbb_ygxsph>(from, to)); }, "仓库名称:", "字段5"},
        {[&] { return show(openReport<frmbbcx_cgdhbb_cgdhmxb>(from, to)); }, "", "字段5"},
        {[&] { return show(openReport<frmbbcx_cgdhbb_spdhhzb>(from, to)); }, "商品:全部商品", "单据类型:"},
        {[&] {
             auto* f = openReport<frmbbcx_xsdhbb_spdhhzb>(from, to);
             f->optonesp->click();
             f->txtspmc->setText("  螺 母 ");
             f->txtspmc->setProperty("Tag", QString::number(m_nut));
             return show(f);
         },
         "商品:螺 母", "单据类型:"},
        {[&] { return show(openReport<frmbbcx_cgdhbb_gysdhhzb>(from, to)); }, "供应商:全部供应商", "字段5"},
        {[&] { return show(openReport<frmbbcx_xsdhbb_khdhmxb>(from, to)); }, "客户:全部客户", "字段5"},
    };
    for (const Case& c : cases) {
        ReportForm* f = c.open();
        SCOPED_TRACE(f->formName().toStdString());
        f->cmdcx->click();
        ASSERT_GT(f->VSFlexGrid1->Rows(), 1);
        if (f->optonedw) {  // the printout reads the choice as it stands, not as it was queried
            f->optonedw->click();
        }
        TestSupport::onDialog<ReportPreview>([](ReportPreview* pv) { pv->reject(); });
        f->cmddy->click();
        auto head = [&](const char* obj) {
            return m_db->scalar("SELECT obj_name FROM reportset WHERE frmname = ? AND obj = ?", {f->formName(), obj})
                .toString();
        };
        const QString prefix = c.field4.section(':', 0, 0) + ":";
        EXPECT_EQ(head("PageHeader_field4"), f->optonedw ? prefix : c.field4);
        EXPECT_EQ(head("PageHeader_field5"), c.field5);
        EXPECT_EQ(head("PageHeader_field6"), "业务日期:2026-03-01至2026-03-31");
        EXPECT_EQ(head("PageFooter_field1"), "制单人：王会计");
    }

    QTemporaryDir tmp;
    const QString pdf = tmp.filePath("gysdhmxb.pdf");
    auto* f = openReport<frmbbcx_cgdhbb_gysdhmxb>(from, to);
    f->cmdcx->click();
    TestSupport::onDialog<ReportPreview>([pdf](ReportPreview* pv) { ASSERT_TRUE(pv->report()->exportPdf(pdf)); });
    f->cmddy->click();
    const QStringList pages = PdfText::pages(pdf);
    ASSERT_EQ(pages.size(), 1);
    for (const char* text : {"供应商定货明细表", "供应商:全部供应商", "CGDD-03", "总 合 计:", "70.01"})
        EXPECT_TRUE(pages[0].contains(text)) << text << pages[0].toStdString();
    // The footer adds the lines, not the totals among them, for the grand total as for the page's subtotal: the
    // window's own grand total, of the unrounded amounts, stands a cent above the lines as printed.
    for (const char* text : {"小计：70.00", "总计：70.00"})
        EXPECT_TRUE(pages[0].contains(text)) << text << pages[0].toStdString();

    const QString summary = tmp.filePath("spdhhzb.pdf");
    auto* s = openReport<frmbbcx_xsdhbb_spdhhzb>(from, to);
    s->optallsp->click();  // the window kept the one item picked above
    s->cmdcx->click();
    TestSupport::onDialog<ReportPreview>([summary](ReportPreview* pv) { pv->report()->exportPdf(summary); });
    s->cmddy->click();
    const QStringList summaryPages = PdfText::pages(summary);
    ASSERT_EQ(summaryPages.size(), 1);
    for (const char* text : {"小计：380.00", "总计：380.00", "本页小计(大写):叁佰捌拾元整"})
        EXPECT_TRUE(summaryPages[0].contains(text)) << text << summaryPages[0].toStdString();
}

// Export writes the grid as shown, totals included.
TEST_F(OrderReportTest, ExportReadsBack)
{
    QTemporaryDir tmp;
    auto* f = openReport<frmbbcx_cgdhbb_spdhhzb>(QDate(2026, 3, 1), QDate(2026, 3, 31));
    f->cmdcx->click();
    const QString file = QDir(tmp.path()).filePath("spdhhzb.xlsx");
    FileDialog::setNextFileName(file);
    MsgBox::pushAnswer(MsgBox::No);
    f->cmddc->click();
    const TestSupport::SheetCells x = TestSupport::readXlsx(file);
    ASSERT_TRUE(x.ok);
    EXPECT_EQ(x.text.value("B1"), "商品编号");
    EXPECT_EQ(x.text.value("B2"), "SP螺丝");
    EXPECT_EQ(x.text.value("B4"), "合 计:");
    EXPECT_DOUBLE_EQ(x.text.value("J4").toDouble(), 60);
    EXPECT_EQ(x.text.value("B10"), "总 合 计:");
    EXPECT_DOUBLE_EQ(x.text.value("J10").toDouble(), 70.01);
}
