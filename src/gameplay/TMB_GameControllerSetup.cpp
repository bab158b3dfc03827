// Set-up of the gameplay scene: from the controller's creation to the first briefing.

#include <string>

#include "VantorInteractive/Adwright/AdsManager.h"
#include "VantorInteractive/Shared/EnumNames.h"
#include "VantorInteractive/Tamber/GameManager.h"
#include "VantorInteractive/Tamber/SaveData.h"
#include "VantorInteractive/Tamber/TMBSettings.h"
#include "VantorInteractive/Tamber/TMB_SFXController.h"
#include "gameplay/TMB_GameController.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/NativeReview.h"

using namespace VantorInteractive::Tamber::Generic;
using VantorInteractive::Adwright::AdsManager;
using VantorInteractive::Tamber::Controllers::TMB_SFXController;
using VantorInteractive::Tamber::Settings::TMBSettings;

namespace {
void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// All three values change together: with the alpha alone at zero, the controls would be invisible
// but still catch touches.
void SetControlsShown(const PlayerAttributesGameplay& player, bool shown) {
    if (!player.PlayerControls) return;
    player.PlayerControls->SetAlpha(shown ? 1.0f : 0.0f);
    player.PlayerControls->SetInteractable(shown);
    player.PlayerControls->SetBlocksRaycasts(shown);
}

// Takes a zero-based index, while level and player numbers count from 1, so callers pass the
// number minus one. Level 0 arrives as -1 and is refused by the first test, before the cast could
// turn it into a huge unsigned value.
bool InRange(int index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count;
}
}  // namespace

// Gives null when the bound controller is of another type. That null is kept as well, so the cast
// is tried again only when the binding's id changes.
TMB_GameController* TMB_GameController::Current() {
    // Asked many times a frame while the binding changes only with the scene: cast once per
    // binding (an id never names another object, so the kept answer cannot go stale).
    static platform::ObjectId castFor;
    static platform::Ref<TMB_GameController> cast;
    const platform::Ref<GameControllerInterface>& bound = GameManager::Instance().GC;
    if (bound.Id() != castFor) {
        castFor = bound.Id();
        cast = dynamic_cast<TMB_GameController*>(bound.Get());
    }
    return cast.Get();
}

// The user text only names the caller in the log. The result can still be null and has to be
// tested.
TMB_GameController* TMB_GameController::CurrentFor(const char* user) {
    TMB_GameController* gc = Current();
    if (!gc) platform::Log::Error(std::string(user) + " used with no gameplay controller bound");
    return gc;
}

// The listener is added before InitializeGame runs, so an event raised inside that call still
// reaches InitializeController.
void TMB_GameController::Awake() {
    GameManager& session = GameManager::Instance();
    session.OnGameInitialized.AddListener(this, &TMB_GameController::InitializeController);
    session.InitializeGame();
}

// The order matters. InitializeScene hides the panels before a later step opens one,
// InitializeLevel settles the level and player numbers that SpawnPlayers reads, and
// InitializePlayers hides every set of controls before SpawnPlayers shows one of them.
void TMB_GameController::InitializeController() {
    GameManager& session = GameManager::Instance();
    // Removed at once, so a repeated event does not set up the scene a second time.
    session.OnGameInitialized.RemoveListener(this, &TMB_GameController::InitializeController);
    session.InitializeGC();
    InitializeScene();
    InitializeLevel();
    InitializePlayers();
    SpawnPlayers();
    // A session that began in this scene has had no mode picked for it, so the inspector's
    // ModeType applies. Otherwise the mode already in the session stands.
    if (session.SessionStartScene == Scenes::GamePlay) session.CurrentGameMode = ModeType;
    if (session.CurrentGameMode == GameMode::LevelMode) {
        SetupCurrentLevel();
        ActivateCurrentLevel();
    } else {
        ActivateSurvivalMode();
    }
    AdsManager::LevelStartEvent(currentLevel);
}

void TMB_GameController::Start() {
    GameManager& session = GameManager::Instance();
    // The menu loop runs on into the prison; it does not restart when already playing.
    if (session.IsSFXControllerAvailable())
        TMB_SFXController::Instance->PlayMusicLoop(SoundType::MenusMusic);
    // The welcome replaces any level brief set during set-up: it is always the first panel.
    SetBriefingText(kWelcomeBrief);
    // Raised without a task, so BriefStillNeeded cannot find it stale. Closing it through
    // HideLevelBrief is what starts the scheduler.
    ShowLevelBrief();
    AdsManager::SceneLoadEvent(std::string(VantorInteractive::Shared::NameOf(CurrentScene)));
}

