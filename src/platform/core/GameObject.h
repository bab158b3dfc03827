#pragma once
// An object in a scene: a name, a tag, an active flag, a Transform, components and children.
//
// A GameObject owns its components and its children; its scene owns it when it is a root.
// Objects are made with GameObject::Create (in the scene being built, else the active scene)
// and live until destroyed; hold them through Ref<GameObject>.

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/CastCache.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentLookup.h"
#include "platform/core/HierarchyVersion.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace platform {

class Transform;
class RectTransform;
struct SceneContents;

class GameObject final : public Object {
public:
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // A UI object: made like Create, with its RectTransform from the start. The UI room
    // supplies the type (include "platform/ui/RectTransform.h"); the core only places it.
    template <class R = RectTransform>
    static GameObject* CreateUI(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform* transform() const { return transform_; }
    // Puts a RectTransform in the Transform's place (slot 0), keeping the local position,
    // rotation, scale and the children; returns the one already there if it is a UI object.
    // Refs to the old Transform read as null afterwards.
    template <class R = RectTransform>
    R* MakeRectTransform();
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) {
        tag_ = std::move(tag);
        HierarchyVersion::Bump();
    }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Scene scene() const;

    template <class T, class... A>
    T* AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    // Depth first, in layout order (this object, then each child's subtree in sibling order).
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    std::size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(std::size_t index) const { return components_[index].get(); }
    // Changes whenever a component is added to or removed from this object, so a list of its
    // components of one kind can be kept until then.
    std::uint32_t componentsVersion() const { return componentsVersion_; }

    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* GetChild(std::size_t index) const { return children_[index].get(); }

    // Active objects only, in every loaded scene, roots first in scene order.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Visits this object and its subtree depth first; children are snapshotted per level, so
    // the visitor may change the hierarchy.
    template <class F>
    void ForEachInSubtree(F&& visit, bool includeInactive) const;
    static std::vector<GameObject*> AllObjects(bool includeInactive);

private:
    friend class World;
    friend class Transform;
    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component, bool hasUpdate, bool hasLateUpdate);
    template <class T>
    static constexpr std::uint8_t TriggerHooks();
    static GameObject* CreateWith(std::unique_ptr<Transform> transform, std::string name,
                                  Transform* parent);
    void ReplaceTransform(std::unique_ptr<Transform> replacement);
    // Every change to components_ goes through here, so kept lookups never outlive it.
    void ComponentsChanged() { ++componentsVersion_; }
    // Bit i set: components_[i] is a T. Objects of up to ComponentLookup::kMostComponents only.
    template <class T>
    std::uint32_t Matching() const;
    bool FitsLookup() const { return components_.size() <= ComponentLookup::kMostComponents; }
    template <class T>
    void AppendMatching(std::vector<T*>& result) const;
    template <class T>
    void AppendMatchingInSubtree(std::vector<T*>& result, bool includeInactive) const;

    std::vector<std::unique_ptr<Component>> components_;  // [0] is the Transform
    std::vector<std::unique_ptr<GameObject>> children_;
    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    SceneContents* scene_ = nullptr;  // set on roots; children ask their root
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    std::uint32_t componentsVersion_ = 1;
    mutable ComponentLookup lookup_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dying_ = false;  // being destroyed now: stays inactive whatever its callbacks ask
};

template <class R>
GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
    static_assert(std::is_base_of_v<Transform, R>, "a UI object's transform is a Transform");
    return CreateWith(std::make_unique<R>(), std::move(name), parent);
}

template <class R>
R* GameObject::MakeRectTransform() {
    static_assert(std::is_base_of_v<Transform, R>, "a UI object's transform is a Transform");
    if (auto* existing = CastCache::Cast<R>(transform_)) return existing;
    auto replacement = std::make_unique<R>();
    R* result = replacement.get();
    ReplaceTransform(std::move(replacement));
    return result;
}

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent adds components");
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T* result = component.get();
    // A type that does not override Update names Component's own: it stays off the list.
    constexpr bool hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    constexpr bool hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    result->triggerHooks_ = TriggerHooks<T>();
    Attach(std::move(component), hasUpdate, hasLateUpdate);
    return result;
}

