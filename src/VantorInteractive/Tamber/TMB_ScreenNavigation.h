#pragma once
// What the menu screens share when they leave or click: the scene change through the fade
// system, directly or by way of the loading screen, and the click sound. Every call works
// without an audio player, as menus opened on their own (tests, a direct start) have none.

#include "VantorInteractive/Tamber/GenericEnums.h"
#include "VantorInteractive/Tamber/TMB_SFXController.h"

namespace VantorInteractive::Tamber::Controllers {

class TMB_ScreenNavigation {
public:
    // Fades to the scene named by `scene`; without a fade system it logs and stays.
    static void LoadScene(Generic::Scenes scene);
    // Through the loading screen (which reads GameManager::NextSceneToLoad) when asked to,
    // else straight to `target`.
    static void LoadVia(bool throughLoadingScreen, Generic::Scenes target);

    // The audio player when there is one alive, else null.
    static TMB_SFXController* Audio();
    static void PlaySound(Generic::SoundType sound);
    static void PlayMenuMusic();
};

}  // namespace VantorInteractive::Tamber::Controllers
