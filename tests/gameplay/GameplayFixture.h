/*
 * Gives a test a gameplay scene that it can shape, load and drive. SetUp registers the scene
 * names, loads the main menu and brings up the session. LoadPrison then loads "GamePlay", whose
 * registered builder is BuildPrison: it reads Config, fills in Scene and calls Configure last.
 * Config, Configure and the saved level therefore have to be set before LoadPrison; a change to
 * Config made later shows up at the next load.
 */
#pragma once
// A small prison for gameplay tests: a "GamePlay" scene with the controller, its panels and
// texts, a few players with on-screen controls, level entries with spawn points, objectives and
// markers, the survival level and a task scheduler. A test shapes it through Config before
// loading, and may adjust the controller itself in Configure; the controller wakes once the
// whole scene is built, as in the game.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "VantorInteractive/Tamber/GameManager.h"
#include "VantorInteractive/Tamber/SaveData.h"
#include "VantorInteractive/Tamber/TMB_SFXController.h"
#include "gameplay/TMB_GameController.h"
#include "gameplay/TaskScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/services/NativeReview.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiBuilder.h"
#include "support/KitFixture.h"

namespace gameplay_test {

using VantorInteractive::Tamber::Generic::GameManager;
using VantorInteractive::Tamber::Generic::GameMode;
using VantorInteractive::Tamber::Generic::GameState;
using VantorInteractive::Tamber::Generic::SaveData;
using VantorInteractive::Tamber::Generic::Scenes;
using VantorInteractive::Tamber::Generic::TaskTypes;

// The plan for one level, which MakeLevel turns into real objects. The setters return the shape
// itself, so a level can be written in one expression: LevelShape{}.Objectives(2).Timer(1, 30) has
// two objectives and a running limit of 1 min 30 s.
struct LevelShape {
    int primaryIndex = 0;
    int objectives = 1;
    bool timer = false;
    int minutes = 0;
    int seconds = 0;
    // Indexes are 0-based while object names count from 1, so index 0 stands for "Player 1". An
    // empty list also turns secondary players off for the level.
    std::vector<int> secondary;  // player indexes of secondary spawns

    LevelShape& Primary(int index) { return primaryIndex = index, *this; }
    LevelShape& Objectives(int count) { return objectives = count, *this; }
    LevelShape& Timer(int m, int s) { return timer = true, minutes = m, seconds = s, *this; }
    // Keeps a length on a level whose timer is off, so a test can tell the switch from the
    // numbers.
    LevelShape& Untimed(int m, int s) { return timer = false, minutes = m, seconds = s, *this; }
    LevelShape& Secondary(std::vector<int> indexes) {
        return secondary = std::move(indexes), *this;
    }
};

// Left alone, this gives three players and one untimed level with a single objective.
struct SceneConfig {
    int players = 3;
    std::vector<LevelShape> levels{LevelShape{}};
    LevelShape survival{};
};

// What the scene builder made, for the test to look at.
struct Built {
    // The three lists run in step with the controller's Levels: entry i of each belongs to level
    // i. A level without secondary spawns still has an empty entry, so the indexes stay aligned.
    std::vector<platform::Ref<platform::GameObject>> levelObjects;
    std::vector<platform::Ref<platform::Transform>> primarySpawns;
    std::vector<std::vector<platform::Ref<platform::Transform>>> secondarySpawns;
    platform::Ref<platform::GameObject> survivalObject;
    platform::Ref<platform::Transform> survivalSpawn;
};

class GameplayTest : public support::KitTest {
protected:
    SceneConfig Config;
    // Runs at the end of each build, when the panels, players and levels exist but the controller
    // has not woken yet. Left empty, it is skipped.
    std::function<void(TMB_GameController&)> Configure;
    Built Scene;
    // Counts how often "GamePlay" has become the active scene, so a test can tell a restart from
    // play going on: 1 after the first load, 2 after a reload.
    int SceneLoads = 0;

    void SetUp() override {
        KitTest::SetUp();
        // These scenes build nothing; they exist so that a change to one of these names has a
        // registered target.
        for (const char* name : {"MainMenu", "LoadingScreen", "LevelSelection"})
            platform::SceneManager::RegisterScene(name, [](platform::Scene) {});
        platform::SceneManager::RegisterScene("GamePlay",
                                              [this](platform::Scene) { BuildPrison(); });
        platform::World::Instance().LoadSceneNow("MainMenu");
        GameManager::Instance();  // the session and its fade system
        platform::SceneManager::activeSceneChanged().Connect(
            [this](platform::Scene, platform::Scene to) {
                if (to.name() == "GamePlay") ++SceneLoads;
            });
    }
    // The "GamePlay" builder holds a pointer to this fixture, so it must be unregistered before
    // the fixture goes away.
    void TearDown() override {
        for (const char* name : {"MainMenu", "LoadingScreen", "LevelSelection", "GamePlay"})
            platform::SceneManager::UnregisterScene(name);
        KitTest::TearDown();
    }

