/*
 * Keeps templates by path and turns them into objects. Instantiate creates an empty root in
 * World's limbo, lets the template's builder fill it, then has World release the finished copy
 * under the parent or as a root; with no parent it joins the scene being built, or else the active
 * one.
 */
#include "platform/core/Template.h"

#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace platform {
namespace {
std::map<std::string, Template, std::less<>>& Registry() {
    static std::map<std::string, Template, std::less<>> templates;
    return templates;
}

GameObject* BuildCopy(const Template& original) {
    if (!original) return nullptr;
    GameObject* copy = World::Instance().InstantiateInLimbo(original.name() + "(Clone)");
    // The root sits in limbo while the builder adds to it, so components wait to wake until
    // ReleaseFromLimbo moves the copy out.
    original.Build(*copy);
    return copy;
}
}  // namespace

void Template::Register(std::string path, Template t) {
    Registry()[std::move(path)] = std::move(t);
}

const Template* Template::Find(std::string_view path) {
    // std::less<> lets the map compare a string_view directly, without building a string for the
    // lookup.
    auto it = Registry().find(path);
    return it == Registry().end() ? nullptr : &it->second;
}

void Template::Unregister(std::string_view path) {
    auto it = Registry().find(path);
    if (it != Registry().end()) Registry().erase(it);
}

GameObject* Instantiate(const Template& original, Transform* parent) {
    GameObject* copy = BuildCopy(original);
    if (copy) World::Instance().ReleaseFromLimbo(*copy, parent ? parent->gameObject() : nullptr);
    return copy;
}

GameObject* Instantiate(const Template& original, glm::vec3 position, glm::quat rotation,
                        Transform* parent) {
    GameObject* copy = BuildCopy(original);
    if (!copy) return nullptr;
    // Placement is in world space, whatever the parent.
    World::Instance().ReleaseFromLimbo(*copy, parent ? parent->gameObject() : nullptr,
                                       World::Placement{position, rotation});
    return copy;
}

}  // namespace platform
