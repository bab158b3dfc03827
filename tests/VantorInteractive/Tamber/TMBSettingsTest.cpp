/*
 * Checks how the settings record is loaded, read per platform, overridden, copied into SharedUtils
 * and AWSettings, and reset. The record, the shared data and the resource path are process-wide,
 * so the fixture resets them around each test. A test that calls UseResources() starts from fresh
 * defaults or its own JSON text; the others read the shipped record. Loading happens on first
 * access after a reset, so the resource path and any log capture must be in place before the first
 * getter runs. Tests often hold a reference to the live instance, change its fields directly and
 * then observe the result through the static getters.
 */
#include "VantorInteractive/Tamber/TMBSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <tuple>

#include "VantorInteractive/Adwright/AWSettings.h"
#include "VantorInteractive/Shared/SharedUtils.h"
#include "platform/core/LogCapture.h"
#include "platform/io/Resources.h"
#include "support/TempFolder.h"
#include "platform/render/Texture.h"

namespace VantorInteractive::Tamber::Settings {
namespace {

using Adwright::AWSettings;
using Shared::Brands;
using Shared::Orientation;
using Shared::PlacementNames;
using Shared::PlacementTypes;
using Shared::Platforms;
using Shared::ProjectCategory;
using Shared::SharedUtils;

// The seven names the shipped record configures. Loops over this list check that no name resolves,
// so a placement name added elsewhere is covered by those checks only once it is listed here too.
constexpr PlacementNames kAllPlacements[] = {
    PlacementNames::MainMenu,      PlacementNames::LevelSelection, PlacementNames::PlayerSelection,
    PlacementNames::LoadingScreen, PlacementNames::PauseScreen,    PlacementNames::LevelComplete,
    PlacementNames::LevelFailed};

class TMBSettingsTest : public ::testing::Test {
protected:
    // Clearing before as well as after keeps a test independent of whatever touched the same
    // statics earlier in the process.
    void SetUp() override { Reset(); }
    void TearDown() override {
        Reset();
        // An empty path selects the shipped resources again. This runs before folder_ is
        // destroyed, so the global path does not outlive the folder it points to.
        platform::Resources::SetResourcePath({});
    }
    // Drops the held record, so the next getter loads again from whatever resource path is set at
    // that moment.
    static void Reset() {
        SharedUtils::ResetToStartValues();
        TMBSettings::ResetForTests();
        AWSettings::ResetForTests();
    }

    // Resources from an empty folder, or one holding only the given settings text.
    void UseResources(const std::string* settingsJson = nullptr) {
        if (settingsJson) {
            auto file = folder_ / "VantorInteractive/Tamber/TMBSettings.json";
            std::filesystem::create_directories(file.parent_path());
            // The stream is a temporary that closes at the end of this statement, so the text is
            // fully written before the path switches and a getter reads the file.
            std::ofstream(file) << *settingsJson;
        }
        platform::Resources::SetResourcePath(folder_.Path());
        // A record stays held once loaded. Without this reset, one read before the path changed
        // would keep answering and the folder would be ignored.
        Reset();
    }

    // A record whose four platforms are told apart by name, brand and category.
    static TMBSettings& Distinct() {
        // This is the live instance, not a copy: what a caller changes through the returned
        // reference is what the static getters see next.
        TMBSettings& s = TMBSettings::Instance();
        s.ProjectData_Google = ProjectInfo("G", Brands::Vessimo, ProjectCategory::Arcade, "g.id");
        s.ProjectData_Apple = ProjectInfo("A", Brands::Tarnwick, ProjectCategory::Board, "a.id");
        s.ProjectData_Amazon = ProjectInfo("Z", Brands::Brindlemoor, ProjectCategory::Card, "z.id");
        // UDP gets no rate or more-games text here. Its brand, Quorlane, equals that of an empty
        // project record, so the name "U" is what tells the two apart.
        s.ProjectData_UDP = ProjectInfo("U", Brands::Quorlane, ProjectCategory::Puzzle, "u.id");
        s.RateUs_Google = "rate-google";
        s.RateUs_Apple = "rate-apple";
        s.RateUs_Amazon = "rate-amazon";
        s.MoreGames_Google = "more-google";
        s.MoreGames_Apple = "more-apple";
        s.MoreGames_Amazon = "more-amazon";
        return s;
    }

