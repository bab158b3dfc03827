#pragma once
// The native view: a still panel (icon, picture, texts, rating, call to action) that sits in the
// game's own layout. No timer and no close control: it stays until DestroyAd(NATIVE) or the
// next native show refills it.

#include "VantorInteractive/Adwright/VantorAds/VantorAdData.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdView.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

namespace VantorInteractive::VantorAds {

class VantorAds;

class VantorAdsNative : public VantorAdView {
public:
    VantorAdData Components;
    // The panel that a positioned show moves; set by the template.
    platform::Ref<platform::RectTransform> Panel;
    platform::Ref<platform::RectTransform> NativeObject;
    platform::Ref<VantorAds> _vantorAds;

    void CreateAd(VantorAds* vantorAds, const std::string& name, const std::string& promo,
                  const std::string& url);
    void CreateAdWithPosition(VantorAds* vantorAds, float PosX, float PosY, const std::string& name,
                              const std::string& promo, const std::string& url);
    void BuildAd(const std::string& name, const std::string& promo, const std::string& url);
    void SetAppRating();
    void OpenURL();
};

}  // namespace VantorInteractive::VantorAds
