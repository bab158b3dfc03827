#pragma once
// Store gear the guard puts on when a shift starts: a riot helmet from the save's inventory is
// used up and every guard of the shift takes it with kHelmetHealth health instead of the
// usual, with a note on the HUD saying so.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace content {

class ShiftGear : public platform::Component {
public:
    static constexpr float kHelmetHealth = 150.0f;

    // Shown for the shift when a helmet is worn.
    platform::Ref<platform::GameObject> helmetNote;

    // After the controller's set-up, which spawns the guards.
    void Start() override;

    bool helmetWorn() const { return helmetWorn_; }

private:
    bool helmetWorn_ = false;
};

}  // namespace content
