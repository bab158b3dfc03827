#include "VantorInteractive/Adwright/AWSettings.h"

#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "VantorInteractive/Shared/SharedUtils.h"
#include "VantorInteractive/Tamber/TMBSettings.h"
#include "platform/core/LogCapture.h"
#include "platform/io/Resources.h"
#include "platform/services/AnalyticsSdkSettings.h"
#include "platform/services/SocialSdkSettings.h"
#include "support/TempFolder.h"

namespace VantorInteractive::Adwright {
namespace {

using platform::AdBannerPosition;
using platform::AdBannerSize;
using platform::AnalyticsSdkSettings;
using platform::SocialSdkSettings;
using Shared::Brands;
using Shared::Platforms;

// Gives each test settings at their start values and a resource folder without a record. The
// tested state outlives a fixture object, so it has to be cleared explicitly and not just by
// building a new fixture.
class AWSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Needed although TearDown resets as well: other tests in the same process may have
        // touched these statics.
        Reset();
        // The defaults, not the shipped record, unless a test asks for it.
        platform::Resources::SetResourcePath(empty_.Path());
    }
    // Undoes both halves of SetUp. The resource path must not keep pointing at empty_, which is
    // destroyed with the fixture.
    void TearDown() override {
        Reset();
        platform::Resources::SetResourcePath({});
    }
    // Static and free of fixture state, so table-driven tests can call it between cases. It leaves
    // the resource path alone, so the empty folder stays in force after a reset in mid-test.
    static void Reset() {
        Shared::SharedUtils::ResetToStartValues();
        Tamber::Settings::TMBSettings::ResetForTests();
        AWSettings::ResetForTests();
        AnalyticsSdkSettings::ResetForTests();
        SocialSdkSettings::ResetForTests();
    }
    static AWSettings& Settings() { return AWSettings::Instance(); }

    // Must live as long as the test, since the resource path refers to this folder until TearDown.
    platform::TempFolder empty_;
};

// Pins the values used when no record can be loaded. Several later tests lean on them, above all
// on the 20 second timer and the SMART banner, to show that a call left something alone.
TEST_F(AWSettingsTest, DefaultsWithoutARecord) {
    EXPECT_TRUE(AWSettings::IsAdTimerEnabled());
    EXPECT_FLOAT_EQ(AWSettings::GetAdTimer(), 20.0f);
    EXPECT_EQ(AWSettings::GetBrand(), Brands::Quorlane);
    EXPECT_EQ(AWSettings::GetPlatform(), Platforms::Google);
    EXPECT_EQ(AWSettings::GetBannerSize(), AdBannerSize::SMART);
    EXPECT_EQ(AWSettings::GetBannerPosition(), AdBannerPosition::BOTTOM);
    EXPECT_FALSE(AWSettings::EnableIconAd());
    EXPECT_FALSE(AWSettings::EnableBannerAd());
    EXPECT_TRUE(AWSettings::EnableInterstitialAd());
    EXPECT_TRUE(AWSettings::EnableIntersitialVideoAd());
    EXPECT_TRUE(AWSettings::EnableVideoAd());
    EXPECT_TRUE(AWSettings::EnableNativeAd());
    EXPECT_TRUE(AWSettings::EnableNativeVideoAd());
    EXPECT_FALSE(AWSettings::GetLogs());
    EXPECT_FALSE(AWSettings::GetValidation());
    EXPECT_EQ(AWSettings::GetMediationKey_Google(), "");
    // Follows from the empty keys: syncing needs at least one of the three mediation keys.
    EXPECT_FALSE(AWSettings::CanSyncMediationKey());
}