void TMB_GameController::InitializeScene() {
    // The time scale is global to the engine, so one left at the pause value would freeze the new
    // scene from its first frame.
    platform::Time::SetTimeScale(TMBSettings::GetDefaultTimeScale());
    // The menus' banner does not cover the prison.
    AdsManager::HideBanner();
    GameManager::Instance().CurrentGameState = GameState::None;
    CurrentScene = Scenes::GamePlay;
    PlayableLevels = TMBSettings::GetPlayableLevels();
    platform::AudioListener::pause = false;
    // A review prompt the last day's result asked for does not carry into this one.
    platform::NativeReview::DismissPrompt();
    // The list holds pointers to the references, so none is copied, and SetShown skips those left
    // unassigned. A new panel that must begin hidden belongs in this list.
    for (const auto* panel :
         {&Interface.PauseScreen, &Interface.LevelBrief, &Interface.LevelFailed,
          &Interface.LevelComplete, &Interface.GameComplete, &Interface.RewardsPanel,
          &Interface.GameTimer, &Interface.ReasonPanel})
        SetShown(*panel, false);
}

// Settles which level and which player are in play. Both numbers count from 1, while the lists
// behind them count from 0.
void TMB_GameController::InitializeLevel() {
    GameManager& session = GameManager::Instance();
    if (Levels.empty()) {
        platform::Log::Error("You have not defined any levels in the editor!");
    } else {
        for (const LevelData& level : Levels) SetShown(level.LevelObject, false);
        SetShown(SurvivalLevel.LevelObject, false);
        const bool fromPlayerSelection = session.SessionStartScene == Scenes::PlayerSelection;
        // A session begun in this scene takes the inspector's StartLevel; any other takes the
        // number the session carries. With five levels defined, a 7 is logged and becomes 5 below,
        // and a 0 becomes 1.
        currentLevel =
            session.SessionStartScene == Scenes::GamePlay ? StartLevel : session.CurrentLevel;
        if (!InRange(currentLevel - 1, Levels.size())) {
            // Every later step reads this level's entry; a number without one would read
            // past the list, so play the nearest level that exists instead.
            platform::Log::Error("Level->" + std::to_string(currentLevel) +
                                 " has not been defined in the editor !");
            currentLevel = currentLevel < 1 ? 1 : static_cast<int>(Levels.size());
        }
        // Read after the level number has been corrected, so the entry exists. PlayerIndex is
        // zero-based and currentPlayer is not, hence the plus one: index 0 is player 1.
        currentPlayer =
            fromPlayerSelection
                ? session.CurrentPlayer
                : Levels[static_cast<std::size_t>(currentLevel - 1)].PrimaryPlayer.PlayerIndex + 1;
        // The corrected number goes back to both sources, so the session and the inspector field
        // agree with the level really played.
        session.CurrentLevel = currentLevel;
        StartLevel = currentLevel;
    }
    // The saved progress, not the level in play: replaying an earlier day keeps the count.
    if (Interface.DayCounterText && SaveData::Instance)
        Interface.DayCounterText->SetText(std::to_string(SaveData::Instance->Level));
}

void TMB_GameController::InitializePlayers() {
    if (Players.empty()) {
        platform::Log::Error("No Players have been assigned in the inspector !");
        return;
    }
    // With DeactivateOnStart off, the player objects keep the state the scene gave them. Their
    // controls are hidden either way, and SwitchControls later shows one set.
    for (const PlayerAttributesGameplay& player : Players) {
        if (DeactivateOnStart) SetShown(player.PlayerObject, false);
        SetControlsShown(player, false);
    }
}

// Needs InitializeLevel to have run. Without players, without a valid level or with a player
// number outside 1 to n, nobody is placed, secondary players included.
void TMB_GameController::SpawnPlayers() {
    const std::size_t n = Players.size();
    const LevelData* level = CurrentLevelData();
    if (n == 0 || !level) return;
    if (currentPlayer > static_cast<int>(n) || currentPlayer < 1) {
        platform::Log::Error("Player->" + std::to_string(currentPlayer) +
                             " has not been assigned in the inspector !");
        return;
    }
    // The mode left by the previous scene: a direct start applies ModeType only afterwards.
    const bool survival = GameManager::Instance().CurrentGameMode != GameMode::LevelMode;
    const LevelData& spawnLevel = survival ? SurvivalLevel : *level;
    if (InRange(level->PrimaryPlayer.PlayerIndex, n)) {
        // The object moved is currentPlayer's, which a choice on the player selection screen can
        // make different from the level's own primary player.
        SetObjectPosition(Players[static_cast<std::size_t>(currentPlayer - 1)].PlayerObject.Get(),
                          spawnLevel.PrimaryPlayer.SpawnPoint.Get());
        SwitchPlayer(currentPlayer, true);
    }
    SpawnSecondaryPlayers(spawnLevel);
}

