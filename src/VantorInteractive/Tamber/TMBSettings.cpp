/*
 * Keeps one settings record for the whole process, loaded from a shipped resource on first use,
 * and answers questions about it for the platform it names. The getters hand out copies, while the
 * Override, Set, Reset and Copy methods change the record in memory. SharedUtils and AWSettings
 * hold their own copies of some values, and OverrideSharedData is the step that pushes them there,
 * so it has to run after the changes they should see.
 */
#include "VantorInteractive/Tamber/TMBSettings.h"

#include <utility>

#include "VantorInteractive/Adwright/AWSettings.h"
#include "VantorInteractive/Shared/SharedUtils.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/render/Texture.h"

namespace VantorInteractive::Tamber::Settings {

using Shared::Brands;
using Shared::Platforms;
using Shared::SharedUtils;

// Null until the first call of Instance(), and again after ResetForTests().
std::unique_ptr<TMBSettings> TMBSettings::instance;

namespace {

// A shipped file that does not fit the record is a packaging fault worth a line; a missing one
// is an ordinary build without settings.
std::unique_ptr<TMBSettings> Load() {
    // Starts from the defaults, so a build without the resource still gets a usable record.
    auto record = std::make_unique<TMBSettings>();
    std::optional<nlohmann::json> document =
        platform::Resources::LoadJson(TMBSettings::kResourcePath);
    if (!document) return record;
    // The reader takes text, so the parsed document is written out again first.
    platform::JsonReadResult result = platform::FromJsonOverwrite(document->dump(), *record);
    if (!result) {
        platform::Log::Warning("TMBSettings: the shipped record does not fit (" + result.member +
                               ": " + result.message + "); using fresh settings");
    }
    return record;
}

// Both bounds are themselves allowed lengths, counted in bytes.
constexpr std::size_t kMinSignature = 35;
constexpr std::size_t kMaxSignature = 55;

}  // namespace

TMBSettings& TMBSettings::Instance() {
    if (!instance) instance = Load();
    return *instance;
}

// Destroys the record, so a reference taken from Instance() earlier must not be used afterwards.
// The next Instance() loads the resource anew and drops changes made in memory.
void TMBSettings::ResetForTests() {
    instance.reset();
}

ProjectInfo TMBSettings::GetProjectInfo() {
    return GetProjectInfoExplicit(Instance().Platform);
}

ProjectInfo TMBSettings::GetProjectInfoExplicit(Platforms platform) {
    const TMBSettings& settings = Instance();
    switch (platform) {
        case Platforms::Google:
            return settings.ProjectData_Google;
        case Platforms::Apple:
            return settings.ProjectData_Apple;
        case Platforms::Amazon:
            return settings.ProjectData_Amazon;
        case Platforms::UDP:
            return settings.ProjectData_UDP;
    }
    // Reached when the number is none of the four platforms, which a record read from a file could
    // hold; the caller then gets an empty project.
    return ProjectInfo();
}

// Tests the platform before asking for the project: an unknown one gets the fixed brand below and
// not whatever brand an empty ProjectInfo carries.
Brands TMBSettings::GetBrand() {
    switch (Instance().Platform) {
        case Platforms::Google:
        case Platforms::Apple:
        case Platforms::Amazon:
        case Platforms::UDP:
            return GetProjectInfo().Brand;
    }
    return Brands::Brindlemoor;
}

std::optional<std::string> TMBSettings::GetRateUsURL() {
    const TMBSettings& settings = Instance();
    switch (settings.Platform) {
        case Platforms::Google:
            return settings.RateUs_Google;
        case Platforms::Apple:
            return settings.RateUs_Apple;
        case Platforms::Amazon:
            return settings.RateUs_Amazon;
        case Platforms::UDP:
            return "UPD RateUs";
    }
    return std::nullopt;
}

// An empty optional means the platform has no such link, which is the case for UDP and for an
// unknown number. A link left blank in the record still comes back as a present, empty string.
std::optional<std::string> TMBSettings::GetMoreGamesURL() {
    const TMBSettings& settings = Instance();
    switch (settings.Platform) {
        case Platforms::Google:
            return settings.MoreGames_Google;
        case Platforms::Apple:
            return settings.MoreGames_Apple;
        case Platforms::Amazon:
            return settings.MoreGames_Amazon;
        case Platforms::UDP:
            break;
    }
    return std::nullopt;
}

// The first entry with the name wins, so a later duplicate is never returned. The result is a
// copy: changing it does not change the record.
std::optional<AdPlacements> TMBSettings::GetPlacementByName(Shared::PlacementNames placementName) {
    for (const AdPlacements& placement : Instance().AdPlacement) {
        if (placement.PlacementName == placementName) return placement;
    }
    return std::nullopt;
}

std::shared_ptr<platform::Texture> TMBSettings::GetBrandLogo() {
    std::string_view brand = Shared::NameOf(GetBrand());
    if (brand.empty()) return nullptr;  // a brand number the build does not know
    // The name is appended with nothing in between, so the folder constant has to bring its own
    // separator.
    std::string path(kBrandLogoFolder);
    path.append(brand);
    return platform::Resources::Load<platform::Texture>(path);
}

// Replaces all six values at once. The last two parameters share a type, so swapping them would
// still compile: the first goes to CampaignType, the second to ReceiveUniversalAds.
void TMBSettings::OverrideProjectSettings(bool enableTestAds, bool enableAdvertismenets,
                                          bool enableCrosspromo, bool enableLogs,
                                          Settings::CampaignType campaignType,
                                          Settings::CampaignType campaignOverride) {
    TMBSettings& settings = Instance();
    settings.EnableTestAds = enableTestAds;
    settings.EnableAdvertisements = enableAdvertismenets;
    settings.EnableCrossPromo = enableCrosspromo;
    settings.EnableLogs = enableLogs;
    settings.CampaignType = campaignType;
    settings.ReceiveUniversalAds = campaignOverride;
}

void TMBSettings::OverridePlacements(std::vector<AdPlacements> placements) {
    Instance().AdPlacement = std::move(placements);
}

// Copies values at the moment of the call; a later change to the record reaches the other classes
// only when this runs again. Brand and category come from the project of the current platform.
void TMBSettings::OverrideSharedData() {
    const TMBSettings& settings = Instance();
    ProjectInfo info = GetProjectInfo();
    SharedUtils::ProjectID = settings.ProjectID;
    SharedUtils::Signature = settings.UserSignature;
    SharedUtils::EnableLogs = settings.EnableLogs;
    SharedUtils::TestAds = settings.EnableTestAds;
    SharedUtils::Brand = info.Brand;
    SharedUtils::GameOrientation = settings.ProjectOrientation;
    // UDP builds are Android builds: the kit's server and the cross-promotion treat them as
    // Google. The mediation settings keep UDP, which chooses their key set.
    SharedUtils::Platform =
        settings.Platform == Platforms::UDP ? Platforms::Google : settings.Platform;
    SharedUtils::Category = info.Category;
    Adwright::AWSettings::SetPlatform(settings.Platform);
    Adwright::AWSettings::SetLogs(settings.EnableLogs);
    Adwright::AWSettings::SetBrand(info.Brand);
}

void TMBSettings::SetTotalPlayers(std::int32_t PlayersCount) {
    Instance().TotalPlayers = PlayersCount;
}

// Checks the length only: 35 and 55 bytes pass, 34 and 56 do not. On success errorMessage keeps
// whatever it held, so callers go by the return value.
bool TMBSettings::ValidateSignature(std::string_view signature, std::string& errorMessage) {
    if (signature.empty()) {
        errorMessage = "Please provide your user signature !";
        return false;
    }
    if (signature.size() < kMinSignature || signature.size() > kMaxSignature) {
        errorMessage = "Please provide a valid user signature !";
        return false;
    }
    return true;
}

void TMBSettings::CopyGoogleSettingstoOthers() {
    TMBSettings& settings = Instance();
    const ProjectInfo& google = settings.ProjectData_Google;
    // An unfilled Google record stands for a missing one: copying it would wipe the others.
    if (google.IsEmpty()) return;
    // A separate object built from the four listed values, so the three platforms receive the same
    // data and the Google record stays as it is.
    ProjectInfo copy(google.ProjectName, google.Brand, google.Category, google.BundleIdentifier);
    settings.ProjectData_Apple = copy;
    settings.ProjectData_Amazon = copy;
    settings.ProjectData_UDP = std::move(copy);
}

// Clears the four project records and the Apple ID only; the switches, placements and
// advertisement lists stay.
void TMBSettings::ResetAllSettings() {
    TMBSettings& settings = Instance();
    settings.ProjectData_Google = ProjectInfo();
    settings.ProjectData_Apple = ProjectInfo();
    settings.ProjectData_Amazon = ProjectInfo();
    settings.ProjectData_UDP = ProjectInfo();
    settings.AppleID.clear();
}

void TMBSettings::ResetAdvertisementsData() {
    TMBSettings& settings = Instance();
    settings.Icon.clear();
    // Swapping with empty lists gives their storage back, which clear() would keep.
    std::vector<std::string>().swap(settings.InterstitialAds);
    std::vector<std::string>().swap(settings.VideoAds);
    std::vector<std::string>().swap(settings.InterstitialVideoAds);
}

}  // namespace VantorInteractive::Tamber::Settings