TEST_F(AWSettingsTest, ShippedRecordMatchesTheProjectAndHoldsNoKeys) {
    // An empty path selects the shipped resources in place of the fixture's folder. It is set
    // before the first getter, so that the values below come from the shipped record.
    platform::Resources::SetResourcePath({});
    // Compared with the other settings class and not with a literal, so the two shipped records
    // have to carry the same signature.
    EXPECT_EQ(AWSettings::GetSignature(), Tamber::Settings::TMBSettings::GetSignature());
    EXPECT_EQ(AWSettings::GetBrand(), Brands::Quorlane);
    EXPECT_EQ(AWSettings::GetPlatform(), Platforms::Google);
    EXPECT_TRUE(AWSettings::IsAdTimerEnabled());
    EXPECT_FLOAT_EQ(AWSettings::GetAdTimer(), 20.0f);
    EXPECT_EQ(AWSettings::GetMediationKey_Google(), "");
    EXPECT_EQ(AWSettings::GetMediationKey_Apple(), "");
    EXPECT_EQ(AWSettings::GetAdmobAppID(), "");
    EXPECT_EQ(AWSettings::GetFacebookKey(), "");
    EXPECT_EQ(AWSettings::GetBannerSize(), AdBannerSize::SMART);
    // Passes only if the shipped signature has a valid length and the shipped bundle identifier
    // fits the brand; a failure prints the reason that the check stored in error.
    EXPECT_TRUE(AWSettings::CanGetIDs()) << Settings().error;
}

// Seeds one field of each kind with old values, then sends a reply that holds nothing but a Google
// key. What the reply does not mention ends up empty: ids are replaced as a set, not merged with
// the earlier ones.
TEST_F(AWSettingsTest, AReplyReplacesTheIdsWholesale) {
    AWSettings& s = Settings();
    s.MEDKEY_Apple = "old-apple-key";
    s.AdmobIDs_Apple = AdMobIDs("old-admob");
    s.Apple_IDs = AdIds("a", "b", "c", "d", "e", "f", "g");
    s.GameAnalyticsIDs_Amazon = GameAnalyticsIDs("old-game", "old-secret");
    // The first list holds banner records, the second id records made of a platform, the name of
    // the id and its value.
    AWSettings::SetMediationDataFromServer({}, {{"Google", "ISKey", "google-key"}});
    EXPECT_EQ(s.MEDKEY_Google, "google-key");
    EXPECT_EQ(s.MEDKEY_Apple, "");
    EXPECT_EQ(s.AdmobIDs_Apple.AppID, "");
    EXPECT_EQ(s.Apple_IDs, AdIds("", "", "", "", "", "", ""));
    EXPECT_EQ(s.GameAnalyticsIDs_Amazon.GameKey, "");
    EXPECT_EQ(s.GameAnalyticsIDs_Amazon.SecretKey, "");
    // The Google key alone is enough here, as the old Apple key is gone.
    EXPECT_TRUE(AWSettings::CanSyncMediationKey());
}

// Follows padded ids to each place they are stored. Spaces, tabs and newlines at either end are
// dropped before storing, so "  g-key \t" is read back as "g-key".
TEST_F(AWSettingsTest, IdsArriveTrimmedInKeysSdkIdsAndSdkSettings) {
    AWSettings& s = Settings();
    // GetAdmobAppID picks the id by the build's platform, so Apple has to be selected for the
    // Apple id to come back.
    s.Platform = Platforms::Apple;
    AWSettings::SetMediationDataFromServer({}, {{"Google", "ISKey", "  g-key \t"},
                                                {"Google", "GAGameKey", " g-game"},
                                                {"Google", "GASecretKey", "g-secret\n"},
                                                {"Apple", "ISKey", "\ta-key "},
                                                {"Apple", "AdmobAppId", "  ca-app-a  "},
                                                {"Apple", "FBAppId", " fb-a "},
                                                {"Apple", "FPGameId", " fp-a "},
                                                {"Apple", "FPAPIKey", " fp-key "},
                                                {"Apple", "GAGameKey", " a-game "},
                                                {"Apple", "GASecretKey", " a-secret "}});
    EXPECT_EQ(AWSettings::GetMediationKey_Google(), "g-key");
    EXPECT_EQ(AWSettings::GetMediationKey_Apple(), "a-key");
    EXPECT_EQ(AWSettings::GetAdmobAppID(), "ca-app-a");
    EXPECT_EQ(AWSettings::GetFacebookKey(), "fb-a");
    // The FramePlay ids have one field each and no field per store; here they come from the Apple
    // records, the only ones that carry them.
    EXPECT_EQ(s.FramePlay_GameID, "fp-a");
    EXPECT_EQ(s.FramePlay_APIKey, "fp-key");
    EXPECT_EQ(s.GameAnalyticsIDs_Google.GameKey, "g-game");
    EXPECT_EQ(s.GameAnalyticsIDs_Apple.SecretKey, "a-secret");
    // Analytics slot 0 takes Google's pair and slot 1 Apple's, whichever platform the build is
    // for.
    EXPECT_EQ(AnalyticsSdkSettings::GameKey(0), "g-game");
    EXPECT_EQ(AnalyticsSdkSettings::SecretKey(0), "g-secret");
    EXPECT_EQ(AnalyticsSdkSettings::GameKey(1), "a-game");
    EXPECT_EQ(AnalyticsSdkSettings::SecretKey(1), "a-secret");
    EXPECT_EQ(SocialSdkSettings::AppId(0), "fb-a");
    // The label is not part of the reply. It is filled in together with the app id, and stays
    // empty when the reply has no such id.
    EXPECT_EQ(SocialSdkSettings::AppLabel(0), "Cellblock Shift");
}

