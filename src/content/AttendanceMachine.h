#pragma once
// The attendance machine's sign-in and sign-out station: a trigger zone placed with the
// scheduled task. With the guard inside, the action ("A" on screen, E on the keyboard) clocks
// in (the day goes on) or out (the day ends), and the station's task object removes itself.
// Asking for the action keeps a guard who is still standing at the machine after signing in
// from signing out by accident the moment the sign-out task appears.

#include "platform/physics/Collider.h"
#include "platform/core/Component.h"

namespace content {

class AttendanceMachine : public platform::Component {
public:
    enum class Shift { SignIn, SignOut };
    explicit AttendanceMachine(Shift shift) : shift_(shift) {}

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
    void Update() override;

    bool GuardInside() const { return guardInside_; }
    Shift shift() const { return shift_; }
    // What the action does; tests and the bot call it the same way.
    void Clock();

private:
    Shift shift_;
    bool guardInside_ = false;
    bool used_ = false;
};

}  // namespace content
