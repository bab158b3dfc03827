#pragma once
// A box volume; its size is scaled by the object's scale and turned with its yaw.

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    glm::vec3 size() const { return size_; }
    void SetSize(glm::vec3 size) {
        size_ = size;
        ShapeChanged();
    }

protected:
    Volume WorldVolume() const override;

private:
    glm::vec3 size_{1.0f};
};

}  // namespace platform
