#include "ads/adart.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>

namespace AdArt {
namespace {
QFont font(double px, bool bold = false)
{
    QFont f;
    f.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC"), QStringLiteral("SimSun")});
    f.setPixelSize(int(px));
    f.setBold(bold);
    return f;
}

struct SlotArt {
    const char* slot;
    int w, h;
    QRgb from, to;
    const char* title;
    const char* line;
};
// clang-format off
const SlotArt kSlots[] = {
    {"jbxx_in",   850, 50,  0x1f4e8c, 0x4a86c8, "Korvan进销存", "基础资料一次录好，采购、销售、库存处处可用"},
    {"cg",        550, 50,  0x2f6fb5, 0x6ea4dc, "采购好帮手",   "订货、入库、退货，一单到底"},
    {"xs",        550, 50,  0x2e9d5b, 0x72c892, "销售更轻松",   "订货、出库、零售，账目清楚"},
    {"ck",        550, 50,  0xd9822b, 0xf0b36a, "库存看得见",   "报损、调拨、借货、拆装，件件有数"},
    {"sfkje",     550, 50,  0x8a5ab8, 0xb892dc, "收付款不出错", "应收应付，分毫不差"},
    {"dhjm_zxj",  180, 150, 0x1f4e8c, 0x21969a, "Korvan",       "进销存管理"},
    {"dhjm_jbxx", 175, 400, 0x21969a, 0x1f4e8c, "Korvan",       "简单好用\n账目清楚\n数据安全"},
};
// clang-format on

// Where the title of a wide strip begins, the emblem before it: the path a host writes over the strip's left part
// ("路径：进销存管理\销售退货管理" in a register's narrow strip) stays clear of both.
constexpr int kPathRoom = 215;
int textLeft(int w, int h)
{
    return std::max(int(w * 0.38), kPathRoom + int(h * 0.75));
}

// A coin stack: the program's little emblem on every picture.
void emblem(QPainter& p, const QPointF& c, double r)
{
    p.save();
    QRadialGradient g(c - QPointF(r / 3, r / 3), r * 1.4);
    g.setColorAt(0, QColor(0xff, 0xe8, 0x8a));
    g.setColorAt(1, QColor(0xd4, 0x9a, 0x1c));
    p.setBrush(g);
    p.setPen(QPen(QColor(0x8a, 0x5c, 0x00), qMax(1.0, r / 10)));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(0x8a, 0x5c, 0x00), qMax(1.0, r / 8)));
    p.drawRect(QRectF(c.x() - r / 4, c.y() - r / 4, r / 2, r / 2));
    p.restore();
}

