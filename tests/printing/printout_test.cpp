// A grid printed through the print request: the texts written into the layout rows, the preview, and the
// printout read back from its PDF (header texts, rows, subtotals and totals, page numbers).
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <QAction>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

#include "core/context.h"
#include "core/db.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/printers.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "printfixture.h"
#include "printing/frmymsz.h"
#include "printing/jedx.h"
#include "printing/printrequest.h"
#include "printing/rpt_jbxx.h"
#include "support/formdriver.h"
#include "support/pdftext.h"
#include "support/worker.h"
#include "support/workstation.h"

namespace {
// Another workstation in the middle of a save, its transaction held open a moment: args are the data folder.
const bool kSaving = TestSupport::registerWorker("saving", TestSupport::saveHeldOpen);

double amountOf(int row)
{
    return row * 10.25;
}
}  // namespace

class PrintoutTest : public PrintTest {
protected:
    std::vector<TestColumn> m_cols = {{"spbh", QStringLiteral("商品编号"), 1500},
                                      {"spmc", QStringLiteral("商品名称"), 3000},
                                      {"sl", QStringLiteral("数量"), 1200, true, FlexGrid::flexAlignRightCenter},
                                      {"je", QStringLiteral("金额"), 1800, true, FlexGrid::flexAlignRightCenter}};

    void SetUp() override
    {
        PrintTest::SetUp();
        addForm(kForm, QStringLiteral("采购入库单"), "101101");
        addColumns(m_cols);
    }
    FlexGrid* grid(int rows)
    {
        return makeGrid(m_cols, rows, [](int r, int c) {
            switch (c) {
                case 1:
                    return QStringLiteral("SP%1").arg(r, 4, 10, QChar('0'));
                case 2:
                    return QStringLiteral("商品%1").arg(r);
                case 3:
                    return QStringLiteral("%1.00").arg(r % 7 + 1);
                default:
                    return QLocale::c().toString(amountOf(r), 'f', 4);  // "1,234.5000"
            }
        });
    }
    PrintRequest request()
    {
        PrintRequest req = PrintRequest::forDocument(kForm, QStringLiteral("张三"), QStringLiteral("李四"));
        req.heads[0] = QStringLiteral("供应商:好运来商贸行");
        req.heads[2] = QStringLiteral("单据号:CGRK-2026-12-16-00001");
        req.heads[3] = QStringLiteral("  联系人:王五");
        req.heads[5] = QStringLiteral("开单日期:2026-12-16");
        return req;
    }
    // What the database does with an update of the row "PageFooter_field2": a statement of a trigger's own on the
    // server, a RAISE on the files.
    void onUpdateOfField2(const QString& serverDoes, const QString& filesRaise)
    {
        const QString sql =
            TestSupport::onServer()
                ? QStringLiteral(
                      "CREATE FUNCTION on_field2() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF NEW.obj = "
                      "'PageFooter_field2' THEN %1; END IF; RETURN NEW; END $$; CREATE TRIGGER on_field2 "
                      "BEFORE UPDATE ON reportset FOR EACH ROW EXECUTE FUNCTION on_field2();")
                      .arg(serverDoes)
                : QStringLiteral(
                      "CREATE TRIGGER on_field2 BEFORE UPDATE ON reportset WHEN new.obj = "
                      "'PageFooter_field2' BEGIN SELECT %1; END")
                      .arg(filesRaise);
        ASSERT_TRUE(mainDb()->exec(sql));
    }
};

