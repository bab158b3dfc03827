#pragma once
// The attendance machine's sign-in and sign-out station: a trigger zone placed with the
// scheduled task. When the guard walks into it, the day goes on (after the sign-in) or ends
// (after the sign-out), and the station's task object removes itself.

#include "platform/Collider.h"
#include "platform/Component.h"

namespace content {

class AttendanceMachine : public platform::Component {
public:
    enum class Shift { SignIn, SignOut };
    explicit AttendanceMachine(Shift shift) : shift_(shift) {}

    void OnTriggerEnter(platform::Collider& other) override;
    // What the trigger does; the bot and tests call it the same way.
    void Clock();

private:
    Shift shift_;
    bool used_ = false;
};

}  // namespace content
