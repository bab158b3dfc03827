/*
 * Passes the game's progress and cross-promotion facts to the analytics SDK's static interface and
 * logs a fixed text beside each one. InitializeAnalytics brings the SDK up: it registers and
 * copies the template, picks the key slot from the build's platform, names the collector and then
 * starts with that slot's keys. The level and scene methods differ only in the status and text
 * they send, and both cross-promotion methods go through CrossPromoAdEvent, which translates the
 * format first. Nothing about past events is remembered here.
 */
#include "VantorInteractive/Adwright/AW_GameAnalytics.h"

#include <cctype>
#include <cstddef>
#include <string>

#include "VantorInteractive/Adwright/AWSettings.h"
#include "VantorInteractive/Adwright/GameAnalyticsTemplate.h"
#include "VantorInteractive/Shared/EnumNames.h"
#include "VantorInteractive/Shared/SharedUtils.h"
#include "VantorInteractive/Tamber/TMBServerSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/services/AnalyticsSdkSettings.h"

namespace VantorInteractive::Adwright {

using Shared::AdTypes;
using Shared::SharedUtils;

namespace {

// The SDK's settings hold a Google slot and an Apple slot; the other stores build from
// Google's.
std::size_t SlotOf(Shared::Platforms platform) {
    return platform == Shared::Platforms::Apple ? platform::AnalyticsSdkSettings::kAppleSlot
                                                : platform::AnalyticsSdkSettings::kGoogleSlot;
}

}  // namespace

// Each call instantiates another copy of the template, so one call per component is enough. A
// template that cannot be found is only logged: GATemplate is left as it was and the SDK is still
// started.
void AW_GameAnalytics::InitializeAnalytics() {
    SharedUtils::ShowMessage_AW("Setting up GameAnalytics !");
    // Must come before the Find below, which looks the template up by its path.
    GameAnalyticsTemplate::RegisterIfMissing();
    if (const platform::Template* sdk = platform::Template::Find(GameAnalyticsTemplate::kPath))
        GATemplate = platform::Instantiate(*sdk, transform());
    else
        SharedUtils::ShowError_AW(std::string("The analytics template '") +
                                  GameAnalyticsTemplate::kPath + "' is missing.");
    // One slot serves both key lookups, so the game key and the secret key stay a pair. The
    // platform is read at this moment; a later change in the settings does not touch the keys
    // already handed over.
    const std::size_t slot = SlotOf(AWSettings::GetPlatform());
    // The kit server collects the events, as it serves the rest of the kit.
    platform::Analytics::SetCollector(Tamber::Settings::TMBServerSettings::GetKitServer());
    // The SDK refuses (and logs) an empty game key itself.
    platform::Analytics::Start(platform::AnalyticsSdkSettings::GameKey(slot),
                               platform::AnalyticsSdkSettings::SecretKey(slot));
}

void AW_GameAnalytics::SceneLoadEvent(const std::string& LevelName) {
    platform::Analytics::AddProgressionEvent(platform::ProgressionStatus::Start, LevelName);
    SharedUtils::ShowMessage_AW("GameAnalytics: Scene Started -> Scene Name : " + LevelName);
}

// The index travels as a second progression part: "Forest" and 3 are sent as Start with "Forest"
// and "3".
void AW_GameAnalytics::SceneLoadEvent(const std::string& LevelName, int LevelIndex) {
    const std::string level = std::to_string(LevelIndex);
    platform::Analytics::AddProgressionEvent(platform::ProgressionStatus::Start, LevelName, level);
    SharedUtils::ShowMessage_AW("GameAnalytics: Scene Started -> Scene Name : " + LevelName +
                                " | Level : " + level);
}

// Sends the same Start status as the one-argument SceneLoadEvent, so a level and a scene with
// equal text differ only in the log line.
void AW_GameAnalytics::LevelStartEvent(const std::string& LevelIndex) {
    platform::Analytics::AddProgressionEvent(platform::ProgressionStatus::Start, LevelIndex);
    SharedUtils::ShowMessage_AW("GameAnalytics: Level Start -> Level : " + LevelIndex);
}

// Nothing checks that the level was started; pass the same text as to LevelStartEvent so that both
// events name one level.
void AW_GameAnalytics::LevelWinEvent(const std::string& LevelIndex) {
    platform::Analytics::AddProgressionEvent(platform::ProgressionStatus::Complete, LevelIndex);
    SharedUtils::ShowMessage_AW("GameAnalytics: Level Win -> Level : " + LevelIndex);
}

void AW_GameAnalytics::LevelFailedEvent(const std::string& LevelIndex) {
    platform::Analytics::AddProgressionEvent(platform::ProgressionStatus::Fail, LevelIndex);
    SharedUtils::ShowMessage_AW("GameAnalytics: Level Fail -> Level : " + LevelIndex);
}

void AW_GameAnalytics::CrossPromoAdDisplayed(AdTypes adType, const std::string& ApplicationName) {
    CrossPromoAdEvent(platform::AdAction::Show, "Displayed", adType, ApplicationName);
}

void AW_GameAnalytics::CrossPromoAdClicked(AdTypes adType, const std::string& ApplicationName) {
    CrossPromoAdEvent(platform::AdAction::Clicked, "Clicked", adType, ApplicationName);
}

void AW_GameAnalytics::CrossPromoAdEvent(platform::AdAction action, const char* verb,
                                         AdTypes adType, const std::string& ApplicationName) {
    // A format without an SDK type sends no event, yet the log line below is still written.
    if (std::optional<platform::AdType> sdkType = SdkAdType(adType))
        platform::Analytics::AddAdEvent(action, *sdkType, SdkName(adType), ApplicationName);
    SharedUtils::ShowMessage_AW("GameAnalytics: VantorAds [" + std::string(Shared::NameOf(adType)) +
                                "] : " + verb + " -> Application Name : " + ApplicationName +
                                " Platform: " + std::string(Shared::NameOf(SharedUtils::Platform)));
}

// Several formats share one SDK type, so the type alone cannot tell an icon from a banner;
// SdkName, sent in the same event, carries the format's own name.
std::optional<platform::AdType> AW_GameAnalytics::SdkAdType(AdTypes adType) {
    switch (adType) {
        case AdTypes::ICON:
        case AdTypes::BANNER:
            return platform::AdType::Banner;
        case AdTypes::INTERSTITIAL:
        case AdTypes::INTERSTITIALVIDEO:
            return platform::AdType::Interstitial;
        case AdTypes::NATIVE:
        case AdTypes::NATIVEVIDEO:
            return platform::AdType::OfferWall;
        case AdTypes::VIDEO:
            return platform::AdType::Video;
        default:
            return std::nullopt;
    }
}

std::string AW_GameAnalytics::SdkName(AdTypes adType) {
    std::string name = "vantorad";
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a signed char could give.
    for (char c : Shared::NameOf(adType))
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace VantorInteractive::Adwright
