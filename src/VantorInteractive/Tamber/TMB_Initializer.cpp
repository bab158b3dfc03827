/*
 * Runs the start-up exchange with the kit server as a chain of routines. Start pushes the shipped
 * settings into the shared state and begins a connectivity check, which repeats until it succeeds.
 * The project record is fetched next, and once it has been applied to TMBSettings the ad
 * placements are requested and the ad mediation is started. After the connectivity check nothing
 * is retried: a failed or refused reply is logged, ends its own routine and leaves the settings it
 * would have replaced in force. Replies are read completely before they touch TMBSettings.
 */
#include "VantorInteractive/Tamber/TMB_Initializer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "VantorInteractive/Adwright/Adwright.h"
#include "VantorInteractive/Shared/EnumNames.h"
#include "VantorInteractive/Shared/JsonHelper.h"
#include "VantorInteractive/Shared/SharedUtils.h"
#include "VantorInteractive/Tamber/AdPlacements.h"
#include "VantorInteractive/Tamber/AdPlacementsServer.h"
#include "VantorInteractive/Tamber/TMBServerSettings.h"
#include "VantorInteractive/Tamber/TMBSettings.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/net/AbortUnlessDone.h"
#include "platform/net/HttpForm.h"
#include "platform/net/HttpRequest.h"

