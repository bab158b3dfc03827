/*
 * Brings the run up in two steps joined by the session's event. Start() subscribes and then
 * initializes the session, which calls back into InitializeController() with the save record
 * loaded; that sets the volumes, starts the timed routine and writes the padded record. When the
 * wait ends, the routine notes the splash as the session's start scene and fades onward.
 */
#include "VantorInteractive/Tamber/TMB_SplashScreen.h"

#include <cassert>
#include <string>

#include "VantorInteractive/FadeSystem/FadeSystem.h"
#include "VantorInteractive/Shared/EnumNames.h"
#include "VantorInteractive/Tamber/GameManager.h"
#include "VantorInteractive/Tamber/SaveData.h"
#include "VantorInteractive/Tamber/TMBSettings.h"
#include "VantorInteractive/Tamber/TMB_SFXController.h"
#include "VantorInteractive/Tamber/TMB_SaveSystem.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"

namespace VantorInteractive::Tamber::Controllers {

using Generic::GameManager;
using Generic::SaveData;

void TMB_SplashScreen::Start() {
    platform::Application::SetTargetFrameRate(kFrameRate);
    GameManager& session = GameManager::Instance();
    // Subscribed first because InitializeGame() raises the event during the call; a later listener
    // would miss it, and the timer that leaves the splash would not start.
    session.OnGameInitialized.AddListener(this, &TMB_SplashScreen::InitializeController);
    session.InitializeGame();
    if (session.IsSFXControllerAvailable())
        TMB_SFXController::Instance->PlaySingleSFX(Generic::SoundType::GameSplash);
}

void TMB_SplashScreen::InitializeController() {
    GameManager& session = GameManager::Instance();
    if (session.IsSFXControllerAvailable()) {
        TMB_SFXController::Instance->LoadDefaultVolumes();
    } else {
        // The saved volumes reach the mixer only here, and nothing else plays a sound.
        platform::Log::Error(
            "The splash scene has no audio player: the saved volumes are not applied and the "
            "game plays without sound");
    }
    StartRoutine(StartGame());
    // One run of this handler is enough: if it stayed subscribed, another raise of the event would
    // start a second timer and a second scene load.
    session.OnGameInitialized.RemoveListener(this, &TMB_SplashScreen::InitializeController);
    assert(SaveData::Instance && "InitializeController runs after the session loaded the save");
    // Padded before the save, so the file and its hash cover the added entries.
    SaveData::Instance->PadPlayersData(Settings::TMBSettings::GetTotalPlayers());
    Generic::TMB_SaveSystem::SaveProgress();
}

platform::Routine TMB_SplashScreen::StartGame() {
    // Real time keeps the wait the same length whatever the time scale is.
    co_await platform::WaitForSecondsRealtime(WaitTime);
    LoadNextScene();
}

void TMB_SplashScreen::LoadNextScene() {
    GameManager::Instance().SessionStartScene = Generic::Scenes::SplashScreen;
    const std::string name(Shared::NameOf(NextScene));
    if (!FadeSystem::Instance) {
        platform::Log::Error("No fade system to load scene '" + name + "'");
        return;
    }
    FadeSystem::Instance->LoadScene(name);
}

}  // namespace VantorInteractive::Tamber::Controllers
