// The bot's whole way through the game's real scenes on the virtual clock, as a headless
// `cellblock --autoplay` run takes it: from the splash through the menus to the day, and on
// from a won day to the next one, every step a button click.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "VantorInteractive/Tamber/GameManager.h"
#include "VantorInteractive/Tamber/SaveData.h"
#include "VantorInteractive/Tamber/SaveFileExaminer.h"
#include "VantorInteractive/Tamber/TMB_SaveSystem.h"
#include "content/GamePlayScene.h"
#include "content/LevelSelectionScene.h"
#include "content/LoadingScreenScene.h"
#include "content/MainMenuScene.h"
#include "content/MenuBot.h"
#include "content/PlayerSelectionScene.h"
#include "content/SplashScreenScene.h"
#include "gameplay/TMB_GameController.h"
#include "platform/app/Application.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/services/AdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiQuery.h"
#include "support/KitFixture.h"
#include "support/StartedAdwright.h"

namespace {

using content::Autoplay;
using VantorInteractive::Tamber::Generic::GameManager;
using VantorInteractive::Tamber::Generic::PlayerData;
using VantorInteractive::Tamber::Generic::SaveData;
using VantorInteractive::Tamber::Generic::SaveFileExaminer;
using VantorInteractive::Tamber::Generic::SaveFileReport;
using VantorInteractive::Tamber::Generic::SaveFileVerdict;
using VantorInteractive::Tamber::Generic::TMB_SaveSystem;

using Scenes = std::vector<std::string>;

const Scenes kThroughTheMenus = {"SplashScreen",    "MainMenu",      "LevelSelection",
                                 "PlayerSelection", "LoadingScreen", "GamePlay"};

class MenuBotTest : public support::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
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

    // As `cellblock --autoplay --seed S` starts with no day asked for.
    void Start(std::uint32_t seed) {
        platform::Random::InitState(seed);
        content::SetGamePlayLaunch({std::nullopt, false, Autoplay::Play});
        ASSERT_TRUE(platform::World::Instance().LoadSceneNow(content::kSplashScreenScene));
        content::MenuBot::Spawn();
    }

    // A save file left by an earlier run, before this run's session exists.
    static void WriteSave(std::int32_t level, std::int32_t coins) {
        SaveData::Instance = std::make_unique<SaveData>(
            level, coins, false,
            std::vector<PlayerData>{PlayerData(true), PlayerData(true), PlayerData(false)}, 0, 0);
        ASSERT_TRUE(TMB_SaveSystem::SaveProgress());
        SaveData::Instance.reset();
    }

    // Steps until `done` holds, at most `seconds` of game time; reads the log as it goes.
    template <class Done>
    bool StepUntil(Done done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done()) return true;
            Step();
            Read();
        }
        return done();
    }

    bool StepToSummary(float seconds = 900.0f) {
        summary_.clear();
        return StepUntil([this] { return !summary_.empty(); }, seconds);
    }

    void Read() {
        for (const platform::LogLine& line : log_->Lines()) {
            const std::string& text = line.text;
            if (text.rfind("Scene loaded: ", 0) == 0) loaded_.push_back(text.substr(14));
            if (text.rfind("Bot summary: ", 0) == 0) summary_ = text;
            if (text.rfind("Bot gave up", 0) == 0) gaveUp_ = text;
        }
        log_->Clear();
    }

    bool Says(const std::string& part) const { return summary_.find(part) != std::string::npos; }

    static std::string ActiveScene() { return platform::SceneManager::GetActiveScene().name(); }
    static TMB_GameController& GC() { return *TMB_GameController::Current(); }
    static SaveFileReport OnDisk() {
        return SaveFileExaminer::Examine(TMB_SaveSystem::GetSavePath());
    }

    platform::ScopedLogCapture log_;
    Scenes loaded_;
    std::string summary_;
    std::string gaveUp_;
};

// A first run: day 1 through the menus and won, then "Next day" sets up and plays day 2.
TEST_F(MenuBotTest, FromTheSplashThroughTheMenusToTheDayAndOnToTheNextDay) {
    Start(1);
    ASSERT_TRUE(StepToSummary()) << "the bot reached and finished the day";
    EXPECT_EQ(loaded_, kThroughTheMenus);
    EXPECT_TRUE(Says("Bot summary: day won, reason -, DayProgress 100, saved level 2")) << summary_;
    EXPECT_EQ(platform::GameObject::Find("MenuBot"), nullptr) << "its work ends at the day";
    EXPECT_EQ(GC().currentLevel, 1);
    EXPECT_EQ(GameManager::Instance().CurrentPlayer, 1) << "the guard on duty from the start";

    Step(90);  // the coins come up a second after the result card
    const int firstReward = GC().Rewardamount;
    EXPECT_TRUE(firstReward == 50 || firstReward == 70 || firstReward == 90) << firstReward;
    SaveFileReport afterFirst = OnDisk();
    ASSERT_EQ(afterFirst.verdict, SaveFileVerdict::Keep);
    EXPECT_EQ(afterFirst.record.Level, 2);
    EXPECT_EQ(afterFirst.record.Coins, firstReward);

    loaded_.clear();
    ASSERT_TRUE(platform::UiQuery::Click("NextDayButton"));
    ASSERT_TRUE(StepUntil([this] { return !loaded_.empty(); }, 5.0f));
    EXPECT_EQ(loaded_, Scenes{"GamePlay"});
    Step();
    EXPECT_EQ(GC().currentLevel, 2) << "the next day, not the same one again";
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);

    ASSERT_TRUE(StepToSummary()) << "the bot plays the next day too";
    EXPECT_TRUE(Says("day won")) << summary_;
    EXPECT_TRUE(Says("saved level 3")) << summary_;
    Step(90);
    const int secondReward = GC().Rewardamount;
    EXPECT_TRUE(secondReward == 60 || secondReward == 80 || secondReward == 100)
        << "day 2's table: " << secondReward;
    SaveFileReport afterSecond = OnDisk();
    ASSERT_EQ(afterSecond.verdict, SaveFileVerdict::Keep);
    EXPECT_EQ(afterSecond.record.Level, 3);
    EXPECT_EQ(afterSecond.record.Coins, firstReward + secondReward);
}

