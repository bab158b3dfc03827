/*
 * Keeps one shared record of ad, analytics and social settings, loaded from a JSON resource on
 * first use. Server data arrives as flat lists, which are sorted into one set of ids and one
 * banner per store. The ids are then trimmed into derived fields and pushed to the analytics and
 * social SDK settings, and the banner of the current platform is put into effect. The static
 * methods work on that same record, so platform, brand and signature must be in it before the
 * steps that read them.
 */
#include "VantorInteractive/Adwright/AWSettings.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/services/AnalyticsSdkSettings.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/services/SocialSdkSettings.h"

namespace VantorInteractive::Adwright {

using Shared::Brands;
using Shared::Platforms;

std::unique_ptr<AWSettings> AWSettings::instance;

namespace {

// Both bounds are inclusive: 35 and 55 characters pass, 34 and 56 do not.
constexpr std::size_t kMinSignature = 35;
constexpr std::size_t kMaxSignature = 55;

// Older projects of the first two brands were published under the studio's earlier spellings,
// so their bundle identifiers may carry these words instead of the brand's own name.
constexpr std::string_view kQuorlaneStudioWord = "qorlane";
constexpr std::string_view kVessimoStudioWord = "quorlanestudio";

// Returns a record in every case, so Instance can dereference the result without a check. With no
// resource the record keeps its member defaults, and a record that does not fit is logged rather
// than treated as fatal.
std::unique_ptr<AWSettings> Load() {
    auto record = std::make_unique<AWSettings>();
    std::optional<nlohmann::json> document =
        platform::Resources::LoadJson(AWSettings::kResourcePath);
    if (!document) return record;
    // The reader takes text, so the parsed document is printed again before it is laid over the
    // defaults.
    platform::JsonReadResult result = platform::FromJsonOverwrite(document->dump(), *record);
    if (!result) {
        platform::Log::Warning("AWSettings: the shipped record does not fit (" + result.member +
                               ": " + result.message + "); using the defaults");
    }
    return record;
}

// Strips both ends and leaves inner spaces alone: "  ab c\n" becomes "ab c". Text of nothing but
// white space gives an empty string, which SetMediationIDs relies on to treat a blank id as
// missing.
std::string Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(kSpace);
    return std::string(text.substr(first, last - first + 1));
}

// The login name of the real user: the passwd entry first, since $USER can be unset or
// stale under sudo and in services.
std::string CurrentUserName() {
    // sysconf gives -1 when the system states no size, hence the fallback of 16384 bytes.
    long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry and only leaves found null, so both are
    // tested.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name && *found->pw_name) {
        // pw_name points into buffer; the returned string is a copy made before the buffer is
        // freed.
        return found->pw_name;
    }
    if (const char* user = std::getenv("USER"); user && *user) return user;
    return "user";
}

// Points into the given settings, so writing through the result changes them. Names must match
// exactly, case included; an unknown store gives null, and the caller skips that entry.
AdIds* IdsFor(AWSettings& settings, std::string_view platform) {
    if (platform == "Google") return &settings.Google_IDs;
    if (platform == "Apple") return &settings.Apple_IDs;
    // UDP builds share Amazon's ids: both are Android stores outside Google's.
    if (platform == "Amazon" || platform == "UDP") return &settings.Amazon_IDs;
    return nullptr;
}

// Maps a network name from the server to its field through member pointers, so one table serves
// every store. An unknown name gives null.
std::string* NetworkField(AdIds& ids, std::string_view network) {
    const std::array<std::pair<std::string_view, std::string AdIds::*>, 7> fields{{
        {"ISKey", &AdIds::ISKey},
        {"AdmobAppId", &AdIds::AdmobAppId},
        {"FBAppId", &AdIds::FBAppId},
        {"GAGameKey", &AdIds::GAGameKey},
        {"GASecretKey", &AdIds::GASecretKey},
        {"FPGameId", &AdIds::FPGameId},
        {"FPAPIKey", &AdIds::FPAPIKey},
    }};
    for (const auto& [name, member] : fields)
        if (name == network) return &(ids.*member);
    return nullptr;
}

