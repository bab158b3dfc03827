#include "content/GamePlayScene.h"

#include <algorithm>
#include <optional>
#include <string>

#include "VantorInteractive/Shared/ModalCard.h"
#include "VantorInteractive/Tamber/GameManager.h"
#include "VantorInteractive/Tamber/SaveData.h"
#include "VantorInteractive/Tamber/TMB_GameSettings.h"
#include "content/AttendanceMachine.h"
#include "content/BriefTitle.h"
#include "content/CameraFollow.h"
#include "content/Characters.h"
#include "content/CoinCounter.h"
#include "content/ControlPrompt.h"
#include "content/DayBot.h"
#include "content/GameKeys.h"
#include "content/GuardInput.h"
#include "content/GuardRoster.h"
#include "content/HealthBar.h"
#include "content/OnScreenButton.h"
#include "content/PanelStyle.h"
#include "content/PrisonLayout.h"
#include "content/PrisonMap.h"
#include "content/StoreGearHud.h"
#include "content/TaskPanels.h"
#include "content/TaskTemplates.h"
#include "content/TouchControls.h"
#include "content/WorldShapes.h"
#include "gameplay/PlayerIK.h"
#include "gameplay/RecvNewPrsnrTaskController.h"
#include "gameplay/SignInnOutTaskController.h"
#include "gameplay/TMB_GameController.h"
#include "gameplay/TaskScheduler.h"
#include "platform/animation/Animator.h"
#include "platform/character/Health.h"
#include "platform/character/MeleeManager.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/WorldShape.h"
#include "platform/ui/BackButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"

