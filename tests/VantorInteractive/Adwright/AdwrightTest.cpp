// The mediation wrapper on the test ad network, without a server: the single instance, the ad
// timer in real time, banners and interstitials, the delayed first requests, the pause flag.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdwrightFixture.h"
#include "VantorInteractive/Adwright/AWSettings.h"
#include "VantorInteractive/Adwright/AW_GameAnalytics.h"
#include "VantorInteractive/Adwright/Adwright.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAds.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsIcon.h"
#include "VantorInteractive/Shared/EnumNames.h"
#include "VantorInteractive/Tamber/GameManager.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/io/StoredSettings.h"
#include "platform/services/AdNetwork.h"

namespace VantorInteractive::Adwright::test {
namespace {

constexpr std::string_view kTimerRefusal = "Cannot show interstitial before 30 seconds !";
constexpr std::string_view kCrossPromoTimerRefusal =
    "Cannot show crosspromo interstitial before 30 seconds !";

using WrapperTest = AdwrightTest;

TEST_F(WrapperTest, ALaterWrapperDestroysItselfAndTheFirstSurvivesSceneChanges) {
    Adwright* first = AddWrapper();
    platform::GameObject* second = platform::GameObject::Create("Second");
    second->AddComponent<Adwright>();
    Step();
    EXPECT_EQ(Adwright::Instance.Get(), first);
    EXPECT_EQ(platform::GameObject::Find("Second"), nullptr);
    EXPECT_EQ(platform::GameObject::FindObjectsOfType<Adwright>(true).size(), 1u);

    platform::SceneManager::RegisterScene("Elsewhere", [](platform::Scene) {});
    platform::SceneManager::LoadScene("Elsewhere");
    Step(2);
    EXPECT_EQ(Adwright::Instance.Get(), first);
}

// The timer counts real time: at a time scale of 0.01 the game's 0.2 s are 20 s on the clock.
class AdTimerTest : public AdwrightTest, public ::testing::WithParamInterface<float> {};

TEST_P(AdTimerTest, InterstitialsWaitTwentyRealSecondsFromTheWrappersCreation) {
    AWSettings::Instance().EnableTimer = true;
    AWSettings::Instance().TimerValue = 20.0f;
    Adwright* wrapper = InitializedWrapper();
    wrapper->RequestInterstitial();
    platform::Time::SetTimeScale(GetParam());

    StepRealSeconds(10.0);
    ASSERT_TRUE(wrapper->isInterstitialLoaded);
    EXPECT_FALSE(wrapper->ShowInterstitial());
    EXPECT_EQ(AW(kTimerRefusal), 1);
    EXPECT_EQ(platform::AdNetwork::ShownAd(), nullptr);

    StepRealSeconds(10.5);
    EXPECT_TRUE(wrapper->ShowInterstitial());
    ASSERT_NE(platform::AdNetwork::ShownAd(), nullptr);
    EXPECT_EQ(AW(kTimerRefusal), 1);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, AdTimerTest, ::testing::Values(1.0f, 0.01f));

TEST_F(WrapperTest, AClosedInterstitialOfEitherKindClosesTheGateForBothUntilTheTimerRanAgain) {
    AWSettings::Instance().TimerValue = 20.0f;
    Adwright* wrapper = InitializedWrapper();
    wrapper->RequestInterstitial();
    StepRealSeconds(20.5);
    ASSERT_TRUE(wrapper->ShowInterstitial());

    // The network's interstitial closes: a fresh one is requested, and neither kind may show.
    StepRealSeconds(1.5);
    ClearLog();
    platform::AdNetwork::CloseShownAd();
    Step();
    EXPECT_FALSE(Adwright::CanShowAd());
    EXPECT_EQ(AW("Requesting Interstitial."), 1);
    EXPECT_FALSE(wrapper->ShowCrosspromoInterstitial());
    EXPECT_FALSE(wrapper->ShowCrosspromoInterstitialVideo());
    EXPECT_EQ(AW(kCrossPromoTimerRefusal), 2);
    StepRealSeconds(19.0);
    EXPECT_FALSE(wrapper->ShowInterstitial());
    StepRealSeconds(1.5);
    EXPECT_TRUE(wrapper->ShowInterstitial());

    // A cross-promotion view's close (it resets the timer) blocks the network's next one.
    platform::AdNetwork::CloseShownAd();
    StepRealSeconds(21.0);
    ASSERT_TRUE(Adwright::CanShowAd());
    wrapper->ResetAdTimer();
    EXPECT_FALSE(wrapper->ShowInterstitial());
}

TEST_F(WrapperTest, ResettingTheTimerTwiceOpensTheGateOnlyAfterTheLastReset) {
    AWSettings::Instance().TimerValue = 20.0f;
    Adwright* wrapper = AddWrapper();
    StepRealSeconds(15.0);
    wrapper->ResetAdTimer();
    StepRealSeconds(10.0);
    // The first timer would have ended by now; the reset one has not.
    EXPECT_FALSE(Adwright::CanShowAd());
    StepRealSeconds(10.5);
    EXPECT_TRUE(Adwright::CanShowAd());
}

TEST_F(WrapperTest, WithTheTimerOffInterstitialsAreNeverRefusedAlsoAfterAClose) {
    AWSettings::Instance().EnableTimer = false;
    Adwright* wrapper = InitializedWrapper();
    EXPECT_TRUE(Adwright::CanShowAd());
    wrapper->RequestInterstitial();
    StepRealSeconds(1.0);
    ASSERT_TRUE(wrapper->ShowInterstitial());
    StepRealSeconds(1.5);
    platform::AdNetwork::CloseShownAd();
    Step();
    wrapper->ResetAdTimer();
    EXPECT_TRUE(Adwright::CanShowAd());
    StepRealSeconds(1.0);
    EXPECT_TRUE(wrapper->ShowInterstitial());
    EXPECT_EQ(AW(kTimerRefusal), 0);
}

TEST_F(WrapperTest, AnInterstitialAskedForBeforeItLoadedIsRequestedAndRefused) {
    AWSettings::Instance().EnableTimer = false;
    Adwright* wrapper = InitializedWrapper();
    EXPECT_FALSE(wrapper->ShowInterstitial());
    EXPECT_EQ(AW("Requesting Interstitial."), 1);
    EXPECT_FALSE(wrapper->IsInterstitialAvailable());
    EXPECT_EQ(AW("Requesting Interstitial."), 2);
    StepRealSeconds(1.0);
    EXPECT_EQ(AW("Interstitial Loaded."), 1);
    EXPECT_TRUE(wrapper->IsInterstitialAvailable());
}

TEST_F(WrapperTest, BannersLoadHiddenAndHidingOneLoadsTheNextHidden) {
    Adwright* wrapper = InitializedWrapper();
    int loaded = 0;
    Adwright::OnBannerAdLoaded.Connect([&] { ++loaded; });
    wrapper->RequestBanner();
    StepRealSeconds(1.0);
    ASSERT_TRUE(wrapper->isBannerLoaded);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(platform::AdNetwork::Banner().loaded);
    EXPECT_FALSE(platform::AdNetwork::Banner().visible);

    wrapper->ShowBanner();
    EXPECT_TRUE(platform::AdNetwork::Banner().visible);

    ClearLog();
    wrapper->HideBanner();
    EXPECT_EQ(AW("Destroying Banner."), 1);
    EXPECT_EQ(AW("Requesting Banner."), 1);
    EXPECT_FALSE(wrapper->isBannerLoaded);
    EXPECT_FALSE(platform::AdNetwork::Banner().visible);
    EXPECT_TRUE(platform::AdNetwork::Banner().loading);

    // Asked for before the new one loaded: another load, nothing displayed.
    wrapper->ShowBanner();
    EXPECT_EQ(AW("Showing Banner."), 0);
    EXPECT_EQ(AW("Requesting Banner."), 2);
    StepRealSeconds(1.0);
    EXPECT_TRUE(wrapper->isBannerLoaded);
    EXPECT_FALSE(platform::AdNetwork::Banner().visible);
    wrapper->ShowBanner();
    EXPECT_EQ(AW("Showing Banner."), 1);
    EXPECT_TRUE(platform::AdNetwork::Banner().visible);
}

TEST_F(WrapperTest, ABannerThatFailsIsLoggedAndNotRetried) {
    platform::TestAdSettings noFill;
    noFill.fillRate = 0.0;
    platform::AdNetwork::Configure(noFill);
    Adwright* wrapper = InitializedWrapper();
    wrapper->RequestBanner();
    StepRealSeconds(2.0);
    EXPECT_EQ(AW("Banner Failed to load: No fill"), 1);
    EXPECT_EQ(AW("Requesting Banner."), 1);
    EXPECT_FALSE(wrapper->isBannerLoaded);
}

TEST_F(WrapperTest, TheFirstRequestsAndAnalyticsFollowThreeGameSecondsAfterStartUpEvenWithoutAKey) {
    Adwright* wrapper = AddWrapper();
    AWSettings::Instance().MEDKEY_Google.clear();
    wrapper->InitializeMediation();
    EXPECT_FALSE(wrapper->IsInitialized);
    EXPECT_EQ(AW("Mediation key is empty. Aborting initialization !"), 1);
    EXPECT_FALSE(platform::AdNetwork::IsInitialised());

    Step(170);  // 2.83 s
    EXPECT_EQ(AW("Requesting Banner."), 0);
    EXPECT_EQ(AW("Initializing Analytics !"), 0);
    Step(12);
    EXPECT_EQ(AW("Requesting Banner."), 1);
    EXPECT_EQ(AW("Requesting Interstitial."), 1);
    EXPECT_EQ(AW("Initializing Analytics !"), 1);
    EXPECT_TRUE(wrapper->_GameAnalytics);
    EXPECT_EQ(wrapper->gameObject()->GetComponents<AW_GameAnalytics>().size(), 1u);
}

TEST_F(WrapperTest, TheDelayedFirstRequestsFollowGameTimeNotTheClock) {
    Adwright* wrapper = InitializedWrapper();
    platform::Time::SetTimeScale(0.5f);
    StepRealSeconds(5.0);
    EXPECT_EQ(AW("Requesting Banner."), 0);
    StepRealSeconds(1.5);
    EXPECT_EQ(AW("Requesting Banner."), 1);
    EXPECT_TRUE(wrapper->_GameAnalytics);
}

TEST_F(WrapperTest, AKeyInitializesTheNetworkWithTheStoredConsentAndRaisesTheEventOnce) {
    platform::StoredSettings::SetInt("ConsentGiven", 1);
    AWSettings::Instance().Validation = true;
    int raised = 0;
    Adwright::OnMediationInitialized.Connect([&] { ++raised; });
    Adwright* wrapper = InitializedWrapper();
    EXPECT_TRUE(wrapper->IsInitialized);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(wrapper->ConsentGiven);
    EXPECT_EQ(platform::AdNetwork::Consent(), true);
    EXPECT_TRUE(platform::AdNetwork::IntegrationValidated());
    EXPECT_EQ(platform::AdNetwork::AppKey(), kKey);
}

TEST_F(WrapperTest, TheKeyFollowsTheBuildsStore) {
    struct Case {
        Shared::Platforms platform;
        const char* expected;
    };
    Adwright* wrapper = AddWrapper();
    for (const Case& c :
         {Case{Shared::Platforms::Google, "google"}, Case{Shared::Platforms::Amazon, "google"},
          Case{Shared::Platforms::UDP, "google"}, Case{Shared::Platforms::Apple, "apple"}}) {
        AWSettings& settings = AWSettings::Instance();
        settings.Platform = c.platform;
        settings.MEDKEY_Google = "google";
        settings.MEDKEY_Amazon = "amazon";
        settings.MEDKEY_Apple = "apple";
        wrapper->SetMediationKey();
        EXPECT_EQ(wrapper->MED_KEY, c.expected) << Shared::NameOf(c.platform);
    }
}

TEST_F(WrapperTest, RepeatedStartUpsHandleEachNetworkEventOnce) {
    Adwright* wrapper = InitializedWrapper();
    wrapper->InitializeMediation();
    wrapper->RequestInterstitial();
    StepRealSeconds(1.0);
    EXPECT_EQ(AW("Interstitial Loaded."), 1);
}

TEST_F(WrapperTest, RewardedVideosComeFromTheNetworkAndReportTheirReward) {
    platform::TestAdSettings quick;
    quick.minimumRewardedSeconds = 1.0;
    platform::AdNetwork::Configure(quick);
    Adwright* wrapper = InitializedWrapper();
    int completed = 0;
    Adwright::OnRewardedVideoCompleted.Connect([&] { ++completed; });
    StepRealSeconds(1.0);
    ASSERT_TRUE(wrapper->IsRewardedVideoAvailable());
    EXPECT_TRUE(wrapper->isRewardedVideoAvailable);
    EXPECT_GE(AW("RewardedVideo Loaded."), 1);
    wrapper->ShowRewardedVideo();
    EXPECT_EQ(AW("Showing RewardedVideo."), 1);
    StepRealSeconds(1.5);
    platform::AdNetwork::CloseShownAd();
    Step();
    EXPECT_EQ(AW("RewardedVideo completed."), 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(WrapperTest, ThePauseFlagReachesTheNetworkOnlyOnceMediationInitialized) {
    Adwright* wrapper = AddWrapper();
    platform::Application::ReportPause(true);
    EXPECT_FALSE(platform::AdNetwork::IsApplicationPaused());
    platform::Application::ReportPause(false);

    AWSettings::Instance().MEDKEY_Google = kKey;
    wrapper->InitializeMediation();
    platform::Application::ReportPause(true);
    EXPECT_TRUE(platform::AdNetwork::IsApplicationPaused());
    platform::Application::ReportPause(false);
    EXPECT_FALSE(platform::AdNetwork::IsApplicationPaused());
}

TEST_F(WrapperTest, TheCrossPromotionIsAddedAndStartedOnceAndAnswersFalseUntilConfigured) {
    AWSettings::Instance().EnableTimer = false;
    Adwright* wrapper = InitializedWrapper();
    wrapper->StartCrosspromo();
    wrapper->StartCrosspromo();
    EXPECT_EQ(AW("Initializing Crosspromo!"), 1);
    ASSERT_TRUE(wrapper->_VantorAds);
    EXPECT_EQ(wrapper->gameObject()->GetComponents<VantorAds::VantorAds>().size(), 1u);
    EXPECT_EQ(wrapper->GetComponent<VantorAds::VantorAds>(), wrapper->_VantorAds.Get());
    // Its templates were loaded by Initialize; its configuration has not come back.
    EXPECT_NE(wrapper->_VantorAds->IconAdTemplate, nullptr);
    EXPECT_FALSE(wrapper->IsCrossPromoInitialized());
    EXPECT_FALSE(wrapper->ShowCrosspromoInterstitial());
    EXPECT_FALSE(wrapper->ShowCrosspromoInterstitialVideo());
    EXPECT_FALSE(wrapper->ShowCrosspromoNativeAd());
    EXPECT_FALSE(wrapper->ShowCrosspromoNativeAdWithPosition(1.0f, 2.0f));
    EXPECT_FALSE(wrapper->ShowCrosspromoNativeVideoAd());
    EXPECT_FALSE(wrapper->ShowCrosspromoNativeVideoAdWithPosition(1.0f, 2.0f));
    wrapper->ShowCrosspromoIcon();
    wrapper->HideCrosspromoIcon();
    wrapper->DestroyCrossPromo(Shared::AdTypes::BANNER);
    EXPECT_TRUE(platform::GameObject::FindObjectsOfType<VantorAds::VantorAdsIcon>().empty());
    EXPECT_EQ(AW(kCrossPromoTimerRefusal), 0);
}

TEST_F(WrapperTest, TheSessionCreatesOneWrapperUnlessAScenePlacedItsOwn) {
    Tamber::Generic::GameManager::Instance();
    Tamber::Generic::GameManager::Instance();
    std::vector<Adwright*> wrappers = platform::GameObject::FindObjectsOfType<Adwright>(true);
    ASSERT_EQ(wrappers.size(), 1u);
    EXPECT_EQ(wrappers[0]->gameObject()->name(), "Adwright");
    EXPECT_EQ(Adwright::Instance.Get(), wrappers[0]);
}

TEST_F(WrapperTest, AWrapperPlacedInTheSceneKeepsTheSessionFromMakingAnother) {
    platform::GameObject* placed = platform::GameObject::Create("Ads");
    placed->SetActive(false);
    placed->AddComponent<Adwright>();
    Tamber::Generic::GameManager::Instance();
    EXPECT_EQ(platform::GameObject::FindObjectsOfType<Adwright>(true).size(), 1u);
    EXPECT_EQ(platform::GameObject::Find("Adwright"), nullptr);
}

// Replies the server's text tests let through, and what each leaves of the shipped keys.
TEST_F(WrapperTest, OnlyAReadableTwoLineReplyReplacesTheShippedKeys) {
    const std::string banners =
        R"({"Data":[{"Platform":"Google","BannerSize":1,"BannerPosition":1,"AdTimer":45}]})";
    const std::string ids = R"({"Data":[{"Platform":"Google","Network":"ISKey","AdKey":"new"}]})";
    struct Case {
        const char* what;
        std::string body;
        bool applied;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"refused", "Failed to find the project", false, "Pursewell: Failed to find the project"},
        {"invalid", "Invalid project or signature mismatch", false,
         "Pursewell: Invalid project or signature mismatch"},
        {"no data", "No Data", false,
         "Pursewell: Mediation data is not available on the server for this project!"},
        {"one line", banners, false,
         "Pursewell: Mediation data from server has fewer than two lines"},
        {"banners unreadable", "{\"Data\":5}\n" + ids, false,
         "Pursewell: Mediation data from server has unreadable banner data"},
        {"ids unreadable", banners + "\nnot json", false,
         "Pursewell: Mediation data from server has unreadable ad ids"},
        {"carriage returns", banners + "\r\n" + ids + "\r\n", true,
         "Pursewell: Mediation data fetched from server !"},
    };
    Adwright* wrapper = AddWrapper();
    for (const Case& c : cases) {
        ClearLog();
        AWSettings::ResetForTests();
        AWSettings::Instance().MEDKEY_Google = "shipped";
        wrapper->adTimer = 20.0f;
        EXPECT_EQ(wrapper->ApplyMediationReply(c.body), c.applied) << c.what;
        EXPECT_EQ(Lines(c.line), 1) << c.what;
        EXPECT_EQ(AWSettings::Instance().MEDKEY_Google, c.applied ? "new" : "shipped") << c.what;
        EXPECT_FLOAT_EQ(wrapper->adTimer, c.applied ? 45.0f : 20.0f) << c.what;
    }
}

}  // namespace
}  // namespace VantorInteractive::Adwright::test
