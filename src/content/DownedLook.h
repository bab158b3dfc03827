#pragma once
// Shows a character that has gone down: its body turns grey, lies flat (a long capsule) and
// drops under the standing ones until its health is reset or it is removed, so the player
// sees which rioters are done.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/character/Health.h"
#include "platform/core/Ref.h"
#include "platform/render/WorldShape.h"

namespace content {

class DownedLook : public platform::Component {
public:
    void Start() override;
    void Update() override;

private:
    platform::Ref<platform::Health> health_;
    platform::Ref<platform::WorldShape> body_;
    bool down_ = false;
    glm::vec4 color_{1.0f};
    glm::vec2 size_{1.0f};
    int layer_ = 0;
};

}  // namespace content
