// Drawing the pages of a report: onto the preview, a PDF file or a printer.
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTextBoundaryFinder>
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

QHash<QString, QFont> g_fonts;  // by fontKey()

QString fontKey(const ReportControl& c)
{
    return c.FontName + '|' + QString::number(c.FontSize) + '|' + (c.FontBold ? '1' : '0');
}

// Font sizes count 20 twips per point; the painter works in twips.
QFont reportFont(const ReportControl& c)
{
    const QString key = fontKey(c);
    auto it = g_fonts.find(key);
    if (it != g_fonts.end()) return *it;
    QFont f;
    f.setFamilies(fontFamilies(c.FontName));
    f.setPixelSize(std::max(1, int(std::lround(c.FontSize * 20))));
    f.setBold(c.FontBold);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferNoShaping);
    return *g_fonts.insert(key, f);
}

// Text sits in its box as in an em-high line: 0.88 em above the base line, 0.12 em below.
double baseLine(const ReportControl& c, double top, double height, double lines)
{
    const double em = c.FontSize * 20, block = em * lines;
    switch (c.VerticalAlignment) {
        case 1:
            return top + (height - block) / 2 + em * 0.88;
        case 2:
            return top + height - block + em * 0.88;
        default:
            return top + em * 0.88;
    }
}

void drawLineText(QPainter& p, const ReportControl& c, const QFontMetricsF& fm, const QString& text, double left,
                  double width, double base)
{
    const double adv = fm.horizontalAdvance(text);
    double x = left;
    if (c.Alignment == 1)
        x = left + width - adv;
    else if (c.Alignment == 2)
        x = left + (width - adv) / 2;
    p.drawText(QPointF(x, base), text);
}

constexpr double kSlack = 0.5;  // twips of rounding

// `text`, or where it does not fit `width` the longest start of it that fits followed by "…", ended at a character
// boundary: a cut never halves a glyph, nor passes for the whole text.
QString fitted(const QFontMetricsF& fm, const QString& text, double width)
{
    if (fm.horizontalAdvance(text) <= width + kSlack) return text;
    const QString more = QStringLiteral("…");
    std::vector<qsizetype> ends;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = graphemes.toNextBoundary(); at > 0 && at < text.size(); at = graphemes.toNextBoundary())
        ends.push_back(at);
    // Widths grow with the length: the last end that fits, by halving.
    size_t lo = 0, hi = ends.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (fm.horizontalAdvance(text.left(ends[mid]) + more) <= width + kSlack)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo > 0) return text.left(ends[lo - 1]) + more;
    return fm.horizontalAdvance(more) <= width + kSlack ? more : QString();
}

// The size in points, in quarter points, at which `text` fits `room`; 0 when even the smallest does not. `least` is
// the smallest size that reads on the paper, in the layout's points (or the control's own, when smaller).
double numberSize(const ReportControl& c, const QString& text, double room, double least)
{
    ReportControl sized = c;
    const double smallest = std::min(c.FontSize, least);
    // Widths grow about as the size does: start a little above the size that guess gives, and step down.
    const double guess = c.FontSize * room / QFontMetricsF(reportFont(c)).horizontalAdvance(text);
    for (double size = std::min(std::floor(guess * 4) / 4 + 0.5, c.FontSize); size >= smallest; size -= 0.25) {
        sized.FontSize = size;
        if (QFontMetricsF(reportFont(sized)).horizontalAdvance(text) <= room + kSlack) return size;
    }
    return 0;
}

// A number on one line and whole, on the base line of its own type: a cut or wrapped number reads as another.
void drawNumber(QPainter& p, const ReportControl& c, const QString& text, double dx, double dy, double room,
                double least)
{
    ReportControl shown = c;
    QString t = text;
    if (QFontMetricsF(reportFont(c)).horizontalAdvance(text) > room + kSlack) {
        shown.FontSize = numberSize(c, text, room, least);
        if (shown.FontSize == 0) {
            shown.FontSize = c.FontSize;
            const double hash = QFontMetricsF(reportFont(c)).horizontalAdvance(QLatin1Char('#'));
            t = QString(qsizetype(std::floor((room + kSlack) / hash)), QLatin1Char('#'));
        }
    }
    const QFont f = reportFont(shown);
    p.setFont(f);
    drawLineText(p, shown, QFontMetricsF(f), t, dx + c.Left, room, baseLine(c, dy + c.Top, c.Height, 1));
}

