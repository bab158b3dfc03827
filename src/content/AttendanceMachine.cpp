/*
 * Tracks whether the player's collider is inside the zone and lets the action clock there once:
 * the game controller starts the next task or completes the day, and the station's object is
 * destroyed.
 */
#include "content/AttendanceMachine.h"

#include "gameplay/TMB_GameController.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace content {

void AttendanceMachine::OnTriggerEnter(platform::Collider& other) {
    if (other.CompareTag("Player")) guardInside_ = true;
}

void AttendanceMachine::OnTriggerExit(platform::Collider& other) {
    if (other.CompareTag("Player")) guardInside_ = false;
}

void AttendanceMachine::Update() {
    using platform::Input;
    if (guardInside_ && (Input::GetButtonDown("A") || Input::GetKeyDown(platform::Key::E))) Clock();
}

void AttendanceMachine::Clock() {
    TMB_GameController* gc = TMB_GameController::Current();
    // One clocking per task object.
    if (used_ || !gc) return;
    // A press without a controller leaves this unset, so a later one can still clock.
    used_ = true;
    if (shift_ == Shift::SignIn) {
        gc->StartNextTask();
    } else {
        gc->DayComplete();
    }
    platform::Object::Destroy(gameObject());
}

}  // namespace content
