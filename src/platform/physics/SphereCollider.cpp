/*
 * Builds the sphere's world volume for Collider to cache; radius 0.5 at scale (1, -4, 2) gives 2.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace platform {

Collider::Volume SphereCollider::WorldVolume() const {
    const Transform* t = transform();
    glm::vec3 scale = glm::abs(t->lossyScale());
    float r = radius_ * std::max({scale.x, scale.y, scale.z});
    return {t->TransformPoint(center()), glm::vec3(r), 0.0f, true};
}

}  // namespace platform
