/*
 * Loads the prison under different configurations and checks what set-up leaves behind: level,
 * mode, players, timer, briefing and reports. Config shapes the levels, Configure adjusts the
 * controller while the scene is built, and Session carries what the menus would have chosen, so
 * all three are filled in before LoadPrison. Results of set-up itself are checked straight after
 * the load. Destroyed objects, the welcome briefing and the scene report are checked after a
 * further Step, once a frame has run.
 */
#include <gtest/gtest.h>

#include "gameplay/GameplayFixture.h"
#include "platform/core/LogCapture.h"
#include "platform/services/AdNetwork.h"
#include "support/StartedAdwright.h"

namespace gameplay_test {
namespace {

class ControllerSetupTest : public GameplayTest {};

TEST_F(ControllerSetupTest, DirectStartInSurvivalUsesStartLevelAndTheSurvivalPrison) {
    // The third level has two objectives and survival has three, so the count checked below tells
    // which of the two shapes was used.
    Config.levels = {LevelShape{}, LevelShape{}, LevelShape().Objectives(2)};
    Config.survival = LevelShape().Objectives(3);
    Configure = [](TMB_GameController& gc) {
        gc.StartLevel = 3;
        gc.ModeType = GameMode::SurvivalMode;
    };
    // With the game scene itself as the start, no menu has chosen anything, and the controller's
    // own StartLevel and ModeType are copied to the session.
    Session().SessionStartScene = Scenes::GamePlay;
    LoadPrison();
    EXPECT_EQ(Session().CurrentLevel, 3);
    EXPECT_EQ(GC().currentLevel, 3);
    EXPECT_EQ(Session().CurrentGameMode, GameMode::SurvivalMode);
    EXPECT_EQ(Session().Objectives, 3) << "objectives are counted from the survival level";
    EXPECT_FALSE(GC().EnableReason);
    EXPECT_FALSE(GC().Interface.ObjectiveText->transform()->parent()->gameObject()->activeSelf());
    // The level objects are only gone once a frame has run, so this step must come before the
    // checks on them.
    Step();
    EXPECT_TRUE(Shown(Scene.survivalObject));
    for (const auto& level : Scene.levelObjects) EXPECT_FALSE(level) << "every level is destroyed";
}

TEST_F(ControllerSetupTest, PlayerComesFromTheMenuThatStartedTheScene) {
    // The primaryIndex counts from zero and the player numbers from one. Coming from player
    // selection the chosen player 2 stays; from level selection primary index 2 gives player 3,
    // although player 1 was chosen.
    struct Case {
        Scenes from;
        int chosenPlayer;
        int primaryIndex;
        int expectedPlayer;
    };
    for (const Case& c :
         {Case{Scenes::PlayerSelection, 2, 0, 2}, Case{Scenes::LevelSelection, 1, 2, 3},
          Case{Scenes::LoadingScreen, 1, 1, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.from));
        Config.levels = {LevelShape().Primary(c.primaryIndex)};
        Session().SessionStartScene = c.from;
        Session().CurrentLevel = 1;
        Session().CurrentPlayer = c.chosenPlayer;
        LoadPrison();
        // Must hold before going on, because the expected number less one is used as an index into
        // Players.
        ASSERT_EQ(GC().currentPlayer, c.expectedPlayer);
        const auto& chosen = GC().Players[static_cast<std::size_t>(c.expectedPlayer - 1)];
        EXPECT_EQ(chosen.PlayerObject->transform()->position(), glm::vec3(1.0f, 0.0f, 1.0f))
            << "the level's primary spawn point receives the chosen player";
        EXPECT_EQ(GC().MainPlayer, chosen.PlayerObject);
        for (std::size_t i = 0; i < GC().Players.size(); ++i) {
            // Exactly one player's controls may be visible and touchable; the others need alpha 0
            // and no raycasts, or they could catch touches meant for the active set.
            const bool mine = i == static_cast<std::size_t>(c.expectedPlayer - 1);
            EXPECT_FLOAT_EQ(GC().Players[i].PlayerControls->alpha(), mine ? 1.0f : 0.0f);
            EXPECT_EQ(GC().Players[i].PlayerControls->interactable(), mine);
            EXPECT_EQ(GC().Players[i].PlayerControls->blocksRaycasts(), mine);
        }
    }
}

// Level 4 supplies objectives, time and texts through Levels[3], while the only prison object that
// survives is the first entry's. The data index and the scene object index therefore differ on
// purpose.
TEST_F(ControllerSetupTest, EveryDayIsPlayedInTheFirstEntrysPrisonWithItsOwnData) {
    Config.levels = {LevelShape{}, LevelShape{}, LevelShape{},
                     LevelShape().Objectives(3).Timer(1, 30)};
    Session().SessionStartScene = Scenes::LevelSelection;
    Session().CurrentLevel = 4;
    LoadPrison();
    EXPECT_EQ(GC().TotalObjectives, 3);
    EXPECT_EQ(GC().RemainingObjectives, 3);
    EXPECT_EQ(Session().Objectives, 3);
    // One minute and 30 seconds: 1 * 60 + 30 = 90.
    EXPECT_EQ(GC().LevelTime, 90);
    EXPECT_EQ(GC().Interface.ObjectiveText->text(), "Level 4 objective 1");
    EXPECT_TRUE(Shown(GC().Levels[3].Objectives[0].ObjectiveMarker));
    Step();
    EXPECT_TRUE(Shown(Scene.levelObjects[0]));
    for (std::size_t i = 1; i < 4; ++i) EXPECT_FALSE(Scene.levelObjects[i]) << i;
    for (const auto& spawn : Scene.primarySpawns)
        EXPECT_FALSE(spawn) << "spawn points go once the players are placed";
}

TEST_F(ControllerSetupTest, CountdownShowsTwoDigitMinutesAndSecondsBeforeTheFirstTick) {
    struct Case {
        int minutes, seconds;
        const char* text;
    };
    // The cases cover padding of the seconds, padding with zero minutes, and two-digit minutes
    // with zero seconds. No frame runs between load and check, so the text is the one written by
    // set-up.
    for (const Case& c : {Case{2, 5, "02:05"}, Case{0, 7, "00:07"}, Case{12, 0, "12:00"}}) {
        Config.levels = {LevelShape().Timer(c.minutes, c.seconds)};
        LoadPrison();
        EXPECT_EQ(GC().Interface.TimerText->text(), c.text);
        EXPECT_TRUE(Shown(GC().Interface.GameTimer));
    }
    Config.levels = {LevelShape().Untimed(1, 0)};
    LoadPrison();
    EXPECT_FALSE(Shown(GC().Interface.GameTimer)) << "a level without a countdown hides it";
}

TEST_F(ControllerSetupTest, SecondarySpawnRepeatingThePrimaryIsSkippedOthersArePlaced) {
    // Player 0 is already the primary and 7 is beyond the player list, so both are logged and
    // skipped. Players 1 and 2 sit in slots 1 and 3 of the list and land at z 11 and 13: a skipped
    // entry does not shift the spawn points of those after it.
    Config.levels = {LevelShape().Secondary({0, 1, 7, 2})};
    platform::ScopedLogCapture log;
    LoadPrison();
    EXPECT_TRUE(log->Contains("Secondary player at Index->0 already specified as primary !"));
    EXPECT_TRUE(log->Contains("Player at Index->7 has not been assigned in the inspector !"));
    EXPECT_EQ(GC().Players[0].PlayerObject->transform()->position(), glm::vec3(1, 0, 1));
    EXPECT_EQ(GC().Players[1].PlayerObject->transform()->position(), glm::vec3(1, 0, 11));
    EXPECT_EQ(GC().Players[2].PlayerObject->transform()->position(), glm::vec3(1, 0, 13));
}

// The first half has a level but no players, objectives or rewards; the second has players but no
// levels. In both, set-up has to log the fault and return in a state that later calls can use.
TEST_F(ControllerSetupTest, ConfigurationFaultsAreReportedAndSetUpGoesOn) {
    Config.players = 0;
    Config.levels = {LevelShape().Objectives(0)};
    Configure = [](TMB_GameController& gc) {
        gc.Levels[0].EnableRewards = true;
        gc.Levels[0].EnableSecondaryPlayers = true;
    };
    platform::ScopedLogCapture log;
    LoadPrison();
    EXPECT_TRUE(log->Contains("No Players have been assigned in the inspector !"));
    EXPECT_TRUE(log->Contains("No Objectives have been defined in the inspector !"));
    EXPECT_TRUE(log->Contains("No Rewards have been defined in the inspector !"));
    Step();
    EXPECT_EQ(GC().Interface.BriefingText->text(), TMB_GameController::kWelcomeBrief);

    Config.players = 2;
    Config.levels.clear();
    // The earlier callback indexes Levels[0], which does not exist once the level list is empty,
    // so it has to be removed before this load.
    Configure = nullptr;
    // Emptied so that messages from the first load cannot satisfy the checks of the second.
    log->Clear();
    LoadPrison();
    EXPECT_TRUE(log->Contains("You have not defined any levels in the editor!"));
    // Player numbers start at one, so with two players 0 and 3 are the nearest numbers outside the
    // range on either side.
    GC().SwitchPlayer(0, true);
    GC().SwitchPlayer(3, true);
    EXPECT_TRUE(log->Contains("Player at index-> 0 does not exist !"));
    EXPECT_TRUE(log->Contains("Player at index-> 3 does not exist !"));
}

TEST_F(ControllerSetupTest, TheWelcomeBriefingIsAlwaysTheFirstPanel) {
    // With the level briefing enabled, its text appears during set-up and is replaced on the first
    // frame; with it disabled, the welcome text still appears. Both passes must end in the same
    // paused state.
    for (bool briefing : {false, true}) {
        SCOPED_TRACE(briefing);
        Configure = [briefing](TMB_GameController& gc) { gc.EnableBriefing = briefing; };
        LoadPrison();
        if (briefing) {
            EXPECT_EQ(GC().Interface.BriefingText->text(), "Level 1 brief")
                << "set-up briefs the level";
        }
        Step();
        EXPECT_EQ(GC().Interface.BriefingText->text(), TMB_GameController::kWelcomeBrief);
        EXPECT_TRUE(Shown(GC().Interface.LevelBrief));
        EXPECT_EQ(Session().CurrentGameState, GameState::GamePaused);
        EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 0.01f);
    }
}

TEST_F(ControllerSetupTest, DayCounterShowsTheSavedLevelNotTheReplayedOne) {
    // Saved level 5 and replayed level 2 are kept different so that the counter's source can be
    // told apart.
    SetSavedLevel(5);
    Config.levels = {LevelShape{}, LevelShape{}};
    Session().SessionStartScene = Scenes::LevelSelection;
    Session().CurrentLevel = 2;
    LoadPrison();
    EXPECT_EQ(GC().currentLevel, 2);
    EXPECT_EQ(GC().Interface.DayCounterText->text(), "5");
}

// Set-up takes down the banner the menus left up and reports the level being set up, in
// either mode; the scene is reported once the controller starts.
TEST_F(ControllerSetupTest, SetUpTakesTheBannerDownAndReportsTheLevelThenTheScene) {
    for (GameMode mode : {GameMode::LevelMode, GameMode::SurvivalMode}) {
        SCOPED_TRACE(mode == GameMode::LevelMode ? "level mode" : "survival mode");
        VantorInteractive::Adwright::Adwright* wrapper = support::StartAdwright();
        // The banner needs time to load before it can be shown, so the loop below waits a second
        // of unscaled time, which a slowed game does not stretch.
        wrapper->RequestBanner();
        const double loaded = platform::Time::UnscaledTimeAsDouble() + 1.0;
        while (platform::Time::UnscaledTimeAsDouble() < loaded) Step();
        wrapper->ShowBanner();  // as the menus leave it
        ASSERT_TRUE(platform::AdNetwork::Banner().visible);
        // The queue may already hold reports from the earlier pass, so the first entries up to
        // this count are cut off before each comparison.
        const std::size_t before = support::QueuedProgressions().size();

        Config.levels = {LevelShape{}, LevelShape{}};
        Session().SessionStartScene = Scenes::LevelSelection;
        Session().CurrentGameMode = mode;
        Session().CurrentLevel = 2;
        LoadPrison();
        EXPECT_FALSE(platform::AdNetwork::Banner().visible);
        std::vector<std::string> events = support::QueuedProgressions();
        events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(before));
        // An exact list rather than a search: the scene report must not be there yet, and after
        // the next Step it must follow the level's.
        EXPECT_EQ(events, std::vector<std::string>{"Start:2"});
        Step();
        events = support::QueuedProgressions();
        events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(before));
        EXPECT_EQ(events, (std::vector<std::string>{"Start:2", "Start:GamePlay"}));
    }
}

}  // namespace
}  // namespace gameplay_test