namespace VantorInteractive::Tamber::Controllers {

using Settings::AdPlacements;
using Settings::AdPlacementsServer;
using Settings::TMBServerSettings;
using Settings::TMBSettings;
using Shared::SharedUtils;

namespace {

constexpr std::int32_t kUnassignedProject = -1;

// The wording promises one minute, so it has to change together with kRetrySeconds, which sets the
// actual delay.
constexpr std::string_view kNoConnection =
    "Could not connect to server. Please check your internet connection. Trying again after 1 "
    "minute.";
constexpr std::string_view kConnected =
    "Internet connection is available. Initializing the framework !";
constexpr std::string_view kNoProjectId =
    "Project Id hasn't been assigned. Please sync this project !";

std::string PlatformName() {
    return std::string(Shared::NameOf(TMBSettings::GetPlatform()));
}

// " for Project ID: <id> - Platform: <name>", the tail of every message about a reply.
std::string ProjectTail() {
    return " for Project ID: " + std::to_string(TMBSettings::GetProjectID()) +
           " - Platform: " + PlatformName();
}

// Plain concatenation: the stored base has no trailing slash, so `path` must begin with one.
std::string ServerUrl(std::string_view path) {
    return TMBServerSettings::GetKitServer() + std::string(path);
}

platform::HttpForm ProjectForm() {
    platform::HttpForm form;
    form.AddField("ProjectId", TMBSettings::GetProjectID());
    form.AddField("Signature", TMBSettings::GetSignature());
    form.AddField("Version", platform::Application::Version());
    form.AddField("Platform", PlatformName());
    return form;
}

// Carries the same identity as ProjectForm but leaves out the application version.
platform::HttpForm PlacementsForm() {
    platform::HttpForm form;
    form.AddField("ProjectId", TMBSettings::GetProjectID());
    form.AddField("Signature", TMBSettings::GetSignature());
    form.AddField("Platform", PlatformName());
    return form;
}

// NameOf gives an empty name for a value outside the enumeration, which is how a campaign number
// that matches no known type is caught.
bool IsCampaign(Settings::CampaignType value) {
    return !Shared::NameOf(value).empty();
}

// The record, or nothing (with the reason logged) when the body is not one.
std::optional<TMB_Initializer::TMBVariables> ReadProjectRecord(std::string_view body) {
    // Reading into a local record means a reply refused halfway has changed no setting.
    TMB_Initializer::TMBVariables record;
    if (platform::JsonReadResult read = platform::FromJsonOverwrite(body, record); !read) {
        SharedUtils::ShowError_TMB("Project record from server could not be read (" + read.member +
                                   ": " + read.message + ")" + ProjectTail());
        return std::nullopt;
    }
    if (!IsCampaign(record.CampaignType) || !IsCampaign(record.CampaignOverride)) {
        SharedUtils::ShowError_TMB("Project record from server names an unknown campaign type" +
                                   ProjectTail());
        return std::nullopt;
    }
    return record;
}

// The whole list, or nothing (with the reason logged) when any entry does not read: a list
// with holes would silently turn placements off.
std::optional<std::vector<AdPlacements>> ReadPlacements(std::string_view body) {
    std::optional<std::vector<AdPlacementsServer>> entries =
        Shared::JsonHelper::FromJson<AdPlacementsServer>(body);
    if (!entries) {
        SharedUtils::ShowError_TMB("Project ad placements from server could not be read" +
                                   ProjectTail());
        return std::nullopt;
    }
    std::vector<AdPlacements> placements;
    placements.reserve(entries->size());
    for (const AdPlacementsServer& entry : *entries) {
        // The reply names placements and types as text, and each must match an enumeration name;
        // an entry with one good and one bad name is refused as well.
        auto name = Shared::ValueOf<Shared::PlacementNames>(entry.Placement);
        auto type = Shared::ValueOf<Shared::PlacementTypes>(entry.PlacementType);
        if (!name || !type) {
            SharedUtils::ShowError_TMB(
                "Project ad placements from server name an unknown "
                "placement '" +
                entry.Placement + "' of type '" + entry.PlacementType + "'" + ProjectTail());
            return std::nullopt;
        }
        // `Use` is a number, and anything but 0 turns the placement on: 0 gives false, 1 and 2
        // both give true. Entries keep the order of the reply, which matters because
        // GetPlacementByName takes the first match.
        placements.emplace_back(entry.Use != 0, *name, *type);
    }
    return placements;
}

}  // namespace

void TMB_Initializer::Awake() {
    // The first initializer to wake stays the instance, and a later one, such as a copy in a
    // reloaded scene, removes its whole game object. The return must follow at once, because
    // `this` may no longer exist after DestroyImmediate.
    if (Instance && Instance.Get() != this) {
        platform::Object::DestroyImmediate(gameObject());
        return;
    }
    Instance = this;
}

void TMB_Initializer::Start() {
    // The routines run on this component, so its object has to survive scene changes while the
    // check is still waiting or retrying.
    platform::DontDestroyOnLoad(gameObject());
    // Shares the shipped values before the first request; FetchProjectData repeats the call once
    // the server's values are in.
    TMBSettings::OverrideSharedData();
    StartRoutine(CheckInternetConnection(0.0f));
}

platform::Routine TMB_Initializer::CheckInternetConnection(float waitTime) {
    // Start passes 0 for an immediate check, and a retry passes kRetrySeconds. The wait uses real
    // time because the game's time scale can be very low: at the default pause scale of 0.01, a
    // scaled 60-second wait would last 6000 seconds.
    co_await platform::WaitForSecondsRealtime(waitTime);
    platform::HttpRequest request =
        platform::HttpRequest::Get(TMBServerSettings::GetConnectivityCheck());
    // Covers the routine being dropped while it is suspended on the request. Declared after
    // `request`, the guard is destroyed before it and so still refers to a live object; keep this
    // order in the other two fetches too.
    platform::AbortUnlessDone guard(request);
    request.Send();
    co_await request;
    if (request.Result() != platform::HttpResult::Success) {
        SharedUtils::ShowMessage_TMB(kNoConnection);
        // Each retry is a new routine and this one ends right away, so a chain has one check
        // pending at a time. There is no limit on the number of tries.
        StartRoutine(CheckInternetConnection(kRetrySeconds));
        co_return;
    }
    SharedUtils::ShowMessage_TMB(kConnected);
    StartRoutine(FetchProjectData());
}

platform::Routine TMB_Initializer::FetchProjectData() {
    // Without an assigned project the chain stops here, before a request is built, so the
    // placements are not fetched and the mediation is not started.
    if (TMBSettings::GetProjectID() == kUnassignedProject) {
        SharedUtils::ShowError_TMB(kNoProjectId);
        co_return;
    }
    platform::HttpRequest request =
        platform::HttpRequest::Post(ServerUrl(kProjectPath), ProjectForm());
    platform::AbortUnlessDone guard(request);
    request.Send();
    co_await request;
    if (request.Result() != platform::HttpResult::Success) {
        SharedUtils::ShowError_TMB(request.Error());
        co_return;
    }
    if (!ApplyProjectRecord(request.Text())) co_return;
    // The shared data first, so the placements request and what starts after the record see
    // the logging and test-ad switches the server just set.
    TMBSettings::OverrideSharedData();
    // Started, not awaited: the mediation below does not wait for the placements reply, and a
    // failed placements fetch does not hold it back.
    StartRoutine(FetchProjectPlacements());
    // The mediation starts with the project record in force; a run whose record failed or was
    // refused leaves it stopped, and the reason is already logged above.
    if (Adwright::Adwright::Instance)
        Adwright::Adwright::Instance->Initialize();
    else
        platform::Log::Warning("No Adwright instance to start the ad mediation with");
}

platform::Routine TMB_Initializer::FetchProjectPlacements() {
    // Repeats the check from FetchProjectData, so this routine does not rely on who started it.
    if (TMBSettings::GetProjectID() == kUnassignedProject) {
        SharedUtils::ShowError_TMB(kNoProjectId);
        co_return;
    }
    platform::HttpRequest request =
        platform::HttpRequest::Post(ServerUrl(kPlacementsPath), PlacementsForm());
    platform::AbortUnlessDone guard(request);
    request.Send();
    co_await request;
    if (request.Result() != platform::HttpResult::Success) {
        SharedUtils::ShowError_TMB(request.Error());
        co_return;
    }
    // The result can be ignored because ApplyPlacements has logged any refusal itself and no step
    // depends on it.
    ApplyPlacements(request.Text());
}

bool TMB_Initializer::ApplyProjectRecord(std::string_view body) {
    // Here "failed" counts too: a project record never legitimately contains the word.
    if (SharedUtils::HasError_TMB(body, false)) {
        SharedUtils::ShowError_TMB("Project record not synced to server" + ProjectTail());
        return false;
    }
    std::optional<TMBVariables> record = ReadProjectRecord(body);
    if (!record) return false;
    // Four bools and then two values of one enumeration are passed by position, so a swapped pair
    // would still compile. The order is test ads, ads, cross-promotion, logs, campaign type,
    // campaign override.
    TMBSettings::OverrideProjectSettings(record->TestAds, record->ShowAds, record->ShowCrossPromo,
                                         record->EnableLog, record->CampaignType,
                                         record->CampaignOverride);
    SharedUtils::ShowMessage_TMB("Project record fetched from server" + ProjectTail());
    return true;
}

bool TMB_Initializer::ApplyPlacements(std::string_view body) {
    // A placement may be named "LevelFailed", so "failed" alone is no sign of a refusal here.
    if (SharedUtils::HasError_TMB(body, true)) {
        SharedUtils::ShowError_TMB("Project ad placements were not synced to server" +
                                   ProjectTail());
        return false;
    }
    std::optional<std::vector<AdPlacements>> placements = ReadPlacements(body);
    // Tests for a missing list, not an empty one. A reply that reads as an empty list passes, and
    // the override then leaves the game with no placements at all.
    if (!placements) return false;
    TMBSettings::OverridePlacements(std::move(*placements));
    SharedUtils::ShowMessage_TMB("Project ad placements fetched from server" + ProjectTail());
    return true;
}

}  // namespace VantorInteractive::Tamber::Controllers
