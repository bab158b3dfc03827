#pragma once
// The icon view: a small card with the promoted game's icon, name and rating that rotates to
// the next game every IconTime seconds of game time (a paused game holds it).

#include "VantorInteractive/Adwright/VantorAds/IconData.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdView.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace VantorInteractive::VantorAds {

class VantorAds;

class VantorAdsIcon : public VantorAdView {
public:
    static constexpr float kDefaultIconTime = 12.0f;

    IconData Components;
    float IconTime = kDefaultIconTime;
    platform::Ref<VantorAds> _vantorAds;

    void CreateAd(VantorAds* vantorAds, const std::string& name, const std::string& url);
    void SetAppRating();
    platform::Routine IconTimer();
    void OpenURL();
};

}  // namespace VantorInteractive::VantorAds