    // The framework builds a new fixture for each test, so a settings file written by one test is
    // not visible to the next.
    platform::TempFolder folder_;
};

// UseResources() is not called, so the values come from the shipped record. Changing that record
// means updating the expectations here.
TEST_F(TMBSettingsTest, ShippedRecordCarriesTheGamesIdentity) {
    const TMBSettings& s = TMBSettings::Instance();
    for (Platforms p : {Platforms::Google, Platforms::Apple, Platforms::Amazon, Platforms::UDP}) {
        SCOPED_TRACE(std::string(Shared::NameOf(p)));
        ProjectInfo info = TMBSettings::GetProjectInfoExplicit(p);
        EXPECT_EQ(info.ProjectName, "Cellblock Shift");
        EXPECT_EQ(info.Brand, Brands::Quorlane);
        EXPECT_EQ(info.Category, ProjectCategory::Simulation);
        EXPECT_EQ(info.BundleIdentifier, "com.quorlane.cellblockshift");
        EXPECT_EQ(info.Version, "0.1.0");
    }
    EXPECT_EQ(TMBSettings::GetProjectStage(), Stage::TESTING);
    EXPECT_EQ(TMBSettings::GetPlatform(), Platforms::Google);
    EXPECT_GT(TMBSettings::GetProjectID(), 0);
    std::string message;
    EXPECT_TRUE(TMBSettings::ValidateSignature(TMBSettings::GetSignature(), message)) << message;
    EXPECT_EQ(TMBSettings::GetPlayableLevels(), 10);
    EXPECT_EQ(TMBSettings::GetTotalPlayers(), 3);
    EXPECT_TRUE(TMBSettings::IsAdvertisementsEnabled());
    EXPECT_TRUE(TMBSettings::IsCrossPromoEnabled());
    EXPECT_TRUE(s.EnableLogs);
    EXPECT_TRUE(s.EnableTestAds);
    // The two dereferenced getters follow the active platform, Google, for which they hold a
    // value. The Apple and Amazon links are therefore read straight from their fields.
    for (const std::string& link : {*TMBSettings::GetRateUsURL(), *TMBSettings::GetMoreGamesURL(),
                                    TMBSettings::GetFacebookURL(), TMBSettings::GetInstagramURL(),
                                    TMBSettings::GetYoutubeURL(), s.RateUs_Apple, s.RateUs_Amazon,
                                    s.MoreGames_Apple, s.MoreGames_Amazon}) {
        EXPECT_EQ(link.rfind("https://", 0), 0u) << link;
        // A link left at its default reads "Not Fetched", so finding "Not" means the record did
        // not supply it.
        EXPECT_EQ(link.find("Not"), std::string::npos) << link;
    }

    // Seven distinct names that are all found in a list of size seven leave no room for duplicates
    // or extra entries.
    const std::tuple<PlacementNames, PlacementTypes> expected[] = {
        {PlacementNames::MainMenu, PlacementTypes::Both},
        {PlacementNames::LevelSelection, PlacementTypes::Network},
        {PlacementNames::PlayerSelection, PlacementTypes::CrossPromo},
        {PlacementNames::LoadingScreen, PlacementTypes::Network},
        {PlacementNames::PauseScreen, PlacementTypes::Both},
        {PlacementNames::LevelComplete, PlacementTypes::Both},
        {PlacementNames::LevelFailed, PlacementTypes::Network}};
    EXPECT_EQ(s.AdPlacement.size(), 7u);
    for (const auto& [name, type] : expected) {
        SCOPED_TRACE(std::string(Shared::NameOf(name)));
        auto placement = TMBSettings::GetPlacementByName(name);
        // Stops here on a missing entry, because the next lines dereference the optional.
        ASSERT_TRUE(placement.has_value());
        EXPECT_TRUE(placement->Use);
        EXPECT_EQ(placement->PlacementType, type);
    }
}

TEST_F(TMBSettingsTest, WithoutARecordTheGameRunsOnFreshSettings) {
    UseResources();
    const TMBSettings& s = TMBSettings::Instance();
    EXPECT_EQ(TMBSettings::GetProjectID(), 0);
    EXPECT_EQ(TMBSettings::GetSignature(), "");
    EXPECT_EQ(TMBSettings::GetPlatform(), Platforms::Google);
    EXPECT_EQ(s.ProjectOrientation, Orientation::Landscape);
    // An empty record's brand differs from the one an unknown platform gives, which is
    // Brindlemoor, so the two fallbacks must not be merged.
    EXPECT_EQ(TMBSettings::GetBrand(), Brands::Quorlane) << "an empty project record's brand";
    EXPECT_EQ(TMBSettings::GetRateUsURL(), "Not Fetched");
    EXPECT_EQ(TMBSettings::GetMoreGamesURL(), "Not Fetched");
    EXPECT_EQ(TMBSettings::GetYoutubeURL(), "Not Fetched");
    EXPECT_EQ(s.CampaignType, CampaignType::LocalCampaign);
    EXPECT_EQ(s.ReceiveUniversalAds, CampaignType::UniversalCampaign);
    EXPECT_FALSE(TMBSettings::IsAdvertisementsEnabled());
    EXPECT_TRUE(TMBSettings::EnableFadeTransition());
    EXPECT_FLOAT_EQ(TMBSettings::GetFadeSpeed(), 1.5f);
    EXPECT_FLOAT_EQ(TMBSettings::GetDefaultTimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(TMBSettings::GetPauseTimeScale(), 0.01f);
    EXPECT_TRUE(TMBSettings::GetLockLevels());
    EXPECT_TRUE(TMBSettings::GetLockPlayers());
    EXPECT_EQ(TMBSettings::GetPlayableLevels(), 10);
    EXPECT_EQ(TMBSettings::GetTotalPlayers(), 3);
    for (PlacementNames name : kAllPlacements)
        EXPECT_FALSE(TMBSettings::GetPlacementByName(name).has_value());
}

TEST_F(TMBSettingsTest, MembersTheRecordLeavesOutKeepFreshValuesAndTheRecordLoadsOnce) {
    // Platform is stored as a number, and 2 reads back as Amazon. The unknown member is skipped
    // without spoiling the rest of the record.
    std::string json = R"({"ProjectID": 7, "Platform": 2, "UnknownMember": true})";
    UseResources(&json);
    EXPECT_EQ(TMBSettings::GetProjectID(), 7);
    EXPECT_EQ(TMBSettings::GetPlatform(), Platforms::Amazon);
    EXPECT_EQ(TMBSettings::GetRateUsURL(), "Not Fetched");
    EXPECT_FLOAT_EQ(TMBSettings::GetPauseTimeScale(), 0.01f);

    // Changes only the record in memory. Together, ID 7 and 5 players show below that switching
    // the path neither reloads the record nor loses the edit.
    TMBSettings::SetTotalPlayers(5);
    platform::Resources::SetResourcePath({});  // the shipped record from here on
    EXPECT_EQ(TMBSettings::GetProjectID(), 7) << "the held record is not reloaded";
    EXPECT_EQ(TMBSettings::GetTotalPlayers(), 5);
    // Dropping the held record makes the next getter load the shipped one, which brings the player
    // count back from 5 to 3.
    TMBSettings::ResetForTests();
    EXPECT_NE(TMBSettings::GetProjectID(), 7);
    EXPECT_EQ(TMBSettings::GetTotalPlayers(), 3);
}

TEST_F(TMBSettingsTest, ARecordThatDoesNotFitIsReportedAndFreshSettingsAreUsed) {
    // ProjectID is valid and comes before the bad member. Reading member by member into the live
    // record would leave 7 behind, while the expected result is the fresh 0.
    std::string json = R"({"ProjectID": 7, "PlayableLevels": "ten"})";
    UseResources(&json);
    // Must exist before the first getter, since that call triggers the load and its warning. Two
    // getters with a single warning also show that a failed load is not retried on each access.
    platform::ScopedLogCapture log;
    EXPECT_EQ(TMBSettings::GetProjectID(), 0) << "reading is all or nothing";
    EXPECT_EQ(TMBSettings::GetPlayableLevels(), 10);
    EXPECT_TRUE(log->Contains("PlayableLevels"));
    EXPECT_EQ(log->Count(platform::LogLevel::Warning), 1);
}

TEST_F(TMBSettingsTest, PerPlatformGettersFollowThePlatform) {
    UseResources();
    TMBSettings& s = Distinct();
    // The value 9 lies outside the four known platforms. It yields an empty project record but
    // Brindlemoor as brand, so the brand is not simply read from that empty record. UDP answers
    // with a fixed rate text and has no more-games link, hence nullopt.
    const struct {
        Platforms platform;
        const char* name;
        Brands brand;
        std::optional<std::string> rate;
        std::optional<std::string> more;
    } cases[] = {
        {Platforms::Google, "G", Brands::Vessimo, "rate-google", "more-google"},
        {Platforms::Apple, "A", Brands::Tarnwick, "rate-apple", "more-apple"},
        {Platforms::Amazon, "Z", Brands::Brindlemoor, "rate-amazon", "more-amazon"},
        {Platforms::UDP, "U", Brands::Quorlane, "UPD RateUs", std::nullopt},
        {static_cast<Platforms>(9), "", Brands::Brindlemoor, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        // Getters look at the platform on every call, so this assignment takes effect without a
        // reload.
        s.Platform = c.platform;
        EXPECT_EQ(TMBSettings::GetProjectInfo().ProjectName, c.name);
        EXPECT_EQ(TMBSettings::GetBrand(), c.brand);
        EXPECT_EQ(TMBSettings::GetRateUsURL(), c.rate);
        EXPECT_EQ(TMBSettings::GetMoreGamesURL(), c.more);
    }
    // Relies on the last row having left the platform at 9, so the unknown platform must stay at
    // the end of the table.
    EXPECT_TRUE(TMBSettings::GetProjectInfo().IsEmpty());
}

TEST_F(TMBSettingsTest, ExplicitProjectInfoIgnoresTheActivePlatform) {
    UseResources();
    // With Google active, a lookup that followed the active platform would return "g.id" rather
    // than "z.id".
    Distinct().Platform = Platforms::Google;
    EXPECT_EQ(TMBSettings::GetProjectInfoExplicit(Platforms::Amazon).BundleIdentifier, "z.id");
    EXPECT_EQ(TMBSettings::GetProjectInfoExplicit(Platforms::UDP).Category,
              ProjectCategory::Puzzle);
    EXPECT_TRUE(TMBSettings::GetProjectInfoExplicit(static_cast<Platforms>(-1)).IsEmpty());
}

TEST_F(TMBSettingsTest, PlacementLookupSeesOnlyTheFirstEntryOfAName) {
    UseResources();
    // LevelComplete appears twice, disabled first and enabled later. The lookup returns the
    // disabled entry: it goes by name and list order and does not skip entries whose Use is false,
    // so callers have to check that flag themselves.
    TMBSettings::OverridePlacements({
        {false, PlacementNames::LevelComplete, PlacementTypes::Network},
        {true, PlacementNames::MainMenu, PlacementTypes::Both},
        {true, PlacementNames::LevelComplete, PlacementTypes::CrossPromo},
    });
    auto first = TMBSettings::GetPlacementByName(PlacementNames::LevelComplete);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, AdPlacements(false, PlacementNames::LevelComplete, PlacementTypes::Network));
    EXPECT_FALSE(TMBSettings::GetPlacementByName(PlacementNames::LevelFailed).has_value());
}

TEST_F(TMBSettingsTest, OverridingPlacementsReplacesTheWholeList) {
    // The shipped record is used because the list must already contain MainMenu for its
    // disappearance to prove replacement rather than appending.
    ASSERT_TRUE(TMBSettings::GetPlacementByName(PlacementNames::MainMenu).has_value());
    TMBSettings::OverridePlacements({{true, PlacementNames::PauseScreen, PlacementTypes::Network}});
    EXPECT_FALSE(TMBSettings::GetPlacementByName(PlacementNames::MainMenu).has_value());
    EXPECT_TRUE(TMBSettings::GetPlacementByName(PlacementNames::PauseScreen).has_value());

    // An empty list is a valid override that removes every placement; it does not mean "keep the
    // current ones".
    TMBSettings::OverridePlacements({});
    for (PlacementNames name : kAllPlacements)
        EXPECT_FALSE(TMBSettings::GetPlacementByName(name).has_value()) << Shared::NameOf(name);
}

TEST_F(TMBSettingsTest, OverrideProjectSettingsSetsEachSwitchFromItsOwnArgument) {
    UseResources();
    const TMBSettings& s = TMBSettings::Instance();
    // The argument order is test ads, advertisements, cross promotion, logs, own campaign,
    // received campaign. The second call inverts all four switches and changes both campaigns, so
    // a value left over from the first call cannot pass.
    TMBSettings::OverrideProjectSettings(true, false, true, false, CampaignType::BrandCampaign,
                                         CampaignType::CategoryCampaign);
    EXPECT_TRUE(s.EnableTestAds);
    EXPECT_FALSE(s.EnableAdvertisements);
    EXPECT_TRUE(s.EnableCrossPromo);
    EXPECT_FALSE(s.EnableLogs);
    EXPECT_EQ(s.CampaignType, CampaignType::BrandCampaign);
    EXPECT_EQ(s.ReceiveUniversalAds, CampaignType::CategoryCampaign);

    TMBSettings::OverrideProjectSettings(false, true, false, true, CampaignType::LocalCampaign,
                                         CampaignType::BrandCampaign);
    EXPECT_FALSE(s.EnableTestAds);
    EXPECT_TRUE(TMBSettings::IsAdvertisementsEnabled());
    EXPECT_FALSE(TMBSettings::IsCrossPromoEnabled());
    EXPECT_TRUE(s.EnableLogs);
    EXPECT_EQ(s.CampaignType, CampaignType::LocalCampaign);
    EXPECT_EQ(s.ReceiveUniversalAds, CampaignType::BrandCampaign);
}

TEST_F(TMBSettingsTest, SharedDataMirrorsTheActivePlatformAndUdpIsGoogleOnlyInSharedUtils) {
    UseResources();
    // SharedUtils starts at -1 while a fresh record's ID is 0, so -1 shows that UseResources()
    // alone copies nothing. Only OverrideSharedData() does that below.
    EXPECT_EQ(SharedUtils::ProjectID, -1) << "nothing copied yet";
    // Only the UDP row has differing platforms: SharedUtils reports Google, yet brand and category
    // still come from the UDP record, Quorlane and Puzzle, not from Google's Vessimo and Arcade.
    const struct {
        Platforms platform;
        Platforms shared;
        Brands brand;
        ProjectCategory category;
    } cases[] = {
        {Platforms::UDP, Platforms::Google, Brands::Quorlane, ProjectCategory::Puzzle},
        {Platforms::Amazon, Platforms::Amazon, Brands::Brindlemoor, ProjectCategory::Card},
        {Platforms::Apple, Platforms::Apple, Brands::Tarnwick, ProjectCategory::Board},
        {Platforms::Google, Platforms::Google, Brands::Vessimo, ProjectCategory::Arcade},
    };
    // Alternates the copied values so that each pass differs from the one before. The first pass
    // gives ID 11, "sig-a", logs on, test ads off and portrait; the second gives 22, "sig-b" and
    // the opposites. A stale copy therefore fails.
    bool flip = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Shared::NameOf(c.platform)));
        TMBSettings& s = Distinct();
        flip = !flip;
        s.Platform = c.platform;
        s.ProjectID = flip ? 11 : 22;
        s.UserSignature = flip ? "sig-a" : "sig-b";
        s.EnableLogs = flip;
        s.EnableTestAds = !flip;
        s.ProjectOrientation = flip ? Orientation::Portrait : Orientation::Landscape;
        TMBSettings::OverrideSharedData();
        EXPECT_EQ(SharedUtils::ProjectID, s.ProjectID);
        EXPECT_EQ(SharedUtils::Signature, s.UserSignature);
        EXPECT_EQ(SharedUtils::EnableLogs, flip);
        EXPECT_EQ(SharedUtils::TestAds, !flip);
        EXPECT_EQ(SharedUtils::GameOrientation, s.ProjectOrientation);
        EXPECT_EQ(SharedUtils::Platform, c.shared);
        EXPECT_EQ(SharedUtils::Brand, c.brand);
        EXPECT_EQ(SharedUtils::Category, c.category);
        EXPECT_EQ(AWSettings::GetPlatform(), c.platform) << "the mediation settings keep UDP";
        EXPECT_EQ(AWSettings::GetLogs(), flip);
        EXPECT_EQ(AWSettings::GetBrand(), c.brand);
    }
}

