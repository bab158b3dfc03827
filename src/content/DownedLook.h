#pragma once
// Shows a character that has gone down: its body turns grey and lies flat (a long capsule)
// until its health is reset or it is removed, so the player sees which rioters are done.

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace content {

class DownedLook : public platform::Component {
public:
    void Update() override;

private:
    bool down_ = false;
    glm::vec4 color_{1.0f};
    glm::vec2 size_{1.0f};
};

}  // namespace content
