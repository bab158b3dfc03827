#pragma once
// The video view: a panel that plays the promoted games' videos one after another. When a
// video ends it asks its owner for the next one, in the same place; until that one is ready
// the panel keeps the last picture.

#include <string>
#include <utility>

#include "VantorInteractive/Adwright/VantorAds/VantorAdView.h"
#include "platform/core/Ref.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace VantorInteractive::VantorAds {

class VantorAds;

class VantorAdsVideo : public VantorAdView {
public:
    platform::Ref<platform::Text> AppName;
    platform::Ref<platform::VideoPlayer> player;
    // The panel that a positioned show moves; set by the template.
    platform::Ref<platform::RectTransform> Panel;
    platform::Ref<platform::RectTransform> VideoObject;
    bool withPosition = false;
    std::pair<float, float> Pos{0.0f, 0.0f};
    platform::Ref<VantorAds> _vantorAds;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void CreateAd(const std::string& videoUrl, const std::string& name, const std::string& appurl,
                  VantorAds* vantorAds);
    void CreateAdWithPosition(float PosX, float PosY, const std::string& videoUrl,
                              const std::string& name, const std::string& appurl,
                              VantorAds* vantorAds);
    void BuildAd(const std::string& videoUrl, const std::string& name, const std::string& appurl);
    void OnVideoComplete(platform::VideoPlayer& source);
    void OpenURL();
};

}  // namespace VantorInteractive::VantorAds
