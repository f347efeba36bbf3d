// The generic grid report's controls in twips, against worked layouts: page header, detail band, footer.
#include <gtest/gtest.h>

#include "core/db.h"
#include "platform/msgbox.h"
#include "printfixture.h"
#include "printing/jedx.h"
#include "printing/rpt_jbxx.h"

namespace {
struct Box {
    double left, top, width, height;
};
Box box(const ReportControl& c)
{
    return {c.Left, c.Top, c.Width, c.Height};
}
bool operator==(const Box& a, const Box& b)
{
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}
std::ostream& operator<<(std::ostream& o, const Box& b)
{
    return o << "(" << b.left << ", " << b.top << ", " << b.width << ", " << b.height << ")";
}

std::vector<const ReportControl*> ofKind(ReportSection& s, ReportControlKind kind)
{
    std::vector<const ReportControl*> out;
    for (int i = 0; i < s.count(); ++i)
        if (s.at(i).kind == kind) out.push_back(&s.at(i));
    return out;
}
}  // namespace

class LayoutTest : public PrintTest {
protected:
    // Columns printing 1200, 3000 and 800 twips wide, the amount last. Column 0, marked and 4000 wide, never prints
    // yet counts: a print width of 9000.
    std::vector<TestColumn> m_cols = {{"spmc", QStringLiteral("商品名称"), 1200, true, FlexGrid::flexAlignLeftCenter},
                                      {"sl", QStringLiteral("数量"), 3000, true, FlexGrid::flexAlignCenterCenter},
                                      {"je", QStringLiteral("金额"), 800, true, FlexGrid::flexAlignRightCenter}};

    void SetUp() override
    {
        PrintTest::SetUp();
        addForm(kForm, QStringLiteral("采购入库单"), "111000");
        addColumns(m_cols, 4000);
        makeGrid(m_cols, 3,
                 [](int r, int c) { return c == 3 ? QString("%1.00").arg(r * 100) : QString("x%1").arg(r); });
    }
    void run(rpt_jbxx& r)
    {
        r.setGrid(m_grid.get());
        r.FormName = kForm;
        r.GridName = "Vsflexgrid1";
        r.Run();
    }
};

TEST_F(LayoutTest, PageHeaderWorkedExample)
{
    setRow(kForm, "PageHeader_bt", {{"Font_Size", 18}, {"Height", 100}, {"Width", 200}, {"Left", 0}, {"top", 100}});
    const QVariantMap text = {{"Font_Size", 10}, {"Height", 40}, {"Left", 0}, {"top", 60}};
    setRow(kForm, "PageHeader_field1", text);
    setRow(kForm, "PageHeader_field2", text);
    setRow(kForm, "PageHeader_field3", text);
    setRow(kForm, "PageHeader_field3", {{"Left", -100}});
    ExecSQL("update reportset set obj_name = ? where frmname = ? and obj = ?",
            {QStringLiteral("供应商:好运来商贸行"), kForm, "PageHeader_field1"});
    ExecSQL("update reportset set obj_name = ? where frmname = ? and obj = ?",
            {QStringLiteral("仓库:一号库"), kForm, "PageHeader_field2"});
    ExecSQL("update reportset set obj_name = ? where frmname = ? and obj = ?",
            {QStringLiteral("ABCDEFGH"), kForm, "PageHeader_field3"});
    setRow(kForm, "PageHeader_Prtline1", {{"top", 40}, {"x1", 0}, {"visble", 1}});
    setRow(kForm, "PageHeader_GridHade", {{"Left", 0}, {"top", 20}, {"Height", 300}});
    setRow(kForm, "PageHeader_Prtline2", {{"top", 0}, {"visble", 1}});

    rpt_jbxx r;
    run(r);
    EXPECT_EQ(r.PrintWidth, 9000);
    ReportSection& h = r.PageHeader();
    const auto labels = ofKind(h, ReportControlKind::Label);
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0]->Caption, QStringLiteral("采购入库单"));
    EXPECT_EQ(box(*labels[0]), (Box{3500, 100, 2000, 460}));  // five ideographs of 18 points, and 200
    // An em for each character, Latin letters too: left, centred, flush right (100 in from the edge).
    EXPECT_EQ(box(*labels[1]), (Box{0, 620, 2000, 240}));
    EXPECT_EQ(box(*labels[2]), (Box{3900, 620, 1200, 240}));
    EXPECT_EQ(box(*labels[3]), (Box{7300, 620, 1600, 240}));
    const auto lines = ofKind(h, ReportControlKind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->x1, 0);
    EXPECT_EQ(lines[0]->x2, 9000);
    EXPECT_EQ(lines[0]->y1, 860);
    EXPECT_EQ(lines[1]->y1, 1180);
    const auto cells = ofKind(h, ReportControlKind::Field);
    ASSERT_EQ(cells.size(), 3u);            // column 0 is marked but never gets a caption cell
    const double gap = rpt_jbxx::kCellGap;  // inside each side of a column
    EXPECT_EQ(box(*cells[0]), (Box{gap, 880, 1200 - 2 * gap, 300}));
    EXPECT_EQ(box(*cells[1]), (Box{1200 + gap, 880, 3000 - 2 * gap, 300}));
    EXPECT_EQ(box(*cells[2]), (Box{4200 + gap, 880, 800 - 2 * gap, 300}));
    EXPECT_EQ(cells[2]->Text, QStringLiteral("金额"));
    EXPECT_EQ(cells[2]->Alignment, 2);  // the caption row's alignment, not the column's
    EXPECT_EQ(h.Height, 1180);
}

