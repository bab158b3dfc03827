#pragma once
// The first scene's controller: it starts the kit (the session, its save file, the fade
// system), sets the audio levels, makes sure the save holds one entry per playable character,
// and after WaitTime seconds of real time fades to NextScene.
//
// The splash scene holds the audio player, which lives on from here through the run.

#include "VantorInteractive/Tamber/GenericEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"

namespace VantorInteractive::Tamber::Controllers {

class TMB_SplashScreen : public platform::Component {
public:
    // The scene sets MainMenu; the start value would reopen the splash.
    Generic::Scenes NextScene = Generic::Scenes::SplashScreen;
    float WaitTime = 3.0f;
    // Shown by the scene; nothing here changes it.
    platform::Ref<platform::Image> BrandLogo;

    void Start() override;
    // Runs inside GameManager::InitializeGame, once the save record is loaded.
    void InitializeController();
    platform::Routine StartGame();
    void LoadNextScene();

    static constexpr int kFrameRate = 60;
};

}  // namespace VantorInteractive::Tamber::Controllers
