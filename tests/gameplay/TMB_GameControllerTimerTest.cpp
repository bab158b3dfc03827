/*
 * Runs the level countdown tick by tick and checks its text, colour, sound and what happens when
 * it reaches zero. Resume lets game time run and the first tick happens with it, so a level of 16
 * s already shows 15 afterwards; NextTick then moves on to the following second. The tick follows
 * scaled time, so at a time scale of 0.01 it nearly stands still. The current task and the game
 * mode decide what a run-out clock means.
 */
#include <gtest/gtest.h>

#include "gameplay/GameplayFixture.h"
#include "platform/core/LogCapture.h"

namespace gameplay_test {
namespace {

using VantorInteractive::Tamber::Controllers::TMB_SFXController;

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};

class ControllerTimerTest : public GameplayTest {};

TEST_F(ControllerTimerTest, LastFifteenSecondsAreRedWithACountDownSoundEachSecond) {
    AddAudioPlayer();
    // One second above the red range, so the white state can be seen before the first tick turns
    // it red.
    Config.levels = {LevelShape().Objectives(2).Timer(0, 16)};
    LoadPrison();
    platform::Text& timer = *GC().Interface.TimerText;
    EXPECT_EQ(timer.text(), "00:16");
    EXPECT_EQ(timer.color(), kWhite);
    platform::AudioSource& effects = *TMB_SFXController::Instance->SFXAudioSource;
    Resume();
    for (int left = 15; left >= 1; --left) {
        char expected[8];
        std::snprintf(expected, sizeof expected, "00:%02d", left);
        // Resume has already brought the clock to 15, so waiting for a tick here would skip that
        // second.
        if (left < 15) {
            ASSERT_EQ(NextTick(), expected);
        }
        ASSERT_EQ(timer.text(), expected);
        EXPECT_EQ(timer.color(), kRed) << left;
        EXPECT_EQ(effects.clip(), TMB_SFXController::Instance->CountDown) << left;
        EXPECT_TRUE(effects.isPlaying()) << "a count-down sound at " << left;
        // Stopped by hand, so that a sound playing at the next second must have been started by
        // that tick.
        effects.Stop();
    }
    GC().CrnTask = TaskTypes::PrisonerAttandanceTask;
    platform::ScopedLogCapture log;
    EXPECT_EQ(NextTick(), "00:00");
    EXPECT_TRUE(log->Contains("Task Failed")) << "at 00:00 the task's time-out rule applies";
    EXPECT_EQ(timer.color(), kWhite) << "stopping the timer resets its colour";
}

TEST_F(ControllerTimerTest, TimeOutRulesFollowTheCurrentTask) {
    // The same run-out clock has three outcomes: the task fails and the day goes on, the whole
    // level is lost, or nothing fails. The last applies to a riot whose prisoners were all
    // stopped, and there the timer stays armed.
    struct Case {
        TaskTypes task;
        bool stoppedAll;
        bool taskFails;
        bool levelLost;
        bool timerRuns;
    };
    const Case cases[] = {
        {TaskTypes::PrisonerAttandanceTask, false, true, false, false},
        {TaskTypes::SearchPrisonerTask, false, true, false, false},
        {TaskTypes::StopRiotTask, false, true, false, false},
        {TaskTypes::StopRiotTask, true, false, false, true},
        {TaskTypes::ReceiveNewPrisonerTask, false, false, true, false},
        {TaskTypes::BoxCheckingTask, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.task));
        // A level lost in one case would otherwise still be the session's state in the next, and
        // the levelLost check would read the old result.
        Session().CurrentGameState = GameState::None;
        // Two seconds are the shortest useful start: Resume uses the first, and the NextTick below
        // reaches 00:00.
        Config.levels = {LevelShape().Objectives(2).Timer(0, 2)};
        Configure = [](TMB_GameController& gc) {
            gc.EnableReason = true;
            gc.Reasons = {GameOverReason{{"Icons/Clock", nullptr}, "Time is up"}};
        };
        LoadPrison();
        Resume();
        GC().CrnTask = c.task;
        GC().StpdAllPrsnrs = c.stoppedAll;
        platform::ScopedLogCapture log;
        ASSERT_EQ(NextTick(), "00:00");
        EXPECT_EQ(log->Contains("Task Failed"), c.taskFails);
        EXPECT_EQ(Session().CurrentGameState == GameState::GameLoose, c.levelLost);
        EXPECT_EQ(GC().IsInvoking(&TMB_GameController::GameTimer), c.timerRuns);
        if (c.levelLost) {
            EXPECT_TRUE(Shown(GC().Interface.ReasonPanel));
            // What happened comes first, then the configured reason.
            EXPECT_EQ(GC().Interface.ReasonText->text(), "Time ran out\nTime is up");
            EXPECT_EQ(GC().Interface.ReasonIcon->sprite().name, "Icons/Clock");
        }
        if (c.task == TaskTypes::StopRiotTask && !c.stoppedAll) {
            EXPECT_FALSE(GC().StpdAllPrsnrs);
        }
    }
}

