// The report engine on a report of its own: pagination, page and report totals, page numbers, the footer's
// before-print work page by page, the PDF output read back, and the preview's toolbar.
#include <gtest/gtest.h>

#include <QAction>
#include <QTemporaryDir>

#include "platform/modal.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "support/pdftext.h"

namespace {

// A list of goods and amounts: a title, one row per item, a footer with the page total, the report total
// and "page/count".
class ListReport : public ActiveReport {
public:
    int rows = 0;
    double detailHeight = 300;
    QList<int> footerPages;

protected:
    void DataInitialize() override
    {
        m_next = 0;
        PageHeader().clear();
        Detail().clear();
        PageFooter().clear();
        Fields.clear();
        PrintWidth = 6000;
        ReportControl& title = addControl(PageHeader(), ReportControlKind::Label);
        title.Caption = QStringLiteral("商品清单");
        title.FontSize = 16;
        title.Width = 6000, title.Height = 400, title.Alignment = 2;
        PageHeader().Height = 600;
        for (const char* name : {"spmc", "je"}) {
            ReportControl& f = addControl(Detail(), ReportControlKind::Field);
            f.Name = f.DataField = QString::fromLatin1(name);
            f.FontSize = 10;
            f.Left = name[0] == 's' ? 0 : 3000;
            f.Width = 3000, f.Height = 200, f.Top = 50;
            f.Alignment = name[0] == 's' ? 0 : 1;
            Fields.add(f.Name);
        }
        Detail().Height = detailHeight;
        const auto summary = [&](const char* name, int type, double left) {
            ReportControl& f = addControl(PageFooter(), ReportControlKind::Field);
            f.Name = QString::fromLatin1(name);
            f.DataField = "je";
            f.SummaryType = type;
            f.OutputFormat = "#,##0.00";
            f.Left = left, f.Width = 2500, f.Height = 200, f.FontSize = 10;
        };
        summary("xj", ddSMPageTotal, 0);
        summary("zj", ddSMGrandTotal, 2500);
        ReportControl& page = addControl(PageFooter(), ReportControlKind::Field);
        page.Name = "page";
        page.SummaryType = ddSMPageCount, page.SummaryFunc = ddSFCount, page.SummaryRunning = ddSRAll;
        ReportControl& count = addControl(PageFooter(), ReportControlKind::Field);
        count.Name = "count";
        count.SummaryType = ddSMPageCount;
        for (ReportControl* c : {&page, &count}) c->Width = 400, c->Height = 200, c->FontSize = 10;
        page.Left = 5000, count.Left = 5500;
        PageFooter().Height = 600;
    }
    void FetchData(bool& eof) override
    {
        if (m_next >= rows) return;
        ++m_next;
        Fields.setValue("spmc", QStringLiteral("商品%1").arg(m_next, 3, 10, QChar('0')));
        Fields.setValue("je", "1,001.50");
        eof = false;
    }
    void PageFooter_BeforePrint() override
    {
        footerPages << PageNumber();
        ReportControl* xj = PageFooter().find("xj");
        xj->Text = QStringLiteral("小计：") + xj->Text;
        ReportControl* zj = PageFooter().find("zj");
        zj->Text = QStringLiteral("总计：") + zj->Text;
    }

private:
    int m_next = 0;
};

}  // namespace

TEST(ReportEngine, PagesTotalsAndPageNumbersInThePdf)
{
    ListReport r;
    r.rows = 100;
    r.PageSettings = {720, 720, 720, 720};
    r.Run();
    // A4 is 16838 twips high: 16838 - 1440 - 600 - 600 = 14198 twips hold 47 rows of 300.
    ASSERT_EQ(r.pageCount(), 3);
    EXPECT_EQ(r.footerPages, QList<int>({1, 2, 3}));

    QTemporaryDir dir;
    const QString pdf = dir.filePath("list.pdf");
    ASSERT_TRUE(r.exportPdf(pdf));
    const QStringList pages = PdfText::pages(pdf);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("商品清单")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("商品001")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("商品047")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("商品048")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("小计：47,070.50")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("小计：6,009.00")));
    for (const QString& p : pages) EXPECT_TRUE(p.contains(QStringLiteral("总计：100,150.00"))) << p.toStdString();
    EXPECT_TRUE(pages[1].contains(QRegularExpression("\\b2\\s+3\\b")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("商品100")));
}

