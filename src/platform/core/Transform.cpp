/*
 * Converts between an object's stored local placement and its world placement. Setters change the
 * local values and call MarkDirty, which spreads down the subtree; world getters call Refresh,
 * which rebuilds the cached values from the parent chain on demand. World setters first translate
 * their argument into the parent's space, so the local values remain the single source. Hierarchy
 * calls are handed to the GameObject or to World.
 */
#define GLM_ENABLE_EXPERIMENTAL
#include "platform/core/Transform.h"

#include <cassert>
#include <cmath>
#include <string>

#include <glm/gtx/euler_angles.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {
namespace {
float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below, while 720
    // gives 0.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // Rounding noise just under a full turn reads as 0, as people expect.
    if (wrapped > 359.9995f) wrapped = 0.0f;
    return wrapped;
}
}  // namespace

glm::quat Transform::FromEuler(glm::vec3 degrees) {
    glm::vec3 r = glm::radians(degrees);
    // The rightmost factor acts on a vector first, so this applies roll, then pitch, then yaw.
    // ToEuler extracts in the matching YXZ order.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::ToEuler(glm::quat rotation) {
    float yaw = 0, pitch = 0, roll = 0;
    // Normalized first, because mat4_cast yields a pure rotation only for a unit quaternion. A
    // pitch of -10 comes back as 350 after wrapping.
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), yaw, pitch, roll);
    return {WrapDegrees(glm::degrees(pitch)), WrapDegrees(glm::degrees(yaw)),
            WrapDegrees(glm::degrees(roll))};
}

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    World::Instance().Reparent(*gameObject(), newParent ? newParent->gameObject() : nullptr,
                               worldPositionStays);
}

Transform* Transform::root() const {
    const GameObject* o = gameObject();
    while (o->parent()) o = o->parent();
    return o->transform();
}

std::size_t Transform::childCount() const {
    return gameObject()->childCount();
}

Transform* Transform::GetChild(std::size_t index) const {
    assert(index < childCount() && "GetChild index out of range");
    return gameObject()->GetChild(index)->transform();
}

std::size_t Transform::GetSiblingIndex() const {
    return World::Instance().SiblingIndex(*gameObject());
}

void Transform::SetSiblingIndex(std::size_t index) {
    World::Instance().SetSiblingIndex(*gameObject(), index);
}

void Transform::SetAsLastSibling() {
    // The cast gives the largest size_t, which World::SetSiblingIndex cuts down to the end of the
    // list.
    SetSiblingIndex(static_cast<std::size_t>(-1));
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk begins at this transform, so it counts as a child of itself; a null ancestor gives
    // false.
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    // For "arm/hand" the first pass looks for "arm" and leaves "hand", the second finds "hand" and
    // leaves nothing. The first child with a matching name is taken without backtracking to a
    // later namesake, and an empty path returns this transform.
    while (current && !path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (std::size_t i = 0; i < current->childCount() && !next; ++i)
            if (current->GetChild(i)->gameObject()->name() == name) next = current->GetChild(i);
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

glm::vec3 Transform::localEulerAngles() const {
    return ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    localRotation_ = FromEuler(degrees);
    MarkDirty();
}

void Transform::MarkDirty() {
    if (dirty_) return;
    dirty_ = true;
    // Drawn on the change from clean to dirty. changeStamp refreshes before it returns, so a
    // change after a reading draws a new number.
    stamp_ = ++lastStamp_;
    const GameObject* object = gameObject();
    for (std::size_t i = 0; i < object->childCount(); ++i)
        object->GetChild(i)->transform()->MarkDirty();
}

void Transform::Refresh() const {
    if (!dirty_) return;
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                            glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
    if (const Transform* p = parent()) {
        // The parent has to be current before its matrix is used, and this also keeps the rule
        // MarkDirty relies on: a clean transform has clean ancestors.
        p->Refresh();
        world_ = p->world_ * local;
        worldRotation_ = p->worldRotation_ * localRotation_;
        // Multiplied axis by axis, so the shear of a turned child under an unevenly scaled parent
        // shows in world_ but not here.
        worldScale_ = p->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

glm::mat4 Transform::localToWorldMatrix() const {
    Refresh();
    return world_;
}

glm::vec3 Transform::position() const {
    Refresh();
    // glm stores matrices by column, and the fourth column holds the translation.
    return glm::vec3(world_[3]);
}

void Transform::SetPosition(glm::vec3 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
    MarkDirty();
}

glm::quat Transform::rotation() const {
    Refresh();
    return worldRotation_;
}

void Transform::SetRotation(glm::quat world) {
    const Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left: under a
    // parent yawed 90 degrees, a world yaw of 120 becomes a local yaw of 30.
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
    MarkDirty();
}

glm::vec3 Transform::eulerAngles() const {
    return ToEuler(rotation());
}
void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(FromEuler(degrees));
}

void Transform::SetPositionAndRotation(glm::vec3 p, glm::quat r) {
    SetPosition(p);
    SetRotation(r);
}

glm::vec3 Transform::lossyScale() const {
    Refresh();
    return worldScale_;
}

void Transform::Translate(glm::vec3 offset, Space space) {
    // A Self offset is turned but not scaled: at a yaw of 90 degrees, (0, 0, 2) moves the object
    // two world units along +x.
    SetPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space space) {
    glm::quat delta = FromEuler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left to turn about the world's.
        localRotation_ = glm::normalize(localRotation_ * delta);
        MarkDirty();
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 direction = target - position();
    // The squared length is compared, so a target closer than about 1e-6 leaves the rotation as it
    // is instead of normalizing a near-zero vector.
    if (glm::dot(direction, direction) < 1e-12f) return;
    // Unit length is needed by the dot test that follows: above 0.9999 the direction lies within
    // about 0.8 degrees of the up axis, where the two barely define a sideways axis.
    direction = glm::normalize(direction);
    // glm's quatLookAt looks down -z; this engine's forward is +z.
    glm::vec3 up = std::abs(glm::dot(direction, glm::normalize(worldUp))) > 0.9999f
                       ? glm::vec3(0, 0, 1)
                       : worldUp;
    SetRotation(glm::quatLookAtLH(direction, up));
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    // With w at 1 the translation applies too: for an unrotated object at x = 5 with scale 2,
    // local x = 1 maps to 7.
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

}  // namespace platform