TEST_F(TMBSettingsTest, SignatureLengthsFrom35To55Pass) {
    // Both bounds are inclusive: 35 and 55 pass, 34 and 56 fail. An empty signature has its own
    // message, and a valid one leaves the caller's message as it was. Only length matters here, as
    // a run of one letter passes.
    const struct {
        std::size_t length;
        bool valid;
        const char* message;
    } cases[] = {
        {0, false, "Please provide your user signature !"},
        {34, false, "Please provide a valid user signature !"},
        {35, true, "untouched"},
        {55, true, "untouched"},
        {56, false, "Please provide a valid user signature !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        std::string message = "untouched";
        EXPECT_EQ(TMBSettings::ValidateSignature(std::string(c.length, 'k'), message), c.valid);
        EXPECT_EQ(message, c.message);
    }
}

TEST_F(TMBSettingsTest, CopyingGoogleSettingsLeavesVersionAndBuildCodeBehind) {
    UseResources();
    TMBSettings& s = Distinct();
    s.ProjectData_Google.Version = "2.3.4";
    s.ProjectData_Google.BuildCode = 77;
    s.ProjectData_Apple.Version = "9.9";
    TMBSettings::CopyGoogleSettingstoOthers();
    // Built from the four copied values alone, so Google's version "2.3.4" and build code 77 are
    // not part of what the other platforms should hold.
    ProjectInfo expected("G", Brands::Vessimo, ProjectCategory::Arcade, "g.id");
    EXPECT_EQ(s.ProjectData_Apple, expected);
    EXPECT_EQ(s.ProjectData_Amazon, expected);
    EXPECT_EQ(s.ProjectData_UDP, expected);
    EXPECT_EQ(s.ProjectData_Google.BuildCode, 77);
}

TEST_F(TMBSettingsTest, AnUnfilledGoogleRecordIsNotCopiedOverTheOthers) {
    UseResources();
    TMBSettings& s = Distinct();
    // A default-constructed record counts as unfilled. Copying it would wipe the names "A" and
    // "U", so the copy has to leave the other platforms alone.
    s.ProjectData_Google = ProjectInfo();
    TMBSettings::CopyGoogleSettingstoOthers();
    EXPECT_EQ(s.ProjectData_Apple.ProjectName, "A");
    EXPECT_EQ(s.ProjectData_UDP.ProjectName, "U");
}

TEST_F(TMBSettingsTest, ResetsClearOnlyTheirOwnFields) {
    // Starts from the shipped record because its nonzero project ID and seven placements make
    // their survival below meaningful.
    TMBSettings& s = TMBSettings::Instance();
    s.AppleID = "123456";
    s.Icon = "Promo/Icon";
    s.InterstitialAds = {"Promo/A", "Promo/B"};
    s.VideoAds = {"Promo/V"};
    s.InterstitialVideoAds = {"Promo/IV"};
    // Taken by value before the resets; s refers to the live instance, so reading the ID later
    // would compare it with itself.
    std::int32_t projectId = s.ProjectID;

    TMBSettings::ResetAdvertisementsData();
    EXPECT_EQ(s.Icon, "");
    // Zero capacity asks for more than an empty list: clear() alone normally keeps the allocated
    // storage and would fail here.
    EXPECT_EQ(s.InterstitialAds.capacity(), 0u) << "storage is given back";
    EXPECT_EQ(s.VideoAds.capacity(), 0u);
    EXPECT_EQ(s.InterstitialVideoAds.capacity(), 0u);
    EXPECT_EQ(s.AppleID, "123456");

    // The wider reset empties the four project records and AppleID, which the advertisement reset
    // kept, but still leaves the project ID and placements in place.
    TMBSettings::ResetAllSettings();
    for (Platforms p : {Platforms::Google, Platforms::Apple, Platforms::Amazon, Platforms::UDP})
        EXPECT_TRUE(TMBSettings::GetProjectInfoExplicit(p).IsEmpty());
    EXPECT_EQ(s.AppleID, "");
    EXPECT_EQ(s.ProjectID, projectId);
    EXPECT_EQ(s.AdPlacement.size(), 7u);
}

TEST_F(TMBSettingsTest, EveryBrandHasItsOwnLogo) {
    std::set<std::tuple<int, int, int>> colours;
    for (Brands brand :
         {Brands::Quorlane, Brands::Vessimo, Brands::Tarnwick, Brands::Brindlemoor}) {
        SCOPED_TRACE(std::string(Shared::NameOf(brand)));
        // The shipped platform is Google, so changing the brand of Google's record is enough to
        // change which logo is returned.
        TMBSettings::Instance().ProjectData_Google.Brand = brand;
        std::shared_ptr<platform::Texture> logo = TMBSettings::GetBrandLogo();
        ASSERT_NE(logo, nullptr);
        EXPECT_EQ(logo->Width(), 256);
        EXPECT_EQ(logo->Height(), 256);
        // Index 3 is the alpha channel; 0 is fully transparent and 255 fully opaque.
        EXPECT_EQ(logo->PixelAt(0, 0)[3], 0) << "transparent outside the emblem";
        // Row 38 is 90 rows above the centre of the 256-pixel image, in the middle column. Moving
        // the artwork can push this sample onto the initial or outside the emblem.
        auto emblem = logo->PixelAt(128, 38);  // inside the emblem, above the initial
        EXPECT_EQ(emblem[3], 255);
        // The set drops repeats, so it reaches four entries only if no two brands share a colour.
        colours.insert({emblem[0], emblem[1], emblem[2]});
        // Samples row 178. The three channels must add up to more than 690, an average above 230,
        // which leaves some tolerance around pure white at 765.
        auto initial = logo->PixelAt(128, 128 + 50);  // every initial crosses the lower middle
        EXPECT_GT(initial[0] + initial[1] + initial[2], 3 * 230) << "white initial";
    }
    EXPECT_EQ(colours.size(), 4u) << "each brand has its own colour";
}

TEST_F(TMBSettingsTest, UnknownPlatformsShowBrindlemoorsLogoAndMissingLogosAreNull) {
    TMBSettings::Instance().Platform = static_cast<Platforms>(7);
    // Gives Google a different brand, so falling back to Google's record for platform 7 would
    // return the same logo as the second call and fail the comparison.
    TMBSettings::Instance().ProjectData_Google.Brand = Brands::Quorlane;
    auto brindlemoor = TMBSettings::GetBrandLogo();
    ASSERT_NE(brindlemoor, nullptr);
    TMBSettings::Instance().Platform = Platforms::Google;
    auto quorlane = TMBSettings::GetBrandLogo();
    ASSERT_NE(quorlane, nullptr);
    // std::equal with three iterators takes its length from the first image, so the second must
    // have at least as many pixels. Both logos are 256 by 256.
    EXPECT_FALSE(std::equal(brindlemoor->Pixels().begin(), brindlemoor->Pixels().end(),
                            quorlane->Pixels().begin()));

    // Logos come from the same resource path as the settings. In an empty folder the lookup
    // returns null, so callers have to check before using the texture.
    UseResources();
    platform::ScopedLogCapture log;
    EXPECT_EQ(TMBSettings::GetBrandLogo(), nullptr);
}

}  // namespace
}  // namespace VantorInteractive::Tamber::Settings
