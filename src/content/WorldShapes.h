#pragma once
// Small helpers that place the shapes the renderer draws, so a scene reads like its map.

#include <string>

#include <glm/glm.hpp>

#include "platform/render/WorldShape.h"

namespace platform {
class Transform;
}

namespace content {

platform::WorldShape* AddShape(const std::string& name, platform::ShapeKind kind,
                               glm::vec3 position, glm::vec2 size, glm::vec4 color, int layer,
                               const std::string& label = {},
                               platform::Transform* parent = nullptr);

}  // namespace content
