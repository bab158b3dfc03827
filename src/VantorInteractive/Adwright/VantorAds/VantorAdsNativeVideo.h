#pragma once
// The native video view: a panel in the game's own layout that plays the game's video and,
// when it ends, asks its owner for the next game's video in the same panel. It counts as a
// native ad in the analytics.

#include <string>

#include "VantorInteractive/Adwright/VantorAds/VantorAdData.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/RectTransform.h"

namespace VantorInteractive::VantorAds {

class VantorAds;

class VantorAdsNativeVideo : public VantorAdView {
public:
    VantorAdData Components;
    // The panel that a positioned show moves; set by the template.
    platform::Ref<platform::RectTransform> Panel;
    platform::Ref<platform::RectTransform> NativeObject;
    platform::Ref<platform::GameObject> LoaderPanel;
    platform::Ref<VantorAds> _vantorAds;
    platform::Ref<platform::VideoPlayer> player;

    void Awake() override;
    void OnDestroy() override;

    void CreateAd(VantorAds* vantorAds, const std::string& name, const std::string& promo,
                  const std::string& videoURL, const std::string& url);
    void CreateAdWithPosition(VantorAds* vantorAds, float PosX, float PosY, const std::string& name,
                              const std::string& promo, const std::string& videoURL,
                              const std::string& url);
    void BuildAd(const std::string& name, const std::string& promo, const std::string& url,
                 const std::string& videoURL);
    void OnVideoLoaded(platform::VideoPlayer& source);
    void OnVideoEnded(platform::VideoPlayer& source);
    void SetAppRating();
    void OpenURL();
};

}  // namespace VantorInteractive::VantorAds