TEST(ReportEngine, PaginationEdges)
{
    ListReport none;
    none.Run();
    EXPECT_EQ(none.pageCount(), 1);  // header and footer still print
    EXPECT_EQ(none.rowCount(), 0);

    ListReport flat;
    flat.rows = 500;
    flat.detailHeight = 0;  // no room taken: every row on one page
    flat.Run();
    EXPECT_EQ(flat.pageCount(), 1);

    ListReport tall;
    tall.rows = 3;
    tall.detailHeight = 30000;  // taller than the page: one row per page
    tall.Run();
    EXPECT_EQ(tall.pageCount(), 3);

    ListReport wide;
    wide.rows = 100;
    wide.PageSettings = {720, 720, 720, 720};
    wide.Printer.Orientation = 2;  // landscape A4: 11906 - 1440 - 1200 = 9266 twips, 30 rows
    wide.Run();
    EXPECT_EQ(wide.pageCount(), 4);
}

namespace {
// One line of cells per row across `width` twips: a text, a date and two numbers in boxes too narrow for them.
class WideReport : public ActiveReport {
public:
    double width = 6000;
    int rows = 0;

protected:
    void DataInitialize() override
    {
        m_next = 0;
        Detail().clear();
        Fields.clear();
        PrintWidth = float(width);
        const struct {
            const char* name;
            double left, box;
            bool number;
        } cells[] = {{"text", 0, 900, false},
                     {"date", 1000, 700, false},
                     {"narrow", 1800, 900, true},
                     {"tight", 2800, 350, true},
                     {"end", width - 1000, 1000, false}};
        for (const auto& c : cells) {
            ReportControl& f = addControl(Detail(), ReportControlKind::Field);
            f.Name = f.DataField = QString::fromLatin1(c.name);
            f.FontSize = 10, f.Left = c.left, f.Width = c.box, f.Height = 200, f.Top = 40;
            f.Whole = c.number;
            Fields.add(f.Name);
        }
        Detail().Height = 280;
    }
    void FetchData(bool& eof) override
    {
        if (m_next++ >= rows) return;
        Fields.setValue("text", QStringLiteral("不锈钢六角螺栓组合套装"));
        Fields.setValue("date", QStringLiteral("2026-03-%1").arg(m_next % 28 + 1, 2, 10, QChar('0')));
        Fields.setValue("narrow", "1,234,567.00");
        Fields.setValue("tight", "1,234.00");
        Fields.setValue("end", QStringLiteral("行%1").arg(m_next));
        eof = false;
    }

private:
    int m_next = 0;
};
}  // namespace

// A layout wider than the paper's printable width is drawn at the scale that fits it, rows and all, so that a page
// holds as many more rows; a narrower one at its own size. A date or a number never prints cut: whole in a smaller
// type, never below the smallest readable on the paper, or "###" where even that does not fit; a text is cut.
TEST(ReportEngine, WideLayoutsScaleToThePaperAndFiguresPrintWhole)
{
    QTemporaryDir dir;
    const auto words = [&](const ActiveReport& r, const QString& name) {
        const QString pdf = dir.filePath(name);
        EXPECT_TRUE(r.exportPdf(pdf));
        const QList<PdfText::Page> pages = PdfText::layout(pdf);
        EXPECT_EQ(pages.size(), r.pageCount());
        return pages.value(0);
    };
    const auto has = [](const PdfText::Page& p, const std::function<bool(const QString&)>& test) {
        return std::any_of(p.words.begin(), p.words.end(), [&](const PdfText::Word& w) { return test(w.text); });
    };
    const auto filled = [](const QString& t) { return t.startsWith("###"); };
    // pdftotext boxes a word at some 1.44 em: figures no smaller than the smallest readable type.
    const auto figuresReadable = [](const PdfText::Page& p) {
        for (const PdfText::Word& w : p.words)
            if (w.text.front().isDigit()) {
                EXPECT_GE(w.yMax - w.yMin, ActiveReport::kLeastPoints * 1.4) << w.text.toStdString();
            }
    };

    WideReport narrow;
    narrow.rows = 200;
    narrow.PageSettings = {720, 720, 720, 720};
    narrow.Run();
    EXPECT_EQ(narrow.printScale(), 1);
    const PdfText::Page own = words(narrow, "narrow.pdf");
    EXPECT_TRUE(has(own, [](const QString& t) { return t == "2026-03-02"; }));
    EXPECT_TRUE(has(own, [](const QString& t) { return t == "1,234,567.00"; }));
    EXPECT_TRUE(has(own, filled));  // "1,234.00" in 350 twips
    EXPECT_FALSE(has(own, [](const QString& t) { return t == "1,234.00"; }));
    EXPECT_TRUE(has(own, [](const QString& t) {
        return t.endsWith(QStringLiteral("…")) && QStringLiteral("不锈钢六角螺栓组合套装").startsWith(t.chopped(1));
    }));
    figuresReadable(own);

    WideReport wide;
    wide.width = 20000;
    wide.rows = 200;
    wide.PageSettings = {720, 720, 720, 720};
    wide.Run();
    const double scale = (11906.0 - 1440) / 20000;  // A4's printable width over the layout's
    EXPECT_NEAR(wide.printScale(), scale, 1e-3);
    EXPECT_NEAR(wide.pageFirstRow(2), narrow.pageFirstRow(2) / scale, 2);
    const PdfText::Page fit = words(wide, "wide.pdf");
    for (const PdfText::Word& w : fit.words) {
        EXPECT_GE(w.xMin, 36 - 0.5) << w.text.toStdString();
        EXPECT_LE(w.xMax, fit.width - 36 + 0.5) << w.text.toStdString();
    }
    EXPECT_TRUE(has(fit, [](const QString& t) { return t == QStringLiteral("行1"); }));  // the last column
    // At about half the size the figures no longer fit their boxes in a readable type.
    EXPECT_FALSE(has(fit, [](const QString& t) { return t == "2026-03-02" || t == "1,234,567.00"; }));
    EXPECT_TRUE(has(fit, filled));
    figuresReadable(fit);
}

