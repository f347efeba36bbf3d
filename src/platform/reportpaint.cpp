// Drawing the pages of a report: onto the preview, a PDF file or a printer.
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextLayout>

#include "platform/filedialog.h"
#include "platform/paper.h"
#include "platform/printers.h"
#include "platform/report.h"

namespace {

// The fonts the layouts name, mapped to installed CJK faces (the first one installed is taken).
QStringList fontFamilies(const QString& name)
{
    static const QHash<QString, QStringList> table = {
        {QStringLiteral("宋体"), {"SimSun", "Noto Serif CJK SC"}},
        {QStringLiteral("新宋体"), {"NSimSun", "Noto Serif CJK SC"}},
        {QStringLiteral("仿宋_GB2312"), {"FangSong", "Noto Serif CJK SC"}},
        {QStringLiteral("楷体_GB2312"), {"KaiTi", "AR PL UKai CN", "Noto Serif CJK SC"}},
        {QStringLiteral("隶书"), {"LiSu", "Noto Serif CJK SC"}},
        {QStringLiteral("黑体"), {"SimHei", "Noto Sans CJK SC"}},
    };
    const auto it = table.find(name.trimmed());
    if (it != table.end()) return *it;
    return {name.trimmed(), "Noto Sans CJK SC"};
}

// Font sizes count 20 twips per point; the painter works in twips.
QFont reportFont(const ReportControl& c)
{
    static QHash<QString, QFont> cache;
    const QString key = c.FontName + '|' + QString::number(c.FontSize) + '|' + (c.FontBold ? '1' : '0');
    auto it = cache.find(key);
    if (it != cache.end()) return *it;
    QFont f;
    f.setFamilies(fontFamilies(c.FontName));
    f.setPixelSize(std::max(1, int(std::lround(c.FontSize * 20))));
    f.setBold(c.FontBold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return *cache.insert(key, f);
}

// Text sits in its box as in an em-high line: 0.88 em above the base line, 0.12 em below.
double baseLine(const ReportControl& c, double top, double height, double lines)
{
    const double em = c.FontSize * 20, block = em * lines;
    switch (c.VerticalAlignment) {
    case 1: return top + (height - block) / 2 + em * 0.88;
    case 2: return top + height - block + em * 0.88;
    default: return top + em * 0.88;
    }
}

void drawLineText(QPainter& p, const ReportControl& c, const QFontMetricsF& fm, const QString& text, double left,
                  double width, double base)
{
    const double adv = fm.horizontalAdvance(text);
    double x = left;
    if (c.Alignment == 1) x = left + width - adv;
    else if (c.Alignment == 2) x = left + (width - adv) / 2;
    p.drawText(QPointF(x, base), text);
}

void drawText(QPainter& p, const ReportControl& c, const QString& text, double dx, double dy)
{
    if (text.isEmpty() || c.FontSize <= 0) return;
    const QFont f = reportFont(c);
    p.setFont(f);
    const QFontMetricsF fm(f);
    const double left = dx + c.Left, top = dy + c.Top, em = c.FontSize * 20;
    const bool clip = c.Width <= 0 || fm.horizontalAdvance(text) > c.Width + 1;
    if (!c.WordWrap || !clip) {
        if (clip) {
            if (c.Width <= 0) return;
            p.save();
            p.setClipRect(QRectF(left, top - em, c.Width, c.Height + 2 * em), Qt::IntersectClip);
        }
        drawLineText(p, c, fm, text, left, c.Width, baseLine(c, top, c.Height, 1));
        if (clip) p.restore();
        return;
    }
    QTextLayout layout(text, f);
    QTextOption opt;
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opt);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(c.Width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    double base = baseLine(c, top, c.Height, lines.size());
    p.save();
    p.setClipRect(QRectF(left, top - em, c.Width, c.Height + 2 * em), Qt::IntersectClip);
    for (const QString& l : lines) {
        drawLineText(p, c, fm, l, left, c.Width, base);
        base += em;
    }
    p.restore();
}

void drawControl(QPainter& p, const ReportControl& c, double dx, double dy, const QString* value = nullptr)
{
    if (c.kind == ReportControlKind::Line) {
        static const Qt::PenStyle styles[] = {Qt::NoPen, Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                              Qt::DashDotDotLine};
        const Qt::PenStyle style = c.LineStyle >= 0 && c.LineStyle <= 5 ? styles[c.LineStyle] : Qt::SolidLine;
        if (style == Qt::NoPen) return;
        QPen pen(Qt::black, std::max(0, c.Lineweight) * 15.0, style);
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        p.drawLine(QPointF(dx + c.x1, dy + c.y1), QPointF(dx + c.x2, dy + c.y2));
        return;
    }
    p.setPen(Qt::black);
    drawText(p, c, value ? *value : c.shownText(), dx, dy);
}

}  // namespace

void ActiveReport::paintPage(QPainter& p, int page) const
{
    if (page < 1 || page > int(m_pages.size())) return;
    const Page& pg = m_pages[size_t(page - 1)];
    const double left = PageSettings.LeftMargin;
    double y = PageSettings.TopMargin;
    for (const ReportControl& c : pg.header) drawControl(p, c, left, y);
    y += m_header.Height;
    const int n = m_detail.count();
    for (int r = pg.first; r < pg.first + pg.count; ++r) {
        const QStringList& values = m_rows[size_t(r)];
        for (int k = 0; k < n; ++k) {
            const int field = k < int(m_rowControls.size()) ? m_rowControls[size_t(k)] : -1;
            drawControl(p, m_detail.at(k), left, y, field >= 0 ? &values[field] : nullptr);
        }
        y += m_detail.Height;
    }
    const double footerTop = pageSizeTwips().height() - PageSettings.BottomMargin - m_footer.Height;
    for (const ReportControl& c : pg.footer) drawControl(p, c, left, footerTop);
}

namespace {
QPageLayout layoutOf(const ActiveReport& r)
{
    return QPageLayout(Paper::pageSize(r.Printer.PaperSize),
                       r.Printer.Orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

void paintRange(const ActiveReport& r, QPaintDevice& dev, QPagedPaintDevice& paged, int from, int to, double scale)
{
    QPainter p(&dev);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = from; i <= to; ++i) {
        if (i > from) paged.newPage();
        p.save();
        p.scale(scale, scale);
        r.paintPage(p, i);
        p.restore();
    }
}
}  // namespace

bool ActiveReport::exportPdf(const QString& path, int from, int to) const
{
    if (from < 1) from = 1;
    if (to < 1 || to > pageCount()) to = pageCount();
    QPdfWriter w(path);
    w.setResolution(1440);  // device units are twips
    w.setCreator(QStringLiteral("jxc"));
    w.setTitle(Caption);
    w.setPageLayout(layoutOf(*this));
    if (from > to) return false;
    paintRange(*this, w, w, from, to, 1.0);
    return QFileInfo(path).size() > 0;
}

bool ActiveReport::printTo(const QString& deviceName, int copies, int from, int to, QWidget* parent)
{
    if (Printers::isPdfPrinter(deviceName)) {
        const QString path =
            FileDialog::getSaveFileName(parent, QStringLiteral("打印到文件"), QStringLiteral("PDF 文件 (*.pdf)|*.pdf"));
        if (path.isEmpty()) return false;
        return exportPdf(path.endsWith(".pdf", Qt::CaseInsensitive) ? path : path + ".pdf", from, to);
    }
    QPrinter printer(QPrinterInfo::printerInfo(deviceName), QPrinter::HighResolution);
    if (!printer.isValid()) return false;
    printer.setFullPage(true);
    printer.setPageLayout(layoutOf(*this));
    printer.setCopyCount(std::max(1, copies));
    printer.setDocName(Caption);
    if (from < 1) from = 1;
    if (to < 1 || to > pageCount()) to = pageCount();
    if (from > to) return false;
    paintRange(*this, printer, printer, from, to, printer.resolution() / 1440.0);
    return printer.printerState() != QPrinter::Error;
}