TEST_F(LayoutTest, PageHeaderEdges)
{
    // A title wider than the print width sits at 0; an invisible title leaves texts at the top edge; a row
    // whose first visible text is small reaches only that far; a missing second line stops there.
    setRow(kForm, "PageHeader_bt", {{"Width", 8000}, {"Left", 500}});
    rpt_jbxx wide;
    run(wide);
    EXPECT_EQ(ofKind(wide.PageHeader(), ReportControlKind::Label)[0]->Left, 0);

    setRow(kForm, "PageHeader_bt", {{"visble", 0}});
    setRow(kForm, "PageHeader_field1", {{"Font_Size", 9}, {"top", 0}, {"Height", 500}});
    setRow(kForm, "PageHeader_field2", {{"Font_Size", 14}, {"top", 0}});
    setRow(kForm, "PageHeader_Prtline1", {{"visble", 0}});
    setRow(kForm, "PageHeader_GridHade", {{"top", 0}});
    ExecSQL("delete from reportset where frmname = ? and obj = 'PageHeader_Prtline2'", {kForm});
    rpt_jbxx r;
    run(r);
    const auto labels = ofKind(r.PageHeader(), ReportControlKind::Label);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0]->Top, 0);
    EXPECT_EQ(labels[0]->Height, 680);  // its Height enlarges the label, not the row
    const auto cells = ofKind(r.PageHeader(), ReportControlKind::Field);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0]->Top, 180);  // the row reaches 9 points only
    EXPECT_TRUE(ofKind(r.PageHeader(), ReportControlKind::Line).empty());

    // Glyphs wider than an em keep their measure, so that the text is not cut.
    const QString glyphs = QStringLiteral("ǄǄǄǄ");
    ExecSQL("update reportset set obj_name = ? where frmname = ? and obj = ?", {glyphs, kForm, "PageHeader_field3"});
    rpt_jbxx w;
    run(w);
    const ReportControl* c = ofKind(w.PageHeader(), ReportControlKind::Label)[2];
    ASSERT_EQ(c->Caption, glyphs);
    ASSERT_GT(reportTextWidth(*c, glyphs), 4 * 200);
    EXPECT_EQ(c->Width, reportTextWidth(*c, glyphs));
}