TEST(ReportEngine, NumberFormats)
{
    const struct {
        double v;
        const char* fmt;
        const char* text;
    } cases[] = {{1234.5, "#,##0.00", "1,234.50"},
                 {-1234567.891, "#,##0.0000", "-1,234,567.8910"},
                 {0, "#,##0.00", "0.00"},
                 {-0.001, "#,##0.00", "0.00"},
                 {1234.5, "#,##0.", "1,235"},
                 {999.995, "#,##0.00", "1,000.00"},
                 {12, "", "12"},
                 {0.5, "0.##", "0.5"}};
    for (const auto& c : cases)
        EXPECT_EQ(formatReportNumber(c.v, QString::fromLatin1(c.fmt)), QString::fromLatin1(c.text)) << c.v << c.fmt;
    double v = 0;
    EXPECT_TRUE(parseReportNumber(" 1,234.50 ", &v));
    EXPECT_DOUBLE_EQ(v, 1234.5);
    EXPECT_FALSE(parseReportNumber("", &v));
    EXPECT_FALSE(parseReportNumber("-", &v));
}

TEST(ReportEngine, PreviewToolbarAndPages)
{
    ListReport r;
    r.rows = 100;
    r.ToolbarVisible = true;
    r.Toolbar.Tools(15).Caption = QStringLiteral("上一页");
    r.Toolbar.Tools(16).Caption = QStringLiteral("下一页");
    r.Toolbar.add(21, QStringLiteral("页面设置"));
    r.Toolbar.Tools(6).Visible = false;
    bool ran = false;
    Modal::push([&](QDialog* dlg) {
        auto* pv = qobject_cast<ReportPreview*>(dlg);
        ASSERT_TRUE(pv);
        ran = true;
        EXPECT_EQ(pv->toolAction(16)->text(), QStringLiteral("下一页"));
        EXPECT_EQ(pv->toolAction(21)->text(), QStringLiteral("页面设置"));
        EXPECT_FALSE(pv->toolAction(6)->isVisible());
        EXPECT_EQ(pv->currentPage(), 1);
        pv->toolAction(16)->trigger();
        pv->toolAction(16)->trigger();
        EXPECT_EQ(pv->currentPage(), 3);
        pv->toolAction(16)->trigger();  // stays on the last page
        EXPECT_EQ(pv->currentPage(), 3);
        pv->toolAction(19)->trigger();  // back
        EXPECT_EQ(pv->currentPage(), 2);
        const QImage img = pv->renderPage(1, 1.0);
        EXPECT_GT(img.width(), 700);
        int dark = 0;
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2) dark += qGray(img.pixel(x, y)) < 128;
        EXPECT_GT(dark, 100);  // text was drawn
    });
    r.Show();
    EXPECT_TRUE(ran);
}
