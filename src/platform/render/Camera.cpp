/*
 * Maps ground points to viewport pixels and back through one centre and one scale, both worked out
 * on each call, and picks the active camera from a registry of live ones.
 */
#include "platform/render/Camera.h"

#include <cassert>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace platform {

void Camera::SetOrthographicSize(float size) {
    // PixelsPerUnit divides by this size.
    assert(size > 0.0f && "Camera: orthographicSize must be positive");
    orthographicSize_ = size;
}

Camera::Camera() {
    TypeRegistry<Camera>::Add(this);
}

Camera::~Camera() {
    TypeRegistry<Camera>::Remove(this);
}

// The first a world search would meet: there are seldom more than one or two to order.
Camera* Camera::main() {
    const World& world = World::Instance();
    std::vector<Camera*> live;
    // Disabled cameras stay registered until destroyed, so they are filtered out here.
    for (Camera* camera : TypeRegistry<Camera>::All())
        if (camera->isActiveAndEnabled() && world.IsListedActive(*camera->gameObject()))
            live.push_back(camera);
    world.SortInHierarchyOrder(live);
    return live.empty() ? nullptr : live.front();
}

float Camera::PixelsPerUnit(glm::vec2 viewport) const {
    // Size 10 in a viewport 600 pixels high gives 600 / 20 = 30; the width plays no part.
    return viewport.y / (2.0f * orthographicSize_);
}

glm::vec2 Camera::Centre() const {
    glm::vec3 p = transform()->position();
    return {p.x, p.z};
}

glm::vec2 Camera::WorldToScreen(glm::vec2 ground, glm::vec2 viewport) const {
    glm::vec2 offset = (ground - Centre()) * PixelsPerUnit(viewport);
    // Screen y runs down, hence the minus: at 30 pixels per unit in 800 x 600, 2 units up from the
    // centre lands at (400, 240).
    return viewport * 0.5f + glm::vec2(offset.x, -offset.y);
}

glm::vec2 Camera::ScreenToWorld(glm::vec2 screen, glm::vec2 viewport) const {
    glm::vec2 offset = (screen - viewport * 0.5f) / PixelsPerUnit(viewport);
    return Centre() + glm::vec2(offset.x, -offset.y);
}

}  // namespace platform