TEST_F(LayoutTest, DetailBand)
{
    setRow(kForm, "Detail_Grid", {{"top", 60}, {"Height", 0}, {"Font_Size", 10}});
    setRow(kForm, "Detail_GridLine", {{"visble", 0}});
    rpt_jbxx r;
    run(r);
    const auto fields = ofKind(r.Detail(), ReportControlKind::Field);
    ASSERT_EQ(fields.size(), 3u);
    const double gap = rpt_jbxx::kCellGap;
    EXPECT_EQ(box(*fields[0]), (Box{gap, 30, 1200 - 2 * gap, 200}));
    EXPECT_EQ(box(*fields[2]), (Box{4200 + gap, 30, 800 - 2 * gap, 200}));
    EXPECT_EQ(r.Detail().Height, 260);
    EXPECT_EQ((std::vector<int>{fields[0]->Alignment, fields[1]->Alignment, fields[2]->Alignment}),
              (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(fields[2]->Name, QStringLiteral("hj"));
    EXPECT_EQ(r.AmountRight(), 5000 - gap);  // where the amounts end
    EXPECT_EQ(r.rowCount(), 3);

    setRow(kForm, "Detail_GridLine", {{"visble", 1}, {"top", 20}, {"x1", 100}});
    rpt_jbxx lined;
    run(lined);
    const auto rule = ofKind(lined.Detail(), ReportControlKind::Line);
    ASSERT_EQ(rule.size(), 1u);
    EXPECT_EQ(rule[0]->y1, 270);
    EXPECT_EQ(rule[0]->x1, 100);
    EXPECT_EQ(rule[0]->x2, 8900);
    EXPECT_EQ(lined.Detail().Height, 280);
}

TEST_F(LayoutTest, FirstOfTwoAmountColumnsIsTotalled)
{
    m_grid->setColKey(2, "bcfk");
    rpt_jbxx r;
    run(r);
    const auto fields = ofKind(r.Detail(), ReportControlKind::Field);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[1]->DataField, QStringLiteral("hj"));
    EXPECT_NE(fields[2]->DataField, QStringLiteral("hj"));  // its own cells, not the first amount's
    EXPECT_EQ(r.AmountRight(), 4200 - rpt_jbxx::kCellGap);
}

TEST_F(LayoutTest, PrintMarksFollowGridSet)
{
    // Hidden on screen but marked: prints. Shown but not marked: does not. No amount column: AmountRight 0.
    ExecSQL("update GridSet set Vis = 0, Visible = 0 where FormName = ? and ColsSign = 'spmc'", {kForm});
    ExecSQL("update GridSet set PrintSign = 0 where FormName = ? and ColsSign = 'je'", {kForm});
    rpt_jbxx r;
    run(r);
    const auto fields = ofKind(r.Detail(), ReportControlKind::Field);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0]->Tag, "1");
    EXPECT_EQ(fields[1]->Tag, "2");
    EXPECT_EQ(r.AmountRight(), 0);
    EXPECT_EQ(m_grid->Cell(FlexGrid::cellMark, 0, 3).toString(), "0");

    ExecSQL("update GridSet set PrintSign = 0 where FormName = ?", {kForm});
    rpt_jbxx none;
    run(none);
    EXPECT_EQ(none.PrintWidth, 0);
    EXPECT_TRUE(ofKind(none.Detail(), ReportControlKind::Field).empty());
}

