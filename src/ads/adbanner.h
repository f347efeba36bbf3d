#pragma once
// The one advertisement banner of every host window (the base-data lists, the registers, the navigation
// page): a picture area of its host, given its slot's picture, pointer and link. The area keeps its fixed size
// and the picture is stretched to it; a click hands the slot's link (a web link only) to the shell.
#include <QObject>
#include <QSize>
#include <QString>

#include "ads/adslots.h"

class QLabel;

class AdBanner : public QObject {
    Q_OBJECT
public:
    // Attaches the banner to `area` (once; a second call finds the first) with its slot and picture size. An
    // area that reports its own clicks (the navigation page's pictures) calls click() itself.
    static AdBanner* attach(QLabel* area, const QString& slot, const QSize& size, bool ownClicks = true);
    static AdBanner* of(QLabel* area);

    // Reads the slot's row: the link into the login context, the pointer, then the picture. Every failure
    // leaves what was already set and says nothing.
    void load();
    void apply(const AdSlots::Row& row);
    // Shows a picture in the area, stretched to its size (a null one leaves it as it was).
    void show(const QImage& picture);
    // The click: opens the slot's link when it opens (AdSlots::opensOnClick).
    void click();
    void setPointer(bool hand);

    QString slot() const { return m_slot; }
    QSize pictureSize() const { return m_size; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    AdBanner(QLabel* area, const QString& slot, const QSize& size, bool ownClicks);
    QLabel* m_area;
    QString m_slot;
    QSize m_size;
    bool m_pressed = false;
};

namespace Ads {
// The banner loader of a host: the area named "Img" + slot ("Imgcg", "Imgjbxx_in", ...), run as the last step
// of the host's load.
void loadBanner(QLabel* area);
}  // namespace Ads
