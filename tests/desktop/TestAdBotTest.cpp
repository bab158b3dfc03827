// The bot meets full-screen test ads on its way through the real scenes: on the main menu and
// in the middle of the day's first walk. In a window-like run the ad is drawn with its close
// control (TestAdOverlay, no auto-close), so the bot has to wait for the countdown and click
// the "×" (a rewarded video once it has paid); headless nothing draws the ad and the run's
// auto-close ends it. Either way nothing
// under the ad is pressed, the guard stands, and the day is still won.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "content/GamePlayScene.h"
#include "content/LevelSelectionScene.h"
#include "content/LoadingScreenScene.h"
#include "content/MainMenuScene.h"
#include "content/MenuBot.h"
#include "content/PlayerSelectionScene.h"
#include "content/SplashScreenScene.h"
#include "desktop/NativeServices.h"
#include "desktop/TestAdOverlay.h"
#include "gameplay/TMB_GameController.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/services/AdNetwork.h"
#include "platform/ui/Canvas.h"
#include "support/KitFixture.h"

namespace desktop::test {
namespace {

using platform::AdNetwork;

constexpr double kCloseDelay = 1.5;
constexpr double kRewardedMinimum = 3.0;

// One ad's break as the bot lived it.
struct Break {
    std::string scene;  // where it came up
    platform::TestAdFormat format = platform::TestAdFormat::Interstitial;
    bool sceneKept = true;    // nothing under it led to another screen
    double upFor = 0.0;       // unscaled seconds it showed
    float guardMoved = 0.0f;  // from half a second in (the guard stops) to its end
};

class TestAdBotTest : public support::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        platform::Canvas::SetScreenSize(1280, 720);
        content::RegisterSplashScreenScene();
        content::RegisterMainMenuScene();
        content::RegisterLevelSelectionScene();
        content::RegisterPlayerSelectionScene();
        content::RegisterLoadingScreenScene();
        content::RegisterGamePlayScene();
    }
    void TearDown() override {
        content::SetGamePlayLaunch({});
        KitTest::TearDown();
    }

    // As `cellblock --autoplay` starts with no day asked for, in a window or headless.
    void Start(bool window) {
        platform::Random::InitState(7);
        if (window) TestAdOverlay::Create();
        platform::TestAdSettings settings;
        settings.loadDelay = 0.2;
        settings.closeControlDelay = kCloseDelay;
        settings.minimumRewardedSeconds = kRewardedMinimum;
        AdNetwork::Configure(settings);
        NativeServices::ConfigureTestAds(window);
        AdNetwork::Init("bot-test-key");
        AdNetwork::LoadInterstitial();
        content::SetGamePlayLaunch({std::nullopt, false, content::Autoplay::Play});
        ASSERT_TRUE(platform::World::Instance().LoadSceneNow(content::kSplashScreenScene));
        content::MenuBot::Spawn();
    }

    static std::string Scene() { return platform::SceneManager::GetActiveScene().name(); }
    static glm::vec3 Guard() {
        TMB_GameController* gc = TMB_GameController::Current();
        return gc && gc->MainPlayer ? gc->MainPlayer->transform()->position() : glm::vec3(0.0f);
    }

    // Shows an ad now and steps until it has gone, at most a minute.
    Break Sit(platform::TestAdFormat format) {
        Break b;
        b.scene = Scene();
        b.format = format;
        if (format == platform::TestAdFormat::Interstitial) {
            EXPECT_TRUE(AdNetwork::IsInterstitialReady());
            AdNetwork::ShowInterstitial();
        } else {
            EXPECT_TRUE(AdNetwork::IsRewardedVideoAvailable());
            AdNetwork::ShowRewardedVideo();
        }
        adUp_ = true;
        glm::vec3 settled = Guard();
        for (int frame = 0; frame < 3600 && AdNetwork::ShownAd(); ++frame) {
            if (frame == 30) settled = Guard();
            Step();
            Read();
            b.sceneKept = b.sceneKept && Scene() == b.scene;
        }
        adUp_ = false;
        EXPECT_EQ(AdNetwork::ShownAd(), nullptr) << "the ad never went";
        b.upFor = closedAfter_;
        Step();  // a close in the bot's update is announced by the next frame's poll
        Read();
        b.guardMoved = glm::length(Guard() - settled);
        AdNetwork::LoadInterstitial();
        return b;
    }

