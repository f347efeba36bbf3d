// The page footer of the generic grid report: rules, the page subtotal with its amount in words and the grand
// total, the company block, the footer captions and the page number; completed page by page before printing.
#include <algorithm>
#include <cmath>

#include "core/context.h"
#include "core/db.h"
#include "platform/flexgrid.h"
#include "printing/jedx.h"
#include "printing/rpt_jbxx.h"

namespace {
void summary(ReportControl& c, int type, const QString& amounts)
{
    c.DataField = amounts;
    c.SummaryType = type;
    c.Whole = true;
    // "#,##0." with no decimals: the formatter then shows whole numbers.
    c.OutputFormat = QStringLiteral("#,##0.") + QString(std::max(0, lc::jews), QLatin1Char('0'));
}

bool hasText(const QVariant& v)
{
    return !v.isNull() && !v.toString().trimmed().isEmpty();
}

// Fits `text` into `room` in `c`'s font: on one line at its size where the room holds it, else at a smaller size down
// to the least readable, else on as few lines as it takes at the largest size that needs no more. Gives the lines.
int fitText(ReportControl& c, const QString& text, double room, double least)
{
    const double size = c.FontSize, floor = std::min(size, least);
    std::vector<double> sizes;
    for (double s = size; s > floor; s -= 0.25) sizes.push_back(s);
    sizes.push_back(floor);
    c.FontSize = floor;
    const int most = reportTextLines(c, text, room);
    for (int lines = 1; lines <= most; ++lines)
        for (double s : sizes) {
            c.FontSize = s;
            if (reportTextLines(c, text, room) <= lines) return lines;
        }
    return most;
}
}  // namespace