TEST_F(LayoutTest, PageFooter)
{
    ExecSQL("update xtglb set sfdy = 1, dwmc = ?, lxrdh = '123', lxr = null, dwdz = '  ', bz = ?",
            {QStringLiteral("好运来"), QStringLiteral("备注")});
    setRow(kForm, "PageFooter_prtline1", {{"visble", 1}, {"top", 20}, {"x1", 100}});
    setRow(kForm, "PageFooter_xiaoji", {{"visble", 1}, {"Font_Size", 10}, {"Height", 40}, {"top", 60}, {"Left", 300}});
    setRow(kForm, "PageFooter_prtline2", {{"visble", 1}, {"top", 40}});
    const QVariantMap label = {{"visble", 1}, {"Font_Size", 10}, {"Height", 40}, {"top", 100}, {"Left", 0}};
    setRow(kForm, "PageFooter_field1", label);
    setRow(kForm, "PageFooter_field2", label);
    setRow(kForm, "PageFooter_field3", label);
    setRow(kForm, "PageFooter_field3", {{"Left", 100}});
    setRow(kForm, "PageFooter_field4", {{"visble", 1}, {"Font_Size", 9}, {"Height", 40}, {"top", 100}});
    setRow(kForm, "PageHeader_field1", {{"Font_Size", 10}});  // the row at position 1 gives the company font
    // A print width of 9000, the amounts ending at its right edge (column 0 not marked).
    ExecSQL("update GridSet set PrintWidth = 5200 where FormName = ? and ColsSign = 'spmc'", {kForm});
    ExecSQL("update GridSet set PrintSign = 0 where FormName = ? and Cols = 0", {kForm});

    rpt_jbxx r;
    run(r);
    ReportSection& f = r.PageFooter();
    ASSERT_TRUE(f.find("xj") && f.find("xjdx") && f.find("zj"));
    EXPECT_EQ(f.find("xj")->Top, 80);
    EXPECT_EQ(f.find("xj")->Height, 240);
    EXPECT_EQ(f.find("xjdx")->Left, 300);
    EXPECT_EQ(f.find("xj")->OutputFormat, "#,##0.0000");
    const auto fields = ofKind(f, ReportControlKind::Field);
    const auto company = std::find_if(fields.begin(), fields.end(), [](const ReportControl* c) {
        return c->Text.startsWith(QStringLiteral("单位"));
    });
    ASSERT_NE(company, fields.end());
    EXPECT_EQ((*company)->Text, QStringLiteral("单位名称：好运来  联系电话：123"));
    // An em for each character of the trimmed text; under the subtotal line and the words' line below it (300
    // apart, as the line is from the rule above it).
    EXPECT_EQ(box(**company), (Box{0, 660, 18 * 200, 425}));
    const auto labels = ofKind(f, ReportControlKind::Label);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0]->Top, 1610);  // below the company block and the remark: G = 660 + 850
    EXPECT_EQ(labels[1]->Left, 2250);
    EXPECT_EQ(labels[2]->Left, 4600);
    // Page number flush right: current page, "/", page count.
    std::vector<Box> pageNo;
    for (const ReportControl* c : fields)
        if (c->SummaryType == ddSMPageCount || c->Text == "/") pageNo.push_back(box(*c));
    ASSERT_EQ(pageNo.size(), 3u);
    EXPECT_EQ(pageNo[0], (Box{8460, 1610, 540, 220}));
    EXPECT_EQ(pageNo[1], (Box{8280, 1610, 180, 220}));
    EXPECT_EQ(pageNo[2], (Box{7740, 1610, 540, 220}));
    EXPECT_EQ(f.Height, 1810);  // down to the captions under the company block: G + their top and font

    // Before print, each an em wide for each character: the subtotal ends where the amounts end, the total stands an
    // em after it or, with no room there (the amounts end at the print width), an em before it; the amount in words,
    // which the line left of them cannot hold at the widest figures, on the line under them.
    const std::vector<ReportControl>& page = r.pageFooterControls(1);
    const auto named = [&](const char* n) {
        return *std::find_if(page.begin(), page.end(), [&](const ReportControl& c) { return c.Name == n; });
    };
    const QString xj = QStringLiteral("小计：600.0000");
    const double xjWidth = 11 * 200, right = 9000 - rpt_jbxx::kCellGap;
    EXPECT_EQ(named("xj").Text, xj);
    EXPECT_EQ(box(named("xj")), (Box{right - xjWidth, 80, xjWidth, 240}));
    EXPECT_EQ(named("zj").Text, QStringLiteral("总计：600.0000"));
    EXPECT_EQ(box(named("zj")), (Box{right - xjWidth - 200 - 11 * 200, 80, 11 * 200, 240}));
    EXPECT_EQ(named("xjdx").Text, QStringLiteral("本页小计(大写):陆佰元整"));
    EXPECT_EQ(named("xjdx").Top, 380);
}

TEST_F(LayoutTest, FooterWithoutAmountColumnOrCompany)
{
    ExecSQL("update GridSet set ColsSign = 'dj' where FormName = ? and ColsSign = 'je'", {kForm});
    m_grid->setColKey(3, "dj");
    rpt_jbxx r;
    run(r);
    EXPECT_EQ(r.AmountRight(), 0);
    const auto page = r.pageFooterControls(1);
    for (const ReportControl& c : page) {
        if (c.Name == "xj" || c.Name == "zj" || c.Name == "xjdx") {
            EXPECT_TRUE(c.Text.isEmpty()) << c.Name.toStdString();
        }
        EXPECT_FALSE(c.Text.startsWith(QStringLiteral("单位")));
    }
}

