#pragma once
// The one controller of the gameplay scene, and the hub every gameplay piece acts through.
//
// The session reaches it as GameManager::GC (through the kit's GameControllerInterface), the
// task controllers drive the shared task interface through it, and it owns the level's set-up,
// countdown, status, rewards and the panels of the gameplay screen. Its object must carry the
// tag "GameController" so the session can find it.
//
// Its member definitions are split by topic: set-up (TMB_GameControllerSetup.cpp), countdown,
// level status and rewards (TMB_GameControllerTimer.cpp), panels, scene changes and sounds
// (TMB_GameControllerPanels.cpp), task flow and the task interface
// (TMB_GameControllerTasks.cpp).

#include <cstdint>
#include <string>
#include <vector>

#include "VantorInteractive/Tamber/GameControllerInterface.h"
#include "VantorInteractive/Tamber/GenericEnums.h"
#include "gameplay/GameOverReason.h"
#include "gameplay/GamePlayUI.h"
#include "gameplay/GameTutorial.h"
#include "gameplay/LevelData.h"
#include "gameplay/PlayerAttributesGameplay.h"
#include "gameplay/TaskResult.h"
#include "gameplay/TaskScheduler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

class CellDoorController;

class TMB_GameController : public VantorInteractive::Tamber::Generic::GameControllerInterface {
public:
    using Scenes = VantorInteractive::Tamber::Generic::Scenes;
    using GameMode = VantorInteractive::Tamber::Generic::GameMode;
    using TaskTypes = VantorInteractive::Tamber::Generic::TaskTypes;
    using CurrencyTypes = VantorInteractive::Tamber::Generic::CurrencyTypes;

    // The controller the session is bound to, or null outside a gameplay scene.
    static TMB_GameController* Current();
    // The same, logging "<user> used with no gameplay controller bound" when there is none:
    // for the task components, which cannot work without it.
    static TMB_GameController* CurrentFor(const char* user);

    Scenes PreviousScene = Scenes::MainMenu;
    Scenes NextScene = Scenes::GamePlay;
    bool EnableLoadingScreen = false;
    GameMode ModeType = GameMode::LevelMode;
    // Used when the scene is started directly; overwritten with the level in play.
    std::int32_t StartLevel = 1;
    std::int32_t LevelTime = 0;
    std::int32_t TotalObjectives = 0;
    std::int32_t CompletedObjectives = 0;
    std::int32_t RemainingObjectives = 0;
    GamePlayUI Interface;
    bool DeactivateOnStart = false;
    // Index = player number - 1.
    std::vector<PlayerAttributesGameplay> Players;
    bool EnableBriefing = false;
    // Level number n uses entry n - 1.
    std::vector<LevelData> Levels;
    bool EnableSurvivalBriefing = false;
    LevelData SurvivalLevel;
    bool EnableReason = false;
    std::vector<GameOverReason> Reasons;
    float GameWinDelay = 1.0f;
    float GameLooseDelay = 1.0f;
    // Review-prompt period in days.
    std::int32_t RateCounter = 0;
    std::int32_t PlayableLevels = 10;
    std::int32_t currentLevel = 0;
    std::int32_t currentPlayer = 0;
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;
    std::string currentTime;
    std::int32_t Rewardamount = 0;
    std::int32_t ObjectiveMarkerCount = 0;
    platform::Ref<platform::GameObject> MainPlayer;
    Scenes CurrentScene = Scenes::GamePlay;
    bool StartLoadNextScene = false;
    platform::Ref<GameTutorial> TutrlRef;
    TaskTypes CrnTask = TaskTypes::PrisonerAttandanceTask;
    float TtlTaskCount = 0.0f;
    float SucsTaskCount = 0.0f;
    float DayProgress = 0.0f;
    platform::Ref<TaskScheduler> SchedulerInstance;
    platform::Ref<platform::GameObject> DummyPrisonersHandle;
    platform::Ref<platform::GameObject> AttandanceUI;
    platform::Ref<platform::Text> TotalPrisoners;
    platform::Ref<platform::Text> CountedPrisoners;
    platform::Ref<platform::Transform> DoorsToOpenAuto;
    platform::Ref<platform::GameObject> FakeDoors;
    platform::Ref<platform::GameObject> PlayerTablet;
    platform::Ref<platform::GameObject> RecPrsnrUI;
    platform::Ref<platform::GameObject> PresonerFileObj;
    platform::Ref<platform::GameObject> PresonerBoxObj;
    std::vector<platform::Ref<platform::GameObject>> StampBtns;
    std::vector<platform::Ref<platform::GameObject>> Stamps;
    platform::Ref<platform::GameObject> BoxCheckUI;
    platform::Ref<platform::GameObject> PickUpBoxBtn;
    std::int32_t CrntBoxIndex = 0;
    std::vector<platform::Ref<platform::GameObject>> BoxItemsObj;
    platform::Ref<platform::GameObject> SrchPrisonerUI;
    platform::Ref<platform::GameObject> StopRiotUI;
    // No operation reads it.
    platform::Ref<platform::GameObject> StoppedPrsnrBG;
    platform::Ref<platform::Text> StpdPrsrns;
    platform::Ref<platform::Text> TotalPrsnrs;
    bool StpdAllPrsnrs = false;
    std::int32_t reward = 0;
    float TimePerct = 0.0f;
    // The day's task results in the order they ended, a task that lost the day included.
    std::vector<TaskResult> DayResults;
    // Coins the day's rewards added to the save.
    std::int32_t CoinsAddedToday = 0;