namespace content {
namespace {

// Holds the launch choice for as long as the program runs, so it outlives the scene. The mode and
// the bot's setting apply again each time the scene is built, while the start level is cleared
// once it has been used.
GamePlayLaunch& Launch() {
    static GamePlayLaunch launch;
    return launch;
}

using platform::GameObject;
using platform::Ref;
using platform::ShapeKind;
using platform::UiBuilder;
using platform::UiPlace;
using VantorInteractive::Tamber::Generic::CurrencyTypes;
using VantorInteractive::Tamber::Generic::Scenes;

// The number of level entries built and also the upper limit for a chosen start day. The two must
// agree, or a start day could have no entry.
constexpr int kDays = 10;
constexpr glm::vec3 kMachinePosition = map::kMachineZone;
constexpr glm::vec3 kGuardStart = map::kGuardStart;

const char* const kSignInStatement =
    "Your shift begins. Walk to the attendance machine at the top of the hall and sign in.";
const char* const kSignOutStatement =
    "That's the day's work done. Walk back to the attendance machine and sign out.";

// Coin rewards by the share of the day's clock left: the quicker the shift, the better.
RewardData DayReward(int day) {
    RewardData reward;
    reward.RewardType = CurrencyTypes::Coins;
    // Day 3 has a base of 70, so its three bands pay 70, 90 and 110. The bands overlap: a share of
    // 90 lies in all of them, and one of 60 in the first two.
    const int base = 40 + 10 * day;
    reward.RewardConditions = {
        {{0.0f, 100.0f}, base}, {{50.0f, 100.0f}, base + 20}, {{80.0f, 100.0f}, base + 40}};
    return reward;
}

// Level entry n: the same prison every day; the days differ in their data.
LevelData MakeDay(int day) {
    LevelData level;
    level.LevelName = "Day " + std::to_string(day);
    // An empty object that gives the level entry a layout of its own to refer to. The visible
    // prison is not under it.
    level.LevelObject = GameObject::Create("Day " + std::to_string(day) + " Layout");
    level.LevelBrief = "Day " + std::to_string(day) +
                       ": keep the block running. Handle every task you are given, then sign out.";
    GameObject* spawns = GameObject::Create("Day " + std::to_string(day) + " Spawns");
    GameObject* spawn = GameObject::Create("Guard Spawn", spawns->transform());
    spawn->transform()->SetPosition(kGuardStart);
    level.PrimaryPlayer = {0, spawn->transform()};
    ObjectivesInfo signOut;
    signOut.Instruction = "Sign in at the attendance machine to start your shift.";
    // The stations light their own zones; a marker for the day's end would point at the
    // machine before the shift has begun.
    level.Objectives.push_back(std::move(signOut));
    // The day has no countdown of its own (tasks run theirs); its length rates the rewards.
    level.EnableTimer = false;
    level.Minutes = 3;
    level.Seconds = 0;
    level.EnableRewards = true;
    level.LevelRewards = {DayReward(day)};
    return level;
}

// Differs from a day in that its three-minute clock really runs. The reward is that of day 5, so
// its bands pay 90, 110 and 130 coins.
LevelData MakeSurvival() {
    LevelData level;
    level.LevelName = "Survival";
    level.LevelObject = GameObject::Create("Survival Layout");
    level.LevelBrief = "Survival: hold the block until the clock runs out.";
    GameObject* spawns = GameObject::Create("Survival Spawns");
    GameObject* spawn = GameObject::Create("Guard Spawn", spawns->transform());
    spawn->transform()->SetPosition(kGuardStart);
    level.PrimaryPlayer = {0, spawn->transform()};
    level.Objectives.push_back(ObjectivesInfo{"Hold out until the end of the shift.", nullptr, {}});
    level.EnableTimer = true;
    level.Minutes = 3;
    level.Seconds = 0;
    level.EnableRewards = true;
    level.LevelRewards = {DayReward(5)};
    return level;
}

// Returns the button it was given, so that a call can go on to set navigation or add a component
// to it.
template <class F>
platform::Button* Bind(platform::Button* button, TMB_GameController* gc, F method) {
    button->onClick().AddListener(gc, method);
    return button;
}

// The HUD keeps to the edges the camera leaves clear of the hall (see SkyAndCamera): a bar
// along the top and a column down each side, so nothing covers a place a task sends the guard
// to, nor the way there.
void BuildTopBar(TMB_GameController& gc, UiBuilder& ui) {
    GamePlayUI& face = gc.Interface;
    face.DayCounter =
        ui.AddNode("DayCounter", {.anchor = {0, 1}, .position = {75, -40}, .size = {130, 48}});
    UiBuilder day(face.DayCounter->transform());
    day.AddPanel("Backing", {.size = {130, 48}}, {0, 0, 0, 0.45f})->SetRaycastTarget(false);
    day.AddLabel("DayLabel", {.position = {-25, 0}, .size = {70, 44}}, "Day", 24);
    face.DayCounterText =
        day.AddLabel("DayCounterText", {.position = {35, 0}, .size = {50, 44}}, "1", 24);

    GameObject* objective = ui.AddNode(
        "ObjectivePanel", {.anchor = {0.5f, 1.0f}, .position = {0, -40}, .size = {620, 56}});
    UiBuilder in(objective->transform());
    in.AddPanel("Backing", {.size = {620, 56}}, {0, 0, 0, 0.45f})->SetRaycastTarget(false);
    face.ObjectiveText = in.AddLabel("ObjectiveText", {.size = {600, 50}}, "", 22);
    face.ObjectiveText->gameObject()->AddComponent<ControlPrompt>();

    face.GameTimer =
        ui.AddNode("GameTimer", {.anchor = {1, 1}, .position = {-205, -40}, .size = {120, 48}});
    UiBuilder timer(face.GameTimer->transform());
    timer.AddPanel("Backing", {.size = {120, 48}}, {0, 0, 0, 0.55f})->SetRaycastTarget(false);
    face.TimerText = timer.AddLabel("TimerText", {.size = {110, 44}}, "00:00", 26);

    GameObject* coins =
        ui.AddNode("CoinTotal", {.anchor = {1, 1}, .position = {-70, -40}, .size = {120, 48}});
    UiBuilder purse(coins->transform());
    purse.AddPanel("Backing", {.size = {120, 48}}, {0, 0, 0, 0.55f})->SetRaycastTarget(false);
    purse.AddPanel("Coin", {.position = {-36, 0}, .size = {26, 26}}, {0.95f, 0.78f, 0.25f, 1})
        ->SetRaycastTarget(false);
    purse.AddLabel("CoinText", {.position = {16, 0}, .size = {76, 44}}, "0", 24)
        ->gameObject()
        ->AddComponent<CoinCounter>();
}

void BuildHealthBar(UiBuilder& ui) {
    GameObject* health =
        ui.AddNode("HealthBar", {.anchor = {0, 1}, .position = {230, -26}, .size = {160, 22}});
    UiBuilder bar(health->transform());
    bar.AddPanel("Backing", {.size = {160, 22}}, {0, 0, 0, 0.55f})->SetRaycastTarget(false);
    platform::Image* fill = bar.AddPanel("Fill", {.size = {154, 16}}, {0.25f, 0.75f, 0.35f, 1});
    fill->SetRaycastTarget(false);
    fill->SetType(platform::ImageType::Filled);
    fill->SetFillMethod(platform::FillMethod::Horizontal);
    health->AddComponent<HealthBar>()->fill = fill;
}

// The walk hint, for touch screens, where no key cap is in sight; it fades once walked.
void BuildMovePad(UiBuilder& ui) {
    GameObject* pad =
        ui.AddNode("MovePad", {.anchor = {0, 0}, .position = {65, 75}, .size = {120, 130}});
    pad->AddComponent<platform::CanvasGroup>();
    pad->AddComponent<TouchControls>(true);
    UiBuilder keys(pad->transform());
    keys.AddPanel("Backing", {.size = {120, 130}}, {0, 0, 0, 0.40f})->SetRaycastTarget(false);
    keys.AddLabel("Keys", {.position = {0, 20}, .size = {114, 70}}, "{walk}", 22)
        ->gameObject()
        ->AddComponent<ControlPrompt>();
    keys.AddLabel("Hint", {.position = {0, -38}, .size = {114, 40}}, "to walk", 18);
}

// The roll-call tablet the guard holds during a count, down the left side.
void BuildTablet(TMB_GameController& gc, UiBuilder& ui) {
    GameObject* tablet =
        ui.AddNode("PlayerTablet", {.anchor = {0, 0}, .position = {65, 250}, .size = {124, 180}});
    UiBuilder pane(tablet->transform());
    pane.AddPanel("Backing", {.size = {124, 180}}, {0.10f, 0.16f, 0.22f, 0.92f})
        ->SetRaycastTarget(false);
    pane.AddLabel("Title", {.position = {0, 65}, .size = {116, 36}}, "Roll call", 20);
    platform::Text* hint =
        pane.AddLabel("Hint", {.position = {0, -20}, .size = {116, 120}},
                      "Press {act} as each prisoner steps up to the counter", 16);
    hint->SetWrap(true);
    hint->gameObject()->AddComponent<ControlPrompt>();
    tablet->SetActive(false);
    gc.PlayerTablet = tablet;
}

void BuildHud(TMB_GameController& gc, GameObject& canvasRoot) {
    UiBuilder ui(canvasRoot.transform());
    BuildTopBar(gc, ui);
    BuildHealthBar(ui);
    BuildMovePad(ui);
    BuildTablet(gc, ui);
    // Buttons for the mouse while the day is played: the keys stay the guard's (Esc pauses).
    Bind(ui.AddButton("PauseButton", {.anchor = {1, 1}, .position = {-65, -112}, .size = {110, 44}},
                      "Pause"),
         &gc, &TMB_GameController::PauseGame)
        ->SetNavigable(false);
    Bind(ui.AddButton("SettingsButton",
                      {.anchor = {1, 1}, .position = {-65, -162}, .size = {110, 44}}, "Sound"),
         &gc, &TMB_GameController::OpenSettings)
        ->SetNavigable(false);
}

// The day's and each task's briefing.
void BuildBriefCard(TMB_GameController& gc, UiBuilder& ui) {
    GamePlayUI& face = gc.Interface;
    ModalCard briefCard = AddModalCard(ui, "LevelBrief", {760, 380});
    face.LevelBrief = briefCard.root;
    // A task's briefing still waiting when its task is over is dropped, not shown late.
    if (auto* queued = briefCard.root->GetComponent<VantorInteractive::Shared::ModalCard>()) {
        platform::Ref<TMB_GameController> owner(&gc);
        queued->stillNeeded = [owner] { return !owner || owner->BriefStillNeeded(); };
        queued->onDropped = [owner] {
            if (owner) owner->DropStaleBrief();
        };
        queued->onShown = [owner] {
            if (owner) owner->BriefShown();
        };
    }
    UiBuilder& brief = briefCard.inside;
    platform::Text* title =
        brief.AddLabel("Title", {.position = {0, 140}, .size = {700, 56}}, "Briefing", 34);
    face.BriefingText =
        brief.AddLabel("BriefingText", {.position = {0, 20}, .size = {680, 180}}, "", 24);
    face.BriefingText->SetWrap(true);
    // Task statements name controls by action ("{attack}"); the card shows the device's own.
    face.BriefingText->gameObject()->AddComponent<ControlPrompt>();
    auto* titling = briefCard.root->AddComponent<BriefTitle>();
    titling->title = title;
    titling->body = face.BriefingText;
    Bind(brief.AddButton("BriefOkButton", {.position = {0, -135}, .size = {220, 60}}, "Let's go",
                         kGood),
         &gc, &TMB_GameController::HideLevelBrief);
}

void BuildPauseCard(TMB_GameController& gc, UiBuilder& ui) {
    GamePlayUI& face = gc.Interface;
    ModalCard pauseCard = AddModalCard(ui, "PauseScreen", {460, 400});
    face.PauseScreen = pauseCard.root;
    pauseCard.root->GetComponent<VantorInteractive::Shared::ModalCard>()->cutsIn = true;
    UiBuilder& pause = pauseCard.inside;
    pause.AddLabel("Title", {.position = {0, 140}, .size = {400, 56}}, "Paused", 36);
    // Escape, which paused the day, resumes it.
    Bind(pause.AddButton("ResumeButton", {.position = {0, 50}, .size = {260, 60}}, "Resume", kGood),
         &gc, &TMB_GameController::ResumeGame)
        ->gameObject()
        ->AddComponent<platform::BackButton>();
    Bind(pause.AddButton("PauseReplayButton", {.position = {0, -30}, .size = {260, 60}},
                         "Restart day"),
         &gc, &TMB_GameController::LoadCurrentLevel);
    Bind(pause.AddButton("PauseQuitButton", {.position = {0, -110}, .size = {260, 60}}, "Leave",
                         kBad),
         &gc, &TMB_GameController::LoadPreviousLevel);
}

// The controller's next level loads the day the session names and leaves that number as it
// is, so the day after the one just played is named first. After the last day (or a survival
// shift) the controller returns to the menu instead, and the number stays.
void GoToNextDay() {
    using VantorInteractive::Tamber::Generic::GameManager;
    TMB_GameController* gc = TMB_GameController::Current();
    if (!gc) return;
    // With ten playable levels, finishing day 3 names day 4, while finishing day 10 changes
    // nothing, because no day 11 exists to be loaded. The comparison must therefore stay strictly
    // less than.
    if (!gc->IsSurvivalMode() && gc->currentLevel < gc->PlayableLevels)
        GameManager::Instance().CurrentLevel = gc->currentLevel + 1;
    gc->LoadNextLevel();
}

// The day's tasks, one line each with its result, on a result card.
// As wide as the card allows, so a task's line with its reason ("New prisoner: failed,
// Contraband passed: Powder bag") stays on one line.
platform::Text* DayTasksList(UiBuilder& card, glm::vec2 at) {
    platform::Text* list = card.AddLabel("DayTasks", {.position = at, .size = {648, 170}}, "", 20,
                                         {0.85f, 0.88f, 0.92f, 1.0f});
    list->SetWrap(true);
    return list;
}

// The day's result when it is won: score, tasks, coins and where to go next.
void BuildDayWonCard(TMB_GameController& gc, UiBuilder& ui) {
    GamePlayUI& face = gc.Interface;
    ModalCard wonCard = AddModalCard(ui, "LevelComplete", {680, 600});
    face.LevelComplete = wonCard.root;
    UiBuilder& won = wonCard.inside;
    won.AddLabel("Title", {.position = {0, 250}, .size = {600, 56}}, "Shift complete", 38);
    won.AddLabel("ProgressLabel", {.position = {-90, 195}, .size = {260, 40}}, "Day score %", 24);
    face.ProgressText =
        won.AddLabel("ProgressText", {.position = {110, 195}, .size = {120, 40}}, "0", 28);
    face.DayTasksTexts.push_back(DayTasksList(won, {0, 70}));
    face.RewardsPanel = won.AddNode("RewardsPanel", {.position = {0, -50}, .size = {400, 60}});
    UiBuilder rewards(face.RewardsPanel->transform());
    rewards.AddLabel("CoinsLabel", {.position = {-70, 0}, .size = {200, 48}}, "Coins +", 28);
    face.RewardsText = {
        rewards.AddLabel("RewardsText0", {.position = {80, 0}, .size = {140, 48}}, "0", 30)};
    won.AddButton("NextDayButton", {.position = {0, -140}, .size = {280, 60}}, "Next day", kGood)
        ->onClick()
        .AddListener(GoToNextDay);
    Bind(won.AddButton("ReplayButton", {.position = {-150, -230}, .size = {260, 56}}, "Replay day"),
         &gc, &TMB_GameController::LoadCurrentLevel);
    Bind(won.AddButton("LeaveButton", {.position = {150, -230}, .size = {260, 56}}, "Leave", kBad),
         &gc, &TMB_GameController::LoadPreviousLevel);
    face.GameComplete = won.AddNode("GameComplete", {.position = {0, 200}, .size = {10, 10}});
}

// The day's result when it is lost: what happened, the tasks and the coins.
void BuildDayLostCard(TMB_GameController& gc, UiBuilder& ui) {
    GamePlayUI& face = gc.Interface;
    ModalCard lostCard = AddModalCard(ui, "LevelFailed", {680, 600});
    face.LevelFailed = lostCard.root;
    UiBuilder& lost = lostCard.inside;
    lost.AddLabel("Title", {.position = {0, 250}, .size = {600, 56}}, "Shift failed", 38,
                  {1.0f, 0.55f, 0.5f, 1.0f});
    face.ReasonPanel = lost.AddNode("ReasonPanel", {.position = {0, 150}, .size = {600, 120}});
    UiBuilder reason(face.ReasonPanel->transform());
    // The reason's picture when it has one; a warning badge otherwise.
    face.ReasonIcon = reason.AddPanel("ReasonIcon", {.position = {-240, 0}, .size = {96, 96}},
                                      {0.78f, 0.20f, 0.18f, 1});
    UiBuilder(face.ReasonIcon->transform()).AddLabel("Mark", {.size = {90, 90}}, "!", 64);
    face.ReasonText =
        reason.AddLabel("ReasonText", {.position = {60, 0}, .size = {460, 116}}, "", 22);
    face.ReasonText->SetWrap(true);
    face.DayTasksTexts.push_back(DayTasksList(lost, {0, 0}));
    face.CoinsAddedTexts.push_back(
        lost.AddLabel("CoinsAdded", {.position = {0, -125}, .size = {400, 44}}, "Coins +0", 26));
    Bind(lost.AddButton("FailedReplayButton", {.position = {-150, -230}, .size = {260, 56}},
                        "Try again", kGood),
         &gc, &TMB_GameController::LoadCurrentLevel);
    Bind(lost.AddButton("FailedLeaveButton", {.position = {150, -230}, .size = {260, 56}}, "Leave",
                        kBad),
         &gc, &TMB_GameController::LoadPreviousLevel);
}

// Between tasks: the last one's result, and on to the next.
void BuildTaskResultCards(TMB_GameController& gc, UiBuilder& ui) {
    GamePlayUI& face = gc.Interface;
    ModalCard taskWonCard = AddModalCard(ui, "TaskComplete", {480, 260});
    face.TaskComplete = taskWonCard.root;
    UiBuilder& taskWon = taskWonCard.inside;
    taskWon.AddLabel("Title", {.position = {0, 60}, .size = {440, 56}}, "Task completed", 34,
                     {0.6f, 1.0f, 0.7f, 1.0f});
    Bind(taskWon.AddButton("TaskCompleteContinue", {.position = {0, -60}, .size = {240, 60}},
                           "Continue", kGood),
         &gc, &TMB_GameController::StartNextTask);
    face.TaskComplete->SetActive(false);

    ModalCard taskLostCard = AddModalCard(ui, "TaskFailed", {480, 260});
    face.TaskFailed = taskLostCard.root;
    UiBuilder& taskLost = taskLostCard.inside;
    taskLost.AddLabel("Title", {.position = {0, 80}, .size = {440, 56}}, "Task failed", 34,
                      {1.0f, 0.6f, 0.55f, 1.0f});
    face.TaskFailedReason =
        taskLost.AddLabel("TaskFailedReason", {.position = {0, 20}, .size = {440, 44}}, "", 24);
    Bind(taskLost.AddButton("TaskFailedContinue", {.position = {0, -60}, .size = {240, 60}},
                            "Continue", kPlain),
         &gc, &TMB_GameController::StartNextTask);
    face.TaskFailed->SetActive(false);
}

void BuildPanels(TMB_GameController& gc, GameObject& canvasRoot) {
    UiBuilder ui(canvasRoot.transform());
    // The loop needs all builders to have one signature, so a new card's builder must take the
    // controller and the UiBuilder too. The cards are created in this order under one parent.
    for (auto build :
         {BuildBriefCard, BuildPauseCard, BuildDayWonCard, BuildDayLostCard, BuildTaskResultCards})
        build(gc, ui);
}

// The settings panel comes from its template; closing it also resumes the day.
void BuildSettings(TMB_GameController& gc, GameObject& canvasRoot) {
    using VantorInteractive::Tamber::Controllers::TMB_GameSettings;
    TMB_GameSettings::RegisterTemplate();
    GameObject* settings = platform::Instantiate(
        *platform::Template::Find(TMB_GameSettings::kTemplatePath), canvasRoot.transform());
    settings->SetName("SettingsScreen");
    VantorInteractive::Shared::ModalCard::Attach(*settings).cutsIn = true;
    for (const char* name : {"Card/SaveButton", "Card/DiscardButton"})
        if (platform::Transform* t = settings->transform()->Find(name))
            t->GetComponent<platform::Button>()->onClick().AddListener(
                &gc, &TMB_GameController::CloseSettings);
    settings->SetActive(false);
    gc.Interface.SettingsScreen = settings;
}

// The guard's hands: both on a carried parcel, the left one on the counter during a count.
void GiveHands(GameObject& guard, const Prison& prison) {
    // Sets up what PlayerIK needs to place the hands. The parcel is a child of the guard and the
    // grips are children of the parcel, so when the guard walks or turns, the hand targets follow
    // without further code.
    guard.AddComponent<platform::Animator>();
    auto* ik = guard.AddComponent<PlayerIK>();
    GameObject* parcel = AddShape("Carried parcel", ShapeKind::Box, {0, 0, 0}, {0.7f, 0.5f},
                                  {0.72f, 0.55f, 0.32f, 1}, 6, "", guard.transform())
                             ->gameObject();
    // Local to the guard: one unit up and a little over half a unit in front. It stays inactive
    // until something is carried.
    parcel->transform()->SetLocalPosition({0, 1.0f, 0.55f});
    parcel->SetActive(false);
    ik->TempBox = parcel;
    for (float side : {-1.0f, 1.0f}) {
        GameObject* grip =
            GameObject::Create(side < 0 ? "Left grip" : "Right grip", parcel->transform());
        // The parcel is 0.7 wide, so its sides are 0.35 from the middle. At 0.38 the grips sit
        // just outside them, which keeps the hands on the surface and not inside the box.
        grip->transform()->SetLocalPosition({0.38f * side, 0, 0});
        (side < 0 ? ik->BoxPickLeftHandPosRot : ik->BoxPickRightHandPosRot) = grip->transform();
    }
    // This target belongs to the prison's counter and not to the guard, so the prison must be
    // built before the guards are.
    ik->CounterLeftHandPosRot = prison.counterHand;
}

// One guard of the roster, walking and hitting by its attributes and drawn in its uniform.
GameObject* MakeGuard(int index, const Prison& prison) {
    // The index counts from zero and must lie within the roster, as at() throws otherwise. The
    // object's name counts from one, so index 0 becomes "Guard 1".
    const GuardProfile& profile = GuardRoster().at(static_cast<std::size_t>(index));
    const GuardStats stats = StatsOf(profile);
    GameObject* guard = GameObject::Create("Guard " + std::to_string(index + 1));
    guard->SetTag("Player");
    guard->transform()->SetPosition(kGuardStart);
    guard->AddComponent<platform::SphereCollider>()->SetRadius(0.45f);
    auto* controller = guard->AddComponent<platform::ThirdPersonController>();
    // Walking speed, punch damage and health come from the profile's stats. The cooldown and reach
    // set below are the same for the whole roster, so guards differ in how hard they hit but not
    // in how often or how far.
    controller->SetWalkSpeed(stats.walkSpeed);
    controller->melee()->SetDamage(stats.punchDamage);
    controller->melee()->SetCooldown(0.45f);
    controller->melee()->SetAttackDistance(1.6f);
    // BuildPlayers fetches this component right after the guard is made, to listen for its death,
    // so it has to be added here.
    guard->AddComponent<platform::Health>(stats.health);
    guard->AddComponent<GuardInput>();
    GiveHands(*guard, prison);
    DressGuard(*guard, profile);
    return guard;
}

// The on-screen controls of one guard: the action "A", and a punch that works like Space.
// They stand in for keys, so the keys never navigate them.
platform::Button* OnScreenKey(platform::Button* button, const char* input) {
    // The component is given the name of the input to stand for, which need not be the name or the
    // caption of the button.
    button->gameObject()->AddComponent<OnScreenButton>(input);
    button->SetNavigable(false);
    return button;
}

// The guard's group (switched by the gameplay controller) over the touch-only buttons, down
// the right side under the pause and sound buttons.
platform::CanvasGroup* MakeControls(int index, UiBuilder& ui) {
    GameObject* controls =
        ui.AddNode("Controls " + std::to_string(index + 1),
                   {.anchor = {1, 0}, .position = {-65, 135}, .size = {120, 250}});
    auto* group = controls->AddComponent<platform::CanvasGroup>();
    GameObject* touch = UiBuilder(controls->transform()).AddNode("Touch", {.size = {120, 250}});
    touch->AddComponent<platform::CanvasGroup>();
    touch->AddComponent<TouchControls>();
    UiBuilder pad(touch->transform());
    OnScreenKey(pad.AddButton("A", {.position = {0, -65}, .size = {110, 110}}, "A",
                              {0.85f, 0.62f, 0.15f, 0.9f}),
                "A");
    OnScreenKey(pad.AddButton("Punch", {.position = {0, 75}, .size = {110, 90}}, "Punch",
                              {0.70f, 0.25f, 0.22f, 0.9f}),
                "X");
    return group;
}

void BuildPlayers(TMB_GameController& gc, GameObject& canvasRoot, const Prison& prison) {
    UiBuilder ui(canvasRoot.transform());
    // A guard and its controls are made with the same index and stored as a pair, so the entries
    // of Players follow the order of the roster.
    for (int i = 0; i < static_cast<int>(GuardRoster().size()); ++i) {
        GameObject* guard = MakeGuard(i, prison);
        // Attached to each guard, so whichever one is played, its death reaches the controller.
        guard->GetComponent<platform::Health>()->OnDeath().AddListener(
            &gc, &TMB_GameController::OnPlayerDead);
        gc.Players.push_back({guard, MakeControls(i, ui)});
    }
}

platform::Template StationTask(const char* name, AttendanceMachine::Shift shift,
                               const char* statement) {
    return platform::Template(name, [shift, statement](GameObject& root) {
        root.transform()->SetPosition(kMachinePosition);
        // The zone the guard walks into, highlighted while the task waits.
        auto* zoneShape = root.AddComponent<platform::WorldShape>();
        zoneShape->SetKind(ShapeKind::Disc);
        zoneShape->SetSize({2.5f, 2.5f});
        zoneShape->SetColor({0.3f, 0.9f, 0.4f, 0.35f});
        zoneShape->SetDrawLayer(1);
        zoneShape->SetLabel(shift == AttendanceMachine::Shift::SignIn ? "Sign in: press {act}"
                                                                      : "Sign out: press {act}");
        root.AddComponent<ControlPrompt>();
        auto* zone = root.AddComponent<platform::BoxCollider>();
        zone->SetSize({2.5f, 2.0f, 2.5f});
        zone->SetTrigger(true);
        root.AddComponent<SignInnOutTaskController>()->TaskStatement = statement;
        root.AddComponent<AttendanceMachine>(shift);
    });
}

// One tutorial card: a sentence and its "Got it" button, placed clear of its control.
GameTutorial::Tutorial TutorialCard(int id, GameObject& overlay, glm::vec2 at, const char* text,
                                    platform::Transform* control) {
    UiBuilder ui(overlay.transform());
    GameObject* card =
        ui.AddNode("TutorialCard" + std::to_string(id), {.position = at, .size = {460, 190}});
    UiBuilder in(card->transform());
    in.AddPanel("Backing", {.size = {460, 190}}, kCard);
    platform::Text* line = in.AddLabel("Text", {.position = {0, 30}, .size = {420, 100}}, text, 24);
    line->SetWrap(true);
    line->gameObject()->AddComponent<ControlPrompt>();
    in.AddButton("TutorialGotIt" + std::to_string(id), {.position = {0, -55}, .size = {180, 52}},
                 "Got it", kGood);
    card->SetActive(false);
    GameTutorial::Tutorial step;
    step.QueueID = id;
    step.Instruction = card;
    step.TargetObject = control;
    return step;
}

void BuildTutorial(TMB_GameController& gc, GameObject& canvasRoot) {
    UiBuilder ui(canvasRoot.transform());
    GameObject* overlay = ui.AddNode("Tutorial", {});
    UiBuilder::Stretch(*overlay->MakeRectTransform());
    platform::Image* dim = UiBuilder(overlay->transform()).AddPanel("Dim", {}, {0, 0, 0, 0.6f});
    UiBuilder::Stretch(*dim->gameObject()->MakeRectTransform());
    // Each tutorial card is answered before a briefing comes up over it.
    VantorInteractive::Shared::ModalCard::Attach(*overlay);
    overlay->SetActive(false);
    auto* tutorial = GameObject::Create("GameTutorial")->AddComponent<GameTutorial>();
    tutorial->TutorialPanel = overlay;
    platform::Transform* root = canvasRoot.transform();
    tutorial->Instructions = {
        TutorialCard(1, *overlay, {-160, -60},
                     "Walk with {walk}. Green marks on the floor show where to go next.",
                     root->Find("MovePad")),
        TutorialCard(2, *overlay, {180, -60},
                     "Press {act} to act where an amber mark says so: doors, the attendance "
                     "machine, the counter. {attack} stops a rioter.",
                     root->Find("Controls 1")),
        TutorialCard(3, *overlay, {330, 120}, "Pause here (or {pause}) whenever you need a break.",
                     root->Find("PauseButton"))};
    tutorial->SpecifyIndex();
    gc.TutrlRef = tutorial;
}

void BuildScheduler(TMB_GameController& gc) {
    auto* scheduler = GameObject::Create("TaskScheduler")->AddComponent<TaskScheduler>();
    scheduler->RandomTasksList = RandomTaskTemplates();
    // In the order of a shift: signing in comes first and signing out second. Both entries are
    // made from the same station template and differ in the shift and the statement.
    scheduler->ScheduledTasksList = {
        StationTask("SignInTask", AttendanceMachine::Shift::SignIn, kSignInStatement),
        StationTask("SignOutTask", AttendanceMachine::Shift::SignOut, kSignOutStatement)};
    gc.SchedulerInstance = scheduler;
}

// A run started at day N plays day N. The day's schedule follows the saved level, so the save
// is raised to N when it is below (in memory; it is saved with the day's result), but never
// lowered: replaying an earlier day must not cost the days unlocked since. The session is
// made first, so the save loads into its record as on any start. Only the first load uses
// the choice: the next day's load goes on from the save.
void ApplyStartLevel(TMB_GameController& gc) {
    using VantorInteractive::Tamber::Generic::GameManager;
    using VantorInteractive::Tamber::Generic::SaveData;
    // A reference into the stored launch and not a copy, so that the reset at the end clears the
    // choice for later builds of the scene. Without a chosen day, the function leaves the
    // controller and the save untouched.
    std::optional<int>& level = Launch().level;
    if (!level) return;
    // With ten days, a request for day 15 plays day 10 and logs the warning below, while day 4
    // passes through unchanged.
    gc.StartLevel = std::clamp(*level, 1, kDays);
    if (gc.StartLevel != *level)
        platform::Log::Warning("There is no day " + std::to_string(*level) + "; playing day " +
                               std::to_string(gc.StartLevel) + ", the last");
    GameManager::Instance().InitializeGame();
    SaveData& save = *SaveData::Instance;
    // A save at level 7 stays at 7 when day 3 is asked for, while a save at level 2 rises to 5
    // when day 5 is asked for.
    save.Level = std::max(save.Level, gc.StartLevel);
    level.reset();
}

// The buttons whose action belongs to the task running now, found when they are pressed.
void WireTaskPanels(const TaskPanelButtons& buttons) {
    // Without a submit button there is nothing to wire, and the function ends here.
    if (!buttons.submitFile) return;
    buttons.submitFile->onClick().AddListener([] {
        TMB_GameController* gc = TMB_GameController::Current();
        if (!gc || !gc->SchedulerInstance) return;
        // The press is ignored unless the current random task is one that receives a new prisoner.
        // The task is looked up anew on each press because the panel stays while tasks come and
        // go, so a pointer kept from the time of wiring could be out of date.
        platform::GameObject* task = gc->SchedulerInstance->CrntRandmTaskRef.Get();
        auto* receive = task ? task->GetComponent<RecvNewPrsnrTaskController>() : nullptr;
        if (!receive) return;
        // The file is put away before the task is completed, and it may be absent without stopping
        // the completion.
        if (gc->PresonerFileObj) gc->PresonerFileObj->SetActive(false);
        receive->CompleteTask();
    });
}

void BuildGamePlay(platform::Scene) {
    GameObject* canvasRoot = GameObject::Create("GamePlayCanvas");
    UiBuilder::MakeCanvas(*canvasRoot, platform::Canvas::kLandscape, 10);

    GameObject* holder = GameObject::Create("GameController");
    holder->SetTag("GameController");
    auto* gc = holder->AddComponent<TMB_GameController>();
    // Leaving a day, or finishing the last one or a survival shift, returns to the main menu,
    // where both modes start; the next day is this scene again.
    gc->PreviousScene = Scenes::MainMenu;
    gc->NextScene = Scenes::GamePlay;
    gc->EnableLoadingScreen = false;
    gc->DeactivateOnStart = true;
    gc->EnableBriefing = true;
    gc->EnableSurvivalBriefing = true;
    gc->EnableReason = true;
    gc->Reasons = {{{}, "The warden has sent you home."}};
    gc->GameWinDelay = 2.0f;
    gc->GameLooseDelay = 2.0f;
    gc->RateCounter = 3;
    ApplyStartLevel(*gc);
    gc->ModeType = Launch().survival ? VantorInteractive::Tamber::Generic::GameMode::SurvivalMode
                                     : VantorInteractive::Tamber::Generic::GameMode::LevelMode;
    if (Launch().autoplay != Autoplay::Off)
        GameObject::Create("DayBot")->AddComponent<DayBot>(Launch().autoplay);

    Prison prison = BuildPrison();
    gc->DoorsToOpenAuto = prison.cellDoors;
    gc->FakeDoors = prison.lockMarks;
    gc->DummyPrisonersHandle = prison.idlePrisoners;

    BuildPlayers(*gc, *canvasRoot, prison);
    BuildHud(*gc, *canvasRoot);
    BuildStoreGearHud(*canvasRoot, *holder);
    // Under the panels: a briefing that comes up during the tutorial stays on top of it.
    BuildTutorial(*gc, *canvasRoot);
    WireTaskPanels(BuildTaskPanels(*gc, *canvasRoot));
    BuildPanels(*gc, *canvasRoot);
    BuildSettings(*gc, *canvasRoot);
    holder->AddComponent<GameKeys>();
    for (int day = 1; day <= kDays; ++day) gc->Levels.push_back(MakeDay(day));
    // The prison itself stays outside the level entries' layouts, so it serves every day and
    // the survival shift alike.
    gc->SurvivalLevel = MakeSurvival();
    BuildScheduler(*gc);
}

}  // namespace

// Replaces the whole choice, including a start level that was already used. It takes effect the
// next time the scene is built and does not change one that is already running.
void SetGamePlayLaunch(const GamePlayLaunch& launch) {
    Launch() = launch;
}

// Only links the name to the builder; nothing is created until the scene is loaded.
void RegisterGamePlayScene() {
    platform::SceneManager::RegisterScene(kGamePlayScene, BuildGamePlay);
}

}  // namespace content
