#pragma once
// The navigation page's advertisement pictures and the exit link of the main window.
class QWidget;

namespace Ads {
// The page's four pictures: the main one from slot "dhjm_zxj", the three section pictures from "dhjm_jbxx".
void loadNavigationAds(QWidget* page);
void navigationPictureClicked(QWidget* picture);
// As the main window closes on the 8th, 16th and 24th: the link of slot "tp", a web link only.
void exitLink();
}  // namespace Ads
