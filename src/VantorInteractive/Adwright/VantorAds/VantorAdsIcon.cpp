/*
 * Fills the icon card from its owner's current icon and starts one timed wait, after which the
 * owner is asked to show the next icon ad.
 */
#include "VantorInteractive/Adwright/VantorAds/VantorAdsIcon.h"

#include "VantorInteractive/Adwright/VantorAds/VantorAds.h"

namespace VantorInteractive::VantorAds {

void VantorAdsIcon::CreateAd(VantorAds* vantorAds, const std::string& name,
                             const std::string& url) {
    _vantorAds = vantorAds;
    appURL = url;
    appName = name;
    Show(Components.Icon.Get(), vantorAds->icon);
    Show(Components.Name.Get(), name);
    SetAppRating();
    BindOnce(Components.DownloadBtn.Get(), this, &VantorAdsIcon::OpenURL);
    // A refill restarts the display time rather than adding a second timer.
    StopAllRoutines();
    StartRoutine(IconTimer());
    ReportDisplay(Shared::AdTypes::ICON);
}

void VantorAdsIcon::SetAppRating() {
    ShowRating(Components.RateStarsFill.Get(), Components.RateStarsValue.Get());
}

// Waits once and ends; there is no loop here, so the next wait starts only with another CreateAd.
platform::Routine VantorAdsIcon::IconTimer() {
    co_await platform::WaitForSeconds(IconTime);
    // The owner is looked up after the wait because it may be gone by then.
    if (VantorAds* owner = _vantorAds.Get()) owner->ShowIconAd();
}

void VantorAdsIcon::OpenURL() {
    OpenStore(Shared::AdTypes::ICON);
}

}  // namespace VantorInteractive::VantorAds
