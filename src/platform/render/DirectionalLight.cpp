/*
 * Finds the scene's main light and its direction; main() searches anew on each call and returns
 * null when no light is active.
 */
#include "platform/render/DirectionalLight.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace platform {

glm::vec3 DirectionalLight::direction() const {
    return transform()->forward();
}

DirectionalLight* DirectionalLight::main() {
    for (DirectionalLight* light : GameObject::FindObjectsOfType<DirectionalLight>())
        if (light->isActiveAndEnabled()) return light;
    return nullptr;
}

}  // namespace platform