// Only places the secondary players; it does not activate them. With three players and primary
// index 0, an entry of 2 is placed, while 0 (already primary) and 3 (past the list) are logged and
// the loop goes on.
void TMB_GameController::SpawnSecondaryPlayers(const LevelData& spawnLevel) {
    if (!spawnLevel.EnableSecondaryPlayers) return;
    if (spawnLevel.SecondaryPlayers.empty()) {
        platform::Log::Warning("You have not specified any secondary players for Level->" +
                               std::to_string(currentLevel));
        return;
    }
    for (const PlayerSpawn& spawn : spawnLevel.SecondaryPlayers) {
        const int k = spawn.PlayerIndex;
        if (k == spawnLevel.PrimaryPlayer.PlayerIndex)
            platform::Log::Error("Secondary player at Index->" + std::to_string(k) +
                                 " already specified as primary !");
        else if (InRange(k, Players.size()))
            SetObjectPosition(Players[static_cast<std::size_t>(k)].PlayerObject.Get(),
                              spawn.SpawnPoint.Get());
        else
            platform::Log::Error("Player at Index->" + std::to_string(k) +
                                 " has not been assigned in the inspector !");
    }
}

// Gaps in the inspector data are logged and do not stop the set-up. The markers are hidden here so
// that ActivateObjective can then reveal them one at a time.
void TMB_GameController::SetupCurrentLevel() {
    LevelData* level = CurrentLevelData();
    if (!level) return;
    if (level->Objectives.empty()) {
        platform::Log::Error("No Objectives have been defined in the inspector !");
    } else {
        for (std::size_t i = 0; i < level->Objectives.size(); ++i) {
            const ObjectivesInfo& objective = level->Objectives[i];
            SetShown(objective.ObjectiveMarker, false);
            if (objective.Instruction.empty())
                platform::Log::Warning("Please write insctruction for Level->" +
                                       std::to_string(currentLevel) + " Objective->" +
                                       std::to_string(i + 1) + " in the inspector !");
        }
    }
    // An entry lacking its item or its spawn point is passed over by SetObjectPosition.
    for (const ItemSpawner& item : level->Items)
        SetObjectPosition(item.Item.Get(), item.SpawnPoint.Get());
    if (level->EnableRewards && level->LevelRewards.empty())
        platform::Log::Error("No Rewards have been defined in the inspector !");
}

void TMB_GameController::ActivateCurrentLevel() {
    // Every day is played in the first entry's prison; the other environments go.
    for (std::size_t i = 0; i < Levels.size(); ++i) {
        // Only scene objects are destroyed. The entries stay in the list, so CurrentLevelData
        // still finds the objectives, timer and rewards of the day in play.
        LevelData& entry = Levels[i];
        if (i == 0)
            SetShown(entry.LevelObject, true);
        else if (entry.LevelObject)
            platform::Object::Destroy(entry.LevelObject.Get());
        // Removes the parent object of each primary spawn point, the first entry's included.
        // SpawnPlayers has already copied the position and rotation by now; run before it, this
        // would leave the player nowhere to be placed.
        if (platform::Transform* spawn = entry.PrimaryPlayer.SpawnPoint.Get())
            if (platform::Transform* holder = spawn->parent())
                platform::Object::Destroy(holder->gameObject());
    }
    LevelData* level = CurrentLevelData();
    if (!level) return;
    // Counted before the first objective is activated, because ObjectiveInstruction opens the
    // level's briefing only while CompletedObjectives is 0.
    CountObjectives(*level);
    ArmLevelTimer(*level);
    if (!level->Objectives.empty()) ActivateObjective();
}

