// The gameplay screen's panels, the buttons that leave the scene, and the scene's sounds.

#include <string>

#include "VantorInteractive/Adwright/AdsManager.h"
#include "VantorInteractive/FadeSystem/FadeSystem.h"
#include "VantorInteractive/Shared/EnumNames.h"
#include "VantorInteractive/Tamber/GameManager.h"
#include "VantorInteractive/Tamber/SaveData.h"
#include "VantorInteractive/Tamber/TMBSettings.h"
#include "VantorInteractive/Tamber/TMB_SFXController.h"
#include "gameplay/TMB_GameController.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

#if __has_include("platform/animation/Tween.h")
#include "platform/animation/Tween.h"
#endif

using namespace VantorInteractive::Tamber::Generic;
using VantorInteractive::Adwright::AdsManager;
using VantorInteractive::Shared::PlacementNames;
using VantorInteractive::Tamber::Controllers::FadeSystem;
using VantorInteractive::Tamber::Controllers::TMB_SFXController;
using VantorInteractive::Tamber::Settings::TMBSettings;

namespace {
// An unassigned reference is skipped, so a caller can toggle an optional panel without testing it
// first.
void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The game manager is asked first, so the instance is read only once it is reported available.
// Otherwise callers get null and go on without the sound.
TMB_SFXController* Audio() {
    return GameManager::Instance().IsSFXControllerAvailable() ? TMB_SFXController::Instance.Get()
                                                              : nullptr;
}

void PlayEffect(SoundType type) {
    if (TMB_SFXController* audio = Audio()) audio->PlaySingleSFX(type);
}

void SetGameState(GameState state) {
    GameManager::Instance().CurrentGameState = state;
}
}  // namespace

// Closes the brief and sets the day moving. The session's StartRoutine flag works as a latch: the
// first close starts the scheduler, and later briefs leave it alone until ResetTaskScheduler
// lowers the flag on the way out of the scene.
void TMB_GameController::HideLevelBrief() {
    platform::Time::SetTimeScale(TMBSettings::GetDefaultTimeScale());
    ButtonPressedSFX();
    GameManager& session = GameManager::Instance();
    if (!session.StartRoutine) {
        // Raised before the scheduler is looked up, so a missing scheduler is logged once and not
        // at every brief that closes.
        session.StartRoutine = true;
        if (SchedulerInstance)
            SchedulerInstance->StartRoutine();
        else
            platform::Log::Error("No task scheduler has been assigned in the inspector !");
    }
    // Cleared in memory only: the next save writes it.
    if (SaveData::Instance && SaveData::Instance->PlayTutorial) {
        SaveData::Instance->PlayTutorial = false;
        if (TutrlRef) TutrlRef->PlayTutorial();
    }
    SetGameState(GameState::GameResumed);
    SetShown(Interface.LevelBrief, false);
    PlayObjectiveTextAnim();
}

// Pairs with CloseSettings, which takes back the state, the panel, the music pause and the time
// scale. An effect added here needs its opposite there.
void TMB_GameController::OpenSettings() {
    ButtonPressedSFX();
    SetGameState(GameState::GamePaused);
    SetShown(Interface.SettingsScreen, true);
    if (TMB_SFXController* audio = Audio()) audio->PauseMusicLoop();
    platform::Time::SetTimeScale(TMBSettings::GetPauseTimeScale());
}

void TMB_GameController::CloseSettings() {
    platform::Time::SetTimeScale(TMBSettings::GetDefaultTimeScale());
    ButtonPressedSFX();
    SetGameState(GameState::GameResumed);
    if (TMB_SFXController* audio = Audio()) audio->ResumMusicLoop();
    SetShown(Interface.SettingsScreen, false);
}

// Pairs with ResumeGame in the same way, with the banner as one more thing to take down.
void TMB_GameController::PauseGame() {
    ButtonPressedSFX();
    AdsManager::ShowAds(PlacementNames::PauseScreen);
    // The pause screen has no banner placement of its own; it shares the menu's.
    AdsManager::ShowBanner(PlacementNames::MainMenu);
    SetGameState(GameState::GamePaused);
    SetShown(Interface.PauseScreen, true);
    if (TMB_SFXController* audio = Audio()) audio->PauseMusicLoop();
    platform::Time::SetTimeScale(TMBSettings::GetPauseTimeScale());
}

void TMB_GameController::ResumeGame() {
    platform::Time::SetTimeScale(TMBSettings::GetDefaultTimeScale());
    ButtonPressedSFX();
    AdsManager::HideBanner();
    SetGameState(GameState::GameResumed);
    if (TMB_SFXController* audio = Audio()) audio->ResumMusicLoop();
    SetShown(Interface.PauseScreen, false);
}

void TMB_GameController::SetBriefingText(const std::string& text) {
    if (Interface.BriefingText) Interface.BriefingText->SetText(text);
}