    // A save record of our own, so the session does not load one from the file.
    static void SetSavedLevel(int level) {
        // An existing record is kept and just its level changes, so other settings made earlier in
        // the test survive.
        if (!SaveData::Instance) SaveData::Instance = std::make_unique<SaveData>();
        SaveData::Instance->Level = level;
    }

    void AddAudioPlayer() {
        using VantorInteractive::Tamber::Controllers::TMB_SFXController;
        // The template has to be registered first, since the lookup on the next line is
        // dereferenced without a check.
        TMB_SFXController::RegisterTemplate();
        platform::Instantiate(*platform::Template::Find(TMB_SFXController::kTemplatePath));
        ASSERT_TRUE(TMB_SFXController::Instance);
    }

    // Needed before GC(). A failed assertion leaves this helper but not the test that called it,
    // so the test body would still go on.
    void LoadPrison() {
        ASSERT_TRUE(platform::World::Instance().LoadSceneNow("GamePlay"));
        ASSERT_NE(TMB_GameController::Current(), nullptr);
    }

    // Looks up the current controller on each call. Ask again after a reload instead of keeping
    // the reference, as the scene is built anew with another controller.
    static TMB_GameController& GC() { return *TMB_GameController::Current(); }
    static GameManager& Session() { return GameManager::Instance(); }

    // Runs the first frame (the controller's start pauses behind the welcome briefing, and a
    // level countdown ticks once), then resumes play without starting the day's tasks.
    void Resume() {
        Step();
        // The time scale and the session state are separate, so both are set back to running play.
        platform::Time::SetTimeScale(1.0f);
        Session().CurrentGameState = GameState::GameResumed;
    }

    // Steps until the timer text changes, at most two seconds of frames.
    std::string NextTick() {
        // Kept as a copy to compare against while the label changes. If the text never changes
        // within the limit, the old text is returned, so a stopped timer shows as an equal result.
        const std::string before = GC().Interface.TimerText->text();
        for (int i = 0; i < 120 && GC().Interface.TimerText->text() == before; ++i) Step();
        return GC().Interface.TimerText->text();
    }

    // A null ref counts as hidden. This reads the object's own flag, so a panel that is on under a
    // hidden parent still counts as shown.
    static bool Shown(const platform::Ref<platform::GameObject>& object) {
        return object && object->activeSelf();
    }

private:
    platform::GameObject* Node(const std::string& name, platform::Transform* parent = nullptr) {
        return platform::GameObject::Create(name, parent);
    }

    // Builds one level from its shape and reports the spawn points through the two output
    // arguments. Positions tell the points apart: x belongs to the level, the primary stands at z
    // = 1 and the secondaries at z = 10, 11 and so on. The second secondary of level 2 is at (2,
    // 0, 11).
    LevelData MakeLevel(const std::string& name, const LevelShape& shape, float x,
                        std::vector<platform::Ref<platform::Transform>>& secondaries,
                        platform::Ref<platform::Transform>& primarySpawn) {
        LevelData level;
        level.LevelName = name;
        level.LevelObject = Node(name);
        level.LevelBrief = name + " brief";
        // The spawn points hang under a holder of their own and not under LevelObject, so
        // switching the level object off leaves them active.
        platform::GameObject* holder = Node(name + " spawns");
        platform::GameObject* spawn = Node("Primary", holder->transform());
        spawn->transform()->SetPosition({x, 0.0f, 1.0f});
        level.PrimaryPlayer = {shape.primaryIndex, spawn->transform()};
        primarySpawn = spawn->transform();
        for (std::size_t i = 0; i < shape.secondary.size(); ++i) {
            platform::GameObject* point = Node("Secondary", holder->transform());
            point->transform()->SetPosition({x, 0.0f, 10.0f + static_cast<float>(i)});
            level.SecondaryPlayers.push_back({shape.secondary[i], point->transform()});
            secondaries.push_back(point->transform());
        }
        // Derived from the list, so the flag and the spawn points can't disagree.
        level.EnableSecondaryPlayers = !shape.secondary.empty();
        for (int i = 0; i < shape.objectives; ++i) {
            ObjectivesInfo objective;
            objective.Instruction = name + " objective " + std::to_string(i + 1);
            objective.ObjectiveMarker = Node(name + " marker " + std::to_string(i + 1));
            level.Objectives.push_back(std::move(objective));
        }
        level.EnableTimer = shape.timer;
        level.Minutes = shape.minutes;
        level.Seconds = shape.seconds;
        return level;
    }

    platform::Text* Label(platform::UiBuilder& ui, const std::string& name) {
        return ui.AddLabel(name, {}, "");
    }