// `text` wrapped to lines `room` wide, at most `fit` of them (0: as many as it takes), the last taking the rest.
QStringList wrapped(const QFont& f, const QString& text, double room, int fit)
{
    QStringList lines;
    QTextLayout layout(text, f);
    QTextOption opt;
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opt);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid() && (fit <= 0 || lines.size() < fit);
         line = layout.createLine()) {
        line.setLineWidth(room);
        const bool last = lines.size() + 1 == fit;
        lines << text.mid(line.textStart(), last ? -1 : line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// A text inside its box, `room` wide (the box's width, or less where a text beside it begins): what does not fit
// is left out at a character boundary and "…" stands in its place, also where wrapped lines go on below the box.
void drawText(QPainter& p, const ReportControl& c, const QString& text, double dx, double dy, double room, double least)
{
    if (text.isEmpty() || c.FontSize <= 0 || room <= 0) return;
    if (c.Whole || isReportDate(text)) {
        drawNumber(p, c, text, dx, dy, room, least);
        return;
    }
    const QFont f = reportFont(c);
    p.setFont(f);
    const QFontMetricsF fm(f);
    const double left = dx + c.Left, top = dy + c.Top, em = c.FontSize * 20;
    QStringList lines;
    if (c.WordWrap && fm.horizontalAdvance(text) > room) {
        // The last line the box holds takes the rest, so that a text going on below ends in "…".
        lines = wrapped(f, text, room, std::max(1, int(std::floor(c.Height / em + 1e-9))));
    } else {
        lines << text;
    }
    double base = baseLine(c, top, c.Height, lines.size());
    for (const QString& l : lines) {
        drawLineText(p, c, fm, fitted(fm, l, room), left, room, base);
        base += em;
    }
}

// How wide each text may print: its box, but never into the box of a text that begins further right on the
// same line (it stops half an em short of it), so that no two texts of a printout overlap.
std::vector<double> roomsOf(const std::vector<const ReportControl*>& controls)
{
    std::vector<double> room(controls.size());
    for (size_t i = 0; i < controls.size(); ++i) {
        const ReportControl& a = *controls[i];
        room[i] = a.Width;
        if (!a.isText()) continue;
        for (const ReportControl* b : controls) {
            if (!b->isText() || b->Left <= a.Left || b->Left >= a.Left + a.Width) continue;
            if (b->shownText().isEmpty() && b->DataField.isEmpty()) continue;
            const bool sameLine = b->Top < a.Top + a.Height && a.Top < b->Top + b->Height;
            if (sameLine) room[i] = std::min(room[i], b->Left - a.Left - a.FontSize * 10);
        }
    }
    return room;
}

std::vector<double> roomsOf(const std::vector<ReportControl>& controls)
{
    std::vector<const ReportControl*> all;
    for (const ReportControl& c : controls) all.push_back(&c);
    return roomsOf(all);
}

void drawControl(QPainter& p, const ReportControl& c, double dx, double dy, double room, double least,
                 const QString* value = nullptr)
{
    if (c.kind == ReportControlKind::Line) {
        static const Qt::PenStyle styles[] = {Qt::NoPen,   Qt::SolidLine,   Qt::DashLine,
                                              Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
        const Qt::PenStyle style = c.LineStyle >= 0 && c.LineStyle <= 5 ? styles[c.LineStyle] : Qt::SolidLine;
        if (style == Qt::NoPen) return;
        QPen pen(Qt::black, std::max(0, c.Lineweight) * 15.0, style);
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        p.drawLine(QPointF(dx + c.x1, dy + c.y1), QPointF(dx + c.x2, dy + c.y2));
        return;
    }
    p.setPen(Qt::black);
    drawText(p, c, value ? *value : c.shownText(), dx, dy, room, least);
}

}  // namespace

void ActiveReport::paintPage(QPainter& p, int page) const
{
    if (page < 1 || page > int(m_pages.size())) return;
    const Page& pg = m_pages[size_t(page - 1)];
    // In the layout's twips from the margins' corner, at the run's scale.
    p.save();
    p.translate(PageSettings.LeftMargin, PageSettings.TopMargin);
    p.scale(m_scale, m_scale);
    const double least = kLeastPoints / m_scale, left = 0;
    double y = 0;
    const std::vector<double> headerRoom = roomsOf(pg.header);
    for (size_t i = 0; i < pg.header.size(); ++i) drawControl(p, pg.header[i], left, y, headerRoom[i], least);
    y += m_header.Height;
    const int n = m_detail.count();
    std::vector<const ReportControl*> cells;
    for (int k = 0; k < n; ++k) cells.push_back(&m_detail.at(k));
    const std::vector<double> cellRoom = roomsOf(cells);
    for (int r = pg.first; r < pg.first + pg.count; ++r) {
        const QStringList& values = m_rows[size_t(r)];
        for (int k = 0; k < n; ++k) {
            const int field = k < int(m_rowControls.size()) ? m_rowControls[size_t(k)] : -1;
            drawControl(p, m_detail.at(k), left, y, cellRoom[size_t(k)], least, field >= 0 ? &values[field] : nullptr);
        }
        y += m_detail.Height;
    }
    const double footerTop = printableTwips().height() / m_scale - m_footer.Height;
    const std::vector<double> footerRoom = roomsOf(pg.footer);
    for (size_t i = 0; i < pg.footer.size(); ++i) drawControl(p, pg.footer[i], left, footerTop, footerRoom[i], least);
    p.restore();
}

double reportTextWidth(const ReportControl& c, const QString& text)
{
    return std::ceil(QFontMetricsF(reportFont(c)).horizontalAdvance(text));
}

int reportTextLines(const ReportControl& c, const QString& text, double width)
{
    const QFont f = reportFont(c);
    if (text.isEmpty() || QFontMetricsF(f).horizontalAdvance(text) <= width) return 1;
    return int(std::max<qsizetype>(1, wrapped(f, text, width, 0).size()));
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

namespace {
// The PDF writer's text map gives each glyph the first code point that shows it, which for many ideographs is
// a radical (⼩ for 小, ⻚ for 页): copying or searching the text would then fail. `ideographs` maps such
// radicals to the characters the report drew with the same glyph. The map is written as plain text, so its
// targets are replaced in place, hex for hex, and the file keeps its offsets.
void mendTextMaps(QByteArray& pdf, const QHash<uint, uint>& ideographs)
{
    const auto mendToken = [&](qsizetype at) {
        bool ok = false;
        const uint cp = pdf.mid(at + 1, 4).toUInt(&ok, 16);
        if (!ok || cp < 0x2E80 || cp > 0x2FDF) return;
        const uint to = ideographs.value(cp);
        if (to == 0 || to > 0xFFFF) return;
        pdf.replace(at + 1, 4, QByteArray::number(to, 16).toUpper().rightJustified(4, '0'));
    };
    // Targets are the second token of a bfchar entry and every token of a bfrange's bracketed list; a bfrange
    // with a running target is left as it is.
    enum { None, Char, Range } section = None;
    int token = 0;
    bool list = false;
    for (qsizetype at = pdf.indexOf("begincmap"); at >= 0 && at < pdf.size(); ++at) {
        const char c = pdf.at(at);
        const QByteArrayView rest = QByteArrayView(pdf).sliced(at);
        if (c == 'b' || c == 'e') {
            if (rest.startsWith("endcmap")) {
                section = None;
                at = pdf.indexOf("begincmap", at);
                if (at < 0) return;
            } else if (rest.startsWith("beginbfchar"))
                section = Char, token = 0;
            else if (rest.startsWith("beginbfrange"))
                section = Range, token = 0;
            else if (rest.startsWith("endbf"))
                section = None;
        } else if (c == '[') {
            list = true;
        } else if (c == ']') {
            list = false;
            token = 0;
        } else if (c == '<' && section != None && at + 5 < pdf.size() && pdf.at(at + 5) == '>') {
            if (section == Char) {
                if (token == 1) mendToken(at);
                token = 1 - token;
            } else if (list) {
                mendToken(at);
            } else {
                token = token == 2 ? 0 : token + 1;
            }
            at += 5;
        }
    }
}

// Radicals that share a glyph with an ideograph the report drew, in any of its fonts.
QHash<uint, uint> radicalsOf(const QSet<QChar>& drawn, const QSet<QString>& fontKeys)
{
    QHash<uint, uint> out;
    QString radicals;
    for (uint cp = 0x2E80; cp <= 0x2FDF; ++cp) radicals += QChar(char16_t(cp));
    for (const QString& key : fontKeys) {
        const QRawFont raw = QRawFont::fromFont(g_fonts.value(key));
        if (!raw.isValid()) continue;
        QHash<quint32, uint> byGlyph;
        const QList<quint32> rg = raw.glyphIndexesForString(radicals);
        for (int i = 0; i < rg.size(); ++i)
            if (rg[i] != 0 && !byGlyph.contains(rg[i])) byGlyph.insert(rg[i], 0x2E80 + i);
        for (QChar ch : drawn) {
            if (ch.unicode() < 0x3000) continue;
            const QList<quint32> g = raw.glyphIndexesForString(QString(ch));
            if (g.size() == 1 && byGlyph.contains(g[0])) out.insert(byGlyph.value(g[0]), ch.unicode());
        }
    }
    return out;
}
}  // namespace

bool ActiveReport::exportPdf(const QString& path, int from, int to) const
{
    if (from < 1) from = 1;
    if (to < 1 || to > pageCount()) to = pageCount();
    if (from > to) return false;
    {
        QPdfWriter w(path);
        w.setResolution(1440);  // device units are twips
        w.setCreator(QStringLiteral("jxc"));
        w.setTitle(Caption);
        w.setPageLayout(layoutOf(*this));
        paintRange(*this, w, w, from, to, 1.0);
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite)) return false;
    QByteArray pdf = f.readAll();
    if (pdf.isEmpty()) return false;
    // What was drawn, and with which fonts.
    QSet<QChar> drawn;
    QSet<QString> fonts;
    const auto take = [&](const ReportControl& c, const QString& text) {
        if (!c.isText() || text.isEmpty()) return;
        fonts.insert(fontKey(c));
        for (QChar ch : text) drawn.insert(ch);
    };
    for (int i = from; i <= to; ++i) {
        const Page& pg = m_pages[size_t(i - 1)];
        for (const ReportControl& c : pg.header) take(c, c.shownText());
        for (const ReportControl& c : pg.footer) take(c, c.shownText());
        for (int r = pg.first; r < pg.first + pg.count; ++r)
            for (int k = 0; k < m_detail.count(); ++k) {
                const int field = k < int(m_rowControls.size()) ? m_rowControls[size_t(k)] : -1;
                take(m_detail.at(k), field >= 0 ? m_rows[size_t(r)][field] : m_detail.at(k).shownText());
            }
    }
    mendTextMaps(pdf, radicalsOf(drawn, fonts));
    f.seek(0);
    return f.write(pdf) == pdf.size();
}

bool ActiveReport::printTo(const QString& deviceName, int copies, int from, int to, QWidget* parent)
{
    if (Printers::isPdfPrinter(deviceName)) {
        const QString path =
            FileDialog::getSaveFileName(parent, QStringLiteral("打印到文件"), QStringLiteral("PDF 文件 (*.pdf)|*.pdf"),
                                        (Caption.trimmed().isEmpty() ? QStringLiteral("打印") : Caption) + ".pdf");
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

// A cut date reads as another, like a cut number.
bool isReportDate(const QString& text)
{
    if (text.size() < 7 || text.size() > 19 || text[4] != QLatin1Char('-')) return false;
    static const QRegularExpression date(QStringLiteral("^\\d{4}-\\d{2}(-\\d{2}( \\d{2}:\\d{2}(:\\d{2})?)?)?$"));
    return date.match(text).hasMatch();
}
