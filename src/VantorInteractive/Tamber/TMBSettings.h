#pragma once
// The project settings: who the project is on each store, how advertising and cross-promotion
// behave, the menus' links, time scales, level and player locks and the ad placements.
//
// One record ships with the game as JSON at the resource path
// "VantorInteractive/Tamber/TMBSettings" (enums written as their numbers). It is loaded on
// first use; members the file leaves out keep the fresh values below, and without a file the
// game runs on a fresh record. The server sync overrides parts of it in memory; nothing writes
// it back.
//
// Textures and video clips are held as resource paths (for Resources::LoadTexture and the
// video player), so the record stays plain data that reads and writes as JSON.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "VantorInteractive/Shared/Enums.h"
#include "VantorInteractive/Tamber/AdPlacements.h"
#include "VantorInteractive/Tamber/ProjectInfo.h"
#include "VantorInteractive/Tamber/SettingsEnums.h"
#include "platform/io/Json.h"

namespace platform {
class Texture;
}

namespace VantorInteractive::Tamber::Settings {

class TMBSettings {
public:
    static constexpr std::string_view kResourcePath = "VantorInteractive/Tamber/TMBSettings";
    static constexpr std::string_view kBrandLogoFolder = "VantorInteractive/BrandLogo/";
    static constexpr std::string_view kNotFetched = "Not Fetched";

    // Field names are the record's JSON member names. Types named after an enumeration are
    // qualified because some members share their type's name.
    Settings::Stage ProjectStage = Settings::Stage::TESTING;
    std::string UserSignature;
    std::int32_t ProjectID = 0;
    Shared::Platforms Platform = Shared::Platforms::Google;
    Shared::Orientation ProjectOrientation = Shared::Orientation::Landscape;
    ProjectInfo ProjectData_Google;
    ProjectInfo ProjectData_Apple;
    ProjectInfo ProjectData_Amazon;
    ProjectInfo ProjectData_UDP;
    std::string AppleID;
    std::string Icon;  // resource path of a texture
    bool EnableAdvertisements = false;
    bool EnableTestAds = false;
    bool EnableCrossPromo = false;
    Settings::CampaignType CampaignType = Settings::CampaignType::LocalCampaign;
    Settings::CampaignType ReceiveUniversalAds = Settings::CampaignType::UniversalCampaign;
    bool EnableLogs = false;
    std::string RateUs_Google{kNotFetched};
    std::string RateUs_Amazon{kNotFetched};
    std::string RateUs_Apple{kNotFetched};
    std::string MoreGames_Google{kNotFetched};
    std::string MoreGames_Amazon{kNotFetched};
    std::string MoreGames_Apple{kNotFetched};
    std::string SocialMedia_Facebook{kNotFetched};
    std::string SocialMedia_Instagram{kNotFetched};
    std::string SocialMedia_Youtube{kNotFetched};
    std::string PromoText_1;
    std::string PromoText_2;
    std::string PromoText_3;
    std::vector<std::string> InterstitialAds;       // resource paths of textures
    std::vector<std::string> InterstitialVideoAds;  // resource paths of video clips
    std::vector<std::string> VideoAds;              // resource paths of video clips
    bool FadeTransition = true;
    float FadeSpeed = 1.5f;
    float DefaultTimeScale = 1.0f;
    float PauseTimeScale = 0.01f;
    bool LockLevels = true;
    std::int32_t PlayableLevels = 10;
    bool LockPlayers = true;
    std::int32_t TotalPlayers = 3;
    std::vector<AdPlacements> AdPlacement;

    // The held record, loaded on the first call.
    static TMBSettings& Instance();
    // Drops the held record so the next Instance() loads again (tests).
    static void ResetForTests();

    static Settings::Stage GetProjectStage() { return Instance().ProjectStage; }
    static const std::string& GetSignature() { return Instance().UserSignature; }
    static std::int32_t GetProjectID() { return Instance().ProjectID; }
    static bool IsAdvertisementsEnabled() { return Instance().EnableAdvertisements; }
    static bool IsCrossPromoEnabled() { return Instance().EnableCrossPromo; }
    static Shared::Platforms GetPlatform() { return Instance().Platform; }
    static bool EnableFadeTransition() { return Instance().FadeTransition; }
    static float GetFadeSpeed() { return Instance().FadeSpeed; }
    static float GetDefaultTimeScale() { return Instance().DefaultTimeScale; }
    static float GetPauseTimeScale() { return Instance().PauseTimeScale; }
    static std::int32_t GetPlayableLevels() { return Instance().PlayableLevels; }
    static bool GetLockLevels() { return Instance().LockLevels; }
    static std::int32_t GetTotalPlayers() { return Instance().TotalPlayers; }
    static bool GetLockPlayers() { return Instance().LockPlayers; }
    static const std::string& GetFacebookURL() { return Instance().SocialMedia_Facebook; }
    static const std::string& GetInstagramURL() { return Instance().SocialMedia_Instagram; }
    static const std::string& GetYoutubeURL() { return Instance().SocialMedia_Youtube; }

