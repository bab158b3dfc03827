#pragma once
// Hands the input to the guard in play: the movement axes (keys, stick, bot) to its
// controller, seen from above with up on the screen as +z, Space to its attack. Only the
// gameplay controller's current player listens; the others stand still.

#include "platform/character/ThirdPersonController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace content {

class GuardInput : public platform::Component {
public:
    void Update() override;

private:
    // Kept rather than searched for each frame; found again if it is destroyed.
    platform::Ref<platform::ThirdPersonController> guard_;
};

}  // namespace content