// For example, with a brief raised in frame 500, a text set in frame 500 leaves the flag down,
// while one set in frame 620 raises it and BriefStillNeeded then turns that task's brief away.
// Within one frame the order does not matter, because ShowBrief lowers the flag itself.
void TMB_GameController::SetObjectiveText(const std::string& text) {
    // A task sets its first objective in the frame it asks for its briefing; a later one means
    // the task has moved past what the briefing says.
    if (platform::Time::FrameCount() != briefFrame_) objectiveMovedSinceBrief_ = true;
    if (Interface.ObjectiveText) Interface.ObjectiveText->SetText(text);
    PlayObjectiveTextAnim();
}

// Where the tween header is absent the objective still changes, just without the pulse.
void TMB_GameController::PlayObjectiveTextAnim() {
    if (!Interface.ObjectiveText) return;
#if __has_include("platform/animation/Tween.h")
    // Up to 1.7 and back once, so the new objective catches the eye.
    platform::Tweens::Scale(Interface.ObjectiveText->transform(), glm::vec3(1.7f), 1.0f)
        .SetEase(platform::Ease::OutFlash)
        .SetLoops(2, platform::LoopType::Yoyo);
#endif
}

// Gate for the three exits below: on false the caller must return without loading anything.
bool TMB_GameController::BeginLeaving(float timeScale) {
    // One press, one scene load: a double tap must not start a second transition.
    if (StartLoadNextScene) return false;
    // Ends waiting routines such as TaskCompleted and TaskFailed, which would otherwise open a
    // result panel or destroy a task while the scene is on its way out.
    StopAllRoutines();
    platform::Time::SetTimeScale(timeScale);
    ButtonPressedSFX();
    StartLoadNextScene = true;
    ResetTaskScheduler();
    return true;
}

// There is no fallback load: without a fade system the request is logged and the current scene
// stays.
void TMB_GameController::LoadSceneByName(const std::string& name) {
    if (!FadeSystem::Instance) {
        platform::Log::Error("No fade system to load scene '" + name + "'");
        return;
    }
    FadeSystem::Instance->LoadScene(name);
}

// With the loading screen on, the scene loaded here is the loading screen itself and the real
// target travels in NextSceneToLoad, so that is written before the load begins. With it off,
// NextSceneToLoad is left as it was.
void TMB_GameController::LoadThroughLoadingScreen(Scenes target) {
    if (EnableLoadingScreen) {
        GameManager::Instance().NextSceneToLoad = target;
        LoadSceneByName(std::string(VantorInteractive::Shared::NameOf(Scenes::LoadingScreen)));
    } else {
        LoadSceneByName(std::string(VantorInteractive::Shared::NameOf(target)));
    }
}

void TMB_GameController::LoadCurrentLevel() {
    if (!BeginLeaving(TMBSettings::GetDefaultTimeScale())) return;
    // Without the loading screen, the active scene is reloaded under its own name and the
    // CurrentScene value is not consulted.
    if (EnableLoadingScreen)
        LoadThroughLoadingScreen(CurrentScene);
    else
        LoadSceneByName(platform::SceneManager::GetActiveScene().name());
}

void TMB_GameController::LoadNextLevel() {
    if (!BeginLeaving(TMBSettings::GetDefaultTimeScale())) return;
    // Any value but GamePlay makes InitializeLevel take the level number from the session;
    // GamePlay would make it use the inspector's StartLevel instead.
    GameManager::Instance().SessionStartScene = Scenes::LoadingScreen;
    // With 30 playable levels, level 12 goes on to NextScene and level 30 goes back to
    // PreviousScene. Survival goes back whatever the number.
    const bool another = !IsSurvivalMode() && currentLevel != PlayableLevels;
    LoadThroughLoadingScreen(another ? NextScene : PreviousScene);
}

void TMB_GameController::LoadPreviousLevel() {
    // Leaves at a fixed scale of 1.0, where the other two exits use the default from the settings.
    if (!BeginLeaving(1.0f)) return;
    LoadThroughLoadingScreen(PreviousScene);
    if (EnableLoadingScreen) platform::Time::SetTimeScale(1.0f);
}

// These flags sit on the game manager, not on this controller. A StartRoutine left true would keep
// HideLevelBrief from starting the scheduler the next time the scene is played.
void TMB_GameController::ResetTaskScheduler() {
    GameManager& session = GameManager::Instance();
    session.Gamestart = true;
    session.StartRoutine = false;
    session.TaskRunning = false;
}

void TMB_GameController::ButtonPressedSFX() {
    PlayEffect(SoundType::ButtonPressed);
}

// These five replay whatever clip the effects source holds; the scene binds them to its events.
void TMB_GameController::PlayActionSound() {
    PlayEffect(SoundType::GenericAction);
}
void TMB_GameController::PlayDoorOpenSound() {
    PlayEffect(SoundType::DoorOpen);
}
void TMB_GameController::PlayInteractionSound() {
    PlayEffect(SoundType::Interaction);
}
void TMB_GameController::PlayFilePickUpSound() {
    PlayEffect(SoundType::FilePickUp);
}
void TMB_GameController::PlayBustVoiceSound() {
    PlayEffect(SoundType::BustVoice);
}
