#pragma once
// An axis-aligned rectangle: a corner (x, y) and a size.
//
// In canvas units the corner is the lower-left one (y grows up); in screen pixels it is the
// upper-left one (y grows down). Contains is half-open, so neighbouring cells of a grid never
// both claim the point on their shared edge.

#include <algorithm>

#include <glm/glm.hpp>

namespace platform {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static Rect MinMax(glm::vec2 a, glm::vec2 b) {
        glm::vec2 lo = glm::min(a, b);
        glm::vec2 hi = glm::max(a, b);
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace platform
