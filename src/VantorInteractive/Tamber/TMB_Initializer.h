#pragma once
// The start-up sync with the kit server. Once working network access is seen (checked at once,
// then again every minute of real time for as long as there is none), it fetches the project
// record and then the ad placements, and writes them over the shipped project settings in
// memory for the rest of the run.
//
// The splash scene places it on an object of its own; from its start it survives scene
// changes. A later duplicate (the splash scene opened again) destroys its own object at once,
// so one run syncs once.
//
// Nothing is retried after the connectivity check: a failed or refused project record keeps
// the shipped settings and fetches no placements; a failed placements request keeps the
// shipped placements. A reply that does not read as expected changes nothing, and a placement
// list is taken whole or not at all. Messages go through the kit's log helpers.
//
// Main thread only; the requests run inside the engine and each routine resumes on the main
// thread when its request is done. A routine stopped while it waits (its object destroyed)
// aborts its request rather than leave it running until the time-outs.

#include <string_view>
#include <tuple>

#include "VantorInteractive/Tamber/SettingsEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/io/Json.h"

namespace VantorInteractive::Tamber::Controllers {

class TMB_Initializer : public platform::Component {
public:
    // The project-record reply: one plain object; missing members keep these values.
    struct TMBVariables {
        bool TestAds = false;
        bool ShowAds = true;
        bool ShowCrossPromo = false;
        bool EnableLog = false;
        Settings::CampaignType CampaignType = Settings::CampaignType::LocalCampaign;
        Settings::CampaignType CampaignOverride = Settings::CampaignType::LocalCampaign;

        static constexpr auto Fields() {
            using T = TMBVariables;
            using platform::Field;
            return std::tuple{Field("TestAds", &T::TestAds),
                              Field("ShowAds", &T::ShowAds),
                              Field("ShowCrossPromo", &T::ShowCrossPromo),
                              Field("EnableLog", &T::EnableLog),
                              Field("CampaignType", &T::CampaignType),
                              Field("CampaignOverride", &T::CampaignOverride)};
        }
    };

    static constexpr const char* kProjectPath = "/tmb/fetchproject.php";
    static constexpr const char* kPlacementsPath = "/tmb/fetchadplacements.php";
    static constexpr float kRetrySeconds = 60.0f;

    static inline platform::Ref<TMB_Initializer> Instance;

    void Awake() override;
    void Start() override;

    // Each runs once per start; a retry or the next step starts a new routine.
    platform::Routine CheckInternetConnection(float waitTime);
    platform::Routine FetchProjectData();
    platform::Routine FetchProjectPlacements();

    // What the routines do with a reply body that arrived: a refusal sentence or a body that
    // does not read changes nothing (the reason is logged); otherwise the settings take it.
    // True when it was applied.
    static bool ApplyProjectRecord(std::string_view body);
    static bool ApplyPlacements(std::string_view body);
};

}  // namespace VantorInteractive::Tamber::Controllers
