#pragma once
// Keeps the camera above the guard in play, clamped so it never shows past the prison walls.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace content {

class CameraFollow : public platform::Component {
public:
    glm::vec2 minimum{-100.0f, -100.0f};  // ground x/z the camera centre may reach
    glm::vec2 maximum{100.0f, 100.0f};
    void LateUpdate() override;
};

}  // namespace content
