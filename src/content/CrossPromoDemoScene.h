#pragma once
// The scene "CrossPromoDemo": the seven cross-promotion formats one after another, each for
// kCrossPromoDemoSeconds of real time, in the order icon, banner, interstitial, video,
// interstitial video, native, native video, against the kit server the run names (--server).
// For pictures, tests and whoever designs a creative.
//
// It goes through the wrapper as the game does, without the consent question and the ad
// network: it takes the project's settings, switches every format on and the interstitial
// spacing off, and starts the wrapper's cross-promotion (Adwright::StartCrosspromo). The
// formats start once all seven have their creatives; then the cycle repeats.

#include <vector>

#include "VantorInteractive/Shared/Enums.h"

namespace content {

inline constexpr const char* kCrossPromoDemoScene = "CrossPromoDemo";
// The same demo over the main menu (when that scene is registered), for pictures of the
// formats where the game shows them.
inline constexpr const char* kCrossPromoDemoOverMainMenuScene = "CrossPromoDemoOverMainMenu";
// And over the loading screen, held at its start so it never moves on.
inline constexpr const char* kCrossPromoDemoOverLoadingScreenScene =
    "CrossPromoDemoOverLoadingScreen";
inline constexpr float kCrossPromoDemoSeconds = 4.0f;
// The seven formats in the order the scene shows them.
inline const std::vector<VantorInteractive::Shared::AdTypes>& CrossPromoDemoOrder() {
    using VantorInteractive::Shared::AdTypes;
    static const std::vector<AdTypes> order = {AdTypes::ICON,
                                               AdTypes::BANNER,
                                               AdTypes::INTERSTITIAL,
                                               AdTypes::VIDEO,
                                               AdTypes::INTERSTITIALVIDEO,
                                               AdTypes::NATIVE,
                                               AdTypes::NATIVEVIDEO};
    return order;
}

void RegisterCrossPromoDemoScene();

}  // namespace content