// Survival turns the time-out rule round: lasting until zero counts as an objective done, so the
// remaining count falls from 2 to 1 and the game is not lost.
TEST_F(ControllerTimerTest, InSurvivalRunningOutTheClockCompletesAnObjective) {
    Config.survival = LevelShape().Objectives(2).Timer(0, 2);
    Configure = [](TMB_GameController& gc) { gc.ModeType = GameMode::SurvivalMode; };
    LoadPrison();
    Resume();
    ASSERT_EQ(NextTick(), "00:00");
    EXPECT_EQ(Session().Objectives, 1);
    EXPECT_EQ(GC().CompletedObjectives, 1);
    EXPECT_NE(Session().CurrentGameState, GameState::GameLoose);
}

// The day's countdown is armed at set-up; a timed task arms its own over it.
TEST_F(ControllerTimerTest, ATaskCountdownReplacesTheDaysTickInEveryMode) {
    for (GameMode mode : {GameMode::LevelMode, GameMode::SurvivalMode}) {
        SCOPED_TRACE(mode == GameMode::LevelMode ? "level mode" : "survival mode");
        Config.levels = {LevelShape().Objectives(2).Timer(3, 0)};
        Config.survival = LevelShape().Objectives(2).Timer(3, 0);
        Configure = [mode](TMB_GameController& gc) { gc.ModeType = mode; };
        LoadPrison();
        Resume();
        ASSERT_TRUE(GC().IsInvoking(&TMB_GameController::GameTimer));
        // Two minutes 30 is 150 s. The tick runs at once and then every second, so 10.5 s hold 11
        // ticks and leave 139, shown as 02:19. A day's tick still running beside it would take off
        // about twice as much.
        GC().EnableTimer(2, 30);
        Step(60 * 10 + 30);  // the ticks at once and at 1 … 10 s
        EXPECT_EQ(GC().LevelTime, 150 - 11) << "one second counted per second";
        EXPECT_EQ(GC().Interface.TimerText->text(), "02:19");
        GC().EnableTimer(2, 30);  // armed again while its own tick runs
        // Arming again starts over from 150 and leaves a single tick running: 5.5 s hold 6 ticks,
        // which gives 144.
        Step(60 * 5 + 30);
        EXPECT_EQ(GC().LevelTime, 150 - 6);
        GC().StopTimmer();
        EXPECT_FALSE(GC().IsInvoking(&TMB_GameController::GameTimer));
        Step(60 * 3);
        EXPECT_EQ(GC().LevelTime, 150 - 6) << "a stopped countdown stays stopped";
    }
}

TEST_F(ControllerTimerTest, APausedGameHoldsTheClockForAMinuteOfRealTime) {
    Config.levels = {LevelShape().Objectives(2).Timer(0, 21)};
    LoadPrison();
    Resume();
    ASSERT_EQ(GC().Interface.TimerText->text(), "00:20");
    GC().PauseGame();
    EXPECT_TRUE(Shown(GC().Interface.PauseScreen));
    // A minute of frames at a time scale of 0.01 is only 0.6 s of game time, enough for one tick
    // at most. The clock stood at 20, so 19 and 20 are both right.
    Step(60 * 60);
    EXPECT_GE(GC().LevelTime, 19);
    EXPECT_LE(GC().LevelTime, 20);
    GC().ResumeGame();
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Session().CurrentGameState, GameState::GameResumed);
}

TEST_F(ControllerTimerTest, TheBriefingSlowsTheClockUntilItIsClosed) {
    Config.levels = {LevelShape().Objectives(2).Timer(1, 0)};
    LoadPrison();
    // Ten seconds behind the briefing are about 0.1 s of game time, so the one-minute clock may
    // lose its first tick but hardly more.
    Step(60 * 10);
    EXPECT_GE(GC().LevelTime, 58) << "behind the welcome briefing the tick crawls";
    EXPECT_TRUE(Shown(GC().Interface.LevelBrief));
    GC().HideLevelBrief();
    EXPECT_FALSE(Shown(GC().Interface.LevelBrief));
    EXPECT_EQ(Session().CurrentGameState, GameState::GameResumed);
    EXPECT_TRUE(Session().StartRoutine) << "closing the first briefing starts the day";
    const int before = GC().LevelTime;
    // Three seconds and one spare frame, so that the third tick has happened and a fourth has not.
    Step(60 * 3 + 1);
    EXPECT_EQ(GC().LevelTime, before - 3);
}

}  // namespace
}  // namespace gameplay_test
