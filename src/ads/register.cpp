#include "ads/ads.h"

#include "ads/adbanner.h"
#include "ads/addownload.h"
#include "ads/frmbz_vido.h"
#include "ads/navigationads.h"
#include "basedata/baselist.h"
#include "basedata/frmjbxx_partner.h"
#include "basedata/frmjbxx_spgl.h"
#include "platform/formregistry.h"
#include "registers/docregister.h"
#include "shell/adhooks.h"

namespace Ads {
void registerForms()
{
    FormRegistry::registerFactory(kShowcase, [] { showShowcase(); });
    BaseList::loadBanner = [](BaseList* l) { loadBanner(l->Imgjbxx_in); };
    PartnerList::loadBanner = [](PartnerList* l) { loadBanner(l->Imgjbxx_in); };
    frmjbxx_spgl::loadBanner = [](frmjbxx_spgl* l) { loadBanner(l->Imgjbxx_in); };
    DocRegister::loadBanner = [](DocRegister* r) { loadBanner(r->Imgcg); };
    AdHooks::showShowcaseModal = showShowcaseModal;
    AdHooks::startDownload = AdDownload::start;
    AdHooks::mainWindowUnload = [] {
        exitLink();
        AdDownload::stop();
    };
    AdHooks::loadNavigationAds = loadNavigationAds;
    AdHooks::pictureClicked = navigationPictureClicked;
}
}  // namespace Ads
