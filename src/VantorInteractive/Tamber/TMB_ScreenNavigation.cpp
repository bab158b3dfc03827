/*
 * Turns a scene value into its name and hands it to the fade system, either for the target itself
 * or, after storing the target in the game session, for the loading screen. The sound helpers
 * fetch the player through Audio() on every call, so a run without one passes silently.
 */
#include "VantorInteractive/Tamber/TMB_ScreenNavigation.h"

#include <string>

#include "VantorInteractive/FadeSystem/FadeSystem.h"
#include "VantorInteractive/Shared/EnumNames.h"
#include "VantorInteractive/Tamber/GameManager.h"
#include "platform/core/Log.h"

namespace VantorInteractive::Tamber::Controllers {

using Generic::GameManager;
using Generic::Scenes;

void TMB_ScreenNavigation::LoadScene(Scenes scene) {
    const std::string name(Shared::NameOf(scene));
    if (!FadeSystem::Instance) {
        platform::Log::Error("No fade system to load scene '" + name + "'");
        return;
    }
    FadeSystem::Instance->LoadScene(name);
}

void TMB_ScreenNavigation::LoadVia(bool throughLoadingScreen, Scenes target) {
    if (!throughLoadingScreen) {
        LoadScene(target);
        return;
    }
    // Stored before the fade starts, as the loading screen takes its destination from the session:
    // LoadVia(true, MainMenu) leaves MainMenu here and fades to LoadingScreen.
    GameManager::Instance().NextSceneToLoad = target;
    LoadScene(Scenes::LoadingScreen);
}

TMB_SFXController* TMB_ScreenNavigation::Audio() {
    return GameManager::Instance().IsSFXControllerAvailable() ? TMB_SFXController::Instance.Get()
                                                              : nullptr;
}

void TMB_ScreenNavigation::PlaySound(Generic::SoundType sound) {
    if (TMB_SFXController* audio = Audio()) audio->PlaySingleSFX(sound);
}

void TMB_ScreenNavigation::PlayMenuMusic() {
    if (TMB_SFXController* audio = Audio()) audio->PlayMusicLoop(Generic::SoundType::MenusMusic);
}

}  // namespace VantorInteractive::Tamber::Controllers