    // By the active platform; an unknown platform gets an empty record and Brindlemoor, and
    // UDP builds have a fixed rate text and no more-games link.
    static ProjectInfo GetProjectInfo();
    static ProjectInfo GetProjectInfoExplicit(Shared::Platforms platform);
    static Shared::Brands GetBrand();
    static std::optional<std::string> GetRateUsURL();
    static std::optional<std::string> GetMoreGamesURL();

    // The first entry with this name; later duplicates are never seen.
    static std::optional<AdPlacements> GetPlacementByName(Shared::PlacementNames placementName);
    // The brand's logo from "VantorInteractive/BrandLogo/<brand name>"; null when missing or
    // not an image.
    static std::shared_ptr<platform::Texture> GetBrandLogo();

    static void OverrideProjectSettings(bool enableTestAds, bool enableAdvertismenets,
                                        bool enableCrosspromo, bool enableLogs,
                                        Settings::CampaignType campaignType,
                                        Settings::CampaignType campaignOverride);
    // Replaces the whole list; placements not in `placements` no longer exist.
    static void OverridePlacements(std::vector<AdPlacements> placements);
    // Copies the identity into SharedUtils and the platform, logging switch and brand into the
    // mediation settings. SharedUtils sees UDP builds as Google; the mediation settings get
    // the platform as it is.
    static void OverrideSharedData();
    static void SetTotalPlayers(std::int32_t PlayersCount);

    // Maintenance of the record, for tooling.
    static bool ValidateSignature(std::string_view signature, std::string& errorMessage);
    static void CopyGoogleSettingstoOthers();
    static void ResetAllSettings();
    static void ResetAdvertisementsData();

    static constexpr auto Fields() {
        using T = TMBSettings;
        using platform::Field;
        return std::tuple{Field("ProjectStage", &T::ProjectStage),
                          Field("UserSignature", &T::UserSignature),
                          Field("ProjectID", &T::ProjectID),
                          Field("Platform", &T::Platform),
                          Field("ProjectOrientation", &T::ProjectOrientation),
                          Field("ProjectData_Google", &T::ProjectData_Google),
                          Field("ProjectData_Apple", &T::ProjectData_Apple),
                          Field("ProjectData_Amazon", &T::ProjectData_Amazon),
                          Field("ProjectData_UDP", &T::ProjectData_UDP),
                          Field("AppleID", &T::AppleID),
                          Field("Icon", &T::Icon),
                          Field("EnableAdvertisements", &T::EnableAdvertisements),
                          Field("EnableTestAds", &T::EnableTestAds),
                          Field("EnableCrossPromo", &T::EnableCrossPromo),
                          Field("CampaignType", &T::CampaignType),
                          Field("ReceiveUniversalAds", &T::ReceiveUniversalAds),
                          Field("EnableLogs", &T::EnableLogs),
                          Field("RateUs_Google", &T::RateUs_Google),
                          Field("RateUs_Amazon", &T::RateUs_Amazon),
                          Field("RateUs_Apple", &T::RateUs_Apple),
                          Field("MoreGames_Google", &T::MoreGames_Google),
                          Field("MoreGames_Amazon", &T::MoreGames_Amazon),
                          Field("MoreGames_Apple", &T::MoreGames_Apple),
                          Field("SocialMedia_Facebook", &T::SocialMedia_Facebook),
                          Field("SocialMedia_Instagram", &T::SocialMedia_Instagram),
                          Field("SocialMedia_Youtube", &T::SocialMedia_Youtube),
                          Field("PromoText_1", &T::PromoText_1),
                          Field("PromoText_2", &T::PromoText_2),
                          Field("PromoText_3", &T::PromoText_3),
                          Field("InterstitialAds", &T::InterstitialAds),
                          Field("InterstitialVideoAds", &T::InterstitialVideoAds),
                          Field("VideoAds", &T::VideoAds),
                          Field("FadeTransition", &T::FadeTransition),
                          Field("FadeSpeed", &T::FadeSpeed),
                          Field("DefaultTimeScale", &T::DefaultTimeScale),
                          Field("PauseTimeScale", &T::PauseTimeScale),
                          Field("LockLevels", &T::LockLevels),
                          Field("PlayableLevels", &T::PlayableLevels),
                          Field("LockPlayers", &T::LockPlayers),
                          Field("TotalPlayers", &T::TotalPlayers),
                          Field("AdPlacement", &T::AdPlacement)};
    }

private:
    static std::unique_ptr<TMBSettings> instance;
};

}  // namespace VantorInteractive::Tamber::Settings
