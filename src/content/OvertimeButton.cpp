/*
 * Keeps the button's visibility and label in step with the game each frame, and spends a pass when
 * it is pressed. Countdown is the one test behind both, and Use asks it again, so a press that
 * comes after the clock stopped or the game paused costs nothing.
 */
#include "content/OvertimeButton.h"

#include <string>

#include "VantorInteractive/Tamber/GameManager.h"
#include "VantorInteractive/Tamber/SaveData.h"
#include "VantorInteractive/Tamber/TMB_SaveSystem.h"
#include "content/StoreCatalogue.h"
#include "gameplay/TMB_GameController.h"

namespace content {
namespace {

using VantorInteractive::Tamber::Generic::GameManager;
using VantorInteractive::Tamber::Generic::GameState;
using VantorInteractive::Tamber::Generic::SaveData;

// The countdown turns red from here down; more time takes it back out of the red.
constexpr int kRedFrom = 15;

int PassesHeld() {
    return SaveData::Instance ? SaveData::Instance->ItemCount(kOvertimePass) : 0;
}

}  // namespace

void OvertimeButton::Awake() {
    if (button) button->onClick().AddListener(this, &OvertimeButton::UseFromButton);
}

TMB_GameController* OvertimeButton::Countdown() {
    TMB_GameController* gc = TMB_GameController::Current();
    if (!gc || gc->IsSurvivalMode() || gc->LevelTime <= 0) return nullptr;
    if (!gc->Interface.GameTimer || !gc->Interface.GameTimer->activeInHierarchy()) return nullptr;
    const GameState state = GameManager::Instance().CurrentGameState;
    return state == GameState::GameLoose || state == GameState::GamePaused ? nullptr : gc;
}

void OvertimeButton::LateUpdate() {
    if (!button) return;
    const int passes = PassesHeld();
    const bool shown = passes > 0 && Countdown();
    // The button is a child object, so hiding it leaves this LateUpdate running to show it again.
    if (button->gameObject()->activeSelf() != shown) button->gameObject()->SetActive(shown);
    if (shown && label) label->SetText("+30 s (" + std::to_string(passes) + ")");
}

void OvertimeButton::UseFromButton() {
    Use();
}

bool OvertimeButton::Use() {
    TMB_GameController* gc = Countdown();
    // UseItem comes last because it takes the pass; when it fails, nothing is saved and no time is
    // added.
    if (!gc || !SaveData::Instance || !SaveData::Instance->UseItem(kOvertimePass)) return false;
    VantorInteractive::Tamber::Generic::TMB_SaveSystem::SaveProgress();
    gc->ButtonPressedSFX();
    gc->IncreaseTime();
    // Shown at once rather than at the next tick, up to a second later.
    if (gc->Interface.TimerText) {
        // 95 seconds are passed on as 1 minute and 35 seconds.
        gc->Interface.TimerText->SetText(
            TMB_GameController::FormatTime(gc->LevelTime / 60, gc->LevelTime % 60));
        // With 10 seconds left, 30 more make 40, above kRedFrom, so the text turns white.
        if (gc->LevelTime > kRedFrom) gc->Interface.TimerText->SetColor({1, 1, 1, 1});
    }
    return true;
}

}  // namespace content
