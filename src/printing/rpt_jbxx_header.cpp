// The page header of the generic grid report: title, six header texts in two rows of three, a line, the row of
// column captions and a second line, each block stacked a `top` below the blocks above it.
#include <algorithm>
#include <cmath>

#include "platform/flexgrid.h"
#include "printing/rpt_jbxx.h"

// The layouts' offsets and widths are set for the em measure. No Chinese character, digit or plain letter is wider
// than an em; a text whose glyphs are keeps their width. A text wider than the paper can hold at the least readable
// type (a name of fifty characters on a narrow paper) would take every text of the printout below it: it wraps.
double rpt_jbxx::headerTextWidth(const printsettings& r, double extra, int* lines) const
{
    ReportControl c;
    c.FontSize = r.Font_Size, c.FontName = r.Font_Name, c.FontBold = r.Font_Bold;
    const double width = std::ceil(emWidth(c, r.obj_Name)) + extra, most = readableWidth();
    if (lines) *lines = 1;
    if (most <= 0 || width <= most) return width;
    if (lines) *lines = reportTextLines(c, r.obj_Name, most);
    return most;
}

double rpt_jbxx::headerTextLeft(int n, const printsettings& r, double width) const
{
    switch (n) {
        case 1:
        case 4:
            return r.Left;
        case 2:
        case 5:
            // As the title: a text wider than the print width begins at its left edge, on the paper.
            return std::max(0.0, PrintWidth / 2 + r.Left - width / 2);
        default:
            return std::max(0.0, PrintWidth + r.Left - width);
    }
}

// The right-hand texts are placed from the right edge and the middle: in a narrow print width they reach back over
// the texts left of them, though their widths added up would fit.
bool rpt_jbxx::headerRowSpaced(int first)
{
    struct Placed {
        double left, right, em;
    };
    std::vector<Placed> texts;
    for (int n = first; n < first + 3; ++n) {
        const printsettings* r = find(QStringLiteral("PageHeader_field%1").arg(n));
        if (!r || !r->Visible || r->obj_Name.isEmpty()) continue;
        const double width = headerTextWidth(*r), left = headerTextLeft(n, *r, width);
        texts.push_back({left, left + width, r->Font_Size * 20.0});
    }
    std::sort(texts.begin(), texts.end(), [](const Placed& a, const Placed& b) { return a.left < b.left; });
    for (size_t i = 1; i < texts.size(); ++i)
        if (texts[i].left < texts[i - 1].right + texts[i].em) return false;
    return true;
}

void rpt_jbxx::create_PageHeader()
{
    ReportSection& s = PageHeader();
    s.Height = 0;
    m_bottom = 0;

    const printsettings* t = find(QStringLiteral("PageHeader_bt"));
    if (!t) return;
    if (t->Visible) {
        ReportControl& c = addText(s, ReportControlKind::Label, *t);
        c.Caption = t->obj_Name;
        const long long em = (long long)t->Font_Size * 20, h = em + t->Height;
        if (!fitsInt16(em) || !fitsInt16(h) || !fitsInt32(t->obj_Name.size() * em + t->Width)) return;
        int lines = 1;
        c.Width = headerTextWidth(*t, t->Width, &lines);
        c.WordWrap = c.WordWrap || lines > 1;
        c.Height = double(h + (lines - 1) * em);
        c.Left = PrintWidth > c.Width ? (PrintWidth - c.Width) / 2 + t->Left : 0;
        c.Top = t->Top;
        m_bottom = c.Height + t->Top;
    }
    s.Height = m_bottom;

    if (!headerTexts()) return;

    const printsettings* l1 = find(QStringLiteral("PageHeader_Prtline1"));
    if (!l1) return;
    if (l1->Visible) m_bottom = addLine(s, *l1, s.Height + l1->Top).y1;
    s.Height = m_bottom;

    const printsettings* g = find(QStringLiteral("PageHeader_GridHade"));
    if (!g) return;
    if (g->Visible && m_grid) {
        bool first = true;
        for (int col = 1; col < m_grid->Cols(); ++col) {
            if (m_grid->Cell(FlexGrid::cellMark, 0, col).toString() != QLatin1String("1")) continue;
            ReportControl& c = addText(s, ReportControlKind::Field, *g);
            c.Height = g->Height;
            const double column = col < int(m_colPrintWidth.size()) ? m_colPrintWidth[size_t(col)] : 0;
            c.Width = std::max(0.0, column - 2 * kCellGap);
            c.Left = g->Left + colLeft(col) + kCellGap;
            // A caption line for each line of a record.
            c.Top = s.Height + g->Top + colLine(col) * c.Height;
            c.Text = m_grid->TextMatrix(0, col);
            if (first) m_bottom = s.Height + g->Top + m_lines * c.Height;
            first = false;
        }
        s.Height = m_bottom;
    }

    const printsettings* l2 = find(QStringLiteral("PageHeader_Prtline2"));
    if (!l2) return;
    if (l2->Visible) m_bottom = addLine(s, *l2, s.Height + l2->Top).y1;
    s.Height = m_bottom;
}

// Texts 1 to 3 share the title's bottom as their base line, texts 4 to 6 the first row's reach; the first
// visible text of a row alone decides how far the row reaches. A row the print width cannot hold side by side, an
// em apart where they stand, prints its texts one under the other, each where it stands in the row (left, centred,
// right), so that none is cut or covers another. False when building must stop.
bool rpt_jbxx::headerTexts()
{
    ReportSection& s = PageHeader();
    bool rowFlag = false;
    bool stacked = false;
    double next = 0;  // the top of the next text of a stacked row
    for (int n = 1; n <= 6; ++n) {
        const printsettings* r = find(QStringLiteral("PageHeader_field%1").arg(n));
        if (!r) return false;
        if (n == 1 || n == 4) stacked = headerRowWidth(n) > PrintWidth || !headerRowSpaced(n);
        if (r->Visible) {
            ReportControl& c = addText(s, ReportControlKind::Label, *r);
            c.Caption = r->obj_Name;
            const long long em = (long long)r->Font_Size * 20;
            if (!fitsInt16(em) || !fitsInt16(em + r->Height) || !fitsInt32(r->obj_Name.size() * em)) return false;
            int lines = 1;
            c.Width = headerTextWidth(*r, 0, &lines);
            c.WordWrap = c.WordWrap || lines > 1;
            c.Height = double(em + r->Height + (lines - 1) * em);
            c.Left = headerTextLeft(n, *r, c.Width);
            c.Top = s.Height + r->Top;
            if (!rowFlag) {
                if (!fitsInt16(r->Top + em)) return false;
                rowFlag = true;
                m_bottom = s.Height + r->Top + em;
                next = r->obj_Name.isEmpty() ? c.Top : c.Top + c.Height;
            } else if (stacked && !r->obj_Name.isEmpty()) {
                c.Top = next;
                next += c.Height;
                m_bottom = std::max(m_bottom, c.Top + em);
            }
            if (lines > 1) m_bottom = std::max(m_bottom, c.Top + lines * em);  // a wrapped text's lines
        }
        if (n == 3 || n == 6) {
            rowFlag = false;
            s.Height = m_bottom;
        }
    }
    return true;
}
