/*
 * Fills a banner panel with one game's icon, texts and rating, wires the install button to the
 * store and reports the display; closing destroys the whole panel object rather than hiding it.
 */
#include "VantorInteractive/Adwright/VantorAds/VantorAdsBanner.h"

#include <utility>

#include "platform/core/GameObject.h"

namespace VantorInteractive::VantorAds {

void VantorAdsBanner::CreateAd(std::shared_ptr<platform::Texture> adIcon, const std::string& name,
                               const std::string& promo, const std::string& url) {
    appURL = url;
    appName = name;
    // The icon is moved into Show, so adIcon must not be read after this line.
    Show(Components.Icon.Get(), std::move(adIcon));
    Show(Components.Name.Get(), name);
    Show(Components.PromoText.Get(), promo);
    BindOnce(Components.DownloadBtn.Get(), this, &VantorAdsBanner::OpenURL);
    SetAppRating();
    ReportDisplay(Shared::AdTypes::BANNER);
}

void VantorAdsBanner::SetAppRating() {
    ShowRating(Components.RateStarsFill.Get(), Components.RateStarsValue.Get());
}

void VantorAdsBanner::OpenURL() {
    OpenStore(Shared::AdTypes::BANNER);
}

void VantorAdsBanner::CloseInterstitial() {
    platform::Object::Destroy(gameObject());
}

}  // namespace VantorInteractive::VantorAds
