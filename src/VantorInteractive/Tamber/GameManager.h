#pragma once
// The session: the one object that lives for the whole run and carries the player's choices
// from scene to scene. It is a plain object, created on first use and never destroyed.
//
// Screen start-up handshake: a screen subscribes its InitializeController to
// OnGameInitialized, calls Instance().InitializeGame(), and unsubscribes first thing inside
// InitializeController, so each screen's set-up runs exactly once, after the save record is
// loaded.

#include <cstdint>

#include "VantorInteractive/Tamber/GameControllerInterface.h"
#include "VantorInteractive/Tamber/GenericEnums.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace VantorInteractive::Tamber::Generic {

class GameManager {
public:
    static GameManager& Instance();
    // Drops the session (tests only; a run never ends its session).
    static void ResetForTests();

    platform::Event<> OnGameInitialized;
    std::int32_t CurrentLevel = 1;
    std::int32_t CurrentPlayer = 1;
    std::int32_t Objectives = 1;
    bool FirstLaunch = true;
    Scenes SessionStartScene = Scenes::GamePlay;
    Scenes NextSceneToLoad = Scenes::SplashScreen;
    GameMode CurrentGameMode = GameMode::LevelMode;
    GameState CurrentGameState = GameState::None;
    bool Gamestart = true;
    bool StartRoutine = false;
    bool TaskRunning = false;
    platform::Ref<GameControllerInterface> GC;

    // Creates the persistent service objects; run once, by Instance().
    void CreateSessionObjects();
    // Loads the save file the first time in a run, then raises OnGameInitialized.
    void InitializeGame();
    bool IsSFXControllerAvailable() const;
    // Binds GC to the controller of the object tagged "GameController".
    void InitializeGC();
    void ObjectiveComplete();
    void GameLoose(int reasonIndex);
    void SwitchPlayer(int index, bool active);
    void PauseTimer() { CurrentGameState = GameState::GamePaused; }
    void ResumeTimer() { CurrentGameState = GameState::GameResumed; }

private:
    GameManager() = default;
};

}  // namespace VantorInteractive::Tamber::Generic
