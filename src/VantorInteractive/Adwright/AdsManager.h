#pragma once
// The one way the game's screens ask for advertising. A screen names a placement; the gate
// looks it up in the project settings, decides whether a full-screen ad is shown at all and
// from which source (the network through the wrapper, the cross-promotion, or the two in a
// fixed rotation kept in the save file), and forwards banner, cross-promotion and analytics
// requests to the wrapper.
//
// Every request checks that the wrapper exists and then that it has initialized, each failing
// check logging one warning; the first request that finds the wrapper uninitialized starts
// its start-up. A refused request is dropped, never queued.
//
// Stateless; main thread only.

#include <string>

#include "VantorInteractive/Shared/Enums.h"

namespace VantorInteractive::Adwright {

class AdsManager {
public:
    static bool IsAWAvailable();
    static bool IsAWInitialized();

    // False only when the placement is not in the settings; true says nothing about whether
    // an ad was shown.
    static bool ShowAds(Shared::PlacementNames placementName);
    static void ShowAdvertisement(Shared::PlacementNames placementName);
    static void ShowHouseAdvertisement(Shared::PlacementNames placementName);
    static void ShowHouseAdvertisementConditional(Shared::PlacementNames placementName);

    // The placement only names the log line.
    static void ShowBanner(Shared::PlacementNames placementName);
    static void HideBanner();
    static void ShowCrosspromoIcon();
    static void HideCrosspromoIcon();
    static void ShowCrosspromoVideo();
    static void HideCrosspromoVideo();
    static void ShowCrosspromoNativeAd();
    // The loading screen calls it before the level is activated; the native views go with the
    // scene change, so it has nothing to do.
    static void HideCrosspromoNativeAd();

    static void SceneLoadEvent(const std::string& CurrentScene);
    static void LevelStartEvent(int levelIndex);
    static void LevelCompletedEvent(int levelIndex);
    static void LevelFailedEvent(int levelIndex);

private:
    // Available and then initialized, each checked only when the one before held.
    static bool IsAWReady();
    // Cross-promotion on, then available, then initialized, in that order.
    static bool IsCrossPromoReady();
};

}  // namespace VantorInteractive::Adwright