// Resets all three banners first, so a store missing from the list ends with a default banner
// instead of its old one. When a store appears twice, the last entry wins. SetAdTimer writes
// through Instance(), so settings must be that same object.
void ApplyBanners(AWSettings& settings, const std::vector<BannerData>& bannerData) {
    settings.banner_Google = BannerData();
    settings.banner_Apple = BannerData();
    settings.banner_Amazon = BannerData();
    for (const BannerData& banner : bannerData) {
        if (banner.Platform == "Google") {
            settings.banner_Google = banner;
            AWSettings::SetAdTimer(banner.AdTimer, Platforms::Google);
        } else if (banner.Platform == "Apple") {
            settings.banner_Apple = banner;
            AWSettings::SetAdTimer(banner.AdTimer, Platforms::Apple);
        } else if (banner.Platform == "Amazon") {
            settings.banner_Amazon = banner;
            AWSettings::SetAdTimer(banner.AdTimer, Platforms::Amazon);
        }
    }
}

// Clears every id before filling, so ids from an earlier delivery do not linger. Entries with an
// unknown store or network are skipped. A "UDP" entry writes to Amazon's ids, so whichever of the
// two comes later in the list stays.
void ApplyIds(AWSettings& settings, const std::vector<AdIdData>& adIdData) {
    settings.Google_IDs = AdIds("", "", "", "", "", "", "");
    settings.Amazon_IDs = AdIds("", "", "", "", "", "", "");
    settings.Apple_IDs = AdIds("", "", "", "", "", "", "");
    for (const AdIdData& id : adIdData) {
        AdIds* target = IdsFor(settings, id.Platform);
        if (!target) continue;
        if (std::string* field = NetworkField(*target, id.Network)) *field = id.AdKey;
    }
}

// In the order Google, Amazon, Apple, so a later store's id wins.
std::array<const AdIds*, 3> IdsInPrecedence(const AWSettings& settings) {
    return {&settings.Google_IDs, &settings.Amazon_IDs, &settings.Apple_IDs};
}

// Reads the derived GameAnalyticsIDs fields, not the raw ids, so it must run after SetMediationIDs
// has filled them.
void PushAnalyticsKeys(const AWSettings& settings) {
    using platform::AnalyticsSdkSettings;
    AnalyticsSdkSettings::SetGameKey(AnalyticsSdkSettings::kGoogleSlot,
                                     settings.GameAnalyticsIDs_Google.GameKey);
    AnalyticsSdkSettings::SetSecretKey(AnalyticsSdkSettings::kGoogleSlot,
                                       settings.GameAnalyticsIDs_Google.SecretKey);
    AnalyticsSdkSettings::SetGameKey(AnalyticsSdkSettings::kAppleSlot,
                                     settings.GameAnalyticsIDs_Apple.GameKey);
    AnalyticsSdkSettings::SetSecretKey(AnalyticsSdkSettings::kAppleSlot,
                                       settings.GameAnalyticsIDs_Apple.SecretKey);
}

void PushSocialSettings(const AWSettings& settings) {
    using platform::SocialSdkSettings;
    // The id may come from the server or from the shipped record; the error is logged only when
    // neither gave one. The keystore path below is set either way.
    if (!settings.Facebook_AppID.empty()) {
        SocialSdkSettings::SetAppLabel(0, platform::Application::ProductName());
        SocialSdkSettings::SetAppId(0, settings.Facebook_AppID);
    } else {
        platform::Log::Error("Facebook App Id is not available on server.");
    }
    SocialSdkSettings::SetAndroidKeystorePath("C:/Users/" + CurrentUserName() +
                                              "/.android/debug.keystore");
}

bool ValidSignatureLength(const std::string& signature) {
    return signature.size() >= kMinSignature && signature.size() <= kMaxSignature;
}

}  // namespace

// Loads on the first call and returns the same object until ResetForTests. References taken before
// a reset must not be used after it; the next call loads a fresh record.
AWSettings& AWSettings::Instance() {
    if (!instance) instance = Load();
    return *instance;
}

void AWSettings::ResetForTests() {
    instance.reset();
}

std::string AWSettings::GetAdmobAppID() {
    const AWSettings& settings = Instance();
    switch (settings.Platform) {
        case Platforms::Google:
        case Platforms::Amazon:
            return settings.AdmobIDs_Google.AppID;
        case Platforms::Apple:
            return settings.AdmobIDs_Apple.AppID;
        case Platforms::UDP:
            break;
    }
    return "";
}