TEST_F(PrintoutTest, MultiPagePdfWithTotalsAndPageNumbers)
{
    FlexGrid* g = grid(120);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("out.pdf");
    std::vector<int> firstRows;
    Modal::push([&](QDialog* dlg) {
        auto* pv = qobject_cast<ReportPreview*>(dlg);
        ASSERT_TRUE(pv);
        EXPECT_TRUE(pv->toolbar()->isVisibleTo(pv));
        EXPECT_EQ(pv->toolAction(21)->text(), QStringLiteral("页面设置"));
        EXPECT_EQ(pv->toolAction(22)->text(), QStringLiteral("纸张选择"));
        auto* print = qobject_cast<QToolButton*>(pv->toolbar()->widgetForAction(pv->toolAction(2)));
        ASSERT_TRUE(print);
        EXPECT_EQ(print->text(), QStringLiteral("打印..."));
        ActiveReport* r = pv->report();
        for (int p = 1; p <= r->pageCount(); ++p) firstRows.push_back(r->pageFirstRow(p));
        ASSERT_TRUE(r->exportPdf(pdf));
    });
    PrintRequest_Run(g, request());
    ASSERT_GE(firstRows.size(), 3u);
    firstRows.push_back(120);

    const QStringList pages = PdfText::pages(pdf);
    ASSERT_EQ(pages.size(), int(firstRows.size()) - 1);
    const int n = int(pages.size());
    double total = 0;
    for (int r = 1; r <= 120; ++r) total += amountOf(r);
    for (int p = 0; p < n; ++p) {
        const QString& t = pages[p];
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(t.contains(QStringLiteral("采购入库单")));
        EXPECT_TRUE(t.contains(QStringLiteral("供应商:好运来商贸行")));
        EXPECT_TRUE(t.contains(QStringLiteral("单据号:CGRK-2026-12-16-00001")));
        EXPECT_TRUE(t.contains(QStringLiteral("开单日期:2026-12-16")));
        EXPECT_FALSE(t.contains(QStringLiteral("字段")));  // heads 2 and 5 do not print for this form
        EXPECT_TRUE(t.contains(QStringLiteral("商品名称")));
        double sub = 0;
        for (int r = firstRows[p] + 1; r <= firstRows[p + 1]; ++r) sub += amountOf(r);
        EXPECT_TRUE(t.contains(QStringLiteral("SP%1").arg(firstRows[p] + 1, 4, 10, QChar('0'))));
        EXPECT_TRUE(t.contains(QStringLiteral("SP%1").arg(firstRows[p + 1], 4, 10, QChar('0'))));
        EXPECT_TRUE(t.contains(QStringLiteral("小计：") + formatReportNumber(sub, "#,##0.0000"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("总计：") + formatReportNumber(total, "#,##0.0000")));
        // The amount in words gives way where the totals leave it no room on their line.
        const QString words = QStringLiteral("本页小计(大写):");
        const QString shown = t.mid(t.indexOf(words) + words.size()).section(QRegularExpression("\\s"), 0, 0);
        EXPECT_TRUE(t.contains(words));
        EXPECT_TRUE(!shown.isEmpty() && JeDx(sub).startsWith(shown)) << shown.toStdString();
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("\\b%1\\s*/\\s*%2\\b").arg(p + 1).arg(n))));
        EXPECT_TRUE(t.contains(QStringLiteral("制单人：张三")));
        EXPECT_TRUE(t.contains(QStringLiteral("经办人:李四")));
        EXPECT_TRUE(t.contains(QStringLiteral("收货单位(签字)")));
    }
    EXPECT_EQ(g->Row(), 120);  // the grid's current cell ends on the last cell read
}

// Rows of totals print as they stand and add nothing to the sums: a page's subtotal and its amount in words add
// the lines of that page, and the grand total the printed lines of every page, so that the subtotals add up to it,
// also where the grid's own grand-total row stands a cent from the lines' sum (a grid that adds unrounded amounts).
TEST_F(PrintoutTest, TotalRowsAddNothing)
{
    // Twelve groups of nine lines of 1.00 to 9.00, each group followed by its total; a blank row and the grand total.
    const int groups = 12, rows = groups * 10 + 2;
    const auto amount = [](int r) { return (r - 1) % 10 + 1.0; };
    FlexGrid* g = makeGrid(m_cols, rows, [&](int r, int c) {
        if (c != 4) return c == 1 && r <= groups * 10 ? QStringLiteral("SP%1").arg(r, 4, 10, QChar('0')) : QString();
        if (r == rows) return QStringLiteral("540.01");
        if (r == rows - 1) return QString();
        return QStringLiteral("%1.00").arg(r % 10 == 0 ? 45 : amount(r));
    });
    for (int r = 10; r <= groups * 10; r += 10) g->setIsSubtotal(r, true);
    g->setIsSubtotal(rows, true, 0);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("totals.pdf");
    std::vector<int> firstRows;
    Modal::push([&](QDialog* dlg) {
        ActiveReport* r = qobject_cast<ReportPreview*>(dlg)->report();
        for (int p = 1; p <= r->pageCount(); ++p) firstRows.push_back(r->pageFirstRow(p));
        ASSERT_TRUE(r->exportPdf(pdf));
    });
    PrintRequest_Run(g, request());
    const QStringList pages = PdfText::pages(pdf);
    ASSERT_GE(pages.size(), 2);
    ASSERT_EQ(pages.size(), int(firstRows.size()));
    firstRows.push_back(rows);
    const QString format = QStringLiteral("#,##0.") + QString(lc::jews, QChar('0'));
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        double sub = 0;
        for (int r = firstRows[p] + 1; r <= firstRows[p + 1]; ++r)
            if (r % 10 != 0 && r < rows - 1) sub += amount(r);
        const QString& t = pages[p];
        EXPECT_TRUE(t.contains(QStringLiteral("小计：") + formatReportNumber(sub, format))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("总计：") + formatReportNumber(540, format)));
        const QString words = QStringLiteral("本页小计(大写):");
        const QString shown = t.mid(t.indexOf(words) + words.size()).section(QRegularExpression("\\s"), 0, 0);
        EXPECT_TRUE(!shown.isEmpty() && JeDx(sub).startsWith(shown)) << shown.toStdString();
    }
}

