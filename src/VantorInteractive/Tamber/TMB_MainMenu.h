#pragma once
// The main menu: play the levels or the survival shift, the settings and exit panels, rating,
// and the progress reset of testing builds. A play press starts one scene change; later
// presses are ignored while the scene lives.
//
// The menu sets itself up when it is created (the session's start-up handshake), so its
// buttons are hidden or shown before the first frame draws.
//
// Its ads go through the ad gate: the banner and the cross-promotion icon and video each
// visit, a full-screen ad on every visit but the first of a run; icon and video go with the
// menu. The privacy button reopens the ad wrapper's consent dialogue.

#include <string>

#include "VantorInteractive/Tamber/GenericEnums.h"
#include "VantorInteractive/Tamber/MainMenu_UI.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace VantorInteractive::Tamber::Controllers {

class TMB_MainMenu : public platform::Component {
public:
    // The scene sets LevelSelection; the start value would reopen the menu.
    Generic::Scenes NextScene = Generic::Scenes::MainMenu;
    bool EnableLoadingScreen = false;
    Generic::Scenes SurvivalModeScene = Generic::Scenes::GamePlay;
    bool EnableIconAd = true;
    bool EnableVideoAd = true;
    platform::Ref<platform::GameObject> SettingsScreen;
    platform::Ref<platform::GameObject> ExitScreen;
    bool StartLoadNextScene = false;
    Generic::Scenes CurrentScene = Generic::Scenes::MainMenu;
    MainMenu_UI MainMenuUI;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Runs inside GameManager::InitializeGame, once the save record is loaded.
    void InitializeController();
    void InitializeAds();

    // The buttons' operations.
    void PlayLevelsMode();
    void PlaySurvivalMode();
    void OpenSettingsScreen();
    void CloseSettingsScreen();
    void OpenExitScreen();
    void CloseExitScreen();
    void ExitGame();
    void RateGame();
    void ResetGame();
    void ShareGame();
    void OpenMoreGames();
    void Facebook();
    void Instagram();
    void Youtube();
    void PrivacyDialogue();

    // What the share sheet offers besides the rate address: the product name, a line break
    // and the invitation.
    static std::string ShareText();
    // The thanks once the share sheet reports a completed share.
    static void ShowShareThanks();

    void ButtonPressed();
    void LoadNextScene();

private:
    void StartPlaying(Generic::GameMode mode);
    void LoadSceneByName(const std::string& name);
};

}  // namespace VantorInteractive::Tamber::Controllers
