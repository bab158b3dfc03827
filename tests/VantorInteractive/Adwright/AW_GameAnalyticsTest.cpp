// The analytics events: the SDK's start with the build's keys, what each game fact sends and
// logs, and the cross-promotion formats' ad types.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AdwrightFixture.h"
#include "VantorInteractive/Adwright/AW_GameAnalytics.h"
#include "VantorInteractive/Adwright/AdsManager.h"
#include "VantorInteractive/Adwright/Adwright.h"
#include "VantorInteractive/Shared/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/services/Analytics.h"
#include "platform/services/AnalyticsSdkSettings.h"

namespace VantorInteractive::Adwright::test {
namespace {

using Shared::AdTypes;
using Fields = std::vector<std::pair<std::string, std::string>>;

class AnalyticsTest : public AdwrightTest {
protected:
    void SetUp() override {
        AdwrightTest::SetUp();
        platform::AnalyticsSdkSettings::SetGameKey(platform::AnalyticsSdkSettings::kGoogleSlot,
                                                   "google-game");
        platform::AnalyticsSdkSettings::SetSecretKey(platform::AnalyticsSdkSettings::kGoogleSlot,
                                                     "google-secret");
        platform::AnalyticsSdkSettings::SetGameKey(platform::AnalyticsSdkSettings::kAppleSlot,
                                                   "apple-game");
        platform::AnalyticsSdkSettings::SetSecretKey(platform::AnalyticsSdkSettings::kAppleSlot,
                                                     "apple-secret");
    }
    // A started wrapper whose analytics run.
    static Adwright* WrapperWithAnalytics() {
        Adwright* wrapper = InitializedWrapper();
        wrapper->StartAnalytics();
        return wrapper;
    }
    static std::vector<platform::AnalyticsEvent> Events() {
        platform::AnalyticsQueue* queue = platform::Analytics::Queue();
        return queue ? queue->Peek(queue->Size()) : std::vector<platform::AnalyticsEvent>{};
    }
    static std::string Text(platform::AdType type) { return std::string(platform::ToString(type)); }
};

TEST_F(AnalyticsTest, TheSdkStartsAfterTheTemplateCopyWithTheKeysOfTheBuildsSlot) {
    struct Case {
        Shared::Platforms platform;
        const char* gameKey;
        const char* secretKey;
    };
    for (const Case& c : {Case{Shared::Platforms::Google, "google-game", "google-secret"},
                          Case{Shared::Platforms::Amazon, "google-game", "google-secret"},
                          Case{Shared::Platforms::UDP, "google-game", "google-secret"},
                          Case{Shared::Platforms::Apple, "apple-game", "apple-secret"}}) {
        const std::string name(Shared::NameOf(c.platform));
        platform::Analytics::Reset();
        ClearLog();
        AWSettings::Instance().Platform = c.platform;
        platform::GameObject* holder = platform::GameObject::Create("Holder " + name);
        auto* analytics = holder->AddComponent<AW_GameAnalytics>();
        analytics->InitializeAnalytics();
        EXPECT_EQ(AW("Setting up GameAnalytics !"), 1) << name;
        ASSERT_TRUE(analytics->GATemplate) << name;
        EXPECT_EQ(analytics->GATemplate->transform()->parent(), holder->transform()) << name;
        EXPECT_TRUE(platform::Analytics::IsStarted()) << name;
        EXPECT_EQ(platform::Analytics::GameKey(), c.gameKey) << name;
        EXPECT_EQ(platform::Analytics::SecretKey(), c.secretKey) << name;
    }
}

TEST_F(AnalyticsTest, StartingAnalyticsAddsTheComponentOnce) {
    Adwright* wrapper = WrapperWithAnalytics();
    wrapper->StartAnalytics();
    EXPECT_EQ(AW("Initializing Analytics !"), 1);
    EXPECT_EQ(wrapper->gameObject()->GetComponents<AW_GameAnalytics>().size(), 1u);
}

TEST_F(AnalyticsTest, ADisplayedNativeVideoSendsOneOfferWallShowEventForThePromotedGame) {
    Adwright* wrapper = WrapperWithAnalytics();
    Shared::SharedUtils::Platform = Shared::Platforms::Google;
    wrapper->CrossPromoAdDisplayed(AdTypes::NATIVEVIDEO, "Jail Run");
    std::vector<platform::AnalyticsEvent> events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].category, "ad");
    EXPECT_EQ(events[0].fields, (Fields{{"Action", "Show"},
                                        {"AdType", Text(platform::AdType::OfferWall)},
                                        {"SdkName", "vantoradnativevideo"},
                                        {"Placement", "Jail Run"}}));
    EXPECT_EQ(Lines("Pursewell: GameAnalytics: VantorAds [NATIVEVIDEO] : Displayed -> "
                    "Application Name : Jail Run Platform: Google"),
              1);
}

