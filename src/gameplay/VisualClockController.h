#pragma once
// Turns the hands of the prison's wall clock to the time of day of the scene's
// DayAndNightControl, found by its object's name.

#include "gameplay/DayAndNightControl.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class VisualClockController : public platform::Component {
public:
    // The object that carries the scene's day clock.
    static constexpr const char* kControllerName = "Day and Night Controller";

    platform::Ref<platform::Transform> hourHand;
    platform::Ref<platform::Transform> minuteHand;
    // A twelve-hour face: 30 degrees per hour and 6 per minute. The other way round (6 per
    // hour, 30 per minute) the hour hand would cover a fifth of the face in twelve hours and the
    // minute hand go round every twelve minutes, so these are deliberately the clock's values.
    float hoursToDegrees = 30.0f;
    float minsToDegrees = 6.0f;
    platform::Ref<DayAndNightControl> controller;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Sets the hands for time of day t (0 ≤ t < 1).
    void ShowTime(float t);

private:
    void FindController();
};
