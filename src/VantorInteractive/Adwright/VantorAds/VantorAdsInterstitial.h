#pragma once
// The still interstitial: a full-screen card with the game's picture, icon, texts and rating.
// Its close button unlocks after kCloseSeconds of real time, so a paused game cannot keep the
// player behind it; the close fill shows the way there. Closing restarts the wrapper's
// interstitial spacing and takes every interstitial off the screen.

#include "VantorInteractive/Adwright/VantorAds/VantorAdData.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdView.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace VantorInteractive::VantorAds {

class VantorAds;

class VantorAdsInterstitial : public VantorAdView {
public:
    static constexpr float kCloseSeconds = 5.0f;

    VantorAdData Components;
    float Timer = 0.0f;
    platform::Ref<VantorAds> _vantorAds;
    bool adStarted = false;

    void CreateAd(const std::string& name, const std::string& promo, const std::string& url,
                  VantorAds* vantorAds);
    void SetAppRating();
    platform::Routine StartTimer();
    void OpenURL();
    void CloseInterstitial();
};

}  // namespace VantorInteractive::VantorAds
