#include "desktop/LabelLayout.h"

#include <algorithm>
#include <cmath>

namespace desktop {

bool LabelLayout::Box::Overlaps(const Box& other) const {
    // Touching edges are apart.
    return high.x > other.low.x && other.high.x > low.x && high.y > other.low.y &&
           other.high.y > low.y;
}

void LabelLayout::AddObstacle(Box body, Owner owner) {
    obstacles_.push_back({body, owner});
}

void LabelLayout::Clear() {
    placed_.clear();
    obstacles_.clear();
}

std::optional<glm::vec2> LabelLayout::Place(glm::vec2 centre, glm::vec2 size, Owner owner) {
    if (Free(centre, size, owner)) {
        placed_.push_back(Padded(centre, size));
        return centre;
    }
    // The free spot nearest the asked one lies against the edges of the boxes in the way:
    // try every mix of a column and a row just clear of them, nearest first.
    const std::vector<Box> near = Nearby(centre, size, owner);
    const glm::vec2 half = size * 0.5f, pad = Pad();
    std::vector<float> xs{centre.x}, ys{centre.y};
    for (const Box& b : near) {
        xs.push_back(b.low.x - pad.x - half.x);
        xs.push_back(b.high.x + pad.x + half.x);
        ys.push_back(b.low.y - pad.y - half.y);
        ys.push_back(b.high.y + pad.y + half.y);
    }
    if (bounds_) {
        xs.push_back(bounds_->low.x + half.x);
        xs.push_back(bounds_->high.x - half.x);
        ys.push_back(bounds_->low.y + half.y);
        ys.push_back(bounds_->high.y - half.y);
    }
    std::vector<glm::vec2> spots;
    for (float x : xs)
        for (float y : ys)
            if (glm::length(glm::vec2(x, y) - centre) <= kFarthest) spots.push_back({x, y});
    // Ties go up before down and left before right, so a layout never depends on the order
    // the boxes were found in.
    std::sort(spots.begin(), spots.end(), [centre](glm::vec2 a, glm::vec2 b) {
        float da = glm::length(a - centre), db = glm::length(b - centre);
        if (da != db) return da < db;
        if (a.y != b.y) return a.y < b.y;
        return a.x < b.x;
    });
    for (glm::vec2 spot : spots)
        if (Free(spot, size, owner)) {
            placed_.push_back(Padded(spot, size));
            return spot;
        }
    return std::nullopt;
}

bool LabelLayout::Free(glm::vec2 centre, glm::vec2 size, Owner owner) const {
    const Box box = BoxAt(centre, size);
    if (bounds_ && (box.low.x < bounds_->low.x || box.low.y < bounds_->low.y ||
                    box.high.x > bounds_->high.x || box.high.y > bounds_->high.y))
        return false;
    const Box padded = Padded(centre, size);
    for (const Box& other : placed_)
        if (padded.Overlaps(other)) return false;
    for (const Obstacle& body : obstacles_)
        if ((owner == nullptr || body.owner != owner) && box.Overlaps(body.box)) return false;
    return true;
}

std::vector<LabelLayout::Box> LabelLayout::Nearby(glm::vec2 centre, glm::vec2 size,
                                                  Owner owner) const {
    // Anything that a label moved at most kFarthest could touch.
    const Box reach = BoxAt(centre, size + glm::vec2(2.0f * (kFarthest + kSideGap)));
    std::vector<Box> near;
    for (const Box& other : placed_)
        if (reach.Overlaps(other)) near.push_back(other);
    for (const Obstacle& body : obstacles_)
        if ((owner == nullptr || body.owner != owner) && reach.Overlaps(body.box))
            near.push_back(body.box);
    return near;
}

LabelLayout::Box LabelLayout::BoxAt(glm::vec2 centre, glm::vec2 size) {
    return {centre - size * 0.5f, centre + size * 0.5f};
}

glm::vec2 LabelLayout::Pad() {
    return glm::vec2(kSideGap, kGap) * 0.5f;
}

LabelLayout::Box LabelLayout::Padded(glm::vec2 centre, glm::vec2 size) {
    return BoxAt(centre, size + 2.0f * Pad());
}

}  // namespace desktop
