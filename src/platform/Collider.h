#pragma once
// A volume that the physics step tests for overlaps: the base of BoxCollider and
// SphereCollider. Only trigger overlaps are reported; nothing here pushes bodies apart (the
// character package keeps characters out of walls itself).

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace platform {

class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger) { isTrigger_ = trigger; }
    glm::vec3 center() const { return center_; }
    void SetCenter(glm::vec3 center) { center_ = center; }

    // Whether the two volumes overlap now, in world space.
    bool Overlaps(const Collider& other) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // A box in world space: centre, half extents along its own axes, its rotation about y
    // (the ground plane). Spheres answer with their radius in every direction.
    struct Volume {
        glm::vec3 center;
        glm::vec3 halfExtents;
        float yaw;  // radians
        bool sphere;
    };
    virtual Volume WorldVolume() const = 0;

private:
    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
};

}  // namespace platform
