#pragma once
// What the mediation wrapper asks of the cross-promotion component on its object: start it,
// read whether it is configured and which formats have a creative ready, show a format, take a
// format's views off the screen.
//
// The cross-promotion component (VantorAds) arrives with the cross-promotion and implements
// this; until then AddTo adds nothing, so the wrapper holds no component and every
// cross-promotion request answers false or does nothing.
//
// Main thread only.

#include "VantorInteractive/Shared/Enums.h"
#include "platform/core/Component.h"

namespace VantorInteractive::Adwright {

class CrossPromoAds : public platform::Component {
public:
    // Adds the cross-promotion component to `holder`; null while the game has none.
    static CrossPromoAds* AddTo(platform::GameObject& holder);

    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsInterstitialAdReady() const = 0;
    virtual bool IsInterstitialVideoAdReady() const = 0;
    virtual bool IsNativeAdReady() const = 0;
    virtual bool IsNativeVideoAdReady() const = 0;

    virtual void ShowIconAd() = 0;
    virtual void ShowBannerAd() = 0;
    virtual bool ShowInterstitialAd() = 0;
    virtual bool ShowInterstitialVideoAd() = 0;
    virtual void ShowVideoAd() = 0;
    virtual void ShowVideoWithPosition(float PosX, float PosY) = 0;
    virtual bool ShowNativeAd() = 0;
    virtual bool ShowNativeAdWithPosition(float PosX, float PosY) = 0;
    virtual bool ShowNativeVideoAd() = 0;
    virtual void DestroyAd(Shared::AdTypes adType) = 0;
};

}  // namespace VantorInteractive::Adwright
