#include "printing/rpt_jbxx.h"

#include <QSet>

#include "common/grid.h"
#include "core/db.h"
#include "common/windowreads.h"
#include "platform/flexgrid.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/reportpreview.h"
#include "printing/frmymsz.h"
#include "printing/rpttoolbar.h"

rpt_jbxx::rpt_jbxx()
{
    pageFailure = ReportPage_Load(*this, QStringLiteral("rpt_jbxx"));
    Toolbar.add(21, QStringLiteral("页面设置"));
    Toolbar.add(22, QStringLiteral("纸张选择"));
    Rpt_DesignerTools(*this);
}

void rpt_jbxx::setGrid(FlexGrid* grid)
{
    m_grid = grid;
    m_colPrintWidth.assign(size_t(grid ? grid->Cols() : 0), 0);
    m_colLine.assign(m_colPrintWidth.size(), 0);
    m_colLeft.assign(m_colPrintWidth.size(), 0);
}

const printsettings* rpt_jbxx::find(const QString& name)
{
    for (int i = 0; i < int(m_set.size()); ++i) {
        if (m_set[size_t(i)].obj == name) {
            m_lookup = i;
            return &m_set[size_t(i)];
        }
    }
    return nullptr;
}

ReportControl& rpt_jbxx::addText(ReportSection& s, ReportControlKind kind, const printsettings& r)
{
    ReportControl& c = addControl(s, kind);
    c.VerticalAlignment = r.VerticalAlignment;
    c.Alignment = r.Alignment;
    c.FontSize = r.Font_Size;
    c.FontName = r.Font_Name;
    c.FontBold = r.Font_Bold;
    c.WordWrap = r.Font_WordWrap;
    return c;
}

ReportControl& rpt_jbxx::addLine(ReportSection& s, const printsettings& r, double y)
{
    ReportControl& l = addControl(s, ReportControlKind::Line);
    l.Lineweight = r.Lineweight;
    l.LineStyle = r.LineStyle;
    l.x1 = r.x1;
    l.x2 = PrintWidth - r.x1;
    l.y1 = l.y2 = y;
    return l;
}

void rpt_jbxx::DataInitialize()
{
    m_row = 1;  // every run starts at the first grid row
    switch (PrintLayout_Load(FormName, m_set, Texts)) {
        case LayoutLoad::NoRows:
            MsgBox::info(QStringLiteral("尚未添加此报表的打印信息，请添加！"));
            return;
        case LayoutLoad::Failed:
            // A layout not read is no printout; a row that does not fit is left unsaid, as before.
            if (!ExecSQL_Ok()) MsgBox::info(ExecSQL_Report(FormName + " print layout"));
            return;
        case LayoutLoad::Loaded:
            break;
    }
    // The printout goes by its title: the preview's caption and the file name a print to file proposes.
    if (const printsettings* t = find(QStringLiteral("PageHeader_bt")); t && !t->obj_Name.trimmed().isEmpty())
        Caption = t->obj_Name.trimmed();
    Fields.clear();
    edit_m_grid();
    create_PageHeader();
    create_Detail();
    create_PageFooter();
}

void rpt_jbxx::edit_m_grid()
{
    RecordsetPtr rs = ExecSQL(QStringLiteral("select * from GridSet where FormName = ? and GridName = ? order by Cols"),
                              {FormName, GridName});
    if (!rs) return;
    PrintWidth = 0;
    for (int k = 0; !rs->eof(); ++k, rs->moveNext()) {
        if (!m_grid || k >= int(m_colPrintWidth.size())) break;  // more layout rows than grid columns
        m_colPrintWidth[size_t(k)] = int(rs->integer("PrintWidth"));
        if (rs->isNull("PrintSign")) continue;
        const bool print = rs->integer("PrintSign") != 0;
        m_grid->setCell(FlexGrid::cellMark, 0, k, print ? QStringLiteral("1") : QStringLiteral("0"));
    }
    widenForFigures();
    foldColumns();
}

namespace {
// A cell that must print whole: a number, or a date as the program writes it.
bool isFigure(const QString& text, bool numberColumn)
{
    double v = 0;
    if (numberColumn) return FlexGrid::parseNumber(text, &v);
    return isReportDate(text);
}
}  // namespace

bool printsWhole(const FlexGrid* grid, int col)
{
    return Grid_IsNumberColumn(grid, col) || Grid_IsCodeColumn(grid, col);
}