    template <class Done>
    bool StepUntil(Done done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done()) return true;
            Step();
            Read();
        }
        return done();
    }

    void StepSeconds(float seconds) {
        StepUntil([] { return false; }, seconds);
    }

    void Read() {
        for (const platform::LogLine& line : log_->Lines()) {
            // The game's own fades refuse a click now and then; under an ad none may be tried.
            if (line.text.rfind("UiQuery: cannot click", 0) == 0 && adUp_)
                refused_.push_back(line.text);
            if (line.text.rfind("Bot summary: ", 0) == 0) summary_ = line.text;
            // The network's own measure of how long the ad showed.
            if (const auto at = line.text.find(" closed after ");
                at != std::string::npos && line.text.rfind("Ad network: ", 0) == 0)
                closedAfter_ = std::stod(line.text.substr(at + 14));
        }
        log_->Clear();
    }

    platform::ScopedLogCapture log_;
    bool adUp_ = false;
    double closedAfter_ = 0.0;
    std::vector<std::string> refused_;
    std::string summary_;
    int rewards_ = 0;
};

TEST_F(TestAdBotTest, TheBotGetsPastAdsOnTheMenuAndInTheDayWithoutPressingAnythingUnderThem) {
    for (bool window : {true, false}) {
        SCOPED_TRACE(window ? "window" : "headless");
        if (!window) {
            TearDown();
            SetUp();
        }
        refused_.clear();
        summary_.clear();
        rewards_ = 0;
        Start(window);
        AdNetwork::OnRewardedVideoRewarded().Connect(
            [this](const platform::AdPlacement&) { ++rewards_; });
        ASSERT_TRUE(StepUntil([] { return Scene() == content::kMainMenuScene; }, 30.0f));
        ASSERT_TRUE(AdNetwork::IsInterstitialReady());
        const Break menu = Sit(platform::TestAdFormat::Interstitial);
        EXPECT_TRUE(menu.sceneKept) << "the bot pressed Play under the ad";

        ASSERT_TRUE(StepUntil([] { return Scene() == content::kGamePlayScene; }, 60.0f));
        // Into the walk to the sign-in machine, which begins a few seconds into the day.
        StepSeconds(4.0f);
        const glm::vec3 before = Guard();
        StepSeconds(0.5f);
        EXPECT_GT(glm::length(Guard() - before), 0.1f) << "the guard is walking when it comes";
        const Break day = Sit(platform::TestAdFormat::Interstitial);
        EXPECT_LT(day.guardMoved, 0.05f) << "the guard walked on behind the ad";
        const Break video = Sit(platform::TestAdFormat::RewardedVideo);
        EXPECT_EQ(rewards_, 1) << "the bot watched the video to its reward";

        for (const Break& b : {menu, day, video}) {
            SCOPED_TRACE(b.scene);
            if (window) {
                const double wait = b.format == platform::TestAdFormat::RewardedVideo
                                        ? kRewardedMinimum
                                        : kCloseDelay;
                EXPECT_GE(b.upFor, wait - 1e-6) << "closed too early";
                EXPECT_LT(b.upFor, wait + 1.0) << "the bot clicks the × soon after";
            } else {
                EXPECT_NEAR(b.upFor, AdNetwork::Settings().autoCloseAfter, 0.05)
                    << "headless it waits for the ad to close itself";
            }
        }
        ASSERT_TRUE(StepUntil([this] { return !summary_.empty(); }, 900.0f));
        EXPECT_NE(summary_.find("day won"), std::string::npos) << summary_;
        EXPECT_TRUE(refused_.empty())
            << "the bot clicked at what it could not reach: " << refused_.front();
    }
}

}  // namespace
}  // namespace desktop::test