TEST_F(PrintoutTest, RequestWritesTheTextsButNotTheTitle)
{
    ExecSQL("insert into reportset (frmname, obj, obj_name) values (?, 'Other', 'keep')", {kForm});
    Modal::push([](QDialog*) {});
    PrintRequest_Run(grid(2), request());
    ASSERT_EQ(Modal::log().size(), 1);
    const struct {
        const char* obj;
        QString text;
    } expected[] = {
        {"PageHeader_bt", QStringLiteral("采购入库单")},
        {"PageHeader_field1", QStringLiteral("供应商:好运来商贸行")},
        {"PageHeader_field2", QStringLiteral("字段2")},
        {"PageHeader_field4", QStringLiteral("  联系人:王五")},
        {"PageHeader_field5", QStringLiteral("字段5")},
        {"PageHeader_Prtline1", QStringLiteral("页头_线1")},
        {"PageHeader_Prtline2", QStringLiteral("页头_线2")},
        {"PageFooter_prtline1", QStringLiteral("页尾_线1")},
        {"PageFooter_prtline2", QStringLiteral("页尾_线2")},
        {"PageHeader_GridHade", QStringLiteral("网格标头 是否显示标题栏")},
        {"Detail_Grid", QStringLiteral("网格内容")},
        {"Detail_GridLine", QStringLiteral("是否显示网格区域线    （0、显示   1、不显示）")},
        {"PageFooter_xiaoji", QStringLiteral("小计")},
        {"PageFooter_field1", QStringLiteral("制单人：张三")},
        {"PageFooter_field2", QStringLiteral("经办人:李四")},
        {"PageFooter_field3", QStringLiteral("收货单位(签字)")},
        {"PageFooter_field4", QStringLiteral("第0页")},
        {"Other", QStringLiteral("keep")},
    };
    for (const auto& e : expected) EXPECT_EQ(reportsetText(kForm, e.obj), e.text) << e.obj;
    EXPECT_EQ(frmymsz::FormName, kForm);
    EXPECT_EQ(frmymsz::GridName, "Vsflexgrid1");
}

// One row the database refuses to take keeps its text; every other text of the print is written, on the server too,
// where a refused statement would abort the rest of its transaction.
TEST_F(PrintoutTest, ARowRefusedLeavesTheOthersWritten)
{
    onUpdateOfField2("RAISE EXCEPTION 'refused'", "RAISE(ABORT, 'refused')");
    const QString kept = reportsetText(kForm, "PageFooter_field2");
    EXPECT_FALSE(PrintRequest_WriteTexts(request(), 1));
    EXPECT_EQ(reportsetText(kForm, "PageFooter_field2"), kept);
    EXPECT_EQ(reportsetText(kForm, "PageHeader_field1"), QStringLiteral("供应商:好运来商贸行"));
    EXPECT_EQ(reportsetText(kForm, "PageFooter_field1"), QStringLiteral("制单人：张三"));
    EXPECT_EQ(reportsetText(kForm, "PageFooter_field3"), QStringLiteral("收货单位(签字)"));
    EXPECT_EQ(reportsetText(kForm, "PageFooter_field4"), QStringLiteral("第1页"));
    // Printed so, it is previewed with the print's own texts, the refused one too, and nothing is said.
    QStringList shown;
    Modal::push([&](QDialog* d) { shown = TestSupport::shownTexts(*qobject_cast<ReportPreview*>(d)->report()); });
    PrintRequest_Run(grid(2), request());
    EXPECT_EQ(Modal::log().size(), 1);
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    EXPECT_TRUE(shown.contains(QStringLiteral("经办人:李四"))) << shown.join('|').toStdString();
    EXPECT_FALSE(shown.contains(kept));
}

