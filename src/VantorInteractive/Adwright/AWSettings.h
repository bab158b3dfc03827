#pragma once
// The mediation wrapper's settings: the build's platform and brand, the maker's signature, the
// mediation app keys and SDK ids per store platform, banner size and position, the ad timer,
// the cross-promotion format switches and the logging and validation flags.
//
// One record ships as JSON at the resource path "VantorInteractive/Adwright/AWSettings" (enums
// written as their numbers); members it leaves out keep the defaults below, and without it the
// defaults are used. No key or id is built in: they come from that file and from the kit's
// server, whose reply replaces the ids wholesale. Changes are in memory only.
//
// An id the original tooling left unset ("null") is an empty string here; an empty id is as
// unusable as a missing one.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "VantorInteractive/Adwright/AdIdData.h"
#include "VantorInteractive/Adwright/AdIds.h"
#include "VantorInteractive/Adwright/AdMobIDs.h"
#include "VantorInteractive/Adwright/BannerData.h"
#include "VantorInteractive/Adwright/BannerSizes.h"
#include "VantorInteractive/Adwright/GameAnalyticsIDs.h"
#include "VantorInteractive/Shared/Enums.h"
#include "VantorInteractive/Shared/SharedUtils.h"
#include "platform/services/AdSdkTypes.h"
#include "platform/io/Json.h"

namespace VantorInteractive::Adwright {

class AWSettings {
public:
    static constexpr std::string_view AWSettingsAssetName = "AWSettings";
    static constexpr std::string_view AWSettingsPath = "Resources/VantorInteractive/Adwright";
    static constexpr std::string_view AWSettingsAssetExtension = ".asset";
    static constexpr std::string_view kResourcePath = "VantorInteractive/Adwright/AWSettings";

    // Field names are the record's JSON member names.
    bool EnablePlugin = false;
    std::string UserSignature;
    std::string BundleIdentifier;
    Shared::Brands Brand = Shared::Brands::Quorlane;
    Shared::Platforms Platform = Shared::Platforms::Google;
    bool EnableTimer = true;
    float TimerValue = 20.0f;
    std::string MEDKEY_Google;  // also initializes Amazon and UDP builds
    std::string MEDKEY_Amazon;
    std::string MEDKEY_Apple;
    AdMobIDs AdmobIDs_Google;  // also answered for Amazon builds
    AdMobIDs AdmobIDs_Amazon;
    AdMobIDs AdmobIDs_Apple;
    std::string Facebook_AppID;
    std::string FramePlay_GameID;
    std::string FramePlay_APIKey;
    GameAnalyticsIDs GameAnalyticsIDs_Google;
    GameAnalyticsIDs GameAnalyticsIDs_Amazon;
    GameAnalyticsIDs GameAnalyticsIDs_Apple;
    AdIds Google_IDs;
    AdIds Amazon_IDs;  // Amazon and UDP
    AdIds Apple_IDs;
    BannerData banner_Google;
    BannerData banner_Apple;
    BannerData banner_Amazon;
    std::string error;  // last message of the editor-side checks
    std::vector<std::string> SKAdNetworkIDs;
    BannerSizes BannerSize = BannerSizes::SMART;
    platform::AdBannerPosition BannerPosition = platform::AdBannerPosition::BOTTOM;
    bool enableIconAd = false;
    bool enableBannerAd = false;
    bool enableInterstitialAd = true;
    bool enableIntersitialVideoAd = true;
    bool enableVideoAd = true;
    bool enableNativeAd = true;
    bool enableNativeVideoAd = true;
    bool Logs = false;
    bool Validation = false;

    // The held record, loaded on the first call.
    static AWSettings& Instance();
    // Drops the held record so the next Instance() loads again (tests).
    static void ResetForTests();

    static const std::string& GetSignature() { return Instance().UserSignature; }
    static Shared::Brands GetBrand() { return Instance().Brand; }
    static Shared::Platforms GetPlatform() { return Instance().Platform; }
    static bool IsAdTimerEnabled() { return Instance().EnableTimer; }
    static float GetAdTimer() { return Instance().TimerValue; }
    static const std::string& GetMediationKey_Google() { return Instance().MEDKEY_Google; }
    static const std::string& GetMediationKey_Apple() { return Instance().MEDKEY_Apple; }
    // Google's id for Google and Amazon builds, Apple's for Apple, none for UDP.
    static std::string GetAdmobAppID();
    static const std::string& GetFacebookKey() { return Instance().Facebook_AppID; }
    static bool GetLogs() { return Instance().Logs; }
    static bool GetValidation() { return Instance().Validation; }
    // Unknown sizes, 0 included, load the smart banner.
    static platform::AdBannerSize GetBannerSize();
    static platform::AdBannerPosition GetBannerPosition() { return Instance().BannerPosition; }

