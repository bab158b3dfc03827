#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"

namespace platform {
namespace {

using Volume2 = glm::vec2;

glm::vec2 Axis(float yaw) {
    return {std::cos(yaw), -std::sin(yaw)};
}  // the box's local +x on x/z
glm::vec2 Perp(glm::vec2 a) {
    return {-a.y, a.x};
}

// Half the box's extent along a ground-plane axis; `ax` is the box's own x axis.
float ProjectedRadius(glm::vec2 axis, glm::vec2 ax, glm::vec3 half) {
    const glm::vec2 az = Perp(ax);
    return std::abs(glm::dot(axis, ax)) * half.x + std::abs(glm::dot(axis, az)) * half.z;
}

}  // namespace

void Collider::OnEnable() {
    Physics::Register(*this);
}
void Collider::OnDisable() {
    Physics::Unregister(*this);
}

void Collider::SetTrigger(bool trigger) {
    isTrigger_ = trigger;
    shapeStamp_ = ++lastShapeStamp_;
}

void Collider::ShapeChanged() {
    cachedStamp_ = 0;
    shapeStamp_ = ++lastShapeStamp_;
}

// Boxes turn only about y (the ground plane), so box tests are a vertical interval check plus
// a separating-axis test in x/z.
const Collider::Volume& Collider::worldVolume() const {
    const std::uint64_t stamp = transform()->changeStamp();
    if (stamp != cachedStamp_) {
        cached_ = WorldVolume();
        cached_.axis = Axis(cached_.yaw);
        cachedStamp_ = stamp;
    }
    return cached_;
}

bool Collider::Overlaps(const Collider& other) const {
    return Overlap(worldVolume(), other.worldVolume());
}

bool Collider::Overlap(const Volume& a, const Volume& b) {
    // Far apart for their sizes: most pairs of a step end here.
    const glm::vec3 apart = a.center - b.center;
    const float reach = glm::length(a.halfExtents) + glm::length(b.halfExtents);
    if (glm::dot(apart, apart) > reach * reach) return false;
    if (a.sphere && b.sphere) {
        float r = a.halfExtents.x + b.halfExtents.x;
        glm::vec3 d = a.center - b.center;
        return glm::dot(d, d) <= r * r;
    }
    if (a.sphere != b.sphere) {
        const Volume& box = a.sphere ? b : a;
        const Volume& ball = a.sphere ? a : b;
        glm::vec3 d = ball.center - box.center;
        glm::vec2 ax = box.axis, az = Perp(ax);
        glm::vec2 flat(d.x, d.z);
        glm::vec3 local(glm::dot(flat, ax), d.y, glm::dot(flat, az));
        glm::vec3 closest = glm::clamp(local, -box.halfExtents, box.halfExtents);
        glm::vec3 gap = local - closest;
        return glm::dot(gap, gap) <= ball.halfExtents.x * ball.halfExtents.x;
    }
    if (std::abs(a.center.y - b.center.y) > a.halfExtents.y + b.halfExtents.y) return false;
    glm::vec2 between(b.center.x - a.center.x, b.center.z - a.center.z);
    const glm::vec2 axes[4] = {a.axis, Perp(a.axis), b.axis, Perp(b.axis)};
    for (glm::vec2 axis : axes) {
        float distance = std::abs(glm::dot(between, axis));
        if (distance > ProjectedRadius(axis, a.axis, a.halfExtents) +
                           ProjectedRadius(axis, b.axis, b.halfExtents))
            return false;
    }
    return true;
}

}  // namespace platform
