#include "ads/navigationads.h"

#include <QLabel>

#include "ads/adbanner.h"
#include "ads/adslots.h"
#include "platform/clock.h"

namespace Ads {
namespace {
AdBanner* picture(QWidget* page, const char* name, const char* slot, const QSize& size)
{
    auto* area = page->findChild<QLabel*>(QLatin1String(name));
    return area ? AdBanner::attach(area, QLatin1String(slot), size, false) : nullptr;
}
}  // namespace

void loadNavigationAds(QWidget* page)
{
    if (!page) return;
    if (AdBanner* main = picture(page, "Imgdhxx", "dhjm_zxj", QSize(180, 150))) main->load();
    // One row for the three section pictures: the same link, pointer and picture.
    const AdSlots::Row row = AdSlots::read(QStringLiteral("dhjm_jbxx"));
    for (const char* name : {"Imgdhxx_jbxx", "Imgdhxx_qtgl", "Imgdhxx_xtwh"})
        if (AdBanner* b = picture(page, name, "dhjm_jbxx", QSize(175, 400))) b->apply(row);
}

void navigationPictureClicked(QWidget* picture)
{
    if (AdBanner* b = AdBanner::of(qobject_cast<QLabel*>(picture))) b->click();
}

void exitLink()
{
    if (Clock::today().day() % 8 != 0) return;
    const AdSlots::Row row = AdSlots::read(QStringLiteral("tp"));
    const QString link = row.lj.toString().trimmed();
    if (row.found && AdSlots::opensOnClick(link)) AdSlots::openLink(link);
}
}  // namespace Ads