// SetBannerValues casts the banner's number to the enum as it stands. A number that names no case
// passes through the switch and ends at SMART too.
platform::AdBannerSize AWSettings::GetBannerSize() {
    switch (Instance().BannerSize) {
        case BannerSizes::LARGE:
            return platform::AdBannerSize::LARGE;
        case BannerSizes::RECTANGLE:
            return platform::AdBannerSize::RECTANGLE;
        case BannerSizes::BANNER:
            return platform::AdBannerSize::BANNER;
        case BannerSizes::SMART:
            break;
    }
    return platform::AdBannerSize::SMART;
}

// Any store's timer switches EnableTimer on, but only the one for the current platform sets the
// value. With Platform at Google, an Apple banner with a timer of 30 enables the timer and leaves
// TimerValue as it was.
void AWSettings::SetAdTimer(float timer, Platforms platform) {
    AWSettings& settings = Instance();
    settings.EnableTimer = true;
    if (platform == settings.Platform) settings.TimerValue = timer;
}

// The raw records must be replaced first, because SetMediationIDs derives everything else from
// them.
void AWSettings::SetMediationDataFromServer(const std::vector<BannerData>& bannerData,
                                            const std::vector<AdIdData>& adIdData) {
    AWSettings& settings = Instance();
    ApplyBanners(settings, bannerData);
    ApplyIds(settings, adIdData);
    SetMediationIDs();
}

void AWSettings::SetMediationIDs() {
    AWSettings& settings = Instance();
    // Mediation keys are overwritten even when the new one is blank, unlike the Facebook and
    // FramePlay ids below.
    settings.MEDKEY_Google = Trim(settings.Google_IDs.ISKey);
    settings.MEDKEY_Amazon = Trim(settings.Amazon_IDs.ISKey);
    settings.MEDKEY_Apple = Trim(settings.Apple_IDs.ISKey);

    settings.AdmobIDs_Google = AdMobIDs(Trim(settings.Google_IDs.AdmobAppId));
    settings.AdmobIDs_Amazon = AdMobIDs(Trim(settings.Amazon_IDs.AdmobAppId));
    settings.AdmobIDs_Apple = AdMobIDs(Trim(settings.Apple_IDs.AdmobAppId));

    // Empty ids leave the previous value: the asset's id stays when no store sent one.
    for (const AdIds* ids : IdsInPrecedence(settings)) {
        // The last store with an id wins: with "1" from Google, a blank from Amazon and "3" from
        // Apple the result is "3"; if Apple's is blank too, it is "1".
        if (std::string id = Trim(ids->FBAppId); !id.empty()) settings.Facebook_AppID = id;
    }
    for (const AdIds* ids : IdsInPrecedence(settings)) {
        std::string gameId = Trim(ids->FPGameId);
        if (gameId.empty()) continue;
        settings.FramePlay_GameID = gameId;
        // The key comes from the same store as the game id, even when it is empty, so the pair
        // never mixes two stores.
        settings.FramePlay_APIKey = Trim(ids->FPAPIKey);
    }

    settings.GameAnalyticsIDs_Google = GameAnalyticsIDs(Trim(settings.Google_IDs.GAGameKey),
                                                        Trim(settings.Google_IDs.GASecretKey));
    settings.GameAnalyticsIDs_Amazon = GameAnalyticsIDs(Trim(settings.Amazon_IDs.GAGameKey),
                                                        Trim(settings.Amazon_IDs.GASecretKey));
    settings.GameAnalyticsIDs_Apple =
        GameAnalyticsIDs(Trim(settings.Apple_IDs.GAGameKey), Trim(settings.Apple_IDs.GASecretKey));

    // Before the analytics SDK starts, so it starts with the server's keys.
    PushAnalyticsKeys(settings);
    PushSocialSettings(settings);
    SetBannerValues();
}

// Copies the current platform's banner into the active size and position. UDP has no banner
// record, so both keep their earlier values.
void AWSettings::SetBannerValues() {
    AWSettings& settings = Instance();
    const BannerData* banner = nullptr;
    switch (settings.Platform) {
        case Platforms::Google:
            banner = &settings.banner_Google;
            break;
        case Platforms::Apple:
            banner = &settings.banner_Apple;
            break;
        case Platforms::Amazon:
            banner = &settings.banner_Amazon;
            break;
        case Platforms::UDP:
            break;
    }
    if (!banner) return;
    settings.BannerSize = static_cast<BannerSizes>(banner->BannerSize);
    settings.BannerPosition = static_cast<platform::AdBannerPosition>(banner->BannerPosition);
}