    static bool EnableIconAd() { return Instance().enableIconAd; }
    static bool EnableBannerAd() { return Instance().enableBannerAd; }
    static bool EnableInterstitialAd() { return Instance().enableInterstitialAd; }
    static bool EnableIntersitialVideoAd() { return Instance().enableIntersitialVideoAd; }
    static bool EnableVideoAd() { return Instance().enableVideoAd; }
    static bool EnableNativeAd() { return Instance().enableNativeAd; }
    static bool EnableNativeVideoAd() { return Instance().enableNativeVideoAd; }

    static void SetBrand(Shared::Brands brand) { Instance().Brand = brand; }
    static void SetLogs(bool logs) { Instance().Logs = logs; }
    static void SetPlatform(Shared::Platforms platform) { Instance().Platform = platform; }

    // Turns the timer on; the length changes only when `platform` is the build's.
    static void SetAdTimer(float timer, Shared::Platforms platform);
    // Applies the kit server's mediation reply: banners and ids are replaced, not merged, so
    // whatever the reply leaves out ends up empty.
    static void SetMediationDataFromServer(const std::vector<BannerData>& bannerData,
                                           const std::vector<AdIdData>& adIdData);
    // Derives the keys and SDK settings from the three AdIds, trimmed, and ends with
    // SetBannerValues().
    static void SetMediationIDs();
    // Takes the build platform's banner size and position; UDP builds keep theirs.
    static void SetBannerValues();
    static void OverrideMediationKeys(const std::vector<Shared::MediationData>& data);
    // "testing" turns logging and integration validation on, "production" off; any other
    // stage leaves them.
    static void SetBuildTimeParameters(std::string signature, Shared::Brands brand,
                                       Shared::Platforms platform, std::string_view buildStage);

    // Editor-side operations; the game has no editor, so they do nothing.
    static void FetchMediationDataFromServer(bool automated);
    static void TogglePluginState();
    static void SetScriptDefineSymbols(std::string_view Symbol, bool isActive);

    // Editor-side checks of the settings' own UserSignature and Brand (the arguments only
    // mirror the editor's call shape). They return false with the reason in errorMessage.
    static bool ValidateSignature(std::string_view signature, std::string& errorMessage);
    static bool ValidateBrand(Shared::Brands brand, std::string& errorMessage);
    // A valid signature and brand, the brand's message going to `error`.
    static bool CanGetIDs();
    static bool CanSyncMediationKey();

    static constexpr auto Fields() {
        using T = AWSettings;
        using platform::Field;
        return std::tuple{Field("EnablePlugin", &T::EnablePlugin),
                          Field("UserSignature", &T::UserSignature),
                          Field("BundleIdentifier", &T::BundleIdentifier),
                          Field("Brand", &T::Brand),
                          Field("Platform", &T::Platform),
                          Field("EnableTimer", &T::EnableTimer),
                          Field("TimerValue", &T::TimerValue),
                          Field("MEDKEY_Google", &T::MEDKEY_Google),
                          Field("MEDKEY_Amazon", &T::MEDKEY_Amazon),
                          Field("MEDKEY_Apple", &T::MEDKEY_Apple),
                          Field("AdmobIDs_Google", &T::AdmobIDs_Google),
                          Field("AdmobIDs_Amazon", &T::AdmobIDs_Amazon),
                          Field("AdmobIDs_Apple", &T::AdmobIDs_Apple),
                          Field("Facebook_AppID", &T::Facebook_AppID),
                          Field("FramePlay_GameID", &T::FramePlay_GameID),
                          Field("FramePlay_APIKey", &T::FramePlay_APIKey),
                          Field("GameAnalyticsIDs_Google", &T::GameAnalyticsIDs_Google),
                          Field("GameAnalyticsIDs_Amazon", &T::GameAnalyticsIDs_Amazon),
                          Field("GameAnalyticsIDs_Apple", &T::GameAnalyticsIDs_Apple),
                          Field("Google_IDs", &T::Google_IDs),
                          Field("Amazon_IDs", &T::Amazon_IDs),
                          Field("Apple_IDs", &T::Apple_IDs),
                          Field("banner_Google", &T::banner_Google),
                          Field("banner_Apple", &T::banner_Apple),
                          Field("banner_Amazon", &T::banner_Amazon),
                          Field("error", &T::error),
                          Field("SKAdNetworkIDs", &T::SKAdNetworkIDs),
                          Field("BannerSize", &T::BannerSize),
                          Field("BannerPosition", &T::BannerPosition),
                          Field("enableIconAd", &T::enableIconAd),
                          Field("enableBannerAd", &T::enableBannerAd),
                          Field("enableInterstitialAd", &T::enableInterstitialAd),
                          Field("enableIntersitialVideoAd", &T::enableIntersitialVideoAd),
                          Field("enableVideoAd", &T::enableVideoAd),
                          Field("enableNativeAd", &T::enableNativeAd),
                          Field("enableNativeVideoAd", &T::enableNativeVideoAd),
                          Field("Logs", &T::Logs),
                          Field("Validation", &T::Validation)};
    }

private:
    static std::unique_ptr<AWSettings> instance;
};

}  // namespace VantorInteractive::Adwright
