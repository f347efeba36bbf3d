#pragma once
// Where the advertising library plugs into the main window and the navigation page. Each hook is set by that
// library when it registers its forms; a hook that is not set does nothing. (The showcase window of the help
// menu opens by name, "frmbz_vido", like every other form.) Header only: setting a hook links nothing.
#include <QString>
#include <functional>

class QWidget;

namespace AdHooks {
// The showcase window, modal, while the main window loads on every fourth day of the month.
inline std::function<void()> showShowcaseModal;
// Starts fetching next month's advertisement database from `url` into `targetFile`; returns at once.
inline std::function<void(const QString& url, const QString& targetFile)> startDownload;
// Runs as the main window closes (after its exit question let it close).
inline std::function<void()> mainWindowUnload;
// Fills the navigation page's advertisement pictures; the last step of the page's load, failures ignored.
inline std::function<void(QWidget* page)> loadNavigationAds;
// A click on one of the page's advertisement pictures (Imgdhxx, Imgdhxx_jbxx, Imgdhxx_qtgl, Imgdhxx_xtwh).
inline std::function<void(QWidget* picture)> pictureClicked;

inline void clear()  // tests
{
    showShowcaseModal = nullptr;
    startDownload = nullptr;
    mainWindowUnload = nullptr;
    loadNavigationAds = nullptr;
    pictureClicked = nullptr;
}
}  // namespace AdHooks
