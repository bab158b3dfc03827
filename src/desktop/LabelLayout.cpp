/*
 * Finds room for a label by testing its box against those already placed, trying an upward and a
 * downward slide and taking the shorter. Results depend on the order of calls since the last
 * Clear, because each chosen box is stored and blocks later labels.
 */
#include "desktop/LabelLayout.h"

#include <cmath>

namespace desktop {

glm::vec2 LabelLayout::Place(glm::vec2 centre, glm::vec2 size) {
    std::optional<float> up = Slide(centre, size, -1.0f);
    std::optional<float> down = Slide(centre, size, 1.0f);
    glm::vec2 chosen = centre;
    if (up && (!down || std::abs(*up - centre.y) <= std::abs(*down - centre.y)))
        chosen.y = *up;
    else if (down)
        chosen.y = *down;
    placed_.push_back(BoxAt(chosen, size));
    return chosen;
}

// Moves the label past each label in its way, `direction` -1 up or +1 down, until it is free;
// nothing when that takes more than kMostSteps moves.
std::optional<float> LabelLayout::Slide(glm::vec2 centre, glm::vec2 size, float direction) const {
    for (int moves = 0; moves <= kMostSteps; ++moves) {
        const Box* blocker = FirstCovered(BoxAt(centre, size));
        if (!blocker) return centre.y;
        // With a blocker from y 100 to 120 and a label 16 high, the centre becomes 90 going up or
        // 130 going down.
        centre.y = direction < 0 ? blocker->low.y - kGap - size.y * 0.5f
                                 : blocker->high.y + kGap + size.y * 0.5f;
    }
    return std::nullopt;
}

const LabelLayout::Box* LabelLayout::FirstCovered(const Box& box) const {
    for (const Box& other : placed_) {
        // Boxes that merely touch count as apart.
        bool apart = box.high.x <= other.low.x || other.high.x <= box.low.x ||
                     box.high.y <= other.low.y || other.high.y <= box.low.y;
        if (!apart) return &other;
    }
    return nullptr;
}

LabelLayout::Box LabelLayout::BoxAt(glm::vec2 centre, glm::vec2 size) {
    return {centre - size * 0.5f, centre + size * 0.5f};
}

}  // namespace desktop
