/*
 * Connects game objects to the World singleton, which carries out creation, activation, transform
 * replacement and component attachment. Searches by name or tag scan the list that World returns,
 * while teardown of owned children and components happens here.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace platform {

// Until World sets it up, the object has a null transform_ and is inactive in the hierarchy.
GameObject::GameObject(std::string name) {
    SetName(std::move(name));
}

// Children go first, then the components in reverse, so no part outlives what it hangs on.
GameObject::~GameObject() {
    children_.clear();
    while (!components_.empty()) {
        // The component leaves the list and the version moves on before `last` is destroyed at the
        // end of the pass, so a lookup made from its destructor neither finds it nor uses a stale
        // bit set.
        std::unique_ptr<Component> last = std::move(components_.back());
        components_.pop_back();
        ComponentsChanged();
    }
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Instance().CreateObject(std::move(name), parent ? parent->gameObject() : nullptr);
}

GameObject* GameObject::CreateWith(std::unique_ptr<Transform> transform, std::string name,
                                   Transform* parent) {
    return World::Instance().CreateObject(std::move(name), parent ? parent->gameObject() : nullptr,
                                          std::move(transform));
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    World::Instance().ReplaceTransform(*this, std::move(replacement));
}

void GameObject::SetActive(bool active) {
    World::Instance().SetActive(*this, active);
}

Scene GameObject::scene() const {
    return World::Instance().SceneOf(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component, bool hasUpdate, bool hasLateUpdate) {
    // Ownership passes to World below, so the flags are written first.
    component->hasUpdate_ = hasUpdate;
    component->hasLateUpdate_ = hasLateUpdate;
    World::Instance().AddComponent(*this, std::move(component));
}

std::vector<GameObject*> GameObject::AllObjects(bool includeInactive) {
    return World::Instance().AllObjects(includeInactive);
}

GameObject* GameObject::Find(std::string_view name) {
    // Each call builds the whole list of active objects, even if the first one matches.
    for (GameObject* o : AllObjects(false))
        if (o->name() == name) return o;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* o : AllObjects(false))
        if (o->tag_ == tag) return o;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> result;
    for (GameObject* o : AllObjects(false))
        if (o->tag_ == tag) result.push_back(o);
    return result;
}

}  // namespace platform
