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
    QPainterPath column;
    column.addRoundedRect(QRectF(18, 96, 160, 360), 10, 10);
    p.fillPath(column, QColor(255, 255, 255, 170));
    p.setPen(QPen(QColor(0xa9, 0xbf, 0xd9), 1));
    p.drawPath(column);
    p.setPen(QPen(QColor(0xb8, 0xc8, 0xdc), 1, Qt::DotLine));
    p.drawLine(30, 412, 166, 412);
    return pm;
}

QPixmap panelBackground(const QString& title, const QColor& accent, bool links)
{
    QPixmap pm(828, 584);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(4, 4, 816, 572), 12, 12);
    p.fillPath(card, QColor(0xfb, 0xfd, 0xff));
    p.setPen(QPen(QColor(0xb4, 0xc6, 0xdb), 1.2));
    p.drawPath(card);
    // Title band.
    QPainterPath band;
    band.addRoundedRect(QRectF(4, 4, 816, 62), 12, 12);
    QLinearGradient g(0, 0, 828, 0);
    const double k = 0.4;  // the accent, mostly washed out towards white
    g.setColorAt(0, QColor(int(accent.red() * k + 255 * (1 - k)), int(accent.green() * k + 255 * (1 - k)),
                           int(accent.blue() * k + 255 * (1 - k))));
    g.setColorAt(1, QColor(0xfb, 0xfd, 0xff));
    p.fillPath(band, g);
    p.fillRect(QRectF(24, 20, 6, 30), accent);
    p.setPen(accent.darker(140));
    p.setFont(cjkFont(15, true));
    p.drawText(QRect(42, 14, 400, 40), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setFont(cjkFont(9));
    p.setPen(QColor(0x70, 0x80, 0x90));
    if (links) {
        p.drawText(QRect(650, 72, 160, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("常用报表"));
        p.setPen(QPen(QColor(0xd0, 0xdc, 0xea), 1));
        p.drawLine(640, 80, 640, 470);
    }
    p.setPen(QPen(QColor(0xd0, 0xdc, 0xea), 1));
    p.drawLine(40, 470, 620, 470);
    return pm;
}

QPixmap highlightBar()
{
    QPixmap pm(147, 30);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(1, 1, 145, 28), 8, 8);
    QLinearGradient g(0, 0, 0, 30);
    g.setColorAt(0, QColor(0xff, 0xf4, 0xd6));
    g.setColorAt(1, QColor(0xff, 0xd8, 0x8a));
    p.fillPath(path, g);
    p.setPen(QPen(QColor(0xe0, 0xa8, 0x40), 1));
    p.drawPath(path);
    return pm;
}

QPixmap buttonPicture(const QString& glyph, const QColor& accent, bool hover)
{
    QPixmap pm(83, 70);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF tile(12, 4, 59, 59);
    if (hover) {
        QPainterPath glow;
        glow.addRoundedRect(tile.adjusted(-4, -3, 4, 5), 16, 16);
        p.fillPath(glow, QColor(accent.red(), accent.green(), accent.blue(), 60));
    } else {
        QPainterPath shadow;
        shadow.addRoundedRect(tile.translated(2, 3), 13, 13);
        p.fillPath(shadow, QColor(0, 0, 0, 40));
    }
    QPainterPath body;
    body.addRoundedRect(tile, 13, 13);
    QLinearGradient g(tile.topLeft(), tile.bottomLeft());
    g.setColorAt(0, hover ? accent.lighter(150) : accent.lighter(120));
    g.setColorAt(1, hover ? accent : accent.darker(125));
    p.fillPath(body, g);
    // A sheet behind the glyph.
    QPainterPath sheet;
    sheet.addRoundedRect(QRectF(24, 13, 35, 41), 4, 4);
    p.fillPath(sheet, QColor(255, 255, 255, hover ? 255 : 225));
    p.setPen(accent.darker(hover ? 110 : 140));
    p.setFont(cjkFont(17, true));
    p.drawText(QRectF(24, 13, 35, 41), Qt::AlignCenter, glyph);
    if (hover) {
        p.setPen(QPen(QColor(0xff, 0xc8, 0x40), 2));
        p.drawPath(body);
    }
    return pm;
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
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    drawMark(p, QRectF(QPointF(0, 0), QSizeF(size)).adjusted(2, 2, -2, -2), QColor(0x2f, 0x6f, 0xb5));
    return pm;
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
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    drawMark(p, QRectF(2, 2, 60, 60), QColor(0x2f, 0x6f, 0xb5));
    return QIcon(pm);
}
}  // namespace Art