QImage drawSlot(const SlotArt& a)
{
    QImage img(a.w, a.h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const bool wide = a.w > a.h * 2;
    QLinearGradient g(0, 0, wide ? a.w : 0, wide ? 0 : a.h);
    if (wide) {
        // The host writes its menu path over the left part of the strip: that part stays light and calm.
        const QColor light = QColor(a.from).lighter(185);
        g.setColorAt(0, light);
        g.setColorAt(0.28, light);
        g.setColorAt(0.42, QColor(a.from));
    } else {
        g.setColorAt(0, QColor(a.from));
    }
    g.setColorAt(1, QColor(a.to));
    p.fillRect(img.rect(), g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 28));
    for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(a.w * (0.55 + 0.12 * i), a.h * 0.2), a.h * 0.9, a.h * 0.9);
    p.setPen(Qt::white);
    if (wide) {
        const int left = textLeft(a.w, a.h);
        emblem(p, QPointF(left - a.h * 0.45, a.h / 2.0), a.h * 0.3);
        p.setFont(font(a.h * 0.4, true));
        p.drawText(QRect(left, 0, a.w, a.h), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(a.title));
        const int after = left + p.fontMetrics().horizontalAdvance(QString::fromUtf8(a.title)) + 12;
        const QString line = QString::fromUtf8(a.line);
        const int room = a.w - after - 4;
        // The line in a smaller type where the strip is short of room, rather than cut.
        double size = a.h * 0.26;
        for (p.setFont(font(size)); size > 9 && p.fontMetrics().horizontalAdvance(line) > room; p.setFont(font(size)))
            --size;
        p.drawText(QRect(after, 0, room, a.h), Qt::AlignLeft | Qt::AlignVCenter, line);
    } else {
        // Emblem, title and lines one under the other, centred in a tall picture.
        const double unit = qMin(a.w, a.h);
        const QString line = QString::fromUtf8(a.line);
        const double lines = line.count('\n') + 1;
        const double top = qMax(0.0, (a.h - unit * (0.68 + 0.17 * lines)) / 2);
        emblem(p, QPointF(a.w / 2.0, top + unit * 0.22), unit * 0.14);
        p.setFont(font(unit * 0.17, true));
        p.drawText(QRectF(0, top + unit * 0.42, a.w, unit * 0.24), Qt::AlignCenter, QString::fromUtf8(a.title));
        p.setFont(font(unit * 0.12));
        p.drawText(QRectF(0, top + unit * 0.68, a.w, a.h), Qt::AlignHCenter | Qt::AlignTop, line);
    }
    p.setPen(QPen(QColor(255, 255, 255, 120), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(img.rect().adjusted(0, 0, -1, -1));
    return img;
}

const char* const kStems[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
const char* const kBranches[] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
const char* const kPillars[] = {"年柱", "月柱", "日柱", "时柱"};
const QRgb kShowcaseTints[] = {0x8c2f2f, 0x2f6fb5, 0x2e9d5b, 0xd9822b, 0x8a5ab8, 0x21969a,
                               0x5a6b80, 0xb5452f, 0x1f4e8c, 0x6b8c2f, 0x8c2f6b};
}  // namespace

int pathRoom(int width, int height)
{
    return textLeft(width, height) - int(height * 0.75);
}

QImage slotPicture(const QString& slot)
{
    for (const SlotArt& a : kSlots)
        if (slot == QLatin1String(a.slot)) return drawSlot(a);
    return QImage();
}

QImage showcase(int index)
{
    const int w = 709, h = 902;
    QImage img(w, h, QImage::Format_RGB32);
    const QColor tint(kShowcaseTints[qBound(0, index, 10)]);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(img.rect(), QColor(0xfb, 0xf6, 0xe9));
    p.fillRect(0, 0, w, 120, tint);
    emblem(p, QPointF(70, 60), 34);
    p.setPen(Qt::white);
    p.setFont(font(40, true));
    p.drawText(QRect(120, 0, w - 140, 120), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Korvan命理实例"));
    p.setFont(font(26));
    p.drawText(QRect(0, 0, w - 30, 120), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("样张 %1").arg(index == 0 ? 11 : index));

    // The four pillars of the sample: a stem over a branch each, varied by the picture's index.
    p.setPen(QPen(tint, 2));
    const int top = 170, cell = 130, left = (w - 4 * cell) / 2;
    for (int c = 0; c < 4; ++c) {
        const QRect box(left + c * cell + 8, top, cell - 16, 300);
        p.setBrush(QColor(255, 255, 255));
        p.drawRoundedRect(box, 12, 12);
        p.setFont(font(22));
        p.setPen(tint);
        p.drawText(box.adjusted(0, 12, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QString::fromUtf8(kPillars[c]));
        p.setFont(font(64, true));
        p.setPen(QColor(0x33, 0x33, 0x33));
        p.drawText(box.adjusted(0, 60, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                   QString::fromUtf8(kStems[(index * 3 + c * 7) % 10]));
        p.drawText(box.adjusted(0, 170, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                   QString::fromUtf8(kBranches[(index * 5 + c * 3) % 12]));
        p.setPen(QPen(tint, 2));
    }

    // A wheel of the twelve branches.
    const QPointF centre(w / 2.0, 680);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(tint, 3));
    p.drawEllipse(centre, 150, 150);
    p.drawEllipse(centre, 95, 95);
    p.setFont(font(26, true));
    for (int i = 0; i < 12; ++i) {
        const double a = (i * 30 - 90 + index * 30) * M_PI / 180.0;
        const QPointF at(centre.x() + 122 * std::cos(a), centre.y() + 122 * std::sin(a));
        p.setPen(i == index % 12 ? QColor(0xc0, 0x20, 0x20) : QColor(0x44, 0x44, 0x44));
        p.drawText(QRectF(at.x() - 20, at.y() - 20, 40, 40), Qt::AlignCenter, QString::fromUtf8(kBranches[i]));
    }
    emblem(p, centre, 40);
    p.setPen(tint);
    p.setFont(font(20));
    p.drawText(QRect(0, h - 60, w, 40), Qt::AlignCenter, QStringLiteral("本图为示意样张，仅供参考"));
    return img;
}

QByteArray encode(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    image.save(&buf, format, format == QByteArray("JPEG") ? 85 : -1);
    return bytes;
}
}  // namespace AdArt