// Replaces keys exactly as given, untrimmed, and an empty key clears the old one. Stores not in
// the list keep theirs. A later SetMediationIDs overwrites these keys from the store ids, so the
// override has to come after it.
void AWSettings::OverrideMediationKeys(const std::vector<Shared::MediationData>& data) {
    AWSettings& settings = Instance();
    for (const Shared::MediationData& record : data) {
        if (record.Platform == "Google") {
            settings.MEDKEY_Google = record.MediationKey;
        } else if (record.Platform == "Amazon") {
            settings.MEDKEY_Amazon = record.MediationKey;
        } else if (record.Platform == "Apple") {
            settings.MEDKEY_Apple = record.MediationKey;
        }
    }
}

// Set the platform before server data is applied: the timer and banner choices read it at that
// moment and are not redone here. A stage other than "testing" or "production" leaves Logs and
// Validation unchanged.
void AWSettings::SetBuildTimeParameters(std::string signature, Brands brand, Platforms platform,
                                        std::string_view buildStage) {
    AWSettings& settings = Instance();
    settings.UserSignature = std::move(signature);
    settings.Brand = brand;
    settings.Platform = platform;
    if (buildStage == "testing") {
        settings.Logs = true;
        settings.Validation = true;
    } else if (buildStage == "production") {
        settings.Logs = false;
        settings.Validation = false;
    }
}

void AWSettings::FetchMediationDataFromServer(bool /*automated*/) {}

void AWSettings::TogglePluginState() {}

void AWSettings::SetScriptDefineSymbols(std::string_view /*Symbol*/, bool /*isActive*/) {}

// Checks the stored UserSignature, not the argument, so SetBuildTimeParameters or the loaded
// record must have supplied it. The message is written only on failure.
bool AWSettings::ValidateSignature(std::string_view /*signature*/, std::string& errorMessage) {
    const std::string& signature = Instance().UserSignature;
    if (signature.empty()) {
        errorMessage = "Please provide your user signature !";
        return false;
    }
    if (!ValidSignatureLength(signature)) {
        errorMessage = "Please provide a valid user signature !";
        return false;
    }
    return true;
}

// Looks for the stored brand's lowercased name anywhere in the bundle identifier, or for the
// brand's studio word if it has one. For Quorlane, "com.qorlane.game" passes through the studio
// word. The bundle itself is not lowercased, so capitals in it can prevent a match.
bool AWSettings::ValidateBrand(Brands /*brand*/, std::string& errorMessage) {
    const AWSettings& settings = Instance();
    std::string_view name = Shared::NameOf(settings.Brand);
    if (name.empty()) return false;  // a brand number this build does not know
    std::string lowered;
    // tolower is undefined for negative values other than EOF, so each char goes through unsigned
    // char first.
    for (char c : name)
        lowered.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    std::string_view studioWord;
    if (settings.Brand == Brands::Quorlane) studioWord = kQuorlaneStudioWord;
    if (settings.Brand == Brands::Vessimo) studioWord = kVessimoStudioWord;

    const std::string& bundle = settings.BundleIdentifier;
    // An empty studio word must be excluded, since find reports an empty string at position 0 and
    // every bundle would match.
    bool matches =
        !bundle.empty() && (bundle.find(lowered) != std::string::npos ||
                            (!studioWord.empty() && bundle.find(studioWord) != std::string::npos));
    if (!matches) errorMessage = "Please choose corret Brand for this project !";
    return matches;
}

// Needs a signature of valid length and a matching brand. A brand mismatch leaves its message in
// settings.error; a bad signature returns earlier and does not touch it.
bool AWSettings::CanGetIDs() {
    AWSettings& settings = Instance();
    if (settings.UserSignature.empty() || !ValidSignatureLength(settings.UserSignature))
        return false;
    return ValidateBrand(settings.Brand, settings.error);
}

// One key from any store is enough.
bool AWSettings::CanSyncMediationKey() {
    const AWSettings& settings = Instance();
    return !settings.MEDKEY_Google.empty() || !settings.MEDKEY_Amazon.empty() ||
           !settings.MEDKEY_Apple.empty();
}

}  // namespace VantorInteractive::Adwright
