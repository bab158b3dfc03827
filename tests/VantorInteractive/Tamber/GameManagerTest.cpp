/*
 * Checks the session object that the game's screens and gameplay controller share. Screens listen
 * for the initialized event and then start the session, which loads the save once and calls them
 * back. A fake controller, bound through InitializeGC, records what the session forwards to it, so
 * the tests can compare calls with the changes in session state. Log captures cover the cases
 * where the session only reports a problem, such as a second loss or a controller that is gone.
 */
#include <gmock/gmock.h>

#include "VantorInteractive/FadeSystem/FadeSystem.h"
#include "VantorInteractive/Tamber/GameManager.h"
#include "VantorInteractive/Tamber/SaveData.h"
#include "VantorInteractive/Tamber/TMB_SFXController.h"
#include "support/KitFixture.h"

namespace VantorInteractive::Tamber::Generic {
namespace {

using ::testing::ElementsAre;

// Stores the arguments of each call in order and does nothing else, so a test sees both what was
// forwarded and how often.
class FakeController : public GameControllerInterface {
public:
    std::vector<int> statusChecks;
    std::vector<std::pair<int, bool>> switches;
    void CheckLevelStatus(int reason) override { statusChecks.push_back(reason); }
    void SwitchPlayer(int index, bool active) override { switches.emplace_back(index, active); }
};

// A screen that follows the start-up handshake.
class Screen : public platform::Component {
public:
    explicit Screen(int* setUps) : setUps_(setUps) {}
    void Awake() override {
        // The listener is added before InitializeGame because the event can fire inside that call;
        // added afterwards, this screen could miss its own set-up.
        GameManager::Instance().OnGameInitialized.AddListener(this, &Screen::InitializeController);
        GameManager::Instance().InitializeGame();
    }
    void InitializeController() {
        // Unsubscribes before counting, so a later screen starting the session does not run this
        // set-up again. With three screens, each count must end at 1.
        GameManager::Instance().OnGameInitialized.RemoveListener(this,
                                                                 &Screen::InitializeController);
        ++*setUps_;
    }

private:
    // Points at a counter owned by the test, which must outlive the screen.
    int* setUps_;
};

class GameManagerTest : public support::KitTest {
protected:
    // InitializeGC takes no argument and has to find the controller itself, so the tag and the
    // component are both in place before it is called.
    FakeController* BindController() {
        platform::GameObject* o = platform::GameObject::Create("Controller");
        o->SetTag("GameController");
        auto* controller = o->AddComponent<FakeController>();
        GameManager::Instance().InitializeGC();
        return controller;
    }
};

TEST_F(GameManagerTest, StartsWithTheSessionDefaults) {
    GameManager& session = GameManager::Instance();
    EXPECT_EQ(&session, &GameManager::Instance());
    EXPECT_EQ(session.CurrentLevel, 1);
    EXPECT_EQ(session.CurrentPlayer, 1);
    EXPECT_EQ(session.Objectives, 1);
    EXPECT_TRUE(session.FirstLaunch);
    EXPECT_EQ(session.SessionStartScene, Scenes::GamePlay)
        << "a directly opened day uses its own start values";
    EXPECT_EQ(session.NextSceneToLoad, Scenes::SplashScreen);
    EXPECT_EQ(session.CurrentGameMode, GameMode::LevelMode);
    EXPECT_EQ(session.CurrentGameState, GameState::None);
    EXPECT_TRUE(session.Gamestart);
    EXPECT_FALSE(session.StartRoutine);
    EXPECT_FALSE(session.TaskRunning);
    // No controller is bound at the start; the tests that need one call BindController first.
    EXPECT_FALSE(session.GC);
    EXPECT_EQ(platform::GameObject::FindObjectsOfType<Controllers::FadeSystem>().size(), 1u)
        << "the session makes its fade system once";
    ASSERT_NE(platform::GameObject::Find("FadeSystem"), nullptr);
    EXPECT_EQ(Shared::SharedUtils::ProjectID, Settings::TMBSettings::GetProjectID())
        << "creating the session copies the project identity into the shared mirror";
}

TEST_F(GameManagerTest, HandshakeRunsEachScreensSetUpOnceAndLoadsTheSaveOnce) {
    platform::ScopedLogCapture log;
    Shared::SharedUtils::EnableLogs = true;
    int setUps[3] = {0, 0, 0};
    // Each screen starts the session from its own Awake, so InitializeGame runs three times here.
    // The counts are checked without stepping a frame.
    for (int& count : setUps) platform::GameObject::Create("screen")->AddComponent<Screen>(&count);
    EXPECT_THAT(setUps, ElementsAre(1, 1, 1));
    EXPECT_FALSE(GameManager::Instance().OnGameInitialized.HasListeners());
    int saveLines = 0;
    // Matches only the start of the message, so lines that end differently from the "created at"
    // one are counted too.
    for (const auto& line : log->Lines())
        if (line.text.find("Game save file successfully") != std::string::npos) ++saveLines;
    EXPECT_EQ(saveLines, 1) << "the save file is read once";
    EXPECT_TRUE(log->Contains("Game save file successfully created at: "));
    ASSERT_TRUE(SaveData::Instance);
    // Keeps the address to compare after another InitializeGame: the same record must still be in
    // place, as a reload into a new object would lose progress held in memory.
    SaveData* loaded = SaveData::Instance.get();
    GameManager::Instance().InitializeGame();
    EXPECT_EQ(SaveData::Instance.get(), loaded);
}

TEST_F(GameManagerTest, ObjectiveCompleteCountsDownAndNeverGoesNegative) {
    FakeController* gc = BindController();
    GameManager& session = GameManager::Instance();
    session.ObjectiveComplete();
    EXPECT_EQ(session.Objectives, 0);
    session.ObjectiveComplete();
    EXPECT_EQ(session.Objectives, 0);
    // The count goes from 1 to 0 and then stays at 0, but both calls ask the controller for a
    // status check with reason 0.
    EXPECT_THAT(gc->statusChecks, ElementsAre(0, 0));
    session.Objectives = -1;
    session.ObjectiveComplete();
    EXPECT_EQ(session.Objectives, -1);
    EXPECT_THAT(gc->statusChecks, ElementsAre(0, 0)) << "below zero nothing is asked";
}

TEST_F(GameManagerTest, GameLooseTwiceOnlyWarnsTheSecondTime) {
    FakeController* gc = BindController();
    platform::ScopedLogCapture log;
    GameManager::Instance().GameLoose(0);
    GameManager::Instance().GameLoose(2);
    // Only the first reason, 0, reaches the controller; the second call, with 2, ends in the
    // warning.
    EXPECT_THAT(gc->statusChecks, ElementsAre(0));
    EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GameLoose);
    EXPECT_TRUE(log->Contains("Game loose is being called multiple times !"));
    EXPECT_EQ(log->Count(platform::LogLevel::Warning), 1);
}

TEST_F(GameManagerTest, ForwardsToTheBoundControllerAndPausesByState) {
    FakeController* gc = BindController();
    GameManager& session = GameManager::Instance();
    session.SwitchPlayer(2, true);
    EXPECT_THAT(gc->switches, ElementsAre(std::pair{2, true}));
    session.PauseTimer();
    EXPECT_EQ(session.CurrentGameState, GameState::GamePaused);
    session.ResumeTimer();
    EXPECT_EQ(session.CurrentGameState, GameState::GameResumed);
    // The session still holds its binding when the controller's object goes, so the next call must
    // notice that and log instead of calling into a destroyed component.
    platform::Object::DestroyImmediate(gc->gameObject());
    platform::ScopedLogCapture log;
    session.ObjectiveComplete();
    EXPECT_TRUE(log->Contains("no gameplay controller bound"));
}

TEST_F(GameManagerTest, AudioControllerIsAvailableOnceOneExistsAndDuplicatesGo) {
    using Controllers::TMB_SFXController;
    EXPECT_FALSE(GameManager::Instance().IsSFXControllerAvailable());
    platform::GameObject::Create("Audio")->AddComponent<TMB_SFXController>();
    EXPECT_TRUE(GameManager::Instance().IsSFXControllerAvailable());
    platform::Ref<platform::GameObject> duplicate = platform::GameObject::Create("Audio 2");
    duplicate->AddComponent<TMB_SFXController>();
    // The reference turns false because the second controller's whole object is destroyed while
    // the component is being added, not at the end of a frame.
    EXPECT_FALSE(duplicate);
    // The first controller survives and sits in the scene that is kept across scene loads.
    EXPECT_EQ(TMB_SFXController::Instance->gameObject()->scene().name(), "DontDestroyOnLoad");
}

}  // namespace
}  // namespace VantorInteractive::Tamber::Generic
