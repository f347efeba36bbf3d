#include "ads/adbanner.h"

#include <QLabel>
#include <QMouseEvent>

#include "ads/adslots.h"

AdBanner::AdBanner(QLabel* area, const QString& slot, const QSize& size, bool ownClicks)
    : QObject(area), m_area(area), m_slot(slot), m_size(size)
{
    setObjectName(QStringLiteral("AdBanner"));
    if (ownClicks) area->installEventFilter(this);
    setPointer(true);
}

AdBanner* AdBanner::attach(QLabel* area, const QString& slot, const QSize& size, bool ownClicks)
{
    if (AdBanner* b = of(area)) return b;
    return new AdBanner(area, slot, size, ownClicks);
}

AdBanner* AdBanner::of(QLabel* area)
{
    return area ? area->findChild<AdBanner*>(QStringLiteral("AdBanner"), Qt::FindDirectChildrenOnly) : nullptr;
}

void AdBanner::setPointer(bool hand)
{
    m_area->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void AdBanner::load()
{
    apply(AdSlots::read(m_slot));
}

void AdBanner::apply(const AdSlots::Row& row)
{
    if (!row.found) return;
    AdSlots::takeLink(m_slot, row.lj);
    if (const QString* link = AdSlots::link(m_slot); link && !AdSlots::showsHand(*link)) setPointer(false);
    show(AdSlots::decode(row.pic, m_size));
}

void AdBanner::show(const QImage& picture)
{
    if (picture.isNull()) return;
    // The picture covers the design size from the area's left edge, whatever the area's own width.
    m_area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_area->setPixmap(QPixmap::fromImage(picture.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void AdBanner::click()
{
    const QString* link = AdSlots::link(m_slot);
    if (link && AdSlots::opensOnClick(*link)) AdSlots::openLink(*link);
}

bool AdBanner::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_area && e->type() == QEvent::MouseButtonPress) {
        m_pressed = static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
    } else if (watched == m_area && e->type() == QEvent::MouseButtonRelease && m_pressed) {
        m_pressed = false;
        const QPoint at = static_cast<QMouseEvent*>(e)->position().toPoint();
        if (QRect(QPoint(0, 0), m_size).contains(at)) click();
    }
    return QObject::eventFilter(watched, e);
}

namespace Ads {
void loadBanner(QLabel* area)
{
    if (!area || !area->objectName().startsWith(QLatin1String("Img"))) return;
    const QString slot = area->objectName().mid(3);
    // Base-data lists: 12750 x 750 twips; registers: 8250 x 750.
    const QSize size = slot == QLatin1String("jbxx_in") ? QSize(850, 50) : QSize(550, 50);
    AdBanner::attach(area, slot, size)->load();
}
}  // namespace Ads