// Does for SurvivalLevel what SetupCurrentLevel and ActivateCurrentLevel do for a numbered level,
// but without stepping through objectives.
void TMB_GameController::ActivateSurvivalMode() {
    EnableReason = false;
    // Hides the text's parent object, so whatever surrounds the text disappears with it.
    if (Interface.ObjectiveText)
        if (platform::Transform* holder = Interface.ObjectiveText->transform()->parent())
            holder->gameObject()->SetActive(false);
    CountObjectives(SurvivalLevel);
    ArmLevelTimer(SurvivalLevel);
    // Here even the first entry's environment goes, since survival is played in its own.
    for (const LevelData& level : Levels)
        if (level.LevelObject) platform::Object::Destroy(level.LevelObject.Get());
    SetShown(SurvivalLevel.LevelObject, true);
    for (const ItemSpawner& item : SurvivalLevel.Items)
        SetObjectPosition(item.Item.Get(), item.SpawnPoint.Get());
    if (EnableSurvivalBriefing) {
        SetBriefingText(SurvivalLevel.LevelBrief);
        SetShown(Interface.LevelBrief, true);
        PauseBehindBrief();
    }
}

// Three objectives give a total of 3, with 0 completed and 3 remaining. The session gets the total
// as well.
void TMB_GameController::CountObjectives(const LevelData& level) {
    TotalObjectives = static_cast<std::int32_t>(level.Objectives.size());
    CompletedObjectives = 0;
    RemainingObjectives = TotalObjectives;
    GameManager::Instance().Objectives = TotalObjectives;
}

// LevelTime is filled in even when the timer is off: 2 minutes 30 seconds gives 150.
void TMB_GameController::ArmLevelTimer(const LevelData& level) {
    LevelTime = level.Minutes * 60 + level.Seconds;
    if (!level.EnableTimer) {
        SetShown(Interface.GameTimer, false);
        return;
    }
    SetShown(Interface.GameTimer, true);
    minutes = level.Minutes;
    seconds = level.Seconds;
    currentTime = FormatTime(minutes, seconds);
    if (Interface.TimerText) Interface.TimerText->SetText(currentTime);
    // Started last, so the minutes, seconds and text are already loaded when the countdown begins.
    StartTick();
}

void TMB_GameController::ShowLevelBrief() {
    ShowBrief(nullptr);
}

void TMB_GameController::ShowTaskBrief(platform::GameObject& task) {
    ShowBrief(&task);
}

void TMB_GameController::ShowBrief(platform::GameObject* task) {
    PauseBehindBrief();
    // Set before the card opens: the queue asks whether it is still needed as it opens.
    briefedTask_ = task;
    // Kept apart from the reference, which becomes empty once the task is destroyed. Testing the
    // reference alone would then mistake a dead task's brief for a level brief, and
    // BriefStillNeeded would let it through.
    briefForTask_ = task != nullptr;
    briefFrame_ = platform::Time::FrameCount();
    objectiveMovedSinceBrief_ = false;
    SetShown(Interface.LevelBrief, true);
}

// A level brief is needed whatever happens. A task's brief is needed only while the task exists,
// is active in the scene and has not set a newer objective.
bool TMB_GameController::BriefStillNeeded() const {
    return !briefForTask_ ||
           (briefedTask_ && briefedTask_->activeInHierarchy() && !objectiveMovedSinceBrief_);
}

// Pauses again because the game may have been resumed between ShowBrief's request and the moment
// the card opens.
void TMB_GameController::BriefShown() {
    PauseBehindBrief();
}

// Takes the brief down without going through HideLevelBrief, so there is no button sound, no
// tutorial and no scheduler start.
void TMB_GameController::DropStaleBrief() {
    platform::Log::Info("Briefing dropped: its task is over");
    briefForTask_ = false;
    SetShown(Interface.LevelBrief, false);
    // Resumes only what the briefing paused; a pause or settings screen keeps the day still.
    const bool paused = (Interface.PauseScreen && Interface.PauseScreen->activeSelf()) ||
                        (Interface.SettingsScreen && Interface.SettingsScreen->activeSelf());
    if (paused) return;
    platform::Time::SetTimeScale(TMBSettings::GetDefaultTimeScale());
    GameManager::Instance().CurrentGameState = GameState::GameResumed;
}

// The time scale and the game state change together; HideLevelBrief and DropStaleBrief set both
// back.
void TMB_GameController::PauseBehindBrief() {
    platform::Time::SetTimeScale(TMBSettings::GetPauseTimeScale());
    GameManager::Instance().CurrentGameState = GameState::GamePaused;
}