// The layout rows are read in the order they were added, whatever order the engine keeps them in: on the server a
// row written moves, and here the rows are written anew with the title second. The company block still takes the
// font of the second row added (head text 1), not the title's.
TEST_F(LayoutTest, RowsReadInTheOrderTheyWereAdded)
{
    ExecSQL("update xtglb set sfdy = 1, dwmc = ?, lxrdh = null, lxr = null, dwdz = null, bz = null",
            {QStringLiteral("好运来")});
    QStringList added;
    for (RecordsetPtr rs = ExecSQL("select obj from reportset where frmname = ? order by id", {kForm}); !rs->eof();
         rs->moveNext())
        added << rs->str(0);
    storeInOrder(kForm, "CASE obj WHEN 'PageHeader_Prtline1' THEN 0 WHEN 'PageHeader_bt' THEN 1 ELSE 2 END, id DESC");
    PrintLayout rows;
    ASSERT_EQ(PrintLayout_Load(kForm, rows), LayoutLoad::Loaded);
    QStringList read;
    for (const printsettings& r : rows) read << r.obj;
    EXPECT_EQ(read.join(' ').toStdString(), added.join(' ').toStdString());
    rpt_jbxx r;
    run(r);
    const ReportControl* company = nullptr;
    for (const ReportControl* f : ofKind(r.PageFooter(), ReportControlKind::Field))
        if (f->Text.startsWith(QStringLiteral("单位名称："))) company = f;
    ASSERT_TRUE(company);
    EXPECT_EQ(company->FontSize, 10);
    EXPECT_FALSE(company->FontBold);
}

// The company block is that of the first settings row, the one the system settings read and save, also where the
// server keeps another row before it.
TEST_F(LayoutTest, CompanyOfTheFirstSettingsRow)
{
    ExecSQL("update xtglb set sfdy = 0");
    ExecSQL("insert into xtglb (id, sfdy, dwmc) values (0, 1, ?)", {QStringLiteral("好运来")});
    ASSERT_TRUE(ExecSQL_Ok());
    rpt_jbxx r;
    run(r);
    QStringList texts;
    for (const ReportControl* f : ofKind(r.PageFooter(), ReportControlKind::Field)) texts << f->Text;
    EXPECT_TRUE(texts.contains(QStringLiteral("单位名称：好运来"))) << texts.join('|').toStdString();
}

TEST_F(LayoutTest, LoadingFailures)
{
    rpt_jbxx missing;
    missing.setGrid(m_grid.get());
    missing.FormName = "frmnone";
    missing.GridName = kGrid;
    missing.Run();
    EXPECT_EQ(MsgBox::lastText(), QStringLiteral("尚未添加此报表的打印信息，请添加！"));
    EXPECT_EQ(missing.Detail().count(), 0);
    EXPECT_EQ(missing.pageCount(), 1);

    // A twentieth row stops the loading: nothing is built, no message.
    MsgBox::clearLog();
    ExecSQL("insert into reportset (frmname, obj) values (?, 'Extra')", {kForm});
    rpt_jbxx twenty;
    run(twenty);
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    EXPECT_EQ(twenty.PageHeader().count() + twenty.Detail().count() + twenty.PageFooter().count(), 0);

    // A missing footer rule stops the footer at once; the rest is built.
    ExecSQL("delete from reportset where frmname = ? and obj in ('Extra', 'PageFooter_prtline1')", {kForm});
    rpt_jbxx nofoot;
    run(nofoot);
    EXPECT_EQ(nofoot.PageFooter().count(), 0);
    EXPECT_EQ(nofoot.PageFooter().Height, 0);
    EXPECT_GT(nofoot.Detail().count(), 0);
}

namespace {
// Right-aligned columns of these widths, the one at `amount` the amount column.
std::vector<TestColumn> columns(const std::vector<int>& widths, size_t amount)
{
    std::vector<TestColumn> out;
    for (size_t i = 0; i < widths.size(); ++i)
        out.push_back({i == amount ? QStringLiteral("je") : QStringLiteral("c%1").arg(i),
                       QStringLiteral("列%1").arg(i + 1), widths[i], true, FlexGrid::flexAlignRightCenter});
    return out;
}
}  // namespace

