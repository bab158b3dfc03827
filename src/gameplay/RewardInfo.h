#pragma once
// One row of a reward table: the amount paid when the share of time left falls in a range.

#include <cstdint>

#include <glm/glm.hpp>

struct RewardInfo {
    // x = lower, y = upper bound of the time percentage, both included.
    glm::vec2 MinMaxTime{0.0f, 0.0f};
    std::int32_t RewardAmount = 0;
};