void rpt_jbxx::widenForFigures()
{
    const printsettings* d = find(QStringLiteral("Detail_Grid"));
    if (!d || !m_grid) return;
    ReportControl font;
    font.FontSize = d->Font_Size, font.FontName = d->Font_Name, font.FontBold = d->Font_Bold;
    const int rows = m_grid->Rows();
    for (int c = 1; c < m_grid->Cols() && c < int(m_colPrintWidth.size()); ++c) {
        if (m_grid->Cell(FlexGrid::cellMark, 0, c).toString() != QLatin1String("1")) continue;
        const bool numbers = Grid_IsNumberColumn(m_grid, c);
        double widest = 0;
        if (!numbers && Grid_IsCodeColumn(m_grid, c)) {
            // Every text of the column, each once: the letters of a face are not alike wide.
            QSet<QString> seen;
            for (int r = 1; r < rows; ++r)
                if (const QString t = m_grid->TextMatrix(r, c); !seen.contains(t)) {
                    seen.insert(t);
                    widest = std::max(widest, reportTextWidth(font, t));
                }
            if (widest > 0)
                m_colPrintWidth[size_t(c)] =
                    std::max(m_colPrintWidth[size_t(c)], int(std::ceil(widest + 2 * kCellGap)));
            continue;
        }
        // The longest figures are the widest (the digits of a face are alike wide): measure only those.
        qsizetype longest = 0;
        for (int r = 1; r < rows; ++r) {
            const QString t = m_grid->TextMatrix(r, c);
            if (t.size() > longest && isFigure(t, numbers)) longest = t.size();
        }
        if (longest == 0) continue;
        for (int r = 1; r < rows; ++r) {
            const QString t = m_grid->TextMatrix(r, c);
            if (t.size() + 1 >= longest && isFigure(t, numbers)) widest = std::max(widest, reportTextWidth(font, t));
        }
        m_colPrintWidth[size_t(c)] = std::max(m_colPrintWidth[size_t(c)], int(std::ceil(widest + 2 * kCellGap)));
    }
}

double rpt_jbxx::emWidth(const ReportControl& font, const QString& text)
{
    return std::max(double(text.size()) * font.FontSize * 20, reportTextWidth(font, text));
}

double rpt_jbxx::headerRowWidth(int first)
{
    double width = 0;
    int texts = 0;
    for (int n = first; n < first + 3; ++n) {
        const printsettings* r = find(QStringLiteral("PageHeader_field%1").arg(n));
        if (!r || !r->Visible || r->obj_Name.isEmpty()) continue;
        width += headerTextWidth(*r) + (texts++ > 0 ? r->Font_Size * 20 : 0);
    }
    return width;
}

double rpt_jbxx::readableWidth() const
{
    short smallest = 0;
    for (const printsettings& r : m_set) {
        const bool text = !r.obj.contains(QLatin1String("line"), Qt::CaseInsensitive);
        if (text && r.Visible && r.Font_Size > 0 && (smallest == 0 || r.Font_Size < smallest)) smallest = r.Font_Size;
    }
    const double paper = printableTwips().width();
    return smallest > 0 ? paper / std::min(1.0, kLeastPoints / smallest) : paper;
}

void rpt_jbxx::foldColumns()
{
    const int cols = int(m_colPrintWidth.size());
    m_colLine.assign(size_t(cols), 0);
    m_colLeft.assign(size_t(cols), 0);
    m_lines = 1;
    std::vector<int> printed;
    double total = 0, widestColumn = 0;
    // Column 0 never prints, yet where its row is marked its width counts in the print width, beyond the columns.
    const double zero =
        m_grid->Cell(FlexGrid::cellMark, 0, 0).toString() == QLatin1String("1") && cols > 0 ? m_colPrintWidth[0] : 0;
    for (int c = 1; c < cols; ++c) {
        if (m_grid->Cell(FlexGrid::cellMark, 0, c).toString() != QLatin1String("1")) continue;
        printed.push_back(c);
        const double w = c < int(m_colPrintWidth.size()) ? m_colPrintWidth[size_t(c)] : 0;
        total += w;
        widestColumn = std::max(widestColumn, w);
    }
    const double paper = printableTwips().width();
    const double limit = std::max(0.0, readableWidth() - zero);  // the widest a line may be
    // Lines of at most `most` each, the columns in their order; a column wider alone takes a line of its own.
    const auto deal = [&](double most, bool place) {
        int line = 0;
        double run = 0, widest = 0;
        for (int c : printed) {
            const double w = c < int(m_colPrintWidth.size()) ? m_colPrintWidth[size_t(c)] : 0;
            if (run > 0 && run + w > most) ++line, run = 0;
            if (place) m_colLine[size_t(c)] = line, m_colLeft[size_t(c)] = run;
            run += w;
            widest = std::max(widest, run);
        }
        if (place) PrintWidth = float(widest + zero);
        return line + 1;
    };
    double most = total;
    if (total > limit && paper > 0) {
        // As few lines as the limit allows, then as narrow as they deal into no more of them (the type the largest),
        // and never narrower than the header's texts need.
        const int lines = deal(limit, false);
        double lo = std::min(limit, std::max({widestColumn, headerRowWidth(1) - zero, headerRowWidth(4) - zero})),
               hi = limit;
        if (deal(lo, false) <= lines) hi = lo;
        while (hi - lo > 1) {
            const double mid = std::floor((lo + hi) / 2);
            (deal(mid, false) <= lines ? hi : lo) = mid;
        }
        most = hi;
    }
    m_lines = deal(most, true);
}

