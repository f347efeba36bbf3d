// The page header of the generic grid report: title, six header texts in two rows of three, a line, the row of
// column captions and a second line, each block stacked a `top` below the blocks above it.
#include <algorithm>

#include "platform/flexgrid.h"
#include "printing/rpt_jbxx.h"

// A title or header text is one em of its size wide for each character, Chinese or Latin alike: the layouts'
// offsets and widths are set for that measure. A text whose glyphs are wider than that (no Chinese character,
// digit or plain letter is) keeps its own, so that it never prints cut.
long long rpt_jbxx::headerTextWidth(const printsettings& r)
{
    const long long ems = (long long)r.obj_Name.size() * r.Font_Size * 20;
    ReportControl c;
    c.FontSize = r.Font_Size, c.FontName = r.Font_Name, c.FontBold = r.Font_Bold;
    return std::max(ems, (long long)reportTextWidth(c, r.obj_Name));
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
        const long long h = (long long)t->Font_Size * 20 + t->Height;
        const long long w = headerTextWidth(*t) + t->Width;
        if (!fitsInt16((long long)t->Font_Size * 20) || !fitsInt16(h) || !fitsInt32(w)) return;
        c.Height = double(h);
        c.Width = double(w);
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
// visible text of a row alone decides how far the row reaches. A row the print width cannot hold side by side
// prints its texts one under the other, each where it stands in the row (left, centred, right), so that none
// covers another. False when building must stop.
bool rpt_jbxx::headerTexts()
{
    ReportSection& s = PageHeader();
    bool rowFlag = false;
    bool stacked = false;
    double next = 0;  // the top of the next text of a stacked row
    for (int n = 1; n <= 6; ++n) {
        const printsettings* r = find(QStringLiteral("PageHeader_field%1").arg(n));
        if (!r) return false;
        if (n == 1 || n == 4) stacked = headerRowWidth(n) > PrintWidth;
        if (r->Visible) {
            ReportControl& c = addText(s, ReportControlKind::Label, *r);
            c.Caption = r->obj_Name;
            const long long em = (long long)r->Font_Size * 20;
            const long long w = headerTextWidth(*r);
            if (!fitsInt16(em) || !fitsInt16(em + r->Height) || !fitsInt32(w)) return false;
            c.Height = double(em + r->Height);
            c.Width = double(w);
            switch (n) {
                case 1:
                case 4:
                    c.Left = r->Left;
                    break;
                case 2:
                case 5:
                    c.Left = PrintWidth / 2 + r->Left - c.Width / 2;
                    break;
                default:
                    c.Left = PrintWidth + r->Left - c.Width;
                    break;
            }
            // As the title: a text wider than the print width begins at its left edge, on the paper.
            if (n != 1 && n != 4) c.Left = std::max(0.0, c.Left);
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
        }
        if (n == 3 || n == 6) {
            rowFlag = false;
            s.Height = m_bottom;
        }
    }
    return true;
}
