#include "platform/render/DirectionalLight.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace platform {

glm::vec3 DirectionalLight::direction() const {
    return transform()->forward();
}

DirectionalLight::DirectionalLight() {
    TypeRegistry<DirectionalLight>::Add(this);
}

DirectionalLight::~DirectionalLight() {
    TypeRegistry<DirectionalLight>::Remove(this);
}

// The first a world search would meet: there are seldom more than one or two to order.
DirectionalLight* DirectionalLight::main() {
    const World& world = World::Instance();
    std::vector<DirectionalLight*> live;
    for (DirectionalLight* light : TypeRegistry<DirectionalLight>::All())
        if (light->isActiveAndEnabled() && world.IsListedActive(*light->gameObject()))
            live.push_back(light);
    world.SortInHierarchyOrder(live);
    return live.empty() ? nullptr : live.front();
}

}  // namespace platform
