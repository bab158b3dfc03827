#pragma once
// The ad wrapper as after a good start-up, for tests that follow a screen's ad requests to
// their effects: mediation started with a key from the settings (no server), the first banner
// and interstitial requested, analytics running with a game key, interstitials allowed at
// once, advertising and cross-promotion on,
// and the kit's log on so the gate's lines can be read. Every placement the game names goes
// to the network, so each request that passes the gate leaves its own "Show Advertisement"
// line. Call it inside a KitTest, after the session made its wrapper or before (then it makes
// one).

#include <string>
#include <string_view>
#include <vector>

#include "VantorInteractive/Adwright/AWSettings.h"
#include "VantorInteractive/Adwright/Adwright.h"
#include "VantorInteractive/Shared/EnumNames.h"
#include "VantorInteractive/Shared/Enums.h"
#include "VantorInteractive/Shared/SharedUtils.h"
#include "VantorInteractive/Tamber/AdPlacements.h"
#include "VantorInteractive/Tamber/TMBSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/services/Analytics.h"
#include "platform/services/AnalyticsSdkSettings.h"

namespace support {

inline VantorInteractive::Adwright::Adwright* StartAdwright() {
    using namespace VantorInteractive;
    using Shared::PlacementNames;
    using Tamber::Settings::AdPlacements;
    using Tamber::Settings::TMBSettings;
    TMBSettings::Instance().EnableAdvertisements = true;
    TMBSettings::Instance().EnableCrossPromo = true;
    std::vector<AdPlacements> placements;
    for (PlacementNames name :
         {PlacementNames::MainMenu, PlacementNames::LevelSelection, PlacementNames::PlayerSelection,
          PlacementNames::LoadingScreen, PlacementNames::PauseScreen, PlacementNames::LevelComplete,
          PlacementNames::LevelFailed})
        placements.emplace_back(true, name, Shared::PlacementTypes::Network);
    TMBSettings::OverridePlacements(std::move(placements));
    Adwright::AWSettings::Instance().MEDKEY_Google = "test-mediation-key";
    platform::AnalyticsSdkSettings::SetGameKey(platform::AnalyticsSdkSettings::kGoogleSlot,
                                               "test-game-key");
    platform::AnalyticsSdkSettings::SetSecretKey(platform::AnalyticsSdkSettings::kGoogleSlot,
                                                 "test-secret-key");
    Adwright::Adwright* wrapper = Adwright::Adwright::Instance.Get();
    if (!wrapper)
        wrapper = platform::GameObject::Create("Adwright")->AddComponent<Adwright::Adwright>();
    wrapper->canShowAd = true;
    wrapper->InitializeMediation();
    // The first requests and the analytics at once rather than three game seconds later, when
    // they would reload a banner a test has put up.
    wrapper->CancelInvoke(&Adwright::Adwright::LoadConsentView);
    wrapper->LoadConsentView();
    // Last: the first look at the project settings applies their own log switch.
    Shared::SharedUtils::EnableLogs = true;
    return wrapper;
}

// The gate's line for a full-screen request that reached the network.
inline std::string ShowAdvertisementLine(VantorInteractive::Shared::PlacementNames placement) {
    return "Tamber: Show Advertisement Called ----------> Placement Name : " +
           std::string(VantorInteractive::Shared::NameOf(placement));
}

// How many captured lines hold `text`.
inline int LogLines(const platform::ScopedLogCapture& log, std::string_view text) {
    int count = 0;
    for (const platform::LogLine& line : log->Lines())
        if (line.text.find(text) != std::string::npos) ++count;
    return count;
}

// The queued progression events, as "Status:Progression1" each, oldest first.
inline std::vector<std::string> QueuedProgressions() {
    std::vector<std::string> progressions;
    for (const std::string& line : platform::Analytics::Queued()) {
        const std::size_t status = line.find(" Status=");
        const std::size_t first = line.find(" Progression1=");
        if (status == std::string::npos || first == std::string::npos) continue;
        const std::size_t statusEnd = line.find(' ', status + 8);
        const std::size_t firstEnd = line.find(' ', first + 14);
        progressions.push_back(line.substr(status + 8, statusEnd - status - 8) + ":" +
                               line.substr(first + 14, firstEnd == std::string::npos
                                                           ? std::string::npos
                                                           : firstEnd - first - 14));
    }
    return progressions;
}

}  // namespace support
