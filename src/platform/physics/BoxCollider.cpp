/*
 * Builds the box's world volume for Collider to cache; a forward of (1, 0, 0) gives a yaw of pi/2.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace platform {

Collider::Volume BoxCollider::WorldVolume() const {
    const Transform* t = transform();
    glm::vec3 forward = t->forward();
    float yaw = std::atan2(forward.x, forward.z);
    return {t->TransformPoint(center()), glm::abs(size_ * t->lossyScale()) * 0.5f, yaw, false};
}

}  // namespace platform