    static constexpr const char* kWelcomeBrief =
        "You Are The New Prison Guard Here. You Have To Handle This Prison Very Professionally "
        "and Passionately.\nDon't Let Anything go Wrong Under Your Watch.\nReady???";

    // Set-up.
    void Awake() override;
    void Start() override;
    void InitializeController();
    void ShowLevelBrief();
    // A task's briefing: its point passes when `task` ends or moves on to its next objective,
    // and a briefing still waiting for the screen then is dropped.
    void ShowTaskBrief(platform::GameObject& task);
    bool BriefStillNeeded() const;
    void DropStaleBrief();
    // The briefing's turn has come: the day holds still behind it again, whatever a card
    // closed before it resumed.
    void BriefShown();
    void SetObjectPosition(platform::GameObject* object, platform::Transform* Position);
    void SwitchPlayer(int PlayerIndex, bool DisableCurrentPlayer) override;
    void SwitchControls();
    void ActivatePlayer(int PlayerIndex);
    void DeactivatePlayer(int PlayerIndex, bool isActive);
    void ActivateObjective();
    void ObjectiveInstruction();

    // Countdown. Arming it (here or at set-up) replaces a tick already running.
    void EnableTimer(int min, int sec);
    void GameTimer();
    void StopTimmer();
    void IncreaseTime();
    void SetKilledAllState();
    void ResetStpRiotUI();
    // "{0:00}:{1:00}" of whole minutes and seconds.
    static std::string FormatTime(int minutesPart, int secondsPart);

    // Level status and rewards.
    void OnPlayerDead();
    // Loses the day, recording the running task as failed with `cause`.
    void LoseDay(TaskFailCause cause);
    void DayComplete();
    void CheckLevelStatus(int ReasonIndex) override;
    void SetGameOverReason(int reasonIndex);
    void GiveRewards();
    std::int32_t CalculateRewardAmount(int index);
    void SaveRewards(CurrencyTypes RewardType, int rewardAmount);
    void UpdateLevel();
    bool IsSurvivalMode() const;

    // Panels.
    void HideLevelBrief();
    void OpenSettings();
    void CloseSettings();
    void PauseGame();
    void ResumeGame();
    void SetBriefingText(const std::string& text);
    void SetObjectiveText(const std::string& text);
    void PlayObjectiveTextAnim();

