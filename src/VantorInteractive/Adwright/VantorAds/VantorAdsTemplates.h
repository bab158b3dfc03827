#pragma once
// The seven cross-promotion view templates for both orientations, registered where VantorAds
// loads them: "VantorInteractive/Adwright/VantorAds/Views/Landscape/IconAd" and so on for
// BannerAd, InterstitialAd, InterstitialVideoAd, NativeAd, NativeVideoAd and VideoAd, and the
// same under "Views/Portrait/". Each root is a canvas carrying the view component, with the
// view's elements bound in its record.
//
// Every view is a rounded card marked with a small "Ad" tag: the game's icon, name, promo text
// and a made-up rating under five stars, and a call to action that opens the store page. The
// interstitials cover the screen and carry the close control; the video surfaces show their
// player's target texture.

namespace VantorInteractive::VantorAds {

class VantorAdsTemplates {
public:
    // Above the game's screens, below the consent dialogue and the fader.
    static constexpr int kViewSortingOrder = 780;
    static constexpr int kInterstitialSortingOrder = 800;

    static void RegisterIfMissing();
};

}  // namespace VantorInteractive::VantorAds
