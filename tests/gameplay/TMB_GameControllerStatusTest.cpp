/*
 * Checks how a day ends and what follows: rewards, saved progress, result panels, review prompts,
 * objective steps, scene changes and reports. A day is ended by DayComplete or the session's
 * GameLoose; the controller then shows its panels after configured delays, so the tests step
 * frames between the call and the check. Session and save data outlive a scene load, which is why
 * looped cases set the saved level or game state again before loading. Where saving matters,
 * SaveData is replaced and read back from the file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "VantorInteractive/Tamber/TMB_SaveSystem.h"
#include "gameplay/GameplayFixture.h"
#include "platform/core/LogCapture.h"
#include "platform/services/AdNetwork.h"
#include "support/StartedAdwright.h"

namespace gameplay_test {
namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};

// Supplies a level whose two reward rows overlap between 40 and 50 percent, so tests can tell
// which row wins. Win and loss delays differ, 2 s and 1.5 s. The level is resumed before the test
// body runs, so game time is at full speed.
class ControllerStatusTest : public GameplayTest {
protected:
    // One objective and a reward table of (0-50 -> 10, 40-100 -> 20) over 200 s.
    void LoadRewardLevel() {
        Config.levels = {LevelShape().Objectives(1).Timer(3, 20)};
        Configure = [](TMB_GameController& gc) {
            gc.Levels[0].EnableRewards = true;
            RewardData coins;
            coins.RewardConditions = {RewardInfo{{0, 50}, 10}, RewardInfo{{40, 100}, 20}};
            gc.Levels[0].LevelRewards = {coins};
            gc.GameWinDelay = 2.0f;
            gc.GameLooseDelay = 1.5f;
        };
        LoadPrison();
        Resume();
    }
};

// The amount is kept between calls, which makes the order of the cases part of the test: 120
// percent expects 20 only because the call before it paid 20.
TEST_F(ControllerStatusTest, RewardIsLookedUpByTheShareOfTimeLeftAndTheLastMatchWins) {
    LoadRewardLevel();
    // The same rows in the other order, so a row's upper bound can be the last match too.
    RewardData reversed;
    reversed.RewardConditions = {RewardInfo{{40, 100}, 20}, RewardInfo{{0, 50}, 10}};
    GC().Levels[0].LevelRewards.push_back(reversed);
    struct Case {
        int levelTime;
        int reward;
        float percent;
        // Cases that leave this out use the original table at index 0. Only the last case names
        // table 1, where the reversed rows make 50 percent pay 10 instead of 20.
        int table = 0;
    };
    // 90/200 = 45 % is in both rows; 199 -> 99 % only in the second; 60 -> 30 % only in the
    // first; 240 -> 120 % in none, so the previous amount stands. Both ends of a row count:
    // each bound case follows one with the other amount, so a missed row shows.
    for (const Case& c :
         {Case{90, 20, 45.0f}, Case{60, 10, 30.0f}, Case{199, 20, 99.5f}, Case{240, 20, 120.0f},
          Case{0, 10, 0.0f}, Case{200, 20, 100.0f}, Case{60, 10, 30.0f}, Case{80, 20, 40.0f},
          Case{100, 20, 50.0f}, Case{100, 10, 50.0f, 1}}) {
        SCOPED_TRACE(testing::Message() << c.levelTime << " s left, table " << c.table);
        GC().LevelTime = c.levelTime;
        EXPECT_EQ(GC().CalculateRewardAmount(c.table), c.reward);
        EXPECT_FLOAT_EQ(GC().TimePerct, c.percent);
    }
}

TEST_F(ControllerStatusTest, AWinPaysSavesAndShowsThePanelsAfterTheDelay) {
    SetSavedLevel(4);
    SaveData::Instance->Coins = 7;
    LoadRewardLevel();
    // Drops the pending calls, the day's tick among them, so the reward rests on the 90 s set by
    // hand.
    GC().CancelInvoke();
    GC().LevelTime = 90;
    GC().TtlTaskCount = 3;
    GC().SucsTaskCount = 1;
    platform::ScopedLogCapture log;
    GC().DayComplete();
    // One task of three is 33.3 percent, floored to 33, which is under 40 and so shown in red.
    EXPECT_FLOAT_EQ(GC().DayProgress, 33.0f);
    // 90 of 200 s is 45 percent, which lies in both rows; the last match pays 20 on top of the 7
    // coins already held.
    EXPECT_EQ(SaveData::Instance->Coins, 27);
    EXPECT_EQ(GC().Interface.RewardsText[0]->text(), "20");
    EXPECT_TRUE(log->Contains("Reward # 0-> 20 Coins"));
    EXPECT_EQ(SaveData::Instance->Level, 5);
    EXPECT_EQ(GC().Interface.ProgressText->text(), "33");
    EXPECT_EQ(GC().Interface.ProgressText->color(), kRed);
    // 110 frames, about 1.83 s, fall short of the 2 s delay; the next 20 bring it to about 2.17 s.
    Step(60 + 50);
    EXPECT_FALSE(Shown(GC().Interface.LevelComplete)) << "the panel waits GameWinDelay";
    Step(20);
    EXPECT_TRUE(Shown(GC().Interface.LevelComplete));
    // The rewards panel follows the level-complete panel, so it gets two more seconds before it is
    // checked.
    Step(60 * 2);
    EXPECT_TRUE(Shown(GC().Interface.RewardsPanel));
    EXPECT_TRUE(Session().Gamestart);
    EXPECT_FALSE(Session().StartRoutine);
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 0.01f) << "results stay on a frozen game";

    // What reached the file is the raised level and the coins.
    SaveData::Instance = std::make_unique<SaveData>();
    // Reads the file into a new object, so the values checked can't be leftovers from the win in
    // memory.
    VantorInteractive::Tamber::Generic::TMB_SaveSystem::LoadProgress();
    EXPECT_EQ(SaveData::Instance->Level, 5);
    EXPECT_EQ(SaveData::Instance->Coins, 27);
}

// The save's hash has no key, so a file can hold any int32: the day's reward and the level
// step stop at the limit, and what they leave loads back.
TEST_F(ControllerStatusTest, AWinOnASaveAtTheIntegerLimitsStopsThere) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // The rows step across the edge one coin at a time. With a reward of 20, max - 19 would pass
    // the limit by one and is held there, max - 20 lands exactly on it, and max - 21 ends one
    // below.
    const struct {
        std::int32_t level, coins;
        std::int32_t savedLevel, savedCoins;  // after a win paying 20
    } cases[] = {
        {kMax, kMax, kMax, kMax},
        {kMax - 1, kMax - 19, kMax, kMax},
        {kMax - 2, kMax - 20, kMax - 1, kMax},
        {kMax - 3, kMax - 21, kMax - 2, kMax - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " / " + std::to_string(c.coins));
        SetSavedLevel(c.level);
        SaveData::Instance->Coins = c.coins;
        LoadRewardLevel();
        GC().CancelInvoke();
        // 45 percent of the time left, so each win pays 20, the amount the expected coins are
        // built on.
        GC().LevelTime = 90;
        GC().DayComplete();
        EXPECT_EQ(SaveData::Instance->Level, c.savedLevel);
        EXPECT_EQ(SaveData::Instance->Coins, c.savedCoins);

        // The capped values must also survive a load; a file refused as invalid would show here as
        // a level or coin count other than the one saved.
        SaveData::Instance = std::make_unique<SaveData>();
        VantorInteractive::Tamber::Generic::TMB_SaveSystem::LoadProgress();
        EXPECT_EQ(SaveData::Instance->Level, c.savedLevel) << "no reset";
        EXPECT_EQ(SaveData::Instance->Coins, c.savedCoins);
    }
}

TEST_F(ControllerStatusTest, ProgressIsTheFlooredShareOfTasksWonAndWhiteFromForty) {
    struct Case {
        float tasks, won;
        const char* shown;
        glm::vec4 color;
    };
    // 2 of 5 is exactly 40 and already white; 3 of 8 is 37.5, shown as 37 in red; 2 of 3 is 66.7,
    // shown as 66, so the share is cut and not rounded.
    for (const Case& c : {Case{5, 2, "40", kWhite}, Case{3, 2, "66", kWhite},
                          Case{8, 3, "37", kRed}, Case{3, 3, "100", kWhite}}) {
        SCOPED_TRACE(testing::Message() << c.won << " of " << c.tasks);
        LoadRewardLevel();
        GC().TtlTaskCount = c.tasks;
        GC().SucsTaskCount = c.won;
        GC().DayComplete();
        EXPECT_EQ(GC().Interface.ProgressText->text(), c.shown);
        EXPECT_EQ(GC().Interface.ProgressText->color(), c.color);
    }
}

TEST_F(ControllerStatusTest, ALossShowsTheFailedPanelOnlyAndSavesNothing) {
    SetSavedLevel(2);
    LoadRewardLevel();
    Session().GameLoose(0);
    // Six seconds go well past the 1.5 s loss delay, so a win or rewards panel that came late
    // would be seen too.
    Step(60 * 6);
    EXPECT_TRUE(Shown(GC().Interface.LevelFailed));
    EXPECT_FALSE(Shown(GC().Interface.LevelComplete));
    EXPECT_FALSE(Shown(GC().Interface.RewardsPanel));
    EXPECT_EQ(SaveData::Instance->Level, 2);
    EXPECT_FALSE(GC().IsInvoking(&TMB_GameController::GameTimer)) << "the clock stops";
}

// With a counter of 3, a win on saved level 2 raises it to 3 and prompts, while a win on 3 gives 4
// and does not. A loss leaves the level alone: 3 prompts as a multiple, 1 prompts as the first
// day, and 2 does neither.
TEST_F(ControllerStatusTest, ReviewPromptEveryRateCounterDaysAndOnTheFirstDay) {
    struct Case {
        int savedLevel;
        bool win;
        bool prompt;
    };
    // A win raises the saved level before the check.
    for (const Case& c : {Case{2, true, true}, Case{3, true, false}, Case{5, true, true},
                          Case{1, false, true}, Case{2, false, false}, Case{3, false, true}}) {
        SCOPED_TRACE(std::to_string(c.savedLevel) + (c.win ? " win" : " loss"));
        platform::NativeReview::Reset();
        // The session keeps the result of the previous pass across the load, so it is cleared
        // before the next day is played.
        Session().CurrentGameState = GameState::None;
        SetSavedLevel(c.savedLevel);
        LoadRewardLevel();
        GC().RateCounter = 3;
        if (c.win)
            GC().DayComplete();
        else
            Session().GameLoose(0);
        Step(60 * 6);
        EXPECT_EQ(platform::NativeReview::Requests().size(), c.prompt ? 1u : 0u);
    }
}

TEST_F(ControllerStatusTest, ObjectiveCallbacksRunAndTheNextObjectiveIsBriefed) {
    Config.levels = {LevelShape().Objectives(2)};
    int firstDone = 0;
    Configure = [&firstDone](TMB_GameController& gc) {
        gc.Levels[0].Objectives[0].OnObjectiveComplete = {[&firstDone] { ++firstDone; }};
    };
    LoadPrison();
    EXPECT_TRUE(Shown(GC().Levels[0].Objectives[0].ObjectiveMarker));
    // The session call reaches the controller at once: no frame is stepped before the callback
    // count, markers and text are checked.
    Session().ObjectiveComplete();
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(GC().RemainingObjectives, 1);
    EXPECT_FALSE(Shown(GC().Levels[0].Objectives[0].ObjectiveMarker));
    EXPECT_TRUE(Shown(GC().Levels[0].Objectives[1].ObjectiveMarker));
    EXPECT_EQ(GC().Interface.ObjectiveText->text(), "Level 1 objective 2");
    // Completing the second of two objectives wins the level, so there is no next marker to show
    // and the last one must still be hidden.
    Session().ObjectiveComplete();
    EXPECT_FALSE(Shown(GC().Levels[0].Objectives[1].ObjectiveMarker)) << "a win hides the last";
}

TEST_F(ControllerStatusTest, ADoubleTapOnReplayLoadsTheSceneOnce) {
    LoadRewardLevel();
    // Loads are counted from here, as the one that built the prison is already included.
    const int before = SceneLoads;
    GC().LoadCurrentLevel();
    GC().LoadCurrentLevel();
    Step(60 * 5);
    EXPECT_EQ(SceneLoads, before + 1);
    // GC() needs a live controller, so its presence is asserted before the flag of the reloaded
    // one is read.
    ASSERT_NE(TMB_GameController::Current(), nullptr);
    EXPECT_FALSE(GC().StartLoadNextScene) << "the reloaded scene has a fresh controller";
}

TEST_F(ControllerStatusTest, NextLevelGoesThroughTheLoadingScreenOrBackAtTheLastLevel) {
    struct Case {
        int playable;
        bool survival;
        Scenes target;
    };
    // Ten playable levels leave a next one, so the game scene is loaded again. With only one
    // playable, or in survival, the way leads to PreviousScene instead.
    for (const Case& c : {Case{10, false, Scenes::GamePlay}, Case{1, false, Scenes::MainMenu},
                          Case{10, true, Scenes::MainMenu}}) {
        Configure = [&c](TMB_GameController& gc) {
            gc.EnableLoadingScreen = true;
            gc.PreviousScene = Scenes::MainMenu;
            gc.NextScene = Scenes::GamePlay;
            gc.ModeType = c.survival ? GameMode::SurvivalMode : GameMode::LevelMode;
        };
        Session().SessionStartScene = Scenes::GamePlay;
        LoadPrison();
        GC().PlayableLevels = c.playable;
        GC().LoadNextLevel();
        // With the loading screen enabled, the real target is only stored in the session; the
        // scene that becomes active is the loading screen, as checked below.
        EXPECT_EQ(Session().NextSceneToLoad, c.target);
        EXPECT_EQ(Session().SessionStartScene, Scenes::LoadingScreen);
        Step(60 * 5);
        EXPECT_EQ(platform::SceneManager::GetActiveScene().name(), "LoadingScreen");
        // Leaves the loading screen at once, so that the next pass starts from the menu.
        platform::World::Instance().LoadSceneNow("MainMenu");
    }
}

// The end of a day reports the result with the saved level (raised on a win) when its panel
// shows, and asks for the result's placement a second later; survival asks the level-complete
// placement once more after either result.
TEST_F(ControllerStatusTest, TheDaysEndReportsTheSavedLevelThenAsksTheResultsPlacement) {
    using VantorInteractive::Shared::PlacementNames;
    // The last two numbers are how many times each placement is asked for in total, not just
    // first. A lost survival day asks for both once; a won one asks for level-complete twice.
    struct Case {
        const char* what;
        GameMode mode;
        bool lose;
        const char* event;
        PlacementNames first;
        int levelComplete, levelFailed;
    };
    const Case cases[] = {
        {"won day", GameMode::LevelMode, false, "Complete:5", PlacementNames::LevelComplete, 1, 0},
        {"lost day", GameMode::LevelMode, true, "Fail:4", PlacementNames::LevelFailed, 0, 1},
        {"won survival", GameMode::SurvivalMode, false, "Complete:5", PlacementNames::LevelComplete,
         2, 0},
        {"lost survival", GameMode::SurvivalMode, true, "Fail:4", PlacementNames::LevelFailed, 1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        support::StartAdwright();
        SetSavedLevel(4);
        Config.levels = {LevelShape().Objectives(1)};
        Configure = [&c](TMB_GameController& gc) {
            gc.ModeType = c.mode;
            gc.GameWinDelay = 2.0f;
            gc.GameLooseDelay = 1.5f;
        };
        LoadPrison();
        Resume();
        // Taken after set-up, which queues reports of its own, so any growth from here on comes
        // from the day's end.
        const std::size_t before = support::QueuedProgressions().size();
        platform::ScopedLogCapture log;
        if (c.lose)
            Session().GameLoose(0);
        else
            GC().DayComplete();
        const platform::Ref<platform::GameObject>& panel =
            c.lose ? GC().Interface.LevelFailed : GC().Interface.LevelComplete;
        // Steps at most 300 frames, five seconds, until the panel appears. The inner break leaves
        // before the count check on the frame that shows the panel, because the report is due in
        // that same frame; on each earlier frame the queue must not have grown.
        for (int i = 0; i < 300 && !Shown(panel); ++i) {
            Step();
            if (Shown(panel)) break;
            ASSERT_EQ(support::QueuedProgressions().size(), before) << "reported with the panel";
        }
        ASSERT_TRUE(Shown(panel));
        EXPECT_EQ(support::QueuedProgressions().back(), c.event);
        EXPECT_EQ(SaveData::Instance->Level, c.lose ? 4 : 5);
        const std::string firstAd = support::ShowAdvertisementLine(c.first);
        // 50 frames are short of the one-second wait and the 20 after it go past it, so the
        // request is caught neither early nor late.
        Step(50);
        EXPECT_EQ(support::LogLines(log, firstAd), 0) << "a second after the panel";
        Step(20);
        EXPECT_EQ(support::LogLines(log, firstAd), 1);
        // Leaves time for survival's extra request, so that the totals below are final.
        Step(60 * 2);
        EXPECT_EQ(
            support::LogLines(log, support::ShowAdvertisementLine(PlacementNames::LevelComplete)),
            c.levelComplete);
        EXPECT_EQ(
            support::LogLines(log, support::ShowAdvertisementLine(PlacementNames::LevelFailed)),
            c.levelFailed);
        // One report for the whole day: the later placement requests must not add another.
        EXPECT_EQ(support::QueuedProgressions().size(), before + 1);
    }
}

}  // namespace
}  // namespace gameplay_test
