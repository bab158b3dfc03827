#pragma once
// One set of ambient colours for a period of the day: sky, equator and ground (horizon).

#include <glm/glm.hpp>

struct DayColors {
    glm::vec4 skyColor{1.0f};
    glm::vec4 equatorColor{0.5f, 0.5f, 0.5f, 1.0f};
    glm::vec4 horizonColor{0.25f, 0.25f, 0.25f, 1.0f};
};