// Columns too wide for the paper even at the smallest readable type print each record on two lines (the caption row
// alike), dealt as evenly as the columns allow: on A4 upright (10,466 twips inside the margins) six columns of 3000
// twips take two lines of 9000 at their own size. Turned, the paper holds them on one line at a smaller scale.
TEST_F(PrintTest, RecordsTooWideForThePaperFoldOntoLines)
{
    const std::vector<TestColumn> cols = columns({3000, 3000, 3000, 3000, 3000, 3000}, 5);
    addForm(kForm, QStringLiteral("采购入库单"), "111111");
    setRow(kForm, "Detail_Grid", {{"top", 80}, {"Height", 0}, {"Font_Size", 10}});
    setRow(kForm, "Detail_GridLine", {{"visble", 0}});
    addColumns(cols);
    FlexGrid* g = makeGrid(cols, 3, [](int r, int c) { return QStringLiteral("%1.00").arg(r * 10 + c); });
    const auto run = [&](rpt_jbxx& r, int orientation) {
        r.Printer.Orientation = orientation;
        r.setGrid(g);
        r.FormName = kForm;
        r.GridName = kGrid;
        r.Run();
    };
    rpt_jbxx upright;
    run(upright, 1);
    EXPECT_EQ(upright.recordLines(), 2);
    EXPECT_EQ(upright.PrintWidth, 9000);
    EXPECT_EQ(upright.printScale(), 1);
    const auto fields = ofKind(upright.Detail(), ReportControlKind::Field);
    ASSERT_EQ(fields.size(), 6u);
    const double gap = rpt_jbxx::kCellGap, pitch = 200 + 40;  // a line of the record, half a row's gap apart
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(box(*fields[i]), (Box{(i % 3) * 3000.0 + gap, 40 + (i / 3) * pitch, 3000 - 2 * gap, 200}));
    }
    EXPECT_EQ(upright.Detail().Height, 80 + 200 + pitch);
    EXPECT_EQ(upright.AmountRight(), 9000 - gap);  // the amounts end the second line
    const auto cells = ofKind(upright.PageHeader(), ReportControlKind::Field);
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[3]->Left, cells[0]->Left);
    EXPECT_EQ(cells[3]->Top, cells[0]->Top + cells[0]->Height);

    rpt_jbxx turned;
    run(turned, 2);
    EXPECT_EQ(turned.recordLines(), 1);
    EXPECT_EQ(turned.PrintWidth, 18000);
    EXPECT_NEAR(turned.printScale(), (16838.0 - 1440) / 18000, 1e-3);
}

// The subtotal line where the print width holds it, each text an em wide for each character: the words at the left,
// the subtotal ending with the amounts and the grand total an em after it or, with no room there, before it. Where
// the line cannot hold them all at the widest figures the lines may give, the grand total goes under the subtotal and
// the words onto lines of their own; the footer grows by the lines taken, and no two texts share a place.
TEST_F(PrintTest, TotalsTakeFurtherLinesWhereTheirLineIsTooNarrow)
{
    const struct {
        std::vector<int> widths;
        size_t amount;
        QString place;  // of the grand total: after, before or under the subtotal
        bool wordsBelow;
    } cases[] = {
        {{7000, 3000, 4000}, 1, "after", false},
        {{11000, 2500}, 1, "before", false},
        {{1500, 1500}, 1, "under", true},
    };
    addForm(kForm, QStringLiteral("采购入库单"), "111111");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place.toStdString());
        ExecSQL("delete from GridSet where FormName = ?", {kForm});
        const std::vector<TestColumn> cols = columns(c.widths, c.amount);
        addColumns(cols);
        FlexGrid* g = makeGrid(cols, 4, [&](int r, int col) {
            return size_t(col) == c.amount + 1 ? formatReportNumber(r * 123456.78, "#,##0.00") : QString("x");
        });
        rpt_jbxx r;
        r.setGrid(g);
        r.FormName = kForm;
        r.GridName = kGrid;
        r.Run();
        const std::vector<ReportControl>& page = r.pageFooterControls(1);
        const auto named = [&](const char* n) {
            return *std::find_if(page.begin(), page.end(), [&](const ReportControl& x) { return x.Name == n; });
        };
        const ReportControl xj = named("xj"), zj = named("zj"), words = named("xjdx");
        EXPECT_EQ(xj.Text, QStringLiteral("小计：") + formatReportNumber(1234567.8, xj.OutputFormat));
        EXPECT_EQ(zj.Text, QStringLiteral("总计：") + formatReportNumber(1234567.8, xj.OutputFormat));
        EXPECT_EQ(words.Text, QStringLiteral("本页小计(大写):") + JeDx(1234567.8));
        const QString place = zj.Top > xj.Top ? "under" : zj.Left > xj.Left ? "after" : "before";
        EXPECT_EQ(place, c.place);
        EXPECT_EQ(words.Top > xj.Top, c.wordsBelow);
        double amountsEnd = -rpt_jbxx::kCellGap;
        for (size_t i = 0; i <= c.amount; ++i) amountsEnd += c.widths[i];
        EXPECT_EQ(xj.Left + xj.Width, amountsEnd);
        // Each whole at its own size, inside the print width, and none over another.
        const std::vector<const ReportControl*> texts = {&xj, &zj, &words};
        for (const ReportControl* a : texts) {
            SCOPED_TRACE(a->Name.toStdString());
            EXPECT_GE(a->Left, 0);
            EXPECT_LE(a->Left + a->Width, r.PrintWidth + 0.5);
            if (a != &words || !c.wordsBelow) {
                EXPECT_GE(a->Width, reportTextWidth(*a, a->Text));
            }
            for (const ReportControl* b : texts) {
                const bool sameLine = a->Top < b->Top + b->Height && b->Top < a->Top + a->Height;
                EXPECT_FALSE(a != b && sameLine && a->Left < b->Left + b->Width && b->Left < a->Left + a->Width)
                    << b->Name.toStdString();
            }
        }
        EXPECT_GE(r.PageFooter().Height, words.Top + words.Height - 40);
    }
}

