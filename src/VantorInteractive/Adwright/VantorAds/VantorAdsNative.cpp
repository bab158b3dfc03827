/*
 * Fills a still native panel in one of two ways, in its template position or at a given one. Both
 * entry points store the owner and share BuildAd, which takes the textures from that owner; only
 * the positioned one then moves the panel.
 */
#include "VantorInteractive/Adwright/VantorAds/VantorAdsNative.h"

#include "VantorInteractive/Adwright/VantorAds/VantorAds.h"

namespace VantorInteractive::VantorAds {

void VantorAdsNative::CreateAd(VantorAds* vantorAds, const std::string& name,
                               const std::string& promo, const std::string& url) {
    // Must come before BuildAd, which reads the owner's textures through this reference.
    _vantorAds = vantorAds;
    BuildAd(name, promo, url);
}

void VantorAdsNative::CreateAdWithPosition(VantorAds* vantorAds, float PosX, float PosY,
                                           const std::string& name, const std::string& promo,
                                           const std::string& url) {
    _vantorAds = vantorAds;
    BuildAd(name, promo, url);
    // NativeObject is set only by a positioned show, and Place moves the whole panel with
    // everything in it.
    NativeObject = Panel;
    Place(NativeObject.Get(), PosX, PosY);
}

void VantorAdsNative::BuildAd(const std::string& name, const std::string& promo,
                              const std::string& url) {
    appURL = url;
    appName = name;
    // If the owner is gone, the icon and picture keep what they had while the texts below are
    // still filled.
    if (VantorAds* owner = _vantorAds.Get()) {
        Show(Components.Icon.Get(), owner->nativeIcon);
        Show(Components.AdImage.Get(), owner->nativeAdImage);
    }
    Show(Components.Name.Get(), name);
    Show(Components.PromoText.Get(), promo);
    SetAppRating();
    BindOnce(Components.DownloadBtn.Get(), this, &VantorAdsNative::OpenURL);
    ReportDisplay(Shared::AdTypes::NATIVE);
}

void VantorAdsNative::SetAppRating() {
    ShowRating(Components.RateStarsFill.Get(), Components.RateStarsValue.Get());
}

void VantorAdsNative::OpenURL() {
    OpenStore(Shared::AdTypes::NATIVE);
}

}  // namespace VantorInteractive::VantorAds
