/*
 * Turns a screen's request for advertising into calls on the single Adwright instance, after
 * checking the project settings and the wrapper's state. ShowAds sends a placement down one of
 * three paths: network, cross-promotion, or the rotation between them; the cross-promotion path
 * falls back to the network when it has nothing to show. The readiness gate that guards the
 * wrapper also starts it, so early calls are refused while start-up runs. The only lasting state
 * used here is the rotation counter in the save record.
 */
#include "VantorInteractive/Adwright/AdsManager.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "VantorInteractive/Adwright/Adwright.h"
#include "VantorInteractive/Shared/EnumNames.h"
#include "VantorInteractive/Shared/SharedUtils.h"
#include "VantorInteractive/Tamber/AdPlacements.h"
#include "VantorInteractive/Tamber/SaveData.h"
#include "VantorInteractive/Tamber/TMBSettings.h"
#include "VantorInteractive/Tamber/TMB_SaveSystem.h"

namespace VantorInteractive::Adwright {

using Shared::PlacementNames;
using Shared::PlacementTypes;
using Shared::SharedUtils;
using Tamber::Settings::TMBSettings;

namespace {

std::string NameOf(PlacementNames placement) {
    return std::string(Shared::NameOf(placement));
}

// The rotation's position. Before any screen initialized the game the save file is read
// here, as the session would: saving an empty record would wipe the player's progress.
std::int32_t& RotationCounter() {
    using Tamber::Generic::SaveData;
    if (!SaveData::Instance) {
        SaveData::Instance = std::make_unique<SaveData>();
        Tamber::Generic::TMB_SaveSystem::LoadProgress();
    }
    return SaveData::Instance->VantorAdsConditionalCounter;
}

}  // namespace

bool AdsManager::IsAWAvailable() {
    if (Adwright::Instance) return true;
    SharedUtils::ShowWarning_TMB("Adwright Instance Not Available !");
    return false;
}

// Reads Instance without a null test, so IsAWAvailable must have held first. The result is false
// even when this call has just begun start-up; later calls may repeat Initialize because the
// wrapper ignores it once its privacy component exists.
bool AdsManager::IsAWInitialized() {
    if (Adwright::Instance->IsInitialized) return true;
    SharedUtils::ShowWarning_TMB("Adwright Instance Not Initialized !");
    Adwright::Instance->Initialize();
    return false;
}

bool AdsManager::IsAWReady() {
    return IsAWAvailable() && IsAWInitialized();
}

// The setting is tested first, so with cross-promotion off the request ends without a warning and
// without starting the wrapper.
bool AdsManager::IsCrossPromoReady() {
    return TMBSettings::IsCrossPromoEnabled() && IsAWReady();
}

// A placement missing from the settings gives false even when ads are off for the whole project,
// because that lookup comes first. Ads off, or a placement not in use, gives true with nothing
// shown.
bool AdsManager::ShowAds(PlacementNames placementName) {
    std::optional<Tamber::Settings::AdPlacements> placement =
        TMBSettings::GetPlacementByName(placementName);
    if (!placement) {
        SharedUtils::ShowWarning_TMB("Placement not defined for " + NameOf(placementName) +
                                     " in TMBSettings !");
        return false;
    }
    if (!TMBSettings::IsAdvertisementsEnabled()) {
        SharedUtils::ShowWarning_TMB("Ads are turned off for this Project !");
        return true;
    }
    if (!placement->Use) {
        SharedUtils::ShowMessage_TMB("Ads are turned off for this Placement !");
        return true;
    }
    switch (placement->PlacementType) {
        case PlacementTypes::Network:
            ShowAdvertisement(placement->PlacementName);
            break;
        case PlacementTypes::CrossPromo:
            ShowHouseAdvertisement(placement->PlacementName);
            break;
        case PlacementTypes::Both:
            ShowHouseAdvertisementConditional(placement->PlacementName);
            break;
    }
    return true;
}

void AdsManager::ShowAdvertisement(PlacementNames placementName) {
    if (!IsAWReady()) return;
    SharedUtils::ShowMessage_TMB("Show Advertisement Called ----------> Placement Name : " +
                                 NameOf(placementName));
    // The result is dropped: with the timer closed or no ad loaded, this request shows nothing.
    Adwright::Instance->ShowInterstitial();
}

// Shows nothing when cross-promotion is off, which is why the conditional method tests the setting
// itself. The two wrapper calls return false for a closed timer, a full-screen ad already up or a
// creative not ready; the request then goes to the network, which applies the same timer and
// full-screen checks again.
void AdsManager::ShowHouseAdvertisement(PlacementNames placementName) {
    if (!IsCrossPromoReady()) return;
    Adwright& wrapper = *Adwright::Instance;
    // The video creative is always preferred to the still one.
    if (wrapper.ShowCrosspromoInterstitialVideo()) {
        // The banner goes only after a creative was accepted, so a refused attempt leaves it in
        // place.
        HideBanner();
        SharedUtils::ShowMessage_TMB(
            "Show CrossPromo Interstitial Video Called ----------> Placement Name : " +
            NameOf(placementName));
        return;
    }
    if (wrapper.ShowCrosspromoInterstitial()) {
        HideBanner();
        SharedUtils::ShowMessage_TMB(
            "Show CrossPromo Interstitial Called ----------> Placement Name : " +
            NameOf(placementName));
        return;
    }
    ShowAdvertisement(placementName);
}

void AdsManager::ShowHouseAdvertisementConditional(PlacementNames placementName) {
    if (!TMBSettings::IsCrossPromoEnabled()) {
        ShowAdvertisement(placementName);
        return;
    }
    // Readiness is settled before the counter is touched, so a request refused here uses up no
    // turn. A turn is used even when the ad itself is then not shown.
    if (!IsAWReady()) return;
    // A reference into the save record: nothing called before the write below may replace
    // SaveData::Instance.
    std::int32_t& counter = RotationCounter();
    const std::int32_t c = counter;
    if (c % 5 == 0)
        ShowHouseAdvertisement(placementName);
    else
        ShowAdvertisement(placementName);
    // From a new save: cross-promotion, network ×4, cross-promotion, network, then the cycle
    // 1..6 (network ×4, cross-promotion, network).
    counter = c >= 6 ? 1 : c + 1;
    Tamber::Generic::TMB_SaveSystem::SaveProgress();
}

void AdsManager::ShowBanner(PlacementNames placementName) {
    if (!IsAWReady()) return;
    SharedUtils::ShowMessage_TMB("Show Banner Called ----------> Placement Name : " +
                                 NameOf(placementName));
    Adwright::Instance->ShowBanner();
}

void AdsManager::HideBanner() {
    if (!IsAWReady()) return;
    SharedUtils::ShowMessage_TMB("Hide Banner Called ---------->");
    Adwright::Instance->HideBanner();
}

void AdsManager::ShowCrosspromoIcon() {
    // Unlike IsCrossPromoReady, readiness comes first here, so this call can start the wrapper
    // even with cross-promotion off.
    if (!IsAWReady() || !TMBSettings::IsCrossPromoEnabled()) return;
    SharedUtils::ShowMessage_TMB("Show Crosspromo Icon Called ---------->");
    Adwright::Instance->ShowCrosspromoIcon();
}

void AdsManager::HideCrosspromoIcon() {
    if (!IsAWReady() || !TMBSettings::IsCrossPromoEnabled()) return;
    SharedUtils::ShowMessage_TMB("Hide Crosspromo Icon Called ---------->");
    Adwright::Instance->HideCrosspromoIcon();
}

void AdsManager::ShowCrosspromoVideo() {
    if (!IsAWReady() || !TMBSettings::IsCrossPromoEnabled()) return;
    SharedUtils::ShowMessage_TMB("Show Crosspromo Video Called ---------->");
    Adwright::Instance->ShowCrosspromoVideo();
}

void AdsManager::HideCrosspromoVideo() {
    if (!IsAWReady() || !TMBSettings::IsCrossPromoEnabled()) return;
    SharedUtils::ShowMessage_TMB("Hide Crosspromo Video Called ---------->");
    Adwright::Instance->HideCrosspromoVideo();
}

void AdsManager::ShowCrosspromoNativeAd() {
    if (!IsCrossPromoReady()) return;
    SharedUtils::ShowMessage_TMB("Show Crosspromo NativeAd Called ---------->");
    // The video creative first; the still one when no video is ready.
    if (!Adwright::Instance->ShowCrosspromoNativeVideoAd())
        Adwright::Instance->ShowCrosspromoNativeAd();
}

void AdsManager::HideCrosspromoNativeAd() {}

// An event that arrives before the wrapper is initialized is lost, though the check itself can
// begin start-up.
void AdsManager::SceneLoadEvent(const std::string& CurrentScene) {
    if (IsAWReady()) Adwright::Instance->SceneLoadEvent(CurrentScene);
}

void AdsManager::LevelStartEvent(int levelIndex) {
    if (IsAWReady()) Adwright::Instance->LevelStartEvent(levelIndex);
}

void AdsManager::LevelCompletedEvent(int levelIndex) {
    if (IsAWReady()) Adwright::Instance->LevelWinEvent(levelIndex);
}

void AdsManager::LevelFailedEvent(int levelIndex) {
    if (IsAWReady()) Adwright::Instance->LevelFailedEvent(levelIndex);
}

}  // namespace VantorInteractive::Adwright