// A row of header texts the print width cannot hold side by side prints them one under the other, each where it
// stands in the row, so that none covers another and the period prints whole; a row it holds stays one line.
TEST_F(PrintTest, HeaderRowsTooWideForThePrintWidthStack)
{
    addForm(kForm, QStringLiteral("采购入库单"), "111111");
    const QString texts[] = {QStringLiteral("供应商:好运来"),
                             QStringLiteral("字段2"),
                             QStringLiteral("字段3"),
                             QStringLiteral("仓库名称:全部仓库"),
                             QStringLiteral("单据类型:全部单据"),
                             QStringLiteral("业务日期:2026-03-01至2026-03-31")};
    for (int n = 0; n < 6; ++n)
        ExecSQL("update reportset set obj_name = ? where frmname = ? and obj = ?",
                {texts[n], kForm, QStringLiteral("PageHeader_field%1").arg(n + 1)});
    const std::vector<TestColumn> cols = columns({2000, 2000}, 1);
    addColumns(cols);
    makeGrid(cols, 2, [](int r, int) { return QStringLiteral("%1.00").arg(r); });
    rpt_jbxx r;
    r.setGrid(m_grid.get());
    r.FormName = kForm;
    r.GridName = kGrid;
    r.Run();
    const auto labels = ofKind(r.PageHeader(), ReportControlKind::Label);
    ASSERT_EQ(labels.size(), 7u);               // the title and six texts
    EXPECT_EQ(labels[1]->Top, labels[3]->Top);  // the first row fits
    EXPECT_GT(labels[5]->Top, labels[4]->Top);
    EXPECT_GT(labels[6]->Top, labels[5]->Top);
    for (size_t i = 1; i < labels.size(); ++i) {
        SCOPED_TRACE(labels[i]->Caption.toStdString());
        EXPECT_GE(labels[i]->Left, 0);
        for (size_t j = 1; j < i; ++j) {
            const ReportControl &a = *labels[i], &b = *labels[j];
            EXPECT_FALSE(a.Top < b.Top + b.Height && b.Top < a.Top + a.Height && a.Left < b.Left + b.Width &&
                         b.Left < a.Left + a.Width)
                << b.Caption.toStdString();
        }
    }
    // The caption row starts below the stacked texts.
    const auto cells = ofKind(r.PageHeader(), ReportControlKind::Field);
    ASSERT_FALSE(cells.empty());
    EXPECT_GE(cells[0]->Top, labels[6]->Top + labels[6]->FontSize * 20);
}