void rpt_jbxx::create_PageFooter()
{
    ReportSection& s = PageFooter();
    double y = 0;
    s.Height = 0;

    const printsettings* l1 = find(QStringLiteral("PageFooter_prtline1"));
    if (!l1) return;
    if (l1->Visible) y = addLine(s, *l1, l1->Top).y1;
    s.Height = y;

    const printsettings* x = find(QStringLiteral("PageFooter_xiaoji"));
    if (!x) return;
    if (x->Visible) {
        const double h0 = s.Height;
        const long long em = (long long)x->Font_Size * 20;
        if (!fitsInt16(em) || !fitsInt16(em + x->Height)) return;
        const auto field = [&](const char* name) -> ReportControl& {
            ReportControl& c = addText(s, ReportControlKind::Field, *x);
            c.Height = double(em + x->Height);
            c.Top = x->Top + h0;
            c.Name = QString::fromLatin1(name);
            Fields.add(c.Name);
            return c;
        };
        ReportControl& xj = field("xj");
        summary(xj, ddSMPageTotal, kLineAmounts);
        ReportControl& dx = field("xjdx");
        dx.Left = x->Left;
        dx.Whole = true;  // an amount in words, cut, would read as another amount
        ReportControl& zj = field("zj");
        summary(zj, ddSMGrandTotal, kLineAmounts);
        // Further lines, where the totals take them, as far apart as the line is from the rule above it.
        const double pitch = dx.Height + std::max<short>(x->Top, 0);
        y = h0 + dx.Height + x->Top + (placeTotals(xj, dx, zj, pitch) - 1) * pitch;
    }
    s.Height = y;

    const printsettings* l2 = find(QStringLiteral("PageFooter_prtline2"));
    if (!l2) return;
    if (l2->Visible) y = addLine(s, *l2, l2->Top + s.Height).y1;
    s.Height = y;

    // The first settings row, the one the system settings edit.
    RecordsetPtr rs = ExecSQL(QStringLiteral("select * from xtglb order by id"));
    if (!rs) return;
    if (!rs->eof()) {
        if (rs->isNull("sfdy")) return;
        if (rs->integer("sfdy") == 1) {
            const printsettings& font = m_set[1];
            // Each line of the block fits the print width on its own, at the scale the columns set: smaller, never
            // below the least readable type, then wrapped, its height in steps of 425 twips.
            const double scale = controlsScale(), least = kLeastPoints / scale;
            const double room = PrintWidth > 0 ? PrintWidth : printableTwips().width() / scale;
            const auto line = [&](const QString& text) {
                ReportControl& c = addControl(s, ReportControlKind::Field);
                c.VerticalAlignment = 1;
                c.Alignment = 0;
                c.FontSize = font.Font_Size;
                c.FontName = font.Font_Name;
                c.FontBold = font.Font_Bold;
                c.Text = text;
                c.Left = 0;
                c.Top = y;
                const int lines = fitText(c, text, room, least);
                c.WordWrap = lines > 1 || font.Font_WordWrap;
                // Never past the print width, where its ems would reach beyond the glyphs that fit it.
                c.Width =
                    lines > 1 ? room : std::min(room, std::max(emWidth(c, text.trimmed()), reportTextWidth(c, text)));
                c.Height = 425 * std::max(1.0, std::ceil(lines * c.FontSize * 20 / 425));
                y += c.Height;
            };
            QString company;
            const struct {
                const char* label;
                const char* column;
            } parts[] = {
                {"单位名称：", "dwmc"}, {"  联系电话：", "lxrdh"}, {"  联系人：", "lxr"}, {"  单位地址：", "dwdz"}};
            for (const auto& p : parts)
                if (hasText(rs->value(p.column))) company += QString::fromUtf8(p.label) + rs->str(p.column);
            line(company);
            if (hasText(rs->value("bz"))) line(rs->str("bz"));
            ReportControl& rule = addControl(s, ReportControlKind::Line);
            rule.x1 = 0;
            rule.x2 = PrintWidth;
            rule.y1 = rule.y2 = y;
        }
    }
    const double G = y;

    // The captions at 0, a quarter and a half of the print width, each whole: one that would reach the next, or the
    // page number, follows the one before it an em apart, or where the line has no room for it begins the next
    // line (wrapped, where even the print width cannot hold it). The footer ends under the last.
    const printsettings* pn = find(QStringLiteral("PageFooter_field4"));
    double lineEnd = pn && pn->Visible ? PrintWidth - 7 * pn->Font_Size * 20 : PrintWidth;  // the page number's left
    double lineTop = -1, lineHeight = 0, next = 0;  // the line's top (none yet) and height, its next free place
    bool taken = pn && pn->Visible;                 // the line holds something already
    for (int n = 1; n <= 3; ++n) {
        const printsettings* r = find(QStringLiteral("PageFooter_field%1").arg(n));
        if (!r) return;
        if (!r->Visible) continue;
        const long long em = (long long)r->Font_Size * 20;
        if (!fitsInt16(em) || !fitsInt16(em + r->Height)) return;
        ReportControl& c = addText(s, ReportControlKind::Label, *r);
        c.Caption = r->obj_Name;
        c.Height = double(em + r->Height);
        c.Width = emWidth(c, r->obj_Name);
        if (lineTop < 0) {
            if (!fitsInt16(r->Top + em)) return;
            lineTop = r->Top + G;
        }
        const double at = n == 1 ? r->Left : n == 2 ? PrintWidth / 4 + r->Left : PrintWidth / 2 + r->Left;
        c.Left = next > 0 ? std::max(at, next + em) : std::max(0.0, at);
        if (c.Left + c.Width > lineEnd - (lineEnd < PrintWidth ? em / 2.0 : 0) && (taken || c.Left > 0)) {
            lineTop += lineHeight > 0 ? lineHeight : c.Height;
            lineEnd = PrintWidth;
            c.Left = 0;
            taken = false;
        }
        if (c.Width > PrintWidth && PrintWidth > 0) {
            c.WordWrap = true;
            c.Height += (reportTextLines(c, c.Caption, PrintWidth) - 1) * em;
            c.Width = PrintWidth;
        }
        c.Top = lineTop;
        lineHeight = taken ? std::max(lineHeight, c.Height) : c.Height;
        next = c.Left + c.Width;
        taken = true;
        y = std::max(y, c.Top + c.Height - r->Height);
    }

    if (!(pn = find(QStringLiteral("PageFooter_field4")))) return;
    if (pn->Visible) {
        const long long em = (long long)pn->Font_Size * 20;
        if (!fitsInt16(em) || !fitsInt16(em + pn->Height)) return;
        const auto field = [&](int alignment, double width) -> ReportControl& {
            ReportControl& c = addText(s, ReportControlKind::Field, *pn);
            c.Alignment = alignment;
            c.Height = double(em + pn->Height);
            c.Top = pn->Top + G;
            c.Width = width;
            c.Whole = true;
            return c;
        };
        ReportControl& count = field(0, pn->Font_Size * 3 * 20);
        count.SummaryType = ddSMPageCount;
        count.SummaryFunc = ddSFSum;
        count.SummaryRunning = ddSRNone;
        count.Left = PrintWidth - count.Width;
        ReportControl& slash = field(1, pn->Font_Size * 20);
        slash.Text = QStringLiteral("/");
        slash.Left = count.Left - slash.Width;
        ReportControl& page = field(1, pn->Font_Size * 3 * 20);
        page.SummaryType = ddSMPageCount;
        page.SummaryFunc = ddSFCount;
        page.SummaryRunning = ddSRAll;
        page.Left = slash.Left - page.Width;
    }
    s.Height = y;
}