// A row that an update of the print finds no more, its rows locked (here a trigger passes it over without a word), is
// no row of another print's: the print is said as failed, nothing of it kept, nothing previewed.
TEST_F(PrintoutTest, ARowNoUpdateFindsFailsThePrint)
{
    onUpdateOfField2("RETURN NULL", "RAISE(IGNORE)");
    const QString before = reportsetText(kForm, "PageHeader_field1");
    PrintRequest_Run(grid(2), request());
    EXPECT_TRUE(Modal::log().isEmpty());
    EXPECT_EQ(MsgBox::texts(), QStringList{QString::fromUtf8(DbFailure::kFailed)});
    EXPECT_EQ(reportsetText(kForm, "PageHeader_field1"), before);
}

// The texts written, another print's written over them, then the report built: it shows the texts of its own print.
TEST_F(PrintoutTest, AReportBuildsFromItsPrintsTexts)
{
    rpt_jbxx r;
    ASSERT_TRUE(PrintRequest_WriteTexts(request(), 1, nullptr, &r.Texts));
    ExecSQL("update reportset set obj_name = ? where frmname = ? and obj = ?",
            {QStringLiteral("供应商:西北供应商"), kForm, "PageHeader_field1"});
    ASSERT_TRUE(ExecSQL_Ok());
    r.setGrid(grid(2));
    r.FormName = kForm;
    r.GridName = kGrid;
    r.Run();
    const QStringList shown = TestSupport::shownTexts(r);
    EXPECT_TRUE(shown.contains(QStringLiteral("供应商:好运来商贸行"))) << shown.join('|').toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("供应商:西北供应商")));
}

// A print writes its texts into its own layout rows: it waits for no save of another workstation, and holds up none.
TEST_F(PrintoutTest, RequestWaitsForNoOtherWorkstation)
{
    if (!TestSupport::onServer()) GTEST_SKIP() << "the embedded files take one writer at a time";
    auto other = TestSupport::startWorker("saving", {dir()});
    ASSERT_TRUE(other->waitForReadyRead(60000));  // its transaction open, not yet committed
    Modal::push([](QDialog*) {});
    PrintRequest_Run(grid(2), request());
    EXPECT_FALSE(TestSupport::heldSaveCommitted());  // printed while the other save still held its transaction
    EXPECT_EQ(reportsetText(kForm, "PageFooter_field1"), QStringLiteral("制单人：张三"));
    other->closeWriteChannel();  // it commits now
    ASSERT_TRUE(other->waitForFinished(60000));
    EXPECT_EQ(other->exitCode(), 0);
    EXPECT_TRUE(TestSupport::heldSaveCommitted());
}

TEST_F(PrintoutTest, RequestEndsEarly)
{
    const QString before = reportsetText(kForm, "PageHeader_field1");
    // Only the caption row; a failed partner check; no printer at all.
    PrintRequest_Run(grid(0), request());
    PrintRequest checked = request();
    checked.check = [] { return false; };
    PrintRequest_Run(grid(3), checked);
    EXPECT_TRUE(Modal::log().isEmpty());
    EXPECT_TRUE(MsgBox::texts().isEmpty());

    Printers::setTestPrinters({}, QString());
    PrintRequest_Run(grid(3), request());
    EXPECT_EQ(MsgBox::texts(), QStringList{QStringLiteral("您还没有安装打印机！！")});
    EXPECT_TRUE(Modal::log().isEmpty());
    EXPECT_EQ(reportsetText(kForm, "PageHeader_field1"), before);
}