// Does nothing unless both ends exist, which is why callers can hand over raw Get() results
// untested.
void TMB_GameController::SetObjectPosition(platform::GameObject* object,
                                           platform::Transform* Position) {
    if (!object || !Position) return;
    object->transform()->SetPosition(Position->position());
    object->transform()->SetRotation(Position->rotation());
}

// PlayerIndex counts from 1. SwitchControls goes by currentPlayer and not by this argument, so
// currentPlayer has to be set beforehand; SpawnPlayers passes that very number.
void TMB_GameController::SwitchPlayer(int PlayerIndex, bool DisableCurrentPlayer) {
    // Indexes below 1 name no player either; they would read before the list.
    if (!InRange(PlayerIndex - 1, Players.size())) {
        platform::Log::Error("Player at index-> " + std::to_string(PlayerIndex) +
                             " does not exist !");
        return;
    }
    // Turned off before the new player is activated. If both are the same object, the steps below
    // switch it back on.
    if (MainPlayer && DisableCurrentPlayer) MainPlayer->SetActive(false);
    SwitchControls();
    ActivatePlayer(PlayerIndex);
}

void TMB_GameController::SwitchControls() {
    // Hiding every set before showing one keeps two players from taking input at once.
    for (const PlayerAttributesGameplay& player : Players) SetControlsShown(player, false);
    if (!InRange(currentPlayer - 1, Players.size())) return;
    const PlayerAttributesGameplay& current = Players[static_cast<std::size_t>(currentPlayer - 1)];
    SetShown(current.PlayerObject, true);
    SetControlsShown(current, true);
}

void TMB_GameController::ActivatePlayer(int PlayerIndex) {
    if (!InRange(PlayerIndex - 1, Players.size())) return;
    MainPlayer = Players[static_cast<std::size_t>(PlayerIndex - 1)].PlayerObject;
    SetShown(MainPlayer, true);
}

void TMB_GameController::DeactivatePlayer(int /*PlayerIndex*/, bool isActive) {
    if (isActive) SetShown(MainPlayer, false);
}

// Each call moves one marker on. With three objectives, the first call shows marker 0 and
// ObjectiveInstruction raises the count to 1; the second hides 0 and shows 1. Once the count is 3,
// the call hides marker 2 and stops.
void TMB_GameController::ActivateObjective() {
    LevelData* level = CurrentLevelData();
    if (!level) return;
    const int count = static_cast<int>(level->Objectives.size());
    const int k = ObjectiveMarkerCount;
    auto marker = [&](int i) -> const platform::Ref<platform::GameObject>& {
        return level->Objectives[static_cast<std::size_t>(i)].ObjectiveMarker;
    };
    if (k < 0 || k > count || count == 0) return;
    if (k > 0) SetShown(marker(k - 1), false);
    if (k == count) return;
    SetShown(marker(k), true);
    ObjectiveInstruction();
}

void TMB_GameController::ObjectiveInstruction() {
    LevelData* level = CurrentLevelData();
    if (!level || !InRange(ObjectiveMarkerCount, level->Objectives.size())) return;
    // Written straight to the label and not through SetObjectiveText, so it neither plays the
    // pulse nor counts as a task moving past its brief.
    if (Interface.ObjectiveText)
        Interface.ObjectiveText->SetText(
            level->Objectives[static_cast<std::size_t>(ObjectiveMarkerCount)].Instruction);
    // From here on the count names the next objective, which is why ActivateObjective hides the
    // marker at count minus one.
    ++ObjectiveMarkerCount;
    if (EnableBriefing && CompletedObjectives == 0) {
        SetBriefingText(level->LevelBrief);
        SetShown(Interface.LevelBrief, true);
        PauseBehindBrief();
    }
}

// Null when the level number has no entry, as with an empty list, so callers test it. The pointer
// leads into Levels and must not be kept across a change to that list.
LevelData* TMB_GameController::CurrentLevelData() {
    if (!InRange(currentLevel - 1, Levels.size())) return nullptr;
    return &Levels[static_cast<std::size_t>(currentLevel - 1)];
}

const LevelData* TMB_GameController::CurrentLevelData() const {
    if (!InRange(currentLevel - 1, Levels.size())) return nullptr;
    return &Levels[static_cast<std::size_t>(currentLevel - 1)];
}

// Survival rewards come from its own entry, which exists in any case; in level mode the result can
// be null.
LevelData* TMB_GameController::RewardLevelData() {
    return IsSurvivalMode() ? &SurvivalLevel : CurrentLevelData();
}