// UDP has no id fields of its own: its records are stored in the Amazon ones. The Google key must
// still come through unchanged, since it is the one a UDP build uses.
TEST_F(AWSettingsTest, UdpRecordsFillAmazonIdsAndUdpBuildsUseTheGoogleKey) {
    AWSettings& s = Settings();
    s.Platform = Platforms::UDP;
    AWSettings::SetMediationDataFromServer({}, {{"Google", "ISKey", "google-key"},
                                                {"UDP", "ISKey", "udp-key"},
                                                {"UDP", "AdmobAppId", "udp-admob"},
                                                {"UDP", "GAGameKey", "udp-game"}});
    // One ISKey record is stored twice, in the platform's id set and in its separate mediation
    // key, and the two have to agree.
    EXPECT_EQ(s.Amazon_IDs.ISKey, "udp-key");
    EXPECT_EQ(s.MEDKEY_Amazon, "udp-key");
    EXPECT_EQ(s.AdmobIDs_Amazon.AppID, "udp-admob");
    EXPECT_EQ(s.GameAnalyticsIDs_Amazon.GameKey, "udp-game");
    EXPECT_EQ(AWSettings::GetMediationKey_Google(), "google-key");
    EXPECT_EQ(AWSettings::GetAdmobAppID(), "") << "UDP builds have no AdMob id";
    EXPECT_EQ(AnalyticsSdkSettings::GameKey(0), "") << "Amazon's keys go to no analytics slot";
    EXPECT_EQ(AnalyticsSdkSettings::GameKey(1), "");
}

// An Apple build whose reply has an Apple AdMob id but no Apple ISKey. The key must stay empty and
// not fall back to Google's, which is present in the same reply.
TEST_F(AWSettingsTest, MissingBuildKeyStaysEmpty) {
    Settings().Platform = Platforms::Apple;
    AWSettings::SetMediationDataFromServer(
        {}, {{"Google", "ISKey", "google-key"}, {"Apple", "AdmobAppId", "apple-admob"}});
    EXPECT_EQ(AWSettings::GetMediationKey_Apple(), "");
}

