/*
 * Polls the keys once a frame and passes pause and resume to the current game controller, deciding
 * by which panels are active in the scene.
 */
#include "content/GameKeys.h"

#include "gameplay/DayAndNightControl.h"
#include "gameplay/TMB_GameController.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace content {
namespace {

bool Shown(const platform::Ref<platform::GameObject>& object) {
    return object && object->activeInHierarchy();
}

}  // namespace

void GameKeys::Update() {
    using platform::Input;
    if (Input::GetKeyDown(platform::Key::Tab))
        if (auto* clock = platform::GameObject::FindObjectOfType<DayAndNightControl>())
            clock->showUI = !clock->showUI;
    if (!Input::GetKeyDown(platform::Key::Escape) && !Input::GetButtonDown("Start")) return;
    TMB_GameController* gc = TMB_GameController::Current();
    if (!gc) return;
    const GamePlayUI& ui = gc->Interface;
    // The pause card is tested before the other panels, so the key can resume the day even if one
    // of them is also active.
    if (Shown(ui.PauseScreen)) return gc->ResumeGame();
    // Any of these being up blocks the pause. A new panel that must be answered first belongs in
    // this list.
    for (const auto* panel : {&ui.LevelBrief, &ui.LevelComplete, &ui.LevelFailed,
                              &ui.SettingsScreen, &ui.TaskComplete, &ui.TaskFailed})
        if (Shown(*panel)) return;
    gc->PauseGame();
}

}  // namespace content
