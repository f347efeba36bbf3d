// The page footer of the generic grid report: rules, the page subtotal with its amount in words and the grand
// total, the company block, the footer captions and the page number; completed page by page before printing.
#include <algorithm>

#include "core/context.h"
#include "core/db.h"
#include "printing/jedx.h"
#include "printing/rpt_jbxx.h"

namespace {
void summary(ReportControl& c, int type, const QString& amounts)
{
    c.DataField = amounts;
    c.SummaryType = type;
    c.Number = true;
    // "#,##0." with no decimals: the formatter then shows whole numbers.
    c.OutputFormat = QStringLiteral("#,##0.") + QString(std::max(0, lc::jews), QLatin1Char('0'));
}

bool hasText(const QVariant& v)
{
    return !v.isNull() && !v.toString().trimmed().isEmpty();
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
        summary(field("xj"), ddSMPageTotal, kLineAmounts);
        ReportControl& dx = field("xjdx");
        dx.Left = x->Left;
        dx.Number = true;  // an amount in words, cut, would read as another amount
        y = h0 + dx.Height + x->Top;
        summary(field("zj"), ddSMGrandTotal, kLineAmounts);
    }
    s.Height = y;

    const printsettings* l2 = find(QStringLiteral("PageFooter_prtline2"));
    if (!l2) return;
    if (l2->Visible) y = addLine(s, *l2, l2->Top + s.Height).y1;
    s.Height = y;
    const double F = s.Height;

    RecordsetPtr rs = ExecSQL(QStringLiteral("select * from xtglb"));
    if (!rs) return;
    if (!rs->eof()) {
        if (rs->isNull("sfdy")) return;
        if (rs->integer("sfdy") == 1) {
            const printsettings& font = m_set[1];
            const auto line = [&](const QString& text) {
                ReportControl& c = addControl(s, ReportControlKind::Field);
                c.VerticalAlignment = 1;
                c.Alignment = 0;
                c.FontSize = font.Font_Size;
                c.FontName = font.Font_Name;
                c.FontBold = font.Font_Bold;
                c.WordWrap = font.Font_WordWrap;
                c.Text = text;
                c.Left = 0;
                c.Top = y;
                c.Height = 425;
                c.Width = reportTextWidth(c, text);
                y += 425;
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

    bool firstLabel = true;
    for (int n = 1; n <= 3; ++n) {
        const printsettings* r = find(QStringLiteral("PageFooter_field%1").arg(n));
        if (!r) return;
        if (!r->Visible) continue;
        const long long em = (long long)r->Font_Size * 20;
        if (!fitsInt16(em) || !fitsInt16(em + r->Height)) return;
        ReportControl& c = addText(s, ReportControlKind::Label, *r);
        c.Caption = r->obj_Name;
        c.Height = double(em + r->Height);
        c.Width = reportTextWidth(c, r->obj_Name);
        c.Top = r->Top + G;
        c.Left = n == 1 ? r->Left : n == 2 ? PrintWidth / 4 + r->Left : PrintWidth / 2 + r->Left;
        if (firstLabel) {
            if (!fitsInt16(r->Top + em)) return;
            y = F + r->Top + em;
            firstLabel = false;
        }
    }

    const printsettings* pn = find(QStringLiteral("PageFooter_field4"));
    if (!pn) return;
    if (pn->Visible) {
        const long long em = (long long)pn->Font_Size * 20;
        if (!fitsInt16(em) || !fitsInt16(em + pn->Height)) return;
        const auto field = [&](int alignment, double width) -> ReportControl& {
            ReportControl& c = addText(s, ReportControlKind::Field, *pn);
            c.Alignment = alignment;
            c.Height = double(em + pn->Height);
            c.Top = pn->Top + G;
            c.Width = width;
            c.Number = true;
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

void rpt_jbxx::PageFooter_BeforePrint()
{
    double amount = 0;
    double subtotalLeft = m_amountRight;
    ReportSection& s = PageFooter();
    for (int i = 0; i < s.count(); ++i) {
        ReportControl& c = s.at(i);
        if (c.kind != ReportControlKind::Field) continue;
        if (c.Name == QLatin1String("xj")) {
            // An empty subtotal (no amount column) is no number: this page keeps its footer as it is.
            if (!parseReportNumber(c.Text, &amount)) return;
            c.Text = QStringLiteral("小计：") + c.Text;
            c.Width = reportTextWidth(c, c.Text);
            c.Left = m_amountRight != 0 ? m_amountRight - c.Width : PrintWidth / 5 * 3;
            // Never before the line's start: there it prints in a smaller type instead.
            if (c.Left < 0) {
                c.Width += c.Left;
                c.Left = 0;
            }
            m_amountRight = c.Left + c.Width;
            subtotalLeft = c.Left;
        } else if (c.Name == QLatin1String("zj")) {
            c.Text = QStringLiteral("总计：") + c.Text;
            c.Width = reportTextWidth(c, c.Text);
            // An em apart from the subtotal: after it where the line has room, else before it, else after it in a
            // smaller type.
            const double gap = c.FontSize * 20;
            if (m_amountRight + gap + c.Width <= PrintWidth) {
                c.Left = m_amountRight + gap;
            } else if (subtotalLeft - gap - c.Width >= 0) {
                c.Left = subtotalLeft - gap - c.Width;
            } else {
                c.Left = m_amountRight + gap;
                c.Width = std::max(0.0, PrintWidth - c.Left);
            }
        } else if (c.Name == QLatin1String("xjdx")) {
            c.Text = QStringLiteral("本页小计(大写):") + JeDx(amount);
            // The words give way to the subtotal, which may begin where they do.
            c.Width = std::clamp(subtotalLeft - c.FontSize * 10 - c.Left, 0.0, reportTextWidth(c, c.Text));
        }
    }
}