// With the ads started, the way through meets them: the first menu visit puts up no
// full-screen ad, the level selection's interstitial comes up over the menus, the bot plays on
// regardless, and each screen and the day's start and end reach the analytics in order.
TEST_F(MenuBotTest, TheWayThroughMeetsTheAdsAndReportsEachSceneAndTheDay) {
    // As a headless run: nobody presses an ad's close control.
    platform::TestAdSettings headless;
    headless.autoCloseAfter = 2.0;
    platform::AdNetwork::Configure(headless);
    support::StartAdwright();
    Start(1);
    std::vector<std::string> adScenes;  // the scenes an interstitial was up on, in order
    ASSERT_TRUE(StepUntil(
        [this, &adScenes] {
            if (platform::AdNetwork::ShownAd() &&
                (adScenes.empty() || adScenes.back() != ActiveScene()))
                adScenes.push_back(ActiveScene());
            return !summary_.empty();
        },
        900.0f));
    EXPECT_TRUE(Says("day won")) << summary_;
    EXPECT_EQ(loaded_, kThroughTheMenus);
    ASSERT_FALSE(adScenes.empty());
    EXPECT_EQ(adScenes.front(), "LevelSelection");
    Step(120);  // the result's analytics event comes with its card
    EXPECT_EQ(
        support::QueuedProgressions(),
        (std::vector<std::string>{"Start:MainMenu", "Start:LevelSelection", "Start:PlayerSelection",
                                  "Start:1", "Start:GamePlay", "Complete:2"}));
}

// Days open in order, so the highest one without a padlock is the saved day.
TEST_F(MenuBotTest, PicksTheHighestOpenDayOfAnEarlierSave) {
    WriteSave(4, 300);
    Start(2);
    ASSERT_TRUE(StepUntil([] { return ActiveScene() == "GamePlay"; }, 60.0f));
    Step();
    EXPECT_EQ(loaded_, kThroughTheMenus);
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 4);
    EXPECT_EQ(GC().currentLevel, 4);
    EXPECT_EQ(GameManager::Instance().CurrentPlayer, 1) << "the first guard shown is kept";
}

// At the last day there is no next one: the result card's "Next day" returns to the menu.
TEST_F(MenuBotTest, NextDayAfterTheLastDayReturnsToTheMainMenu) {
    WriteSave(10, 0);
    Start(3);
    ASSERT_TRUE(StepToSummary());
    EXPECT_TRUE(Says("day won")) << summary_;
    EXPECT_EQ(GC().currentLevel, 10);
    Step(90);
    loaded_.clear();
    ASSERT_TRUE(platform::UiQuery::Click("NextDayButton"));
    ASSERT_TRUE(StepUntil([this] { return !loaded_.empty(); }, 5.0f));
    EXPECT_EQ(loaded_, Scenes{"MainMenu"});
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 10) << "no day 11 is asked for";
}

// A main menu whose Play button never takes a click: the bot tries at a player's pace, then
// gives up with a line saying where it stopped, and the program quits.
TEST_F(MenuBotTest, GivesUpAndQuitsWhenTheMenusLeadNowhere) {
    platform::SceneManager::RegisterScene(content::kMainMenuScene, [](platform::Scene) {
        platform::GameObject* canvas = platform::GameObject::Create("Canvas");
        platform::UiBuilder::MakeCanvas(*canvas, platform::Canvas::kLandscape, 10);
        platform::UiBuilder(canvas->transform())
            .AddButton("PlayButton", {.size = {400, 84}}, "Play")
            ->SetInteractable(false);
    });
    Start(1);
    constexpr float kGiveUp = content::MenuBot::kGiveUpSeconds;
    ASSERT_TRUE(StepUntil([] { return ActiveScene() == "MainMenu"; }, 10.0f));
    EXPECT_TRUE(
        StepUntil([] { return platform::Time::UnscaledTime() >= kGiveUp - 1.0f; }, kGiveUp));
    EXPECT_FALSE(platform::Application::QuitRequested()) << "not before its time";
    EXPECT_TRUE(gaveUp_.empty()) << gaveUp_;

    ASSERT_TRUE(StepUntil([] { return platform::Application::QuitRequested(); }, 2.0f));
    EXPECT_EQ(gaveUp_.rfind("Bot gave up in the menus: still on 'MainMenu' after 120.", 0), 0u)
        << gaveUp_;
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

}  // namespace
