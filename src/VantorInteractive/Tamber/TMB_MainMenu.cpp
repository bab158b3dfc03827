#include "VantorInteractive/Tamber/TMB_MainMenu.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "VantorInteractive/Adwright/AdsManager.h"
#include "VantorInteractive/Adwright/Adwright.h"
#include "VantorInteractive/FadeSystem/FadeSystem.h"
#include "VantorInteractive/Shared/EnumNames.h"
#include "VantorInteractive/Shared/SharedUtils.h"
#include "VantorInteractive/Tamber/GameManager.h"
#include "VantorInteractive/Tamber/SaveData.h"
#include "VantorInteractive/Tamber/TMBSettings.h"
#include "VantorInteractive/Tamber/TMB_SFXController.h"
#include "VantorInteractive/Tamber/TMB_SaveSystem.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/services/NativeAlert.h"
#include "platform/services/NativeReview.h"
#include "platform/services/NativeShare.h"

namespace VantorInteractive::Tamber::Controllers {

using Adwright::AdsManager;
using Generic::GameManager;
using Generic::GameMode;
using Generic::SaveData;
using Generic::Scenes;
using Settings::TMBSettings;
using Shared::PlacementNames;
using Shared::Platforms;

namespace {

void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Links the server has not filled in still read "Not Fetched"; any link naming "Not" goes.
void HideWhenNotFetched(const platform::Ref<platform::GameObject>& button, std::string_view link) {
    if (link.find("Not") != std::string_view::npos) SetShown(button, false);
}

TMB_SFXController* Audio() {
    return GameManager::Instance().IsSFXControllerAvailable() ? TMB_SFXController::Instance.Get()
                                                              : nullptr;
}

// The system's handler refuses (and logs) anything but an http or https address.
void OpenLink(std::string_view link) {
    platform::Application::OpenURL(link);
}

void OpenOptionalLink(const std::optional<std::string>& link) {
    if (link) OpenLink(*link);
}

}  // namespace

void TMB_MainMenu::Awake() {
    GameManager& session = GameManager::Instance();
    session.OnGameInitialized.AddListener(this, &TMB_MainMenu::InitializeController);
    session.InitializeGame();
    InitializeAds();
}

void TMB_MainMenu::Start() {
    if (TMB_SFXController* audio = Audio()) {
        // Back from a paused day the music source is still paused; unpausing a source that
        // is not paused changes nothing.
        audio->ResumMusicLoop();
        audio->PlayMusicLoop(Generic::SoundType::MenusMusic);
    }
    AdsManager::SceneLoadEvent(std::string(Shared::NameOf(CurrentScene)));
}

// The cross-promotion views belong to the menu; the next screen shows its own ads.
void TMB_MainMenu::OnDestroy() {
    AdsManager::HideCrosspromoIcon();
    AdsManager::HideCrosspromoVideo();
}

void TMB_MainMenu::InitializeController() {
    GameManager::Instance().OnGameInitialized.RemoveListener(this,
                                                             &TMB_MainMenu::InitializeController);
    SetShown(SettingsScreen, false);
    HideWhenNotFetched(MainMenuUI.Facebook, TMBSettings::GetFacebookURL());
    HideWhenNotFetched(MainMenuUI.Youtube, TMBSettings::GetYoutubeURL());
    HideWhenNotFetched(MainMenuUI.Instagram, TMBSettings::GetInstagramURL());
    // These stores have no rating or more-games page for the menu to open.
    if (TMBSettings::GetPlatform() == Platforms::UDP) {
        SetShown(MainMenuUI.RateUs, false);
        SetShown(MainMenuUI.MoreGames, false);
    }
    // Wiping the progress is for testers; players never see it.
    if (TMBSettings::GetProjectStage() == Settings::Stage::PRODUCTION)
        SetShown(MainMenuUI.Reset, false);
}

void TMB_MainMenu::InitializeAds() {
    const auto placement = TMBSettings::GetPlacementByName(PlacementNames::MainMenu);
    if (!placement) {
        Shared::SharedUtils::ShowWarning_TMB("Placement not defined for " +
                                             std::string(Shared::NameOf(PlacementNames::MainMenu)) +
                                             " in TMBSettings !");
    } else {
        GameManager& session = GameManager::Instance();
        if (session.FirstLaunch) {
            // The first visit of a run shows no full-screen ad: the player has only just arrived.
            session.FirstLaunch = false;
        } else {
            AdsManager::ShowAds(PlacementNames::MainMenu);
        }
        AdsManager::ShowBanner(placement->PlacementName);
    }
    // The cross-promotion does not depend on the network placement.
    if (EnableIconAd) AdsManager::ShowCrosspromoIcon();
    if (EnableVideoAd) AdsManager::ShowCrosspromoVideo();
}

void TMB_MainMenu::PlayLevelsMode() {
    ButtonPressed();
    StartPlaying(GameMode::LevelMode);
}

void TMB_MainMenu::PlaySurvivalMode() {
    ButtonPressed();
    StartPlaying(GameMode::SurvivalMode);
}

void TMB_MainMenu::StartPlaying(GameMode mode) {
    // One press, one scene change: a double click must not start a second transition.
    if (StartLoadNextScene) return;
    StartLoadNextScene = true;
    GameManager& session = GameManager::Instance();
    session.SessionStartScene = CurrentScene;
    session.CurrentGameMode = mode;
    LoadNextScene();
}

void TMB_MainMenu::LoadNextScene() {
    GameManager& session = GameManager::Instance();
    const Scenes target =
        session.CurrentGameMode == GameMode::SurvivalMode ? SurvivalModeScene : NextScene;
    if (EnableLoadingScreen) {
        session.NextSceneToLoad = target;
        LoadSceneByName(std::string(Shared::NameOf(Scenes::LoadingScreen)));
    } else {
        LoadSceneByName(std::string(Shared::NameOf(target)));
    }
}

void TMB_MainMenu::LoadSceneByName(const std::string& name) {
    if (!FadeSystem::Instance) {
        platform::Log::Error("No fade system to load scene '" + name + "'");
        return;
    }
    FadeSystem::Instance->LoadScene(name);
}

void TMB_MainMenu::OpenSettingsScreen() {
    ButtonPressed();
    SetShown(SettingsScreen, true);
}

void TMB_MainMenu::CloseSettingsScreen() {
    ButtonPressed();
    SetShown(SettingsScreen, false);
}

void TMB_MainMenu::OpenExitScreen() {
    ButtonPressed();
    SetShown(ExitScreen, true);
}

void TMB_MainMenu::CloseExitScreen() {
    ButtonPressed();
    SetShown(ExitScreen, false);
}

void TMB_MainMenu::ExitGame() {
    platform::Application::Quit();
}

void TMB_MainMenu::RateGame() {
    switch (TMBSettings::GetPlatform()) {
        case Platforms::Google:
        case Platforms::Apple:
            platform::NativeReview::RequestReview();
            break;
        case Platforms::Amazon:
            // Amazon's store has no in-app prompt: its rate page opens in the system's handler.
            OpenOptionalLink(Settings::TMBSettings::GetRateUsURL());
            break;
        case Platforms::UDP:
            break;
    }
}

// The wrapper owns the consent; before the session made it there is nothing to ask.
void TMB_MainMenu::PrivacyDialogue() {
    if (Adwright::Adwright::Instance) Adwright::Adwright::Instance->ShowConsentDialogue();
}

void TMB_MainMenu::ResetGame() {
    // The load finds no file and writes the fresh record, so memory and file agree at once
    // and the menu can stay where it is.
    SaveData::Instance.reset();
    Generic::TMB_SaveSystem::DeleteProgress();
    SaveData::Instance = std::make_unique<SaveData>();
    Generic::TMB_SaveSystem::LoadProgress();
}

void TMB_MainMenu::ShareGame() {
    const std::string address = Settings::TMBSettings::GetRateUsURL().value_or("");
    platform::NativeShare::Share(ShareText(), address, [](platform::ShareResult result) {
        if (result == platform::ShareResult::Completed) ShowShareThanks();
    });
}

void TMB_MainMenu::OpenMoreGames() {
    ButtonPressed();
    OpenOptionalLink(Settings::TMBSettings::GetMoreGamesURL());
}

void TMB_MainMenu::Facebook() {
    OpenLink(Settings::TMBSettings::GetFacebookURL());
}

void TMB_MainMenu::Instagram() {
    OpenLink(Settings::TMBSettings::GetInstagramURL());
}

void TMB_MainMenu::Youtube() {
    OpenLink(Settings::TMBSettings::GetYoutubeURL());
}

std::string TMB_MainMenu::ShareText() {
    return std::string(platform::Application::ProductName()) + "\n" +
           " Get this game now , It is awesome !";
}

void TMB_MainMenu::ShowShareThanks() {
    platform::NativeAlert::Show("Share Successfull", "Thank you for sharing our game.", {"Ok"});
}

void TMB_MainMenu::ButtonPressed() {
    if (TMB_SFXController* audio = Audio()) audio->PlaySingleSFX(Generic::SoundType::ButtonPressed);
}

}  // namespace VantorInteractive::Tamber::Controllers