    // Creates the controller's panels and labels and stores them in its Interface. The panels are
    // direct children of the canvas, which the tutorial test relies on when it takes the
    // briefing's parent as the place for its overlay.
    void BuildInterface(TMB_GameController& gc, platform::GameObject& canvasRoot) {
        platform::UiBuilder ui(canvasRoot.transform());
        GamePlayUI& face = gc.Interface;
        for (auto [panel, name] :
             std::initializer_list<std::pair<platform::Ref<platform::GameObject>*, const char*>>{
                 {&face.PauseScreen, "PauseScreen"},
                 {&face.LevelBrief, "LevelBrief"},
                 {&face.SettingsScreen, "SettingsScreen"},
                 {&face.LevelComplete, "LevelComplete"},
                 {&face.LevelFailed, "LevelFailed"},
                 {&face.TaskComplete, "TaskComplete"},
                 {&face.TaskFailed, "TaskFailed"},
                 {&face.GameComplete, "GameComplete"},
                 {&face.RewardsPanel, "RewardsPanel"},
                 {&face.ReasonPanel, "ReasonPanel"},
                 {&face.DayCounter, "DayCounter"},
                 {&face.GameTimer, "GameTimer"}})
            *panel = ui.AddNode(name, {});
        // Set-up hides the others itself; these start hidden in the scene.
        for (auto* panel : {&face.SettingsScreen, &face.TaskComplete, &face.TaskFailed})
            (*panel)->SetActive(false);
        face.ProgressText = Label(ui, "ProgressText");
        face.RewardsText = {Label(ui, "Reward0"), Label(ui, "Reward1")};
        face.ReasonIcon = ui.AddPanel("ReasonIcon", {}, {1, 1, 1, 1});
        face.ReasonText = Label(ui, "ReasonText");
        face.DayCounterText = Label(ui, "DayCounterText");
        face.TimerText = Label(ui, "TimerText");
        face.BriefingText = Label(ui, "BriefingText");
        // This label gets its own holder, unlike the others. Hiding its parent then hides the
        // label alone and not the whole canvas.
        platform::GameObject* objectiveHolder = ui.AddNode("ObjectivePanel", {});
        face.ObjectiveText =
            platform::UiBuilder(objectiveHolder->transform()).AddLabel("ObjectiveText", {}, "");
    }

    // Runs on each load of "GamePlay", so a reload repeats the whole build from the current
    // Config.
    void BuildPrison() {
        // Drops the refs of the previous load; without this the lists would grow, and index 0
        // would still mean the old level.
        Scene = {};
        platform::GameObject* canvasRoot = Node("Canvas");
        platform::UiBuilder::MakeCanvas(*canvasRoot, platform::Canvas::kLandscape, 0);
        platform::GameObject* holder = Node("GameController");
        holder->SetTag("GameController");
        auto* gc = holder->AddComponent<TMB_GameController>();
        BuildInterface(*gc, *canvasRoot);
        platform::UiBuilder ui(canvasRoot->transform());
        for (int i = 0; i < Config.players; ++i) {
            PlayerAttributesGameplay player;
            player.PlayerObject = Node("Player " + std::to_string(i + 1));
            player.PlayerControls = ui.AddNode("Controls " + std::to_string(i + 1), {})
                                        ->AddComponent<platform::CanvasGroup>();
            gc->Players.push_back(player);
        }
        for (std::size_t i = 0; i < Config.levels.size(); ++i) {
            // The empty entries are added first so that MakeLevel can fill them through back().
            // Those references are used within this pass alone, before the lists grow again.
            Scene.secondarySpawns.emplace_back();
            Scene.primarySpawns.emplace_back();
            // Level i stands at x = i + 1, so a player's x position tells which level's spawn was
            // used.
            gc->Levels.push_back(MakeLevel("Level " + std::to_string(i + 1), Config.levels[i],
                                           static_cast<float>(i + 1), Scene.secondarySpawns.back(),
                                           Scene.primarySpawns.back()));
            Scene.levelObjects.push_back(gc->Levels.back().LevelObject);
        }
        // MakeLevel needs somewhere to put these, but Built has no field for them, so a test sees
        // the survival level's primary spawn only. Its x of -50 keeps it clear of the numbered
        // levels, which start at 1.
        std::vector<platform::Ref<platform::Transform>> survivalSecondaries;
        gc->SurvivalLevel = MakeLevel("Survival", Config.survival, -50.0f, survivalSecondaries,
                                      Scene.survivalSpawn);
        Scene.survivalObject = gc->SurvivalLevel.LevelObject;
        gc->SchedulerInstance = Node("TaskScheduler")->AddComponent<TaskScheduler>();
        if (Configure) Configure(*gc);
    }
};

}  // namespace gameplay_test