void rpt_jbxx::create_Detail()
{
    m_detailHeight = 0;
    m_amountCol = -1;
    Detail().Height = 0;
    const printsettings* d = find(QStringLiteral("Detail_Grid"));
    if (!d) return;
    if (d->Visible && m_grid) {
        bool first = true;
        for (int c = 1; c < m_grid->Cols(); ++c) {
            if (m_grid->Cell(FlexGrid::cellMark, 0, c).toString() != QLatin1String("1")) continue;
            ReportControl& f = addControl(Detail(), ReportControlKind::Field);
            switch (m_grid->ColAlignment(c)) {
                case FlexGrid::flexAlignCenterCenter:
                    f.Alignment = 2;
                    break;
                case FlexGrid::flexAlignLeftCenter:
                    f.Alignment = 0;
                    break;
                case FlexGrid::flexAlignRightCenter:
                    f.Alignment = 1;
                    break;
                default:
                    break;
            }
            f.VerticalAlignment = d->VerticalAlignment;
            f.FontSize = d->Font_Size;
            f.FontName = d->Font_Name;
            f.FontBold = d->Font_Bold;
            f.WordWrap = d->Font_WordWrap;
            f.Whole = printsWhole(m_grid, c);
            const long long h = (long long)d->Font_Size * 20 + d->Height;
            if (!fitsInt16((long long)d->Font_Size * 20) || !fitsInt16(h)) return;
            f.Height = double(h);
            const double column = c < int(m_colPrintWidth.size()) ? m_colPrintWidth[size_t(c)] : 0;
            f.Width = std::max(0.0, column - 2 * kCellGap);
            f.Left = colLeft(c) + kCellGap;
            // The lines of a record half the gap between records apart.
            const double pitch = f.Height + d->Top / 2.0;
            f.Top = d->Top / 2.0 + colLine(c) * pitch;
            const QString key = m_grid->ColKey(c);
            // The first amount column is the one totalled; a second keeps a field of its own, so that both
            // print their own cells.
            const bool amount = key == "bcsk" || key == "bcfk" || key == QStringLiteral("金额") || key == "je";
            if (amount && !Fields.contains(QStringLiteral("hj"))) {
                m_amountRight = f.Left + f.Width;  // where the amounts end
                f.Name = QStringLiteral("hj");
                m_amountCol = c;
            }
            Fields.add(f.Name);
            f.DataField = f.Name;
            f.Tag = QString::number(c);
            if (first) m_detailHeight = d->Top + f.Height + (m_lines - 1) * pitch;
            first = false;
        }
    }
    Detail().Height = m_detailHeight;
    if (m_amountCol >= 0) Fields.add(kLineAmounts);
    const printsettings* l = find(QStringLiteral("Detail_GridLine"));
    if (!l) return;
    if (l->Visible) {
        addLine(Detail(), *l, l->Top / 2.0 + Detail().Height);
        m_detailHeight = l->Top + Detail().Height;
    }
    Detail().Height = m_detailHeight;
}

void rpt_jbxx::FetchData(bool& eof)
{
    if (!m_grid || m_row >= m_grid->Rows()) return;  // the flag stays set: the detail ends
    int lastCol = -1;
    for (int i = 0; i < Detail().count(); ++i) {
        const ReportControl& f = Detail().at(i);
        if (f.kind != ReportControlKind::Field) continue;
        lastCol = f.Tag.toInt();
        Fields.setValue(f.Name, m_grid->TextMatrix(m_row, lastCol));
    }
    if (m_amountCol >= 0) {
        // Rows of totals print as they stand but add nothing to the sums: their lines are counted already.
        const bool total = m_grid->RowOutlineLevel(m_row) >= 0;
        Fields.setValue(kLineAmounts, total ? QString() : m_grid->TextMatrix(m_row, m_amountCol));
    }
    // The grid's current cell ends on the last cell read, as if each had been visited.
    if (m_row == m_grid->Rows() - 1 && lastCol >= 0) m_grid->Select(m_row, lastCol);
    ++m_row;
    eof = false;
}

void rpt_jbxx::rebuild()
{
    m_row = 1;
    PageHeader().clear();
    PageFooter().clear();
    Detail().clear();
    Restart();
}

void rpt_jbxx::ToolbarClick(ReportTool& tool)
{
    if (tool.Caption == QStringLiteral("页面设置")) {
        frmymsz::bz = false;
        WindowReads reads;
        frmymsz dlg(preview());
        if (!dlg.readWhole()) {
            WindowReads::readFailed(preview(), dlg.failureKind(), dlg.failureWords());
            reads.finish(preview());
            return;
        }
        reads.run(&dlg);
        if (frmymsz::bz) rebuild();
    } else if (tool.Caption == QStringLiteral("纸张选择")) {
        if (ReportPage_Choose(*this, QStringLiteral("rpt_jbxx"))) rebuild();
    }
}
