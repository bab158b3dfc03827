/*
 * Turns the hands of a wall clock to match the day clock, which is looked up by object name in
 * Awake and again in Start, then read on each Update.
 */
#include "gameplay/VisualClockController.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void VisualClockController::Awake() {
    if (!controller) FindController();
}

// The day clock may be built after this object; one more look once the scene is whole.
void VisualClockController::Start() {
    if (controller) return;
    FindController();
    if (!controller)
        platform::Log::Warning(std::string("Clock: no DayAndNightControl on an object named '") +
                               kControllerName + "'; the hands stay still");
}

void VisualClockController::Update() {
    // Without a day clock the hands keep their last rotation.
    if (controller) ShowTime(controller->currentTime);
}

void VisualClockController::ShowTime(float t) {
    // t is a fraction of a day: 0.40625 gives 9.75 hours, and the fraction .75 puts the minute
    // hand at 45.
    const float hours = t * 24.0f;
    if (hourHand) hourHand->SetLocalEulerAngles({0.0f, 0.0f, hours * hoursToDegrees});
    if (minuteHand)
        minuteHand->SetLocalEulerAngles(
            {0.0f, 0.0f, (hours - std::floor(hours)) * 60.0f * minsToDegrees});
}

void VisualClockController::FindController() {
    if (platform::GameObject* holder = platform::GameObject::Find(kControllerName))
        controller = holder->GetComponent<DayAndNightControl>();
}