TEST_F(PrintoutTest, FamiliesTexts)
{
    lc::czyXm = QStringLiteral("系统管理员");
    const PrintRequest reg = PrintRequest::forRegister("frmjxcgl_cgrkgl", QStringLiteral("2026-12-01至2026-12-16"));
    EXPECT_EQ(reg.heads[5].value(), QStringLiteral("日期：2026-12-01至2026-12-16"));
    EXPECT_FALSE(reg.heads[0].has_value());
    EXPECT_EQ(reg.maker, QStringLiteral("系统管理员"));
    EXPECT_EQ(reg.handler, QStringLiteral("经办人"));
    const PrintRequest rep = PrintRequest::forReport("frmbbcx_kcjetj", QStringLiteral("仓库名称:一号库"), std::nullopt,
                                                     "2026-12-01", "2026-12-16");
    EXPECT_EQ(rep.heads[3].value(), QStringLiteral("仓库名称:一号库"));
    EXPECT_EQ(rep.heads[5].value(), QStringLiteral("业务日期:2026-12-01至2026-12-16"));
    EXPECT_EQ(PrintRequest::forList("frmjbxx_ckgl").signature, QStringLiteral("收货单位(签字)"));
}

TEST_F(PrintoutTest, PrintToolPrintsToTheProgramsPdfPrinter)
{
    QTemporaryDir dir;
    const QString all = dir.filePath("all.pdf"), two = dir.filePath("two");
    FileDialog::setNextFileName(all);
    FileDialog::setNextFileName(two);  // ".pdf" is added
    Modal::push([](QDialog* d) {
        auto* pv = qobject_cast<ReportPreview*>(d);
        ASSERT_TRUE(pv);
        EXPECT_EQ(pv->windowTitle(), QStringLiteral("采购入库单"));
        pv->clickTool(2);
        pv->clickTool(2);
    });
    Modal::push([](QDialog* d) {
        EXPECT_EQ(d->findChild<QComboBox*>("cboPrinter")->currentText(), Printers::pdfPrinterName());
        d->accept();
    });
    Modal::push([](QDialog* d) {
        d->findChild<QRadioButton*>("optPages")->setChecked(true);
        d->findChild<QSpinBox*>("spnFrom")->setValue(2);
        d->findChild<QSpinBox*>("spnTo")->setValue(2);
        d->accept();
    });
    PrintRequest_Run(grid(120), request());
    // The file proposed is named by the printout's title.
    ASSERT_EQ(FileDialog::requests().size(), 2);
    EXPECT_EQ(QFileInfo(FileDialog::requests()[0].start).fileName(), QStringLiteral("采购入库单.pdf"));
    EXPECT_GE(PdfText::pageCount(all), 3);
    const QStringList pages = PdfText::pages(two + ".pdf");
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QRegularExpression("\\b2\\s*/")));
}

