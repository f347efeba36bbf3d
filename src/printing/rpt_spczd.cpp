#include "printing/rpt_spczd.h"

#include "common/grid.h"
#include "platform/flexgrid.h"
#include "printing/rpt_jbxx.h"
#include "printing/rpttoolbar.h"

namespace {
constexpr double kRow = 283;

int alignmentOf(int gridAlignment)
{
    switch (gridAlignment) {
        case FlexGrid::flexAlignCenterCenter:
            return 2;
        case FlexGrid::flexAlignRightCenter:
            return 1;
        default:
            return 0;
    }
}
}  // namespace

rpt_spczd::rpt_spczd()
{
    pageFailure = ReportPage_Load(*this, QStringLiteral("rpt_spczd"));
    Toolbar.add(21, QStringLiteral("页面设置"));
    Rpt_DesignerTools(*this);
}

void rpt_spczd::setGrids(FlexGrid* consumed, FlexGrid* produced)
{
    m_consumed = consumed;
    m_produced = produced;
}

// A block: its heading with the total, the grid's captions, then its rows; cells by the consumed grid's keys. The
// heading stands in the goods name column, the total in the amount column (the widest and the last, without them).
void rpt_spczd::addBlock(const QString& title, const QString& total, FlexGrid* g)
{
    const int n = m_consumed->Cols();
    int name = m_consumed->ColIndex(QStringLiteral("spmc")), amount = m_consumed->ColIndex(QStringLiteral("je"));
    for (int c = 0; name < 0 && c < n; ++c)
        if (c == n - 1 || m_consumed->ColWidth(c) >= m_consumed->ColWidth(n - 1)) name = c;
    if (amount < 0) amount = n - 1;
    Line& head = m_lines.emplace_back();
    for (int c = 0; c < n; ++c) head.cells << (c == name ? title : c == amount ? total : QString());
    if (!g) return;
    std::vector<int> cols;
    for (int c = 0; c < m_consumed->Cols(); ++c) {
        const QString key = m_consumed->ColKey(c);
        cols.push_back(g == m_consumed || c == 0 ? c : g->ColIndex(key));
    }
    for (int r = 0; r < g->Rows(); ++r) {
        Line& l = m_lines.emplace_back();
        for (int c : cols) l.cells << (c >= 0 && c < g->Cols() ? g->TextMatrix(r, c) : QString());
    }
}

void rpt_spczd::DataInitialize()
{
    PageHeader().clear();
    Detail().clear();
    PageFooter().clear();
    Fields.clear();
    m_lines.clear();
    m_next = 0;
    Caption = lbltitle.trimmed();  // names the preview and the file a print to file proposes
    if (!m_consumed) return;

    // Every column prints, a hidden one at no width; the print width is the consumed grid's.
    double left = 0;
    for (int c = 0; c < m_consumed->Cols(); ++c) {
        ReportControl& f = addControl(Detail(), ReportControlKind::Field);
        f.Name = QStringLiteral("c%1").arg(c);
        f.Left = left;
        f.Width = m_consumed->ColHidden(c) ? 0 : m_consumed->ColWidth(c);
        f.Height = kRow;
        f.VerticalAlignment = 1;
        f.Alignment = alignmentOf(m_consumed->ColAlignment(c));
        f.FontSize = 10;
        f.Whole = printsWhole(m_consumed, c);
        f.DataField = f.Name;
        Fields.add(f.Name);
        left += f.Width;
    }
    PrintWidth = float(left);
    Detail().Height = kRow;

    // A text of one line in a section, named as the designer names it.
    auto text = [&](ReportSection& section, ReportControlKind kind, const char* name, const QString& caption,
                    double l, double top, double w, int alignment) -> ReportControl& {
        ReportControl& c = addControl(section, kind);
        c.Name = QLatin1String(name);
        c.Caption = caption;
        c.Left = l;
        c.Top = top;
        c.Width = w;
        c.Height = kRow;
        c.Alignment = alignment;
        c.FontSize = 10;
        return c;
    };
    const auto label = ReportControlKind::Label;
    ReportControl& title = text(PageHeader(), label, "lbltitle", lbltitle, 0, 0, left, 2);
    title.FontSize = 12;
    title.FontBold = true;
    text(PageHeader(), label, "lbldjh", lbldjh, 0, kRow, left, 1);
    text(PageHeader(), label, "lblckmc", lblckmc, 0, 2 * kRow, 0.7 * left, 0);
    text(PageHeader(), label, "lblywrq", lblywrq, 0.7 * left, 2 * kRow, 0.3 * left, 1);
    PageHeader().Height = 870;

    // The closing line: maker, handler, the receiving party's signature and the page number.
    text(PageFooter(), label, "lblzdr", QStringLiteral("制单人：") + lblzdr, 0, 0, 2693, 0);
    text(PageFooter(), label, "lbljbr", QStringLiteral("经办人：") + lbljbr, 2693, 0, 2976, 0);
    text(PageFooter(), label, "Label19", QStringLiteral("收货单位(签字)："), 5669, 0, 2500, 0);
    text(PageFooter(), ReportControlKind::Field, "Field1", QString(), std::max(8169.0, left - 1559), 0, 1559, 1);
    PageFooter().Height = kRow;

    addBlock(QStringLiteral("拆装前明细："), fldqhjje, m_consumed);
    addBlock(QStringLiteral("拆装后明细："), fldhhjje, m_produced);
}

void rpt_spczd::FetchData(bool& eof)
{
    if (m_next >= m_lines.size()) return;
    const Line& l = m_lines[m_next++];
    for (int c = 0; m_consumed && c < m_consumed->Cols(); ++c)
        Fields.setValue(QStringLiteral("c%1").arg(c), c < l.cells.size() ? l.cells.at(c) : QString());
    eof = false;
}

void rpt_spczd::PageFooter_BeforePrint()
{
    if (ReportControl* page = PageFooter().find(QStringLiteral("Field1")))
        page->Text = QStringLiteral("%1/%2").arg(PageNumber()).arg(pageCount());
}

void rpt_spczd::ToolbarClick(ReportTool& tool)
{
    if (tool.Caption != QStringLiteral("页面设置") || !ReportPage_Choose(*this, QStringLiteral("rpt_spczd"))) return;
    Restart();  // the run starts again from the first line
}