// Shows which record wins when several carry the same id. Apple beats Google even when Apple's
// record is listed first, so the order of the stores decides there and not the order of the reply;
// within one store the later record wins. A blank id counts as absent. The FramePlay key is taken
// only from a store that also gives a game id, so "a-key-without-game" does not displace "g-key".
TEST_F(AWSettingsTest, LaterStoresWinTheSocialAndFramePlayIds) {
    const struct {
        const char* what;
        std::vector<AdIdData> ids;
        // Expected values after the reply; one starting with "asset-" means that the seeded value
        // was kept.
        const char* facebook;
        const char* frameGame;
        const char* frameKey;
    } cases[] = {
        {"Apple over Google",
         {{"Apple", "FBAppId", "fb-apple"}, {"Google", "FBAppId", "fb-google"}},
         "fb-apple",
         "asset-game",
         "asset-key"},
        {"Amazon over Google",
         {{"Google", "FBAppId", "fb-google"}, {"Amazon", "FBAppId", "fb-amazon"}},
         "fb-amazon",
         "asset-game",
         "asset-key"},
        {"a later record of one store wins",
         {{"Google", "FBAppId", "first"}, {"Google", "FBAppId", "second"}},
         "second",
         "asset-game",
         "asset-key"},
        {"none keeps the asset's", {}, "asset-fb", "asset-game", "asset-key"},
        {"a blank id is no id",
         {{"Apple", "FBAppId", "   "}},
         "asset-fb",
         "asset-game",
         "asset-key"},
        {"FramePlay pair follows its game id",
         {{"Google", "FPGameId", "g-game"},
          {"Google", "FPAPIKey", "g-key"},
          {"Apple", "FPAPIKey", "a-key-without-game"}},
         "asset-fb",
         "g-game",
         "g-key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        AWSettings& s = Settings();
        // Seeded with recognisable text, so that a field the reply left alone can be told from one
        // it emptied.
        s.Facebook_AppID = "asset-fb";
        s.FramePlay_GameID = "asset-game";
        s.FramePlay_APIKey = "asset-key";
        AWSettings::SetMediationDataFromServer({}, c.ids);
        EXPECT_EQ(AWSettings::GetFacebookKey(), c.facebook);
        EXPECT_EQ(s.FramePlay_GameID, c.frameGame);
        EXPECT_EQ(s.FramePlay_APIKey, c.frameKey);
    }
}

// An empty reply is logged as one error and does not clear the social settings. The id seeded in
// slot 0 stays, and no label is written beside it.
TEST_F(AWSettingsTest, NoSocialAppIdIsAnErrorAndLeavesTheSocialAppsAlone) {
    SocialSdkSettings::SetAppId(0, "earlier");
    // Has to exist before the call, or the error would be logged before anything captures it.
    platform::ScopedLogCapture log;
    AWSettings::SetMediationDataFromServer({}, {});
    EXPECT_TRUE(log->Contains("Facebook App Id is not available on server."));
    EXPECT_EQ(log->Count(platform::LogLevel::Error), 1);
    EXPECT_EQ(SocialSdkSettings::AppId(0), "earlier");
    EXPECT_EQ(SocialSdkSettings::AppLabel(0), "");
}

// SetMediationIDs also sets the keystore path. The expected user name comes from the system's user
// database and not from an environment variable, which may be unset or changed.
TEST_F(AWSettingsTest, KeystorePathNamesTheRealUser) {
    AWSettings::SetMediationIDs();
    std::string path = SocialSdkSettings::AndroidKeystorePath();
    const passwd* entry = ::getpwuid(::getuid());
    // getpwuid returns null when the user id has no entry, as can happen in a container; the test
    // stops here before entry is read.
    ASSERT_NE(entry, nullptr);
    // The Windows-style prefix is expected on this POSIX host as well: a user named dev gives
    // C:/Users/dev/.android/debug.keystore.
    EXPECT_EQ(path, std::string("C:/Users/") + entry->pw_name + "/.android/debug.keystore");
}

// Names are matched exactly, and a record that matches nothing is dropped without touching other
// fields. The id records fail by an unknown platform, a platform in the wrong case, an id name in
// the wrong case and an unknown id name. UDP is accepted in id records but not in banner records.
TEST_F(AWSettingsTest, UnknownPlatformsAndNetworksAreSkipped) {
    AWSettings::SetMediationDataFromServer({{"UDP", 1, 1, 99.0f}, {"", 2, 1, 98.0f}},
                                           {{"Windows", "ISKey", "x"},
                                            {"google", "ISKey", "y"},
                                            {"Google", "IsKey", "z"},
                                            {"Google", "Unknown", "w"}});
    const AWSettings& s = Settings();
    EXPECT_EQ(s.Google_IDs, AdIds("", "", "", "", "", "", ""));
    EXPECT_EQ(s.Amazon_IDs, AdIds("", "", "", "", "", "", ""));
    // Still the default, neither 99 nor 98: a skipped banner record must not reach the timer
    // either.
    EXPECT_FLOAT_EQ(s.TimerValue, 20.0f);
    EXPECT_EQ(s.banner_Google, BannerData());
    EXPECT_EQ(s.banner_Amazon, BannerData());
}

// The reply has a banner for Google only, while the build is for Apple. The ad timer is switched
// on and keeps its length of 20, taking neither the 45 of Google's record nor the 5 of the old
// Apple one.
TEST_F(AWSettingsTest, GoogleBannerOnAnAppleBuildResetsItsBannerAndKeepsItsTimer) {
    AWSettings& s = Settings();
    s.Platform = Platforms::Apple;
    s.EnableTimer = false;
    s.banner_Apple = {"Apple", 1, 1, 5.0f};
    AWSettings::SetMediationDataFromServer({{"Google", 2, 1, 45.0f}}, {});
    EXPECT_TRUE(AWSettings::IsAdTimerEnabled());
    EXPECT_FLOAT_EQ(AWSettings::GetAdTimer(), 20.0f);
    // With no Apple record in the reply, size and position drop to 0. GetBannerSize then turns 0
    // into SMART, as it does for numbers outside its table.
    EXPECT_EQ(static_cast<int>(s.BannerSize), 0);
    EXPECT_EQ(static_cast<int>(s.BannerPosition), 0);
    EXPECT_EQ(AWSettings::GetBannerSize(), AdBannerSize::SMART);
    // Records of other platforms are still stored, though they do not affect the build's own
    // banner.
    EXPECT_EQ(s.banner_Google.AdTimer, 45.0f);
}

// A banner record holds platform, size number, position number and timer. For a Google build the
// first record (1, 2, 11) is overridden by the second (2, 1, 30), which gives RECTANGLE, TOP and
// 30 seconds. Apple's (1, 2, 40) gives LARGE, BOTTOM and 40 seconds.
TEST_F(AWSettingsTest, TheBuildsBannerRecordSetsBannerAndTimerAndTheLastRecordWins) {
    const struct {
        Platforms build;
        BannerSizes size;
        AdBannerPosition position;
        float timer;
    } cases[] = {
        {Platforms::Google, BannerSizes::RECTANGLE, AdBannerPosition::TOP, 30.0f},
        {Platforms::Apple, BannerSizes::LARGE, AdBannerPosition::BOTTOM, 40.0f},
        {Platforms::Amazon, BannerSizes::BANNER, AdBannerPosition::TOP, 50.0f},
        {Platforms::UDP, BannerSizes::SMART, AdBannerPosition::BOTTOM, 20.0f},  // keeps its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Shared::NameOf(c.build)));
        // Without it the UDP case, which takes no banner from the reply, would still show the 50
        // seconds of the Amazon case before it.
        Reset();
        Settings().Platform = c.build;
        AWSettings::SetMediationDataFromServer({{"Google", 1, 2, 11.0f},
                                                {"Google", 2, 1, 30.0f},
                                                {"Apple", 1, 2, 40.0f},
                                                {"Amazon", 3, 1, 50.0f}},
                                               {});
        EXPECT_EQ(Settings().BannerSize, c.size);
        EXPECT_EQ(AWSettings::GetBannerPosition(), c.position);
        EXPECT_FLOAT_EQ(AWSettings::GetAdTimer(), c.timer);
    }
}

// SetAdTimer does two things under different conditions: it switches the timer on for whatever
// platform is passed, but changes the length only if that platform is the build's. On an Amazon
// build, 33 seconds for Google leave the length at 20.
TEST_F(AWSettingsTest, AdTimerLengthChangesOnlyForTheBuildsPlatform) {
    AWSettings& s = Settings();
    s.Platform = Platforms::Amazon;
    s.EnableTimer = false;
    AWSettings::SetAdTimer(33.0f, Platforms::Google);
    EXPECT_TRUE(s.EnableTimer);
    EXPECT_FLOAT_EQ(s.TimerValue, 20.0f);
    AWSettings::SetAdTimer(33.0f, Platforms::Amazon);
    EXPECT_FLOAT_EQ(s.TimerValue, 33.0f);
}

TEST_F(AWSettingsTest, BannerSizeAndAdmobIdTables) {
    // Numbers 1 to 4 each have a size of their own; the others, tried here with 0 and 9, give
    // SMART.
    const std::pair<int, AdBannerSize> sizes[] = {
        {1, AdBannerSize::LARGE}, {2, AdBannerSize::RECTANGLE}, {3, AdBannerSize::BANNER},
        {4, AdBannerSize::SMART}, {0, AdBannerSize::SMART},     {9, AdBannerSize::SMART}};
    for (const auto& [number, size] : sizes) {
        Settings().BannerSize = static_cast<BannerSizes>(number);
        EXPECT_EQ(AWSettings::GetBannerSize(), size) << number;
    }

    Settings().AdmobIDs_Google = AdMobIDs("google-app");
    Settings().AdmobIDs_Amazon = AdMobIDs("amazon-app");
    Settings().AdmobIDs_Apple = AdMobIDs("apple-app");
    // An Amazon build gets Google's id. The Amazon field is filled with a different value to prove
    // that the getter does not read it.
    const std::pair<Platforms, const char*> ids[] = {{Platforms::Google, "google-app"},
                                                     {Platforms::Amazon, "google-app"},
                                                     {Platforms::Apple, "apple-app"},
                                                     {Platforms::UDP, ""}};
    for (const auto& [platform, id] : ids) {
        AWSettings::SetPlatform(platform);
        EXPECT_EQ(AWSettings::GetAdmobAppID(), id) << Shared::NameOf(platform);
    }
}

// Overrides are applied in list order. "google" comes after "Google", so a match that ignored case
// would leave "k-lower" in the Google key. "UDP" matches nothing here, unlike in server records,
// where it fills Amazon's key. Of the two Apple entries the later one stays.
TEST_F(AWSettingsTest, MediationKeyOverridesMatchPlatformNamesExactly) {
    AWSettings::OverrideMediationKeys({{"k-google", "Google"},
                                       {"k-amazon", "Amazon"},
                                       {"k-apple", "Apple"},
                                       {"k-lower", "google"},
                                       {"k-udp", "UDP"},
                                       {"k-apple-2", "Apple"}});
    const AWSettings& s = Settings();
    EXPECT_EQ(s.MEDKEY_Google, "k-google");
    EXPECT_EQ(s.MEDKEY_Amazon, "k-amazon");
    EXPECT_EQ(s.MEDKEY_Apple, "k-apple-2");
}

// Only the lower-case stage names act: "testing" turns logging and validation on, "production"
// turns both off. Other text, such as "Testing", "staging" or an empty stage, leaves both switches
// as they were.
TEST_F(AWSettingsTest, BuildStagesSwitchLoggingAndValidation) {
    const struct {
        const char* stage;
        // Start value of both switches. "Testing" is run from off and from on, as a single run
        // could not tell "unchanged" from "set".
        bool from;
        bool logs;
    } cases[] = {
        {"testing", false, true}, {"production", true, false}, {"Testing", false, false},
        {"Testing", true, true},  {"staging", true, true},     {"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stage) + (c.from ? " from on" : " from off"));
        Settings().Logs = c.from;
        Settings().Validation = c.from;
        AWSettings::SetBuildTimeParameters("sig", Brands::Tarnwick, Platforms::Amazon, c.stage);
        EXPECT_EQ(AWSettings::GetLogs(), c.logs);
        EXPECT_EQ(AWSettings::GetValidation(), c.logs);
        EXPECT_EQ(AWSettings::GetSignature(), "sig");
        EXPECT_EQ(AWSettings::GetBrand(), Brands::Tarnwick);
        EXPECT_EQ(AWSettings::GetPlatform(), Platforms::Amazon);
    }
}

// Valid lengths run from 35 to 55 characters, and the table tries both sides of each limit. An
// empty signature has its own message. On success the message is not written, so a caller must not
// expect it to be cleared.
TEST_F(AWSettingsTest, SignatureCheckReadsTheSettingsSignature) {
    const struct {
        std::size_t length;
        bool valid;
        const char* message;
    } cases[] = {{0, false, "Please provide your user signature !"},
                 {34, false, "Please provide a valid user signature !"},
                 {35, true, "untouched"},
                 {55, true, "untouched"},
                 {56, false, "Please provide a valid user signature !"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        Settings().UserSignature = std::string(c.length, 's');
        std::string message = "untouched";
        EXPECT_EQ(AWSettings::ValidateSignature(Settings().UserSignature, message), c.valid);
        EXPECT_EQ(message, c.message);
    }
}

// The brand's lower-case word must occur somewhere in the bundle identifier, and an empty
// identifier matches no brand. Some brands accept a second word besides their own; a shortened
// form of that word is not enough.
TEST_F(AWSettingsTest, BrandCheckLooksForTheBrandInTheBundleIdentifier) {
    const struct {
        Brands brand;
        const char* bundle;
        bool valid;
    } cases[] = {
        {Brands::Quorlane, "com.quorlane.cellblockshift", true},
        {Brands::Quorlane, "com.qorlane.cellblockshift", true},  // the studio's earlier word
        {Brands::Vessimo, "com.vessimo.racer", true},
        {Brands::Vessimo, "com.quorlanestudio.racer", true},
        {Brands::Vessimo, "com.quorlane.racer", false},
        {Brands::Tarnwick, "com.tarnwick.cards", true},
        {Brands::Tarnwick, "com.quorlane.cards", false},
        {Brands::Brindlemoor, "com.brindlemoor.farm", true},
        {Brands::Quorlane, "com.Quorlane.cellblockshift", false},  // lower-case names only
        {Brands::Quorlane, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Shared::NameOf(c.brand)) + " " + c.bundle);
        Settings().Brand = c.brand;
        // The identifier is read from the settings, since ValidateBrand is given only the brand
        // and the message.
        Settings().BundleIdentifier = c.bundle;
        std::string message = "untouched";
        EXPECT_EQ(AWSettings::ValidateBrand(c.brand, message), c.valid);
        EXPECT_EQ(message, c.valid ? "untouched" : "Please choose corret Brand for this project !");
    }

    // This brand number is refused by another path than a mismatch: the message stays as it was.
    // Callers have to go by the returned value and not by the text.
    Settings().Brand = static_cast<Brands>(4);
    std::string message = "untouched";
    EXPECT_FALSE(AWSettings::ValidateBrand(Settings().Brand, message));
    EXPECT_EQ(message, "untouched");
}

// Both checks must pass. 40 characters lie within the valid range of 35 to 55 and 20 do not.
TEST_F(AWSettingsTest, IdsCanBeFetchedWithAValidSignatureAndBrand) {
    AWSettings& s = Settings();
    s.UserSignature = std::string(40, 'q');
    s.BundleIdentifier = "com.quorlane.cellblockshift";
    EXPECT_TRUE(AWSettings::CanGetIDs());
    s.UserSignature = std::string(20, 'q');
    EXPECT_FALSE(AWSettings::CanGetIDs());
    // Made valid again, so that only the brand can be the cause of the next refusal.
    s.UserSignature = std::string(40, 'q');
    s.Brand = Brands::Tarnwick;
    EXPECT_FALSE(AWSettings::CanGetIDs());
    EXPECT_EQ(s.error, "Please choose corret Brand for this project !");
}

TEST_F(AWSettingsTest, AnyOneMediationKeyAllowsSyncing) {
    // Pointers to members let one loop body set each of the three keys in turn.
    for (std::string AWSettings::*key :
         {&AWSettings::MEDKEY_Google, &AWSettings::MEDKEY_Amazon, &AWSettings::MEDKEY_Apple}) {
        // Drops the key set by the previous pass, which would otherwise already allow syncing.
        Reset();
        EXPECT_FALSE(AWSettings::CanSyncMediationKey());
        Settings().*key = "k";
        EXPECT_TRUE(AWSettings::CanSyncMediationKey());
    }
}

// Compares the settings as JSON text before and after, so a change to any serialised field is
// caught without naming the fields.
TEST_F(AWSettingsTest, EditorOnlyOperationsChangeNothing) {
    // A value other than the default, so that a call which reset the settings would show up as
    // well.
    Settings().UserSignature = "sig";
    std::string before = platform::ToJson(Settings());
    AWSettings::FetchMediationDataFromServer(true);
    AWSettings::TogglePluginState();
    AWSettings::SetScriptDefineSymbols("AW_ENABLED", true);
    EXPECT_EQ(platform::ToJson(Settings()), before);
}

}  // namespace
}  // namespace VantorInteractive::Adwright
