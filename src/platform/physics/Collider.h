#pragma once
// A volume that the physics step tests for overlaps: the base of BoxCollider and
// SphereCollider. Only trigger overlaps are reported; nothing here pushes bodies apart (the
// character package keeps characters out of walls itself).

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {

class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    glm::vec3 center() const { return center_; }
    void SetCenter(glm::vec3 center) {
        center_ = center;
        ShapeChanged();
    }

    // A box in world space: centre, half extents along its own axes, its rotation about y
    // (the ground plane). Spheres answer with their radius in every direction.
    struct Volume {
        glm::vec3 center;
        glm::vec3 halfExtents;
        float yaw;  // radians
        bool sphere;
        // The box's local +x on x/z (cos yaw, -sin yaw), kept with the volume.
        glm::vec2 axis{1.0f, 0.0f};
    };
    // The volume as it stands now; worked out again only after the object moved or the shape
    // changed, since most colliders (walls, zones) never move.
    const Volume& worldVolume() const;
    // Whether the two volumes overlap now, in world space.
    bool Overlaps(const Collider& other) const;
    // For volumes as worldVolume() gives them (with their axis).
    static bool Overlap(const Volume& a, const Volume& b);
    // Changes whenever the size, centre or trigger flag does: the physics step keeps what it
    // read of a collider until this or its transform's stamp changes.
    std::uint64_t shapeStamp() const { return shapeStamp_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual Volume WorldVolume() const = 0;
    // Subclasses call it when their own shape (size, radius) changes.
    void ShapeChanged();

private:
    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    mutable Volume cached_{};
    mutable std::uint64_t cachedStamp_ = 0;
    static inline std::uint64_t lastShapeStamp_ = 0;
    std::uint64_t shapeStamp_ = ++lastShapeStamp_;
};

}  // namespace platform