// The company block fits the print width on its own: at its size where it holds it, else smaller down to the least
// readable type, else wrapped, each 425 twips of lines; the columns alone set the scale. The footer's captions stand
// at 0, a quarter and a half of the print width where they fit, else one after another or on a line of their own,
// each whole, none over another or the page number; the footer ends under them.
TEST_F(PrintTest, CompanyBlockAndCaptionsFitThePrintWidth)
{
    addForm(kForm, QStringLiteral("采购入库单"), "111111");
    ExecSQL("update reportset set obj_name = ? where frmname = ? and obj = 'PageFooter_field1'",
            {QStringLiteral("制单人：系统管理员"), kForm});
    // Capital Ws are wider than an em: their caption keeps their width.
    ExecSQL("update reportset set obj_name = ? where frmname = ? and obj = 'PageFooter_field2'",
            {QStringLiteral("经办人：WW"), kForm});
    const QString longAddress = QStringLiteral("上海市浦东新区张江高科技园区科苑路一千二百三十四弄五十六号七楼");
    const struct {
        int width;  // of the one column
        QString address;
        int lines;  // of the company line
        bool shrunk;
        bool captionsInPlace;
    } cases[] = {
        {9000, QString(), 1, false, true},
        {7000, longAddress, 1, true, false},
        {3000, longAddress, 2, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        ExecSQL("update xtglb set sfdy = 1, dwmc = ?, lxrdh = null, lxr = null, dwdz = ?, bz = null",
                {QStringLiteral("好运来"), c.address.isEmpty() ? QVariant() : QVariant(c.address)});
        ExecSQL("delete from GridSet where FormName = ?", {kForm});
        const std::vector<TestColumn> cols = {{"spmc", QStringLiteral("商品名称"), c.width}};
        addColumns(cols);
        FlexGrid* g = makeGrid(cols, 2, [](int, int) { return QStringLiteral("螺丝"); });
        rpt_jbxx r;
        r.setGrid(g);
        r.FormName = kForm;
        r.GridName = kGrid;
        r.Run();
        ASSERT_EQ(r.PrintWidth, c.width);
        EXPECT_EQ(r.printScale(), 1);
        const std::vector<ReportControl>& page = r.pageFooterControls(1);
        const ReportControl* company = nullptr;
        std::vector<const ReportControl*> labels, texts;
        for (const ReportControl& x : page) {
            if (!x.isText() || x.shownText().isEmpty()) continue;
            texts.push_back(&x);
            if (x.Text.startsWith(QStringLiteral("单位名称："))) company = &x;
            if (x.kind == ReportControlKind::Label) labels.push_back(&x);
        }
        ASSERT_TRUE(company);
        EXPECT_EQ(reportTextLines(*company, company->Text, c.width), c.lines);
        EXPECT_EQ(company->Height, 425 * std::ceil(c.lines * company->FontSize * 20 / 425));
        EXPECT_EQ(company->FontSize < 10, c.shrunk);
        EXPECT_GE(company->FontSize, ActiveReport::kLeastPoints);
        ASSERT_EQ(labels.size(), 3u);
        const bool inPlace = labels[1]->Left == c.width / 4 && labels[2]->Left == c.width / 2;
        EXPECT_EQ(inPlace, c.captionsInPlace);
        for (const ReportControl* l : labels) {
            SCOPED_TRACE(l->Caption.toStdString());
            // An em for each character, or the glyphs' width where wider: whole.
            EXPECT_EQ(l->Width, std::max(l->Caption.size() * l->FontSize * 20, reportTextWidth(*l, l->Caption)));
            if (l == labels[1]) {
                EXPECT_GT(l->Width, 6 * 200);
            }
            EXPECT_GE(l->Top, company->Top + company->Height);
            EXPECT_LE(l->Top + l->FontSize * 20, r.PageFooter().Height);
        }
        for (const ReportControl* a : texts) {
            SCOPED_TRACE(a->shownText().toStdString());
            EXPECT_GE(a->Left, 0);
            EXPECT_LE(a->Left + a->Width, c.width);
            for (const ReportControl* b : texts)
                EXPECT_FALSE(a != b && a->Top < b->Top + b->Height && b->Top < a->Top + a->Height &&
                             a->Left < b->Left + b->Width && b->Left < a->Left + a->Width)
                    << b->shownText().toStdString();
        }
    }
}
