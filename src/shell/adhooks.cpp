#include "shell/adhooks.h"

namespace AdHooks {
void clear()
{
    showShowcaseModal = nullptr;
    startDownload = nullptr;
    mainWindowUnload = nullptr;
    loadNavigationAds = nullptr;
    pictureClicked = nullptr;
}
}  // namespace AdHooks
