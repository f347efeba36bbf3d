#include "basedata/categoryart.h"

#include <QPainter>
#include <QPainterPath>

namespace CategoryArt {
namespace {
QPixmap canvas(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    return pm;
}

void cart(QPainter& p, const QColor& c)
{
    QPen pen(c.darker(140), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    QPainterPath basket;
    basket.moveTo(1.5, 3.5);
    basket.lineTo(4.5, 3.5);
    basket.lineTo(6.5, 13);
    basket.lineTo(16, 13);
    p.drawPath(basket);
    QPolygonF body;
    body << QPointF(5, 5.5) << QPointF(18, 5.5) << QPointF(16.3, 11) << QPointF(6.2, 11);
    p.setBrush(c);
    p.drawPolygon(body);
    p.setPen(QPen(c.lighter(160), 1));
    p.drawLine(QPointF(9, 6.5), QPointF(9.5, 10));
    p.drawLine(QPointF(13, 6.5), QPointF(12.8, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(c.darker(160));
    p.drawEllipse(QPointF(7.5, 16.5), 1.8, 1.8);
    p.drawEllipse(QPointF(15, 16.5), 1.8, 1.8);
}

void magnifier(QPainter& p, bool colour)
{
    const QColor stack = colour ? QColor(0xe0, 0xa8, 0x30) : QColor(0x9a, 0x9a, 0x9a);
    const QColor glass = colour ? QColor(0x2a, 0x6f, 0xc9) : QColor(0x70, 0x70, 0x70);
    p.setPen(QPen(stack.darker(150), 1));
    for (int i = 0; i < 3; ++i) {
        p.setBrush(stack.lighter(100 + 12 * i));
        p.drawRect(QRectF(1.5, 13.5 - i * 4, 11, 3.5));
    }
    p.setBrush(QColor(255, 255, 255, 170));
    p.setPen(QPen(glass, 2));
    p.drawEllipse(QPointF(12.5, 8), 4.5, 4.5);
    p.setPen(QPen(glass.darker(130), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15.8, 11.4), QPointF(18.8, 14.6));
}

void house(QPainter& p, bool colour)
{
    const QColor roof = colour ? QColor(0xd0, 0x30, 0x2a) : QColor(0x8c, 0x8c, 0x8c);
    const QColor wall = colour ? QColor(0xf4, 0xe6, 0xc8) : QColor(0xdc, 0xdc, 0xdc);
    p.setPen(QPen(QColor(0x60, 0x50, 0x40), 1));
    p.setBrush(wall);
    p.drawRect(QRectF(4.5, 9.5, 11, 8.5));
    p.setBrush(roof);
    QPolygonF r;
    r << QPointF(1.5, 10.5) << QPointF(10, 2.5) << QPointF(18.5, 10.5);
    p.drawPolygon(r);
    p.setBrush(colour ? QColor(0x7a, 0x4a, 0x20) : QColor(0x77, 0x77, 0x77));
    p.drawRect(QRectF(8.5, 12.5, 3.5, 5.5));
}
}  // namespace

QPixmap picture(int number)
{
    QPixmap pm = canvas(20, 20);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (number) {
        case 1:
            cart(p, QColor(0xd8, 0x2a, 0x2a));
            break;
        case 2:
            cart(p, QColor(0x2a, 0x62, 0xc8));
            break;
        case 3:
        case 4:
            magnifier(p, number == 3);
            break;
        case 5:
        case 6:
            house(p, number == 5);
            break;
        default:
            break;
    }
    return pm;
}

QPixmap dragCursor()
{
    QPixmap pm = canvas(32, 32);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF arrow;
    arrow << QPointF(1, 1) << QPointF(1, 17) << QPointF(5, 13) << QPointF(8, 20) << QPointF(10.5, 19)
          << QPointF(7.5, 12) << QPointF(13, 12);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::black);
    p.drawPolygon(arrow);
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(12.5, 17.5, 17, 12));
    return pm;
}

QPixmap panelBar(bool showArrow, int height)
{
    height = std::max(height, 12);
    QPixmap pm(7, height);
    pm.fill(QColor(0xc8, 0xd6, 0xe8));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x8a, 0xa0, 0xbe));
    p.drawRect(0, 0, 6, height - 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x33, 0x4d, 0x7a));
    const double mid = height / 2.0;
    QPolygonF tri;
    if (showArrow)
        tri << QPointF(1.5, mid - 4) << QPointF(5.5, mid) << QPointF(1.5, mid + 4);
    else
        tri << QPointF(5.5, mid - 4) << QPointF(1.5, mid) << QPointF(5.5, mid + 4);
    p.drawPolygon(tri);
    return pm;
}

}  // namespace CategoryArt