    // Leaving the scene.
    void LoadCurrentLevel();
    void LoadNextLevel();
    void LoadPreviousLevel();
    void ResetTaskScheduler();

    // Sounds.
    void ButtonPressedSFX();
    void PlayActionSound();
    void PlayDoorOpenSound();
    void PlayInteractionSound();
    void PlayFilePickUpSound();
    void PlayBustVoiceSound();

    // Task flow.
    void SetCurrentTaskUI(TaskTypes taskname, bool uistate);
    void CompleteTask(float taskcompletetime);
    void FailedTask(float taskcompletetime);
    void FailedTask(float taskcompletetime, TaskFailCause cause);
    // The first forbidden item a verdict let through (a BoxITemsController item number; -1
    // for none); the next contraband failure names it.
    void NoteContraband(std::int32_t item);
    // Every result of the day, one line each.
    std::string DayReport() const;
    void StartNextTask();
    void TaskStatusAdCall(bool status);
    void Setpanelstate(platform::Ref<platform::GameObject> panel);

    // Task interface.
    void UpdateAttandanceUI(int count, bool updatetotal);
    void ResetAtdncTaskUI();
    void SetPlayerCounterIKActive(bool active);
    // Toggles every cell door under DoorsToOpenAuto.
    void OpenCloseCellDoors();
    // The cell doors under DoorsToOpenAuto, in order.
    std::vector<platform::Ref<CellDoorController>> AutoCellDoors() const;
    void SetTabletState(bool state);
    void ActivateTaskUI(int uinmbr);
    void SetBoxItems();
    void SetStampActive(int stampid);
    void ResetRecvTaskUI();
    void SetTaskResult(bool result);
    void SetBoxItemsVal();
    void SetPlayerBoxIKActive(bool active);
    void SetBoxUIActive(int boxindex);
    void SetBoxDrugResult(bool result);
    void SetPickBoxBtnState(bool state);
    void PickUpBox();
    void ResetBoxTaskUI();
    void SetStpdPrsnrsCount(int stopped, int total);

private:
    // Set-up steps, in order.
    void InitializeScene();
    void InitializeLevel();
    void InitializePlayers();
    void SpawnPlayers();
    void SpawnSecondaryPlayers(const LevelData& spawnLevel);
    void SetupCurrentLevel();
    void ActivateCurrentLevel();
    void ActivateSurvivalMode();
    void CountObjectives(const LevelData& level);
    void ArmLevelTimer(const LevelData& level);

    // The level entry of currentLevel, or null when there is none.
    LevelData* CurrentLevelData();
    const LevelData* CurrentLevelData() const;
    // The survival level in survival mode, the current level entry otherwise.
    LevelData* RewardLevelData();
    void ShowTime();
    void RecordResult(TaskFailCause cause);
    void ShowDayReport();
    void ShowBrief(platform::GameObject* task);
    void StartTick();
    void PauseBehindBrief();

    platform::Routine LevelStatusVerified();
    platform::Routine ShowLevelResult(bool lost);
    platform::Routine TaskCompleted(float delay);
    platform::Routine TaskFailed(float delay);
    platform::Routine HidePanelLater(platform::Ref<platform::GameObject> panel);

    // Scene changes through the loading screen when it is enabled.
    bool BeginLeaving(float timeScale);

    // Whether the running task's result is recorded already: one entry per task.
    bool taskJudged_ = false;
    std::int32_t passedContraband_ = -1;
    std::string lossLine_;
    platform::Ref<platform::GameObject> briefedTask_;
    bool briefForTask_ = false;
    // The frame the briefing was asked in, and whether the objective changed on a later one.
    std::uint64_t briefFrame_ = 0;
    bool objectiveMovedSinceBrief_ = false;
    void LoadThroughLoadingScreen(Scenes target);
    static void LoadSceneByName(const std::string& name);
};
