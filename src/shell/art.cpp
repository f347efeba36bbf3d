#include "shell/art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace Art {
namespace {
QFont cjkFont(double points, bool bold = false)
{
    QFont f;
    f.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC"), QStringLiteral("宋体")});
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void fillRounded(QPainter& p, const QRectF& r, qreal radius, const QBrush& fill, const QPen& outline = Qt::NoPen)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, fill);
    if (outline.style() == Qt::NoPen) return;
    p.setPen(outline);
    p.drawPath(path);
}

// A transparent picture with an antialiased painter on it.
struct Canvas {
    QPixmap pm;
    QPainter p;
    Canvas(int w, int h) : pm(w, h)
    {
        pm.fill(Qt::transparent);
        p.begin(&pm);
        p.setRenderHint(QPainter::Antialiasing);
    }
    QPixmap done()
    {
        p.end();
        return pm;
    }
};

// The program's mark: a box with a rising line, the trade of goods in and out.
void drawMark(QPainter& p, const QRectF& r, const QColor& c)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(r, r.width() * 0.18, r.width() * 0.18);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, c.lighter(135));
    g.setColorAt(1, c.darker(120));
    p.fillPath(box, g);
    QPen pen(Qt::white, r.width() * 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    const double w = r.width(), h = r.height();
    QPolygonF line;
    line << QPointF(r.left() + w * 0.2, r.top() + h * 0.72) << QPointF(r.left() + w * 0.42, r.top() + h * 0.5)
         << QPointF(r.left() + w * 0.58, r.top() + h * 0.62) << QPointF(r.left() + w * 0.8, r.top() + h * 0.3);
    p.drawPolyline(line);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(r.left() + w * 0.8, r.top() + h * 0.3), w * 0.05, w * 0.05);
    p.restore();
}
}  // namespace

QPixmap pageBackground()
{
    QPixmap pm(1020, 665);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, 665);
    bg.setColorAt(0, QColor(0xe9, 0xf0, 0xf8));
    bg.setColorAt(1, QColor(0xd3, 0xdf, 0xee));
    p.fillRect(pm.rect(), bg);
    // Banner with the program's name.
    QLinearGradient banner(0, 0, 1020, 0);
    banner.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    banner.setColorAt(1, QColor(0x4a, 0x86, 0xc8));
    p.fillRect(0, 0, 1020, 70, banner);
    drawMark(p, QRectF(22, 12, 46, 46), QColor(0xf0, 0xa0, 0x30));
    p.setPen(Qt::white);
    p.setFont(cjkFont(18, true));
    p.drawText(QRect(84, 8, 600, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Korvan进销存管理系统"));
    p.setFont(cjkFont(10));
    p.setPen(QColor(0xd8, 0xe6, 0xf6));
    p.drawText(QRect(86, 42, 600, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("标准版 · 采购 销售 库存 往来"));
    // The column of section captions.
    fillRounded(p, QRectF(18, 96, 160, 360), 10, QColor(255, 255, 255, 170), QPen(QColor(0xa9, 0xbf, 0xd9), 1));
    p.setPen(QPen(QColor(0xb8, 0xc8, 0xdc), 1, Qt::DotLine));
    p.drawLine(30, 412, 166, 412);
    return pm;
}

QPixmap panelBackground(const QString& title, const QColor& accent, bool reports, bool links)
{
    Canvas c(828, 584);
    QPainter& p = c.p;
    fillRounded(p, QRectF(4, 4, 816, 572), 12, QColor(0xfb, 0xfd, 0xff), QPen(QColor(0xb4, 0xc6, 0xdb), 1.2));
    // Title band.
    QLinearGradient g(0, 0, 828, 0);
    const double k = 0.4;  // the accent, mostly washed out towards white
    g.setColorAt(0, QColor(int(accent.red() * k + 255 * (1 - k)), int(accent.green() * k + 255 * (1 - k)),
                           int(accent.blue() * k + 255 * (1 - k))));
    g.setColorAt(1, QColor(0xfb, 0xfd, 0xff));
    fillRounded(p, QRectF(4, 4, 816, 62), 12, g);
    p.fillRect(QRectF(24, 20, 6, 30), accent);
    p.setPen(accent.darker(140));
    p.setFont(cjkFont(15, true));
    p.drawText(QRect(42, 14, 400, 40), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setFont(cjkFont(9));
    p.setPen(QColor(0x70, 0x80, 0x90));
    if (reports) {
        p.drawText(QRect(650, 72, 160, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("常用报表"));
        p.setPen(QPen(QColor(0xd0, 0xdc, 0xea), 1));
        p.drawLine(640, 80, 640, 470);
    }
    p.setPen(QPen(QColor(0xd0, 0xdc, 0xea), 1));
    if (links) p.drawLine(40, 470, 620, 470);
    return c.done();
}

QPixmap highlightBar()
{
    Canvas c(147, 30);
    QLinearGradient g(0, 0, 0, 30);
    g.setColorAt(0, QColor(0xff, 0xf4, 0xd6));
    g.setColorAt(1, QColor(0xff, 0xd8, 0x8a));
    fillRounded(c.p, QRectF(1, 1, 145, 28), 8, g, QPen(QColor(0xe0, 0xa8, 0x40), 1));
    return c.done();
}

QPixmap buttonPicture(const QString& glyph, const QColor& accent, bool hover)
{
    Canvas c(83, 70);
    QPainter& p = c.p;
    const QRectF tile(12, 4, 59, 59);
    if (hover)
        fillRounded(p, tile.adjusted(-4, -3, 4, 5), 16, QColor(accent.red(), accent.green(), accent.blue(), 60));
    else
        fillRounded(p, tile.translated(2, 3), 13, QColor(0, 0, 0, 40));
    QLinearGradient g(tile.topLeft(), tile.bottomLeft());
    g.setColorAt(0, hover ? accent.lighter(150) : accent.lighter(120));
    g.setColorAt(1, hover ? accent : accent.darker(125));
    fillRounded(p, tile, 13, g, hover ? QPen(QColor(0xff, 0xc8, 0x40), 2) : QPen(Qt::NoPen));
    // A sheet behind the glyph.
    fillRounded(p, QRectF(24, 13, 35, 41), 4, QColor(255, 255, 255, hover ? 255 : 225));
    p.setPen(accent.darker(hover ? 110 : 140));
    p.setFont(cjkFont(17, true));
    p.drawText(QRectF(24, 13, 35, 41), Qt::AlignCenter, glyph);
    return c.done();
}

QPixmap loginPicture(const QSize& size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    g.setColorAt(1, QColor(0x58, 0x96, 0xd6));
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 28));
    p.drawEllipse(QPointF(size.width() * 0.85, size.height() * 0.2), size.height() * 0.9, size.height() * 0.9);
    const double m = size.height() * 0.62;
    drawMark(p, QRectF(18, (size.height() - m) / 2, m, m), QColor(0xf0, 0xa0, 0x30));
    return pm;
}

QPixmap aboutPicture(const QSize& size)
{
    Canvas c(size.width(), size.height());
    drawMark(c.p, QRectF(QPointF(0, 0), QSizeF(size)).adjusted(2, 2, -2, -2), QColor(0x2f, 0x6f, 0xb5));
    return c.done();
}

QFont songFont(double points)
{
    QFont f;
    f.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                   QStringLiteral("Noto Sans CJK SC")});
    f.setPointSizeF(points);
    return f;
}

QIcon appIcon()
{
    Canvas c(64, 64);
    drawMark(c.p, QRectF(2, 2, 60, 60), QColor(0x2f, 0x6f, 0xb5));
    return QIcon(c.done());
}
}  // namespace Art