int rpt_jbxx::placeTotals(ReportControl& xj, ReportControl& words, ReportControl& zj, double pitch)
{
    m_totalPlace = TotalPlace::After;
    m_wordsBelow = false;
    if (m_amountCol < 0 || !m_grid) return 1;  // no amounts: the line stays empty
    // The widest figures the pages may give: a subtotal is at most the lines' amounts added up without their signs.
    double magnitude = 0, total = 0;
    for (int r = 1; r < m_grid->Rows(); ++r) {
        double v = 0;
        if (m_grid->RowOutlineLevel(r) < 0 && parseReportNumber(m_grid->TextMatrix(r, m_amountCol), &v))
            magnitude += std::fabs(v), total += v;
    }
    const double em = xj.FontSize * 20;
    const double sub = emWidth(xj, QStringLiteral("小计：") + formatReportNumber(-magnitude, xj.OutputFormat));
    const double grand = emWidth(zj, QStringLiteral("总计：") + formatReportNumber(total, zj.OutputFormat));
    // In words each place of the yuan takes a numeral and its unit, then the jiao and fen, a sign: one em each.
    const double places = QString::number(std::floor(magnitude), 'f', 0).size();
    const double said = emWidth(words, QStringLiteral("本页小计(大写):")) + (2 * places + 5) * words.FontSize * 20;
    double left = std::max(0.0, m_amountRight - sub);  // where the totals begin
    const double right = left + sub;                   // and where the subtotal ends
    int lines = 1;
    if (right + em + grand <= PrintWidth) {
        m_totalPlace = TotalPlace::After;
    } else if (left - em - grand >= 0) {
        m_totalPlace = TotalPlace::Before;
        left -= em + grand;
    } else {
        m_totalPlace = TotalPlace::Below;
        zj.Top += pitch;
        ++lines;
    }
    if (words.Left + said + em / 2 > left) {
        // Lines of their own under the totals, the words wrapped over the print width.
        m_wordsBelow = true;
        const int wordLines = int(std::ceil(said / std::max(em, PrintWidth - words.Left)));
        words.Top += lines * pitch;
        words.Height = words.Height + (wordLines - 1) * pitch;
        words.Whole = false;
        words.WordWrap = true;
        lines += wordLines;
    }
    return lines;
}

void rpt_jbxx::PageFooter_BeforePrint()
{
    ReportSection& s = PageFooter();
    ReportControl *xj = nullptr, *zj = nullptr, *words = nullptr;
    for (int i = 0; i < s.count(); ++i) {
        ReportControl& c = s.at(i);
        if (c.kind != ReportControlKind::Field) continue;
        if (c.Name == QLatin1String("xj")) xj = &c;
        if (c.Name == QLatin1String("zj")) zj = &c;
        if (c.Name == QLatin1String("xjdx")) words = &c;
    }
    // An empty subtotal (no amount column) is no number: this page keeps its footer as it is.
    double amount = 0;
    if (!xj || !parseReportNumber(xj->Text, &amount)) return;
    // A total ending at `right`, never before the line's start: where its ems would begin before it, its box begins
    // there and the glyphs, right-aligned, still end at `right`; where even they do not fit, they begin there and end
    // further right.
    const auto endAt = [](ReportControl& c, double right) {
        c.Width = emWidth(c, c.Text);
        if (c.Width > right) c.Width = std::max(right, reportTextWidth(c, c.Text));
        c.Left = std::max(0.0, right - c.Width);
    };
    xj->Text = QStringLiteral("小计：") + xj->Text;
    if (m_amountRight != 0) {
        endAt(*xj, m_amountRight);
    } else {
        xj->Width = emWidth(*xj, xj->Text);
        xj->Left = PrintWidth / 5 * 3;
    }
    m_amountRight = xj->Left + xj->Width;
    double totalsLeft = xj->Left;
    if (zj) {
        zj->Text = QStringLiteral("总计：") + zj->Text;
        zj->Width = emWidth(*zj, zj->Text);
        // An em apart from the subtotal, after it or before it; or under it, ending where it ends.
        const double gap = zj->FontSize * 20;
        switch (m_totalPlace) {
            case TotalPlace::After:
                zj->Left = m_amountRight + gap;
                break;
            case TotalPlace::Before:
                zj->Left = xj->Left - gap - zj->Width;
                totalsLeft = zj->Left;
                break;
            case TotalPlace::Below:
                endAt(*zj, m_amountRight);
                break;
        }
        // Where even so the line ends first, the total prints in a smaller type.
        zj->Width = std::max(0.0, std::min(zj->Width, PrintWidth - zj->Left));
    }
    if (words) {
        words->Text = QStringLiteral("本页小计(大写):") + JeDx(amount);
        // On the subtotal's line the words give way to the totals; on lines of their own they wrap.
        words->Width = m_wordsBelow ? std::max(0.0, PrintWidth - words->Left)
                                    : std::clamp(totalsLeft - words->FontSize * 10 - words->Left, 0.0,
                                                 emWidth(*words, words->Text));
    }
}
