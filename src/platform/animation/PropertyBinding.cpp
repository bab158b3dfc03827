/*
 * Builds ready-made bindings for a transform's position, scale and Euler angles and for an
 * object's active flag. The single-axis ones go through Axis, which reads the whole vector,
 * replaces one component and writes it back, so position tracks on different axes of one target
 * combine. No binding here passes a probe, so Accepts is true for every target.
 */
#include "platform/animation/PropertyBinding.h"

#include <glm/glm.hpp>

#include "platform/core/Transform.h"

namespace platform::Bind {
namespace {

using Vec3Member = glm::vec3 (Transform::*)() const;
using Vec3Setter = void (Transform::*)(glm::vec3);

// get and set must belong to the same property, and axis must be 0 to 2. With a position of (1, 2,
// 3), axis 1 and value 5 write (1, 5, 3).
PropertyBinding Axis(std::string name, Vec3Member get, Vec3Setter set, int axis) {
    return PropertyBinding(std::move(name), [get, set, axis](GameObject& target, float value) {
        Transform* t = target.transform();
        glm::vec3 v = (t->*get)();
        v[axis] = value;
        (t->*set)(v);
    });
}

PropertyBinding Euler(std::string name, int axis) {
    return Axis(std::move(name), &Transform::localEulerAngles, &Transform::SetLocalEulerAngles,
                axis);
}

}  // namespace

PropertyBinding LocalPositionX() {
    return Axis("localPosition.x", &Transform::localPosition, &Transform::SetLocalPosition, 0);
}
PropertyBinding LocalPositionY() {
    return Axis("localPosition.y", &Transform::localPosition, &Transform::SetLocalPosition, 1);
}
PropertyBinding LocalPositionZ() {
    return Axis("localPosition.z", &Transform::localPosition, &Transform::SetLocalPosition, 2);
}

// Writes all three axes without reading them, so it replaces whatever a single-axis scale binding
// set just before.
PropertyBinding LocalScale() {
    return PropertyBinding("localScale", [](GameObject& target, float value) {
        target.transform()->SetLocalScale(glm::vec3(value));
    });
}
PropertyBinding LocalScaleX() {
    return Axis("localScale.x", &Transform::localScale, &Transform::SetLocalScale, 0);
}
PropertyBinding LocalScaleY() {
    return Axis("localScale.y", &Transform::localScale, &Transform::SetLocalScale, 1);
}
PropertyBinding LocalScaleZ() {
    return Axis("localScale.z", &Transform::localScale, &Transform::SetLocalScale, 2);
}

PropertyBinding LocalEulerX() {
    return Euler("localEulerAngles.x", 0);
}
PropertyBinding LocalEulerY() {
    return Euler("localEulerAngles.y", 1);
}
PropertyBinding LocalEulerZ() {
    return Euler("localEulerAngles.z", 2);
}

PropertyBinding Active() {
    return PropertyBinding("active", [](GameObject& target, float value) {
        // A value rising steadily from 0 to 1 switches the object on once, on reaching 0.5.
        const bool active = value >= 0.5f;
        // Only on change: activation runs callbacks down the subtree.
        if (target.activeSelf() != active) target.SetActive(active);
    });
}

}  // namespace platform::Bind
