/*
 * Shows a still full-screen ad whose close button starts locked. CreateAd fills the view from its
 * owner's textures and starts StartTimer, which counts whole seconds and then unlocks the button;
 * CloseInterstitial hands removal to the owner.
 */
#include "VantorInteractive/Adwright/VantorAds/VantorAdsInterstitial.h"

#include "VantorInteractive/Adwright/Adwright.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAds.h"

namespace VantorInteractive::VantorAds {

void VantorAdsInterstitial::CreateAd(const std::string& name, const std::string& promo,
                                     const std::string& url, VantorAds* vantorAds) {
    _vantorAds = vantorAds;
    appURL = url;
    appName = name;
    Show(Components.Icon.Get(), vantorAds->interstitialIcon);
    Show(Components.AdBG.Get(), vantorAds->interstitialAdImage);
    Show(Components.AdImage.Get(), vantorAds->interstitialAdImage);
    Show(Components.Name.Get(), name);
    Show(Components.PromoText.Get(), promo);
    if (platform::Button* close = Components.CloseBtn.Get()) close->SetInteractable(false);
    if (platform::Image* fill = Components.CloseFill.Get()) fill->SetFillAmount(0.0f);
    Timer = 0.0f;
    // Set before the routine starts, because StartTimer's loop tests this flag first and would end
    // at once on false.
    adStarted = true;
    SetAppRating();
    BindOnce(Components.DownloadBtn.Get(), this, &VantorAdsInterstitial::OpenURL);
    BindOnce(Components.CloseBtn.Get(), this, &VantorAdsInterstitial::CloseInterstitial);
    StartRoutine(StartTimer());
    ReportDisplay(Shared::AdTypes::INTERSTITIAL);
}

void VantorAdsInterstitial::SetAppRating() {
    ShowRating(Components.RateStarsFill.Get(), Components.RateStarsValue.Get());
}

// Each tick adds one second: with kCloseSeconds at 5 the fill goes 0.2, 0.4, 0.6, 0.8, 1.0, and
// the fifth tick unlocks the button and clears adStarted, which ends the loop.
platform::Routine VantorAdsInterstitial::StartTimer() {
    while (adStarted) {
        co_await platform::WaitForSecondsRealtime(1.0f);
        Timer += 1.0f;
        platform::Image* fill = Components.CloseFill.Get();
        if (fill) fill->SetFillAmount(Timer / kCloseSeconds);
        if (Timer >= kCloseSeconds) {
            if (fill) fill->SetFillAmount(1.0f);
            if (platform::Button* close = Components.CloseBtn.Get()) close->SetInteractable(true);
            adStarted = false;
        }
    }
}

void VantorAdsInterstitial::OpenURL() {
    OpenStore(Shared::AdTypes::INTERSTITIAL);
}

// DestroyAd comes last since it removes this view; no member should be used after it.
void VantorAdsInterstitial::CloseInterstitial() {
    if (Adwright::Adwright* wrapper = Adwright::Adwright::Instance.Get()) wrapper->ResetAdTimer();
    if (VantorAds* owner = _vantorAds.Get()) owner->DestroyAd(Shared::AdTypes::INTERSTITIAL);
}

}  // namespace VantorInteractive::VantorAds