// A text too wide for its column prints what fits of it, whole characters only and "…" after them, inside its
// column: it never passes for the whole text. A number, a date, a document number or a code never prints cut, which
// would read as another: its column prints as wide as its widest needs in the detail type, the columns after it
// further right. The totals and the amount in words print whole; no two texts overlap.
TEST_F(PrintTest, TooWideTextsAreCutAndFiguresPrintWhole)
{
    const std::vector<TestColumn> cols = {{"spmc", QStringLiteral("商品名称"), 1500},
                                          {"rq", QStringLiteral("日期"), 700, true, FlexGrid::flexAlignCenterCenter},
                                          {"sl", QStringLiteral("数量"), 600, true, FlexGrid::flexAlignRightCenter},
                                          {"je", QStringLiteral("金额"), 1200, true, FlexGrid::flexAlignRightCenter},
                                          {"bz", QStringLiteral("备注"), 1500},
                                          {"djh", QStringLiteral("单据号"), 900},
                                          {"spbh", QStringLiteral("编号"), 600}};
    addForm(kForm, QStringLiteral("采购入库单"), "101101");
    addColumns(cols);
    const QString format = QStringLiteral("#,##0.") + QString(lc::jews, QChar('0'));
    const QString remark = QStringLiteral("急用，下午送到二号仓库门口");
    const QString quantities[] = {"1,234,567.00", "5.00"};
    const double amounts[] = {1925925.93, 6};
    FlexGrid* g = makeGrid(cols, 2, [&](int r, int c) {
        switch (c) {
            case 1:
                return QStringLiteral("螺丝");
            case 2:
                return QStringLiteral("2026-03-1%1").arg(r);
            case 3:
                return quantities[r - 1];
            case 4:
                return formatReportNumber(amounts[r - 1], format);
            case 6:
                return QStringLiteral("CGRK-2026-0328-0000%1").arg(r * 3 - 2);
            case 7:
                return QStringLiteral("WJJC00000%1").arg(r * 3 - 2);
            default:
                return r == 1 ? remark : QStringLiteral("备注");
        }
    });
    rpt_jbxx r;
    r.setGrid(g);
    r.FormName = kForm;
    r.GridName = kGrid;
    r.Run();
    ASSERT_EQ(r.printScale(), 1);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("narrow.pdf");
    ASSERT_TRUE(r.exportPdf(pdf));
    const QList<PdfText::Word> words = PdfText::words(pdf, 1);
    ASSERT_FALSE(words.isEmpty());

    const auto word = [&](const QString& start) {
        for (const PdfText::Word& w : words)
            if (w.text.startsWith(start)) return w;
        return PdfText::Word{};
    };
    // Each cell inside its column, in points from the sheet's left edge; the figures at the detail type's size.
    const double left = r.PageSettings.LeftMargin / 20;
    const auto column = [&](int c) -> const ReportControl* {
        for (int i = 0; i < r.Detail().count(); ++i)
            if (r.Detail().at(i).Tag == QString::number(c)) return &r.Detail().at(i);
        return nullptr;
    };
    const struct {
        QString cell;
        int col;
        bool cut;
    } cells[] = {
        {"2026-03-11", 2, false},
        {"5.00", 3, false},
        {quantities[0], 3, false},
        {formatReportNumber(6, format), 4, false},
        {formatReportNumber(amounts[0], format), 4, false},
        {remark, 5, true},
        {"CGRK-2026-0328-00001", 6, false},
        {"CGRK-2026-0328-00004", 6, false},
        {"WJJC000001", 7, false},
        {"WJJC000004", 7, false},
    };
    const PdfText::Word ordinary = word("螺丝");
    for (const auto& c : cells) {
        SCOPED_TRACE(c.cell.toStdString());
        const ReportControl* f = column(c.col);
        ASSERT_TRUE(f);
        const PdfText::Word w = word(c.cut ? c.cell.left(2) : c.cell);
        EXPECT_GE(w.xMin, left + f->Left / 20 - 0.5);
        EXPECT_LE(w.xMax, left + (f->Left + f->Width) / 20 + 0.5);
        if (c.cut) {
            EXPECT_TRUE(w.text.endsWith(QStringLiteral("…")) && w.text.size() > 1 &&
                        c.cell.startsWith(w.text.chopped(1)))
                << w.text.toStdString();
        } else {
            EXPECT_EQ(w.text.toStdString(), c.cell.toStdString());
            EXPECT_NEAR(w.yMax - w.yMin, ordinary.yMax - ordinary.yMin, 0.5);
        }
    }
    // The date's, the quantity's, the number's and the code's columns grew past their stored widths.
    EXPECT_GT(column(2)->Width, 700);
    EXPECT_GT(column(3)->Width, 600);
    EXPECT_GT(column(6)->Width, 900);
    EXPECT_GT(column(7)->Width, 600);

    // The totals whole on the line, the amount in words whole.
    const double sum = amounts[0] + amounts[1];
    for (const QString& total : {QStringLiteral("小计："), QStringLiteral("总计：")}) {
        const PdfText::Word t = word(total);
        EXPECT_EQ(t.text.toStdString(), (total + formatReportNumber(sum, format)).toStdString());
        EXPECT_GE(t.xMin, left);
        EXPECT_LE(t.xMax, left + r.PrintWidth / 20 + 0.5);
    }
    QString inWords;
    for (const PdfText::Word& w : words)
        if (w.text.startsWith(QStringLiteral("本页小计"))) inWords = w.text;
    EXPECT_EQ(inWords, QStringLiteral("本页小计(大写):") + JeDx(sum));

    for (qsizetype i = 0; i < words.size(); ++i)
        for (qsizetype j = i + 1; j < words.size(); ++j) {
            const PdfText::Word &u = words[i], &v = words[j];
            const bool sameLine = u.yMin < v.yMax - 1 && v.yMin < u.yMax - 1;
            EXPECT_FALSE(sameLine && u.xMin < v.xMax - 0.5 && v.xMin < u.xMax - 0.5)
                << u.text.toStdString() << " / " << v.text.toStdString();
        }
}
