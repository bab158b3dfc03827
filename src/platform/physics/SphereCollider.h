#pragma once
// A sphere volume; its radius is scaled by the largest axis of the object's scale.

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius) {
        radius_ = radius;
        ShapeChanged();
    }

protected:
    Volume WorldVolume() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace platform