// Like Update above, a callback that names Component's own is not overridden. One that cannot
// be named from here (overridden as a non-public member) is counted as overridden.
template <class T>
constexpr std::uint8_t GameObject::TriggerHooks() {
    using Hook = void (Component::*)(Collider&);
    std::uint8_t hooks = 0;
    if constexpr (requires { &T::OnTriggerEnter; }) {
        if (!std::is_same_v<decltype(&T::OnTriggerEnter), Hook>) hooks |= Component::kTriggerEnter;
    } else {
        hooks |= Component::kTriggerEnter;
    }
    if constexpr (requires { &T::OnTriggerStay; }) {
        if (!std::is_same_v<decltype(&T::OnTriggerStay), Hook>) hooks |= Component::kTriggerStay;
    } else {
        hooks |= Component::kTriggerStay;
    }
    if constexpr (requires { &T::OnTriggerExit; }) {
        if (!std::is_same_v<decltype(&T::OnTriggerExit), Hook>) hooks |= Component::kTriggerExit;
    } else {
        hooks |= Component::kTriggerExit;
    }
    return hooks;
}

template <class T>
std::uint32_t GameObject::Matching() const {
    const void* key = CastCache::KeyOf<T>();
    std::uint32_t matches = 0;
    if (lookup_.Find(key, componentsVersion_, matches)) return matches;
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (CastCache::Cast<T>(components_[i].get())) matches |= std::uint32_t{1} << i;
    lookup_.Remember(key, componentsVersion_, matches);
    return matches;
}

template <class T>
void GameObject::AppendMatching(std::vector<T*>& result) const {
    if (!FitsLookup()) {
        for (const auto& c : components_)
            if (T* t = CastCache::Cast<T>(c.get())) result.push_back(t);
        return;
    }
    for (std::uint32_t m = Matching<T>(); m; m &= m - 1)
        result.push_back(CastCache::Known<T>(components_[std::countr_zero(m)].get()));
}

// Lookups run no component code, so unlike ForEachInSubtree the walk needs no snapshots.
template <class T>
void GameObject::AppendMatchingInSubtree(std::vector<T*>& result, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    AppendMatching(result);
    for (const auto& child : children_) child->AppendMatchingInSubtree(result, includeInactive);
}

template <class T>
T* GameObject::GetComponent() const {
    if (!FitsLookup()) {
        for (const auto& c : components_)
            if (T* t = CastCache::Cast<T>(c.get())) return t;
        return nullptr;
    }
    const std::uint32_t m = Matching<T>();
    return m ? CastCache::Known<T>(components_[std::countr_zero(m)].get()) : nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> result;
    AppendMatching(result);
    return result;
}

template <class F>
void GameObject::ForEachInSubtree(F&& visit, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    visit(const_cast<GameObject*>(this));
    std::vector<Ref<GameObject>> children;
    children.reserve(children_.size());
    for (const auto& child : children_) children.emplace_back(child.get());
    for (const Ref<GameObject>& child : children)
        if (GameObject* c = child.Get()) c->ForEachInSubtree(visit, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    AppendMatchingInSubtree(result, includeInactive);
    return result;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_)
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* found = o->GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> result;
    // A sweep asks once per object: it goes past the objects' kept lookups, not into them.
    for (GameObject* object : AllObjects(includeInactive))
        for (const auto& c : object->components_)
            if (T* t = CastCache::Cast<T>(c.get())) result.push_back(t);
    return result;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    for (GameObject* object : AllObjects(includeInactive))
        for (const auto& c : object->components_)
            if (T* t = CastCache::Cast<T>(c.get())) return t;
    return nullptr;
}

// Component's forwarding helpers, defined here where GameObject is complete.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace platform
