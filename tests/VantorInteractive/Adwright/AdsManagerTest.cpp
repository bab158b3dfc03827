// The placement gate: which placements show anything, where a request goes, the rotation of
// mixed placements in the save file, and the wrapper checks every request passes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdwrightFixture.h"
#include "VantorInteractive/Adwright/AW_PrivacyConsent.h"
#include "VantorInteractive/Adwright/AdsManager.h"
#include "VantorInteractive/Adwright/Adwright.h"
#include "VantorInteractive/Shared/EnumNames.h"
#include "VantorInteractive/Tamber/AdPlacements.h"
#include "VantorInteractive/Tamber/SaveData.h"
#include "VantorInteractive/Tamber/TMBSettings.h"
#include "VantorInteractive/Tamber/TMB_SaveSystem.h"
#include "platform/services/AdNetwork.h"

namespace VantorInteractive::Adwright::test {
namespace {

using Shared::PlacementNames;
using Shared::PlacementTypes;
using Tamber::Generic::SaveData;
using Tamber::Generic::TMB_SaveSystem;
using Tamber::Settings::AdPlacements;
using Tamber::Settings::TMBSettings;

constexpr std::string_view kNetworkRefusal = "Cannot show interstitial before 30 seconds !";
constexpr std::string_view kCrossPromoRefusal =
    "Cannot show crosspromo interstitial before 30 seconds !";
constexpr std::string_view kNotInitialized = "Adwright Instance Not Initialized !";
constexpr std::string_view kNotAvailable = "Adwright Instance Not Available !";

class AdsManagerTest : public AdwrightTest {
protected:
    void SetUp() override {
        AdwrightTest::SetUp();
        TMBSettings::Instance().EnableAdvertisements = true;
        TMBSettings::Instance().EnableCrossPromo = true;
    }
    static void Placements(std::vector<AdPlacements> placements) {
        TMBSettings::OverridePlacements(std::move(placements));
    }
    // The counter as the save file holds it, read back from disk.
    static int SavedCounter() {
        SaveData::Instance.reset();
        SaveData::Instance = std::make_unique<SaveData>();
        TMB_SaveSystem::LoadProgress();
        return SaveData::Instance->VantorAdsConditionalCounter;
    }
};

TEST_F(AdsManagerTest, ThePlacementRecordDecidesWhetherAnythingIsShown) {
    struct Case {
        const char* what;
        std::vector<AdPlacements> placements;
        bool advertising;
        bool result;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"missing",
         {{true, PlacementNames::MainMenu, PlacementTypes::Network}},
         true,
         false,
         "Tamber: Placement not defined for LevelComplete in TMBSettings !"},
        {"switched off",
         {{false, PlacementNames::LevelComplete, PlacementTypes::Network}},
         true,
         true,
         "Tamber: Ads are turned off for this Placement !"},
        {"duplicate: the first counts",
         {{false, PlacementNames::LevelComplete, PlacementTypes::Network},
          {true, PlacementNames::LevelComplete, PlacementTypes::Network}},
         true,
         true,
         "Tamber: Ads are turned off for this Placement !"},
        {"advertising off",
         {{true, PlacementNames::LevelComplete, PlacementTypes::Network}},
         false,
         true,
         "Tamber: Ads are turned off for this Project !"},
        {"shown",
         {{true, PlacementNames::LevelComplete, PlacementTypes::Network}},
         true,
         true,
         "Tamber: Show Advertisement Called ----------> Placement Name : LevelComplete"},
    };
    InitializedWrapper();
    for (const Case& c : cases) {
        ClearLog();
        Placements(c.placements);
        TMBSettings::Instance().EnableAdvertisements = c.advertising;
        EXPECT_EQ(AdsManager::ShowAds(PlacementNames::LevelComplete), c.result) << c.what;
        EXPECT_EQ(Lines(c.line), 1) << c.what;
        EXPECT_EQ(TMB("Show Advertisement Called"),
                  c.line.find("Show Advertisement") != std::string::npos ? 1 : 0)
            << c.what;
    }
}

TEST_F(AdsManagerTest, BeforeStartUpEachRequestWarnsOnceAndOnlyTheFirstStartsTheWrapper) {
    Placements({{true, PlacementNames::PauseScreen, PlacementTypes::Network}});
    EXPECT_TRUE(AdsManager::ShowAds(PlacementNames::PauseScreen));
    AdsManager::ShowBanner(PlacementNames::PauseScreen);
    EXPECT_EQ(TMB(kNotAvailable), 2);
    EXPECT_EQ(TMB(kNotInitialized), 0);

    Adwright* wrapper = AddWrapper();
    ClearLog();
    EXPECT_TRUE(AdsManager::ShowAds(PlacementNames::PauseScreen));
    AdsManager::ShowBanner(PlacementNames::PauseScreen);
    AdsManager::LevelStartEvent(3);
    EXPECT_EQ(TMB(kNotInitialized), 3);
    EXPECT_EQ(TMB(kNotAvailable), 0);
    EXPECT_EQ(TMB("Show Advertisement Called"), 0);
    EXPECT_EQ(TMB("Show Banner Called"), 0);
    // The first refused request started the privacy step; the later ones found it there.
    EXPECT_TRUE(wrapper->_Privacy);
    EXPECT_EQ(wrapper->gameObject()->GetComponents<AW_PrivacyConsent>().size(), 1u);
}

TEST_F(AdsManagerTest, CrossPromotionOffSendsMixedPlacementsToTheNetworkAndLeavesTheCounter) {
    Placements({{true, PlacementNames::LevelFailed, PlacementTypes::Both}});
    TMBSettings::Instance().EnableCrossPromo = false;
    InitializedWrapper();
    for (int i = 0; i < 3; ++i) AdsManager::ShowAds(PlacementNames::LevelFailed);
    EXPECT_EQ(TMB("Show Advertisement Called ----------> Placement Name : LevelFailed"), 3);
    EXPECT_EQ(AW(kNetworkRefusal), 3);
    EXPECT_EQ(AW(kCrossPromoRefusal), 0);
    EXPECT_EQ(SaveData::Instance ? SaveData::Instance->VantorAdsConditionalCounter : 0, 0);
    EXPECT_EQ(SavedCounter(), 0);
}

TEST_F(AdsManagerTest, SevenMixedRequestsFromANewSaveTryCrossPromotionFirstAndSixth) {
    Placements({{true, PlacementNames::LevelComplete, PlacementTypes::Both}});
    // With the ad timer still running each source leaves its own refusal: the cross-promotion
    // path logs two (video, still) before falling back to the network's one.
    AWSettings::Instance().TimerValue = 1000.0f;
    InitializedWrapper();
    std::vector<bool> crossPromo;
    for (int i = 0; i < 7; ++i) {
        ClearLog();
        AdsManager::ShowAds(PlacementNames::LevelComplete);
        EXPECT_EQ(AW(kNetworkRefusal), 1) << "request " << i + 1;
        crossPromo.push_back(AW(kCrossPromoRefusal) == 2);
    }
    EXPECT_EQ(crossPromo, (std::vector<bool>{true, false, false, false, false, true, false}));
    EXPECT_EQ(SaveData::Instance->VantorAdsConditionalCounter, 1);
    EXPECT_EQ(SavedCounter(), 1);
}

TEST_F(AdsManagerTest, CrossPromotionPlacementsFallBackToTheNetworkOnlyWithCrossPromotionOn) {
    Placements({{true, PlacementNames::LoadingScreen, PlacementTypes::CrossPromo}});
    AWSettings::Instance().EnableTimer = false;
    Adwright* wrapper = InitializedWrapper();
    wrapper->RequestInterstitial();
    StepRealSeconds(1.0);
    AdsManager::ShowAds(PlacementNames::LoadingScreen);
    EXPECT_EQ(TMB("Show Advertisement Called ----------> Placement Name : LoadingScreen"), 1);
    ASSERT_NE(platform::AdNetwork::ShownAd(), nullptr);
    StepRealSeconds(1.5);
    platform::AdNetwork::CloseShownAd();
    StepRealSeconds(1.0);

    ClearLog();
    TMBSettings::Instance().EnableCrossPromo = false;
    AdsManager::ShowAds(PlacementNames::LoadingScreen);
    EXPECT_EQ(TMB("Show Advertisement Called"), 0);
    EXPECT_EQ(platform::AdNetwork::ShownAd(), nullptr);
}

TEST_F(AdsManagerTest, BannersDifferByPlacementOnlyInTheLogLine) {
    Adwright* wrapper = InitializedWrapper();
    wrapper->RequestBanner();
    StepRealSeconds(1.0);
    for (PlacementNames placement : {PlacementNames::PauseScreen, PlacementNames::MainMenu}) {
        ClearLog();
        AdsManager::ShowBanner(placement);
        const std::string name(Shared::NameOf(placement));
        EXPECT_EQ(TMB("Show Banner Called ----------> Placement Name : " + name), 1) << name;
        EXPECT_EQ(AW("Showing Banner."), 1) << name;
        EXPECT_TRUE(platform::AdNetwork::Banner().visible) << name;
        AdsManager::HideBanner();
        EXPECT_EQ(TMB("Hide Banner Called ---------->"), 1) << name;
        EXPECT_FALSE(platform::AdNetwork::Banner().visible) << name;
        StepRealSeconds(1.0);
    }
}

TEST_F(AdsManagerTest, CrossPromotionRequestsPassTheirChecksInOrderAndLogWhatTheyAsk) {
    InitializedWrapper();
    AdsManager::ShowCrosspromoIcon();
    AdsManager::HideCrosspromoIcon();
    AdsManager::ShowCrosspromoVideo();
    AdsManager::HideCrosspromoVideo();
    AdsManager::ShowCrosspromoNativeAd();
    for (const char* line :
         {"Show Crosspromo Icon Called ---------->", "Hide Crosspromo Icon Called ---------->",
          "Show Crosspromo Video Called ---------->", "Hide Crosspromo Video Called ---------->",
          "Show Crosspromo NativeAd Called ---------->"})
        EXPECT_EQ(TMB(line), 1) << line;

    ClearLog();
    TMBSettings::Instance().EnableCrossPromo = false;
    AdsManager::ShowCrosspromoIcon();
    AdsManager::ShowCrosspromoNativeAd();
    AdsManager::HideCrosspromoNativeAd();
    EXPECT_EQ(TMB("Crosspromo"), 0);

    // The native request asks about cross-promotion before the wrapper: no wrapper warning.
    Adwright::Instance->IsInitialized = false;
    AdsManager::ShowCrosspromoNativeAd();
    EXPECT_EQ(TMB(kNotInitialized), 0);
    AdsManager::ShowCrosspromoIcon();
    EXPECT_EQ(TMB(kNotInitialized), 1);
}

}  // namespace
}  // namespace VantorInteractive::Adwright::test
