#pragma once
// Walks the guard in play with the movement axes (keys, stick, bot), seen from above: up on
// the screen is +z. Only the controller's current player moves.

#include "platform/Component.h"

namespace content {

class GuardWalker : public platform::Component {
public:
    static constexpr float kSpeed = 4.5f;  // world units per second of game time
    void Update() override;
};

}  // namespace content