TEST_F(AnalyticsTest, EachFormatReportsItsAdTypeAndTheRewardedOneOnlyItsLogLine) {
    struct Case {
        AdTypes format;
        std::optional<platform::AdType> type;
        const char* sdkName;
    };
    using platform::AdType;
    const std::vector<Case> cases = {
        {AdTypes::ICON, AdType::Banner, "vantoradicon"},
        {AdTypes::BANNER, AdType::Banner, "vantoradbanner"},
        {AdTypes::INTERSTITIAL, AdType::Interstitial, "vantoradinterstitial"},
        {AdTypes::INTERSTITIALVIDEO, AdType::Interstitial, "vantoradinterstitialvideo"},
        {AdTypes::NATIVE, AdType::OfferWall, "vantoradnative"},
        {AdTypes::NATIVEVIDEO, AdType::OfferWall, "vantoradnativevideo"},
        {AdTypes::VIDEO, AdType::Video, "vantoradvideo"},
        {AdTypes::REWARDED, std::nullopt, "vantoradrewarded"},
    };
    Adwright* wrapper = WrapperWithAnalytics();
    Shared::SharedUtils::Platform = Shared::Platforms::Apple;
    for (const Case& c : cases) {
        const std::string name(Shared::NameOf(c.format));
        const std::size_t before = Events().size();
        wrapper->CrossPromoAdClicked(c.format, "Yard Escape");
        std::vector<platform::AnalyticsEvent> events = Events();
        if (c.type) {
            ASSERT_EQ(events.size(), before + 1) << name;
            EXPECT_EQ(events.back().fields, (Fields{{"Action", "Clicked"},
                                                    {"AdType", Text(*c.type)},
                                                    {"SdkName", c.sdkName},
                                                    {"Placement", "Yard Escape"}}))
                << name;
        } else {
            EXPECT_EQ(events.size(), before) << name;
        }
        EXPECT_EQ(Lines("Pursewell: GameAnalytics: VantorAds [" + name +
                        "] : Clicked -> Application Name : Yard Escape Platform: Apple"),
                  1)
            << name;
    }
}

TEST_F(AnalyticsTest, LevelsAndScenesSendProgressionEventsWithTheirLogLines) {
    WrapperWithAnalytics();
    AdsManager::LevelCompletedEvent(7);
    AdsManager::LevelStartEvent(2);
    AdsManager::LevelFailedEvent(3);
    AdsManager::SceneLoadEvent("MainMenu");
    Adwright::Instance->SceneLoadEvent("GamePlay", 4);

    std::vector<platform::AnalyticsEvent> events = Events();
    ASSERT_EQ(events.size(), 5u);
    for (const platform::AnalyticsEvent& event : events) EXPECT_EQ(event.category, "progression");
    EXPECT_EQ(events[0].fields, (Fields{{"Status", "Complete"}, {"Progression1", "7"}}));
    EXPECT_EQ(events[1].fields, (Fields{{"Status", "Start"}, {"Progression1", "2"}}));
    EXPECT_EQ(events[2].fields, (Fields{{"Status", "Fail"}, {"Progression1", "3"}}));
    EXPECT_EQ(events[3].fields, (Fields{{"Status", "Start"}, {"Progression1", "MainMenu"}}));
    EXPECT_EQ(events[4].fields,
              (Fields{{"Status", "Start"}, {"Progression1", "GamePlay"}, {"Progression2", "4"}}));
    for (const char* line : {"Pursewell: GameAnalytics: Level Win -> Level : 7",
                             "Pursewell: GameAnalytics: Level Start -> Level : 2",
                             "Pursewell: GameAnalytics: Level Fail -> Level : 3",
                             "Pursewell: GameAnalytics: Scene Started -> Scene Name : MainMenu",
                             "Pursewell: GameAnalytics: Scene Started -> Scene Name : GamePlay | "
                             "Level : 4"})
        EXPECT_EQ(Lines(line), 1) << line;
}

TEST_F(AnalyticsTest, EventsBeforeAnalyticsStartedAreDroppedByTheWrapper) {
    Adwright* wrapper = InitializedWrapper();
    wrapper->LevelWinEvent(7);
    wrapper->CrossPromoAdDisplayed(AdTypes::ICON, "Jail Run");
    EXPECT_EQ(Lines("GameAnalytics:"), 0);
    wrapper->StartAnalytics();
    EXPECT_TRUE(Events().empty());
}

}  // namespace
}  // namespace VantorInteractive::Adwright::test
