#include "content/AttendanceMachine.h"

#include "gameplay/TMB_GameController.h"
#include "platform/GameObject.h"

namespace content {

void AttendanceMachine::OnTriggerEnter(platform::Collider& other) {
    if (other.CompareTag("Player")) Clock();
}

void AttendanceMachine::Clock() {
    TMB_GameController* gc = TMB_GameController::Current();
    // One clocking per task object: the guard lingering in the zone changes nothing.
    if (used_ || !gc) return;
    used_ = true;
    if (shift_ == Shift::SignIn) {
        gc->StartNextTask();
    } else {
        gc->DayComplete();
    }
    platform::Object::Destroy(gameObject());
}

}  // namespace content
