#pragma once
// The banner view: a strip with the promoted game's icon, name, promo text, rating and a call
// to action. It has no timer; each ShowBannerAd refills it. It keeps no owner: the icon it
// shows is handed to it.

#include <memory>

#include "VantorInteractive/Adwright/VantorAds/VantorAdData.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdView.h"

namespace VantorInteractive::VantorAds {

class VantorAdsBanner : public VantorAdView {
public:
    VantorAdData Components;

    void CreateAd(std::shared_ptr<platform::Texture> adIcon, const std::string& name,
                  const std::string& promo, const std::string& url);
    void SetAppRating();
    void OpenURL();
    // The template's close control: takes this banner off the screen. The icon texture stays
    // with its owner until the next banner show or DestroyAd(BANNER).
    void CloseInterstitial();
};

}  // namespace VantorInteractive::VantorAds
