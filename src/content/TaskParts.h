#pragma once
// Building blocks of the task templates: a marked zone on the floor, and the characters.

#include <string>

#include <glm/glm.hpp>

#include "content/TaskZone.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace content {

// A trigger zone with its floor marking and label; the zone's object carries the TaskZone.
TaskZone* AddZone(const std::string& name, glm::vec3 at, glm::vec2 size, glm::vec4 color,
                  const std::string& label, platform::Transform* parent);

// A box-shaped object of the world (a parcel, a file) drawn with a label.
platform::GameObject* AddProp(const std::string& name, glm::vec3 at, glm::vec2 size,
                              glm::vec4 color, const std::string& label,
                              platform::Transform* parent);

// Colours the player learns: green zones are where to go next, amber ones where to act.
inline constexpr glm::vec4 kGoZone{0.30f, 0.90f, 0.40f, 0.35f};
inline constexpr glm::vec4 kActZone{1.00f, 0.78f, 0.20f, 0.38f};
inline constexpr glm::vec4 kSearchZone{0.95f, 0.30f, 0.95f, 0.45f};
inline constexpr glm::vec4 kParcelColor{0.72f, 0.55f, 0.32f, 1.0f};

}  // namespace content
