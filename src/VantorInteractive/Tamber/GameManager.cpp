#include "VantorInteractive/Tamber/GameManager.h"

#include <memory>
#include <string>

#include "VantorInteractive/Adwright/Adwright.h"
#include "VantorInteractive/FadeSystem/FadeSystem.h"
#include "VantorInteractive/Tamber/SaveData.h"
#include "VantorInteractive/Tamber/TMBSettings.h"
#include "VantorInteractive/Tamber/TMB_SFXController.h"
#include "VantorInteractive/Tamber/TMB_SaveSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace VantorInteractive::Tamber::Generic {
namespace {
// Never destroyed: the session outlives every scene and lasts until the process ends.
GameManager* instance = nullptr;
}  // namespace

GameManager& GameManager::Instance() {
    if (!instance) {
        // Stored only once the session objects exist, as callers of Instance during their
        // creation must not see a half-made session.
        auto* made = new GameManager();
        made->CreateSessionObjects();
        instance = made;
    }
    return *instance;
}

void GameManager::ResetForTests() {
    delete instance;
    instance = nullptr;
}

void GameManager::CreateSessionObjects() {
    Settings::TMBSettings::OverrideSharedData();
    // The fade system makes itself persistent; a second one would remove itself.
    platform::GameObject::Create("FadeSystem")->AddComponent<Controllers::FadeSystem>();
    // A scene may carry its own wrapper (inactive ones count: it wakes with its object).
    if (!platform::GameObject::FindObjectOfType<Adwright::Adwright>(true))
        platform::GameObject::Create("Adwright")->AddComponent<Adwright::Adwright>();
}

void GameManager::InitializeGame() {
    if (!SaveData::Instance) {
        SaveData::Instance = std::make_unique<SaveData>();
        TMB_SaveSystem::LoadProgress();
    }
    if (OnGameInitialized.HasListeners()) OnGameInitialized.Invoke();
}

bool GameManager::IsSFXControllerAvailable() const {
    return static_cast<bool>(Controllers::TMB_SFXController::Instance);
}

void GameManager::InitializeGC() {
    platform::GameObject* holder = platform::GameObject::FindWithTag("GameController");
    GC = holder ? holder->GetComponent<GameControllerInterface>() : nullptr;
}

namespace {
// The operations that reach the controller run only while a gameplay scene is loaded; say so
// loudly instead of failing later if one is called without it.
GameControllerInterface* Controller(const GameManager& session, const char* operation) {
    GameControllerInterface* controller = session.GC.Get();
    if (!controller)
        platform::Log::Error(std::string("GameManager.") + operation +
                             " called with no gameplay controller bound");
    return controller;
}
}  // namespace

void GameManager::ObjectiveComplete() {
    if (Objectives < 0) return;
    if (Objectives >= 1) --Objectives;
    if (auto* gc = Controller(*this, "ObjectiveComplete")) gc->CheckLevelStatus(0);
}

void GameManager::GameLoose(int reasonIndex) {
    if (CurrentGameState == GameState::GameLoose) {
        platform::Log::Warning("Game loose is being called multiple times !");
        return;
    }
    CurrentGameState = GameState::GameLoose;
    if (auto* gc = Controller(*this, "GameLoose")) gc->CheckLevelStatus(reasonIndex);
}

void GameManager::SwitchPlayer(int index, bool active) {
    if (auto* gc = Controller(*this, "SwitchPlayer")) gc->SwitchPlayer(index, active);
}

}  // namespace VantorInteractive::Tamber::Generic
