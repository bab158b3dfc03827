#include "VantorInteractive/Tamber/TMB_LoadingScreen.h"

#include <algorithm>
#include <string>

#include "VantorInteractive/Adwright/AdsManager.h"
#include "VantorInteractive/FadeSystem/FadeSystem.h"
#include "VantorInteractive/Shared/EnumNames.h"
#include "VantorInteractive/Tamber/GameManager.h"
#include "VantorInteractive/Tamber/TMB_SFXController.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace VantorInteractive::Tamber::Controllers {
namespace {

using Generic::GameManager;
using Generic::Scenes;

// The way there as a fraction of the frame: a frame longer than the whole way lands on the
// target instead of running past it.
float Approach(float from, float to, float fraction) {
    return from + (to - from) * std::clamp(fraction, 0.0f, 1.0f);
}

constexpr float kFollowUntil = 0.8f;
constexpr float kRunSpeed = 5.0f;
constexpr float kFullEnough = 0.98f;
// The engine's progress while activation is held back.
constexpr float kLoaded = 0.9f;

void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void TMB_LoadingScreen::Start() {
    InitializeController();
    StartRoutine(StartLevelLoad());
    InitializeAds();
}

void TMB_LoadingScreen::InitializeAds() {
    Adwright::AdsManager::ShowAds(Shared::PlacementNames::LoadingScreen);
    Adwright::AdsManager::ShowCrosspromoNativeAd();
}

void TMB_LoadingScreen::InitializeController() {
    SetShown(LoadingBar, false);
    SetShown(LoadingIcon, false);
    SetFill(0.0f);
    SetShown(LoadingType == LoadingTypes::Icon ? LoadingIcon : LoadingBar, true);
}

void TMB_LoadingScreen::SetFill(float fill) {
    fill_ = fill;
    if (LoadingBarFill) LoadingBarFill->SetFillAmount(fill);
}

platform::Routine TMB_LoadingScreen::StartLevelLoad() {
    co_await platform::WaitForSeconds(DelayTime);
    const std::string target(Shared::NameOf(GameManager::Instance().NextSceneToLoad));
    std::shared_ptr<platform::AsyncOperation> load = platform::SceneManager::LoadSceneAsync(target);
    if (!load) {
        // The engine has said why; waiting on a load that never started would hang here.
        platform::Log::Error("The loading screen cannot load '" + target + "'; it stays");
        co_return;
    }
    load->SetAllowSceneActivation(false);
    Async = load;
    co_await load;
}

void TMB_LoadingScreen::Update() {
    if (!Async || Async->isDone()) return;
    const float step = platform::Time::DeltaTime();
    if (fill_ < kFollowUntil) {
        SetFill(Approach(fill_, Async->progress(), step));
        return;
    }
    if (fill_ < 1.0f) SetFill(Approach(fill_, 1.0f, kRunSpeed * step));
    if (fill_ >= kFullEnough && Async->progress() >= kLoaded && !LevelLoadComplete) {
        LevelLoadComplete = true;
        StartRoutine(ActivateLevel());
    }
}

platform::Routine TMB_LoadingScreen::ActivateLevel() {
    GameManager& session = GameManager::Instance();
    if (session.NextSceneToLoad == Scenes::GamePlay && session.IsSFXControllerAvailable())
        TMB_SFXController::Instance->CrossFadeMusicLoop(Generic::SoundType::GamePlayMusic);
    // The next scene starts without the loading screen's ads.
    Adwright::AdsManager::HideCrosspromoNativeAd();
    Adwright::AdsManager::HideBanner();
    if (FadeSystem::Instance)
        FadeSystem::Instance->LoadScene();
    else
        platform::Log::Warning(
            "No fade system: the loaded scene replaces the loading screen unfaded");
    co_await platform::WaitForSeconds(1.0f);
    // The switch at the end of a following frame destroys this screen, and this routine.
    Async->SetAllowSceneActivation(true);
    co_await platform::NextFrame();
}

}  // namespace VantorInteractive::Tamber::Controllers
