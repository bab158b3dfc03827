/*
 * Owns the GameObjects through scene root lists and parents' child lists, wakes and quiets their
 * components, steps them each frame, and carries out destruction and scene switches. Changes of
 * place or activity end in RefreshActive, which settles activeInHierarchy_ over a subtree before
 * running callbacks, while Enliven and Deaden keep the per-frame lists in step with live_.
 * Callbacks may destroy or move objects, so walks that run them use snapshots of Ref handles and
 * test these again. Destroy and the scene requests only queue work, which EndOfFrame does. While
 * building_ is set, new root objects go to that scene instead of the active one.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/HierarchyVersion.h"
#include "platform/core/LiveVersion.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {

// Only reads: nothing runs during the walk, so no level needs a snapshot of its children.
void AppendSubtree(GameObject* object, bool includeInactive, std::vector<GameObject*>& out) {
    // Leaving here skips the whole subtree, as FlipActive passes an inactive state down to the
    // children.
    if (!includeInactive && !object->activeInHierarchy()) return;
    out.push_back(object);
    for (std::size_t i = 0; i < object->childCount(); ++i)
        AppendSubtree(object->GetChild(i), includeInactive, out);
}

}  // namespace

// Defined where GameObject is a complete type, which the unique_ptrs in roots need in order to
// delete what they own.
SceneContents::SceneContents() = default;
SceneContents::~SceneContents() = default;

// Lives until the process ends: objects may be looked up from static destructors elsewhere.
World& World::Instance() {
    static World* world = new World();
    return *world;
}

// Each list gets a slot field of its own in Component, so one component can be in the update and
// late-update lists at once.
World::World()
    : starts_(&Component::startSlot_),
      updates_(&Component::updateSlot_),
      lateUpdates_(&Component::lateUpdateSlot_) {
    // The limbo is not put in scenes_, so AllObjects, LoadedScenes and FindScene don't see it, a
    // switch leaves it alone, and Reset has to unload it by name.
    limbo_ = std::make_unique<SceneContents>();
    limbo_->name = "(instantiating)";
    // active_ must point to a scene from the start: CreateObject puts roots there when nothing is
    // being built, and ActiveScene reads it unchecked.
    active_ = NewScene("Untitled", true);
}

World::~World() = default;

// ---------------------------------------------------------------------------------------------
// The world's steps of a frame

void World::RunStarts() {
    // started_ is set before Start runs, so if Start turns its component off and on again, Enliven
    // doesn't queue a second Start.
    starts_.ForEach([this](Component* c) {
        starts_.Remove(c);
        c->started_ = true;
        Ref<Component> alive(c);
        c->Start();
        // Start may have destroyed or disabled the component. A disabled one joins the update
        // lists from Enliven when it is next enabled.
        if (!alive || !c->live_) return;
        if (c->hasUpdate_) updates_.Add(c);
        if (c->hasLateUpdate_) lateUpdates_.Add(c);
    });
}

void World::RunUpdates() {
    updates_.ForEach([](Component* c) { c->Update(); });
}

void World::RunLateUpdates() {
    lateUpdates_.ForEach([](Component* c) { c->LateUpdate(); });
}

// Destroys are handled before a scene switch. A Destroy called by a callback during the switch
// therefore waits for the next EndOfFrame.
void World::EndOfFrame() {
    ProcessDestroyQueue();
    ProcessSceneRequests();
}

// Unloading still runs OnDisable and OnDestroy, which may queue destroys or scene loads, so the
// queues are emptied after it. nextSceneHandle_ keeps counting, so a handle from before the reset
// matches no later scene.
void World::Reset() {
    HierarchyVersion::Bump();
    routines_.Clear();
    invokes_.Clear();
    for (auto& scene : scenes_) UnloadScene(scene.get());
    UnloadScene(limbo_.get());
    scenes_.clear();
    // These point into scenes_, which was just emptied. A leftover building_ would send the next
    // root object into a freed scene.
    survivors_ = building_ = heldScene_ = nullptr;
    destroyQueue_.clear();
    delayedDestroys_.clear();
    pendingScene_.clear();
    asyncLoads_.clear();
    starts_.Clear();
    updates_.Clear();
    lateUpdates_.Clear();
    activeSceneChanged_.RemoveAllListeners();
    sceneLoaded_.RemoveAllListeners();
    active_ = NewScene("Untitled", true);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void World::Awaken(Component& c) {
    // Set before the call, so a component destroyed inside its own Awake still gets OnDestroy, and
    // SetEnabled called from Awake takes effect at once.
    c.awake_ = true;
    c.Awake();
}

// Callers check that the component isn't live yet. One that has never started waits in starts_ and
// gets no Update until RunStarts has called Start; a started one goes straight back to the update
// lists. OnEnable comes last because it may disable or destroy the component, so nothing touches
// it afterwards.
void World::Enliven(Component& c) {
    c.live_ = true;
    LiveVersion::Bump();
    if (!c.started_) {
        starts_.Add(&c);
    } else {
        if (c.hasUpdate_) updates_.Add(&c);
        if (c.hasLateUpdate_) lateUpdates_.Add(&c);
    }
    c.OnEnable();
}

// All three lists are cleared of it, since it may still be waiting for Start. In that case
// started_ stays false and the next Enliven queues it again. OnDisable may destroy the component,
// so a caller that goes on using it needs a Ref.
void World::Deaden(Component& c) {
    c.live_ = false;
    LiveVersion::Bump();
    starts_.Remove(&c);
    updates_.Remove(&c);
    lateUpdates_.Remove(&c);
    c.OnDisable();
}

void World::AddComponent(GameObject& object, std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = &object;
    object.components_.push_back(std::move(component));
    object.ComponentsChanged();
    // On an inactive object the component stays asleep, and RunActivationCallbacks wakes it once
    // the object becomes active.
    if (!object.activeInHierarchy_) return;
    Ref<Component> alive(&c);
    Awaken(c);
    // Awake may have destroyed or disabled it.
    if (alive && c.enabled_ && object.activeInHierarchy_ && !c.live_) Enliven(c);
}

// The replacement takes over the local values, so the object keeps its place under its parent.
// Slot 0 is the transform's: CreateObject adds it before any other component and
// DestroyComponentNow refuses to remove it.
void World::ReplaceTransform(GameObject& object, std::unique_ptr<Transform> replacement) {
    Transform& old = *object.transform_;
    replacement->SetLocalPosition(old.localPosition());
    replacement->SetLocalRotation(old.localRotation());
    replacement->SetLocalScale(old.localScale());
    // The old one leaves the per-frame lists before it is freed; children hang on the object.
    TearDownComponent(old);
    Component& c = *replacement;
    c.gameObject_ = &object;
    object.transform_ = replacement.get();
    // The old one is freed only once the slot holds the new one and lookups know of it.
    std::unique_ptr<Component> outgoing =
        std::exchange(object.components_[0], std::move(replacement));
    object.ComponentsChanged();
    outgoing.reset();
    if (!object.activeInHierarchy_) return;
    Awaken(c);
    if (c.enabled_ && !c.live_) Enliven(c);
}

void World::SetEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    // Before Awake, or on an inactive object, only the flag changes. AddComponent and
    // RunActivationCallbacks read it when they decide whether to call Enliven.
    if (!c.awake_ || !c.gameObject_->activeInHierarchy_) return;
    if (enabled && !c.live_) Enliven(c);
    if (!enabled && c.live_) Deaden(c);
}

void World::SetActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    // A root takes its scene's activated flag in place of a parent's state, so activating a root
    // in a scene still being built wakes nothing.
    bool parentActive =
        object.parent_ ? object.parent_->activeInHierarchy_ : SceneContentsOf(object)->activated;
    RefreshActive(object, parentActive);
}

// Moves the subtree's activeInHierarchy to match its parent, then runs Awake, OnEnable or
// OnDisable object by object, parents first. Flags change first so every callback sees the
// whole subtree in its new state (an Awake can find its siblings). Callbacks may change the
// hierarchy again; that change runs its own callbacks, and objects it flipped are skipped here.
void World::RefreshActive(GameObject& object, bool parentActive) {
    std::vector<Ref<GameObject>> changed;
    FlipActive(object, parentActive, changed);
    const bool active = object.activeInHierarchy_;
    for (const Ref<GameObject>& ref : changed) {
        GameObject* o = ref.Get();
        if (o && o->activeInHierarchy_ == active) RunActivationCallbacks(*o, active);
    }
}

void World::FlipActive(GameObject& object, bool parentActive,
                       std::vector<Ref<GameObject>>& changed) {
    // dying_ forces the result to false, so a callback can't bring back an object that is being
    // destroyed.
    bool active = object.activeSelf_ && parentActive && !object.dying_;
    // An unchanged state ends the walk, as the children already follow it. Deactivating P whose
    // child C has activeSelf_ false lists only P: C was false before and is false now, so C and
    // all below it get no callback.
    if (active == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = active;
    HierarchyVersion::Bump();
    changed.emplace_back(&object);
    for (auto& child : object.children_) FlipActive(*child, active, changed);
}

void World::RunActivationCallbacks(GameObject& object, bool active) {
    // Awake may add or remove components, so the loop walks a snapshot. A component added to an
    // active object is woken by AddComponent itself.
    std::vector<Ref<Component>> components;
    components.reserve(object.components_.size());
    for (auto& c : object.components_) components.emplace_back(c.get());
    for (const Ref<Component>& ref : components) {
        if (object.activeInHierarchy_ != active) return;
        Component* c = ref.Get();
        if (!c) continue;
        if (active) {
            if (!c->awake_) Awaken(*c);
            // Tested again because Awake may have destroyed the component, disabled it,
            // deactivated the object, or already made it live through SetEnabled.
            if (ref && c->enabled_ && !c->live_ && object.activeInHierarchy_) Enliven(*c);
        } else {
            if (c->live_) Deaden(*c);
            // An inactive object's routines end, as games expect of hidden objects.
            if (ref) routines_.StopAll(c);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Creation, hierarchy

GameObject* World::CreateObject(std::string name, GameObject* parent,
                                std::unique_ptr<Transform> transform) {
    HierarchyVersion::Bump();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* object = owned.get();
    if (!transform) transform = std::make_unique<Transform>();
    object->transform_ = transform.get();
    transform->gameObject_ = object;
    object->components_.push_back(std::move(transform));
    object->ComponentsChanged();
    if (parent) {
        object->parent_ = parent;
        parent->children_.push_back(std::move(owned));
        RefreshActive(*object, parent->activeInHierarchy_);
    } else {
        // Only a root carries scene_; for any other object SceneContentsOf climbs to the root and
        // reads it there.
        SceneContents* scene = building_ ? building_ : active_;
        object->scene_ = scene;
        scene->roots.push_back(std::move(owned));
        // A scene that isn't activated passes false here, so the object sleeps until SwitchTo
        // refreshes the scene's roots.
        RefreshActive(*object, scene->activated);
    }
    return object;
}

SceneContents* World::SceneContentsOf(const GameObject& object) const {
    const GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    return root->scene_;
}

// The list whose unique_ptr owns the object: the parent's children, or the scene's roots for a
// root.
std::vector<std::unique_ptr<GameObject>>& World::OwnerList(const GameObject& object) const {
    if (object.parent_) return object.parent_->children_;
    return SceneContentsOf(object)->roots;
}

// Hands ownership to the caller but leaves parent_ and scene_ as they were, so a caller that moves
// the object must set both. Dropping the result deletes the object and its subtree.
std::unique_ptr<GameObject> World::Detach(GameObject& object) {
    auto& list = OwnerList(object);
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
    assert(it != list.end() && "object missing from its owner's list");
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

void World::Reparent(GameObject& object, GameObject* parent, bool worldPositionStays) {
    if (parent == object.parent_) return;
    HierarchyVersion::Bump();
    // Climbs from the new parent to its root. Meeting the object on the way, or at the first step
    // when it is its own new parent, means it would end up owning itself and later climbs to the
    // root would never finish.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == &object) {
            assert(false && "SetParent would make an object its own ancestor");
            Log::Error("SetParent refused: '" + object.name() +
                       "' cannot be put under its own child");
            return;
        }
    }
    Transform* t = object.transform();
    // World placement and scene are read while the old parent is still in place. Once parent_
    // changes, both would be worked out from the new chain. An object moved to the top level stays
    // in the scene it was in.
    glm::vec3 position = t->position();
    glm::quat rotation = t->rotation();
    glm::vec3 scale = t->lossyScale();
    SceneContents* scene = SceneContentsOf(object);
    std::unique_ptr<GameObject> owned = Detach(object);
    object.parent_ = parent;
    t->MarkDirty();
    if (parent) {
        object.scene_ = nullptr;
        parent->children_.push_back(std::move(owned));
    } else {
        object.scene_ = scene;
        scene->roots.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        t->SetPosition(position);
        t->SetRotation(rotation);
        glm::vec3 parentScale = parent ? parent->transform()->lossyScale() : glm::vec3(1.0f);
        // The world scale is divided by the new parent's, axis by axis: 6 under a parent of 2
        // becomes a local 3. Under a parent scale of 0 the 6 is kept, which avoids dividing by
        // zero.
        t->SetLocalScale(glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                   parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                   parentScale.z != 0 ? scale.z / parentScale.z : scale.z));
    }
    // The subtree falls asleep or wakes if the new parent's state differs from its own; otherwise
    // no callback runs.
    RefreshActive(object, parent ? parent->activeInHierarchy_ : scene->activated);
}

std::size_t World::SiblingIndex(const GameObject& object) const {
    auto& list = OwnerList(object);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &object) return i;
    return 0;
}

// The index counts places after the object has been taken out. Moving A to 2 in A, B, C leaves B,
// C, and inserting at 2 gives B, C, A. A larger index is cut to the list's size, so it means last.
void World::SetSiblingIndex(GameObject& object, std::size_t index) {
    HierarchyVersion::Bump();
    auto& list = OwnerList(object);
    std::unique_ptr<GameObject> owned = Detach(object);
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

void World::DontDestroyOnLoad(GameObject& object) {
    HierarchyVersion::Bump();
    if (object.parent_) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects ('" + object.name() + "')");
        return;
    }
    // Made on first use and already activated. SwitchTo leaves this scene out when it unloads the
    // others.
    if (!survivors_) survivors_ = NewScene("DontDestroyOnLoad", true);
    SceneContents* from = object.scene_;
    if (from == survivors_) return;
    std::unique_ptr<GameObject> owned = Detach(object);
    object.scene_ = survivors_;
    survivors_->roots.push_back(std::move(owned));
    // An object marked while its scene is still being built wakes here, ahead of the rest of that
    // scene.
    RefreshActive(object, true);
}

// building_ is swapped just for this one creation, then put back, so a copy made inside a scene
// builder doesn't disturb where the builder's other roots go.
GameObject* World::InstantiateInLimbo(std::string name) {
    SceneContents* saved = building_;
    building_ = limbo_.get();
    GameObject* object = CreateObject(std::move(name), nullptr);
    building_ = saved;
    return object;
}

void World::ReleaseFromLimbo(GameObject& object, GameObject* parent,
                             std::optional<Placement> placement) {
    HierarchyVersion::Bump();
    std::unique_ptr<GameObject> owned = Detach(object);
    // A copy without a parent joins the scene under construction if there is one, and so wakes
    // together with it.
    SceneContents* scene = building_ ? building_ : active_;
    object.parent_ = parent;
    // World values kept from the limbo know nothing of the new parent, so they are dropped after
    // parent_ is set and before SetPosition and SetRotation work from that parent. Without a
    // placement the local values stay and now count relative to it.
    object.transform()->MarkDirty();
    object.scene_ = parent ? nullptr : scene;
    (parent ? parent->children_ : scene->roots).push_back(std::move(owned));
    if (placement) {
        object.transform()->SetPosition(placement->position);
        object.transform()->SetRotation(placement->rotation);
    }
    RefreshActive(object, parent ? parent->activeInHierarchy_ : scene->activated);
}

std::vector<GameObject*> World::AllObjects(bool includeInactive) const {
    std::vector<GameObject*> result;
    for (const auto& scene : scenes_) {
        // Skips scenes that are built but not yet switched to, such as a held asynchronous load.
        if (!scene->activated) continue;
        for (const auto& root : scene->roots) AppendSubtree(root.get(), includeInactive, result);
    }
    return result;
}

bool World::IsInLoadedScene(const GameObject& object) const {
    const SceneContents* scene = SceneContentsOf(object);
    return scene && scene != limbo_.get() && scene->activated;
}

// Scene index, root index, then sibling indices down to the object: the walk order of
// AllObjects as a key.
void World::HierarchyPath(const GameObject& object, std::vector<std::size_t>& path) const {
    path.clear();
    // Collected from the object upwards and reversed at the end. The second child of the first
    // root in the third scene gives 1, 0, 2, which becomes 2, 0, 1.
    for (const GameObject* o = &object; o; o = o->parent_) path.push_back(SiblingIndex(*o));
    const SceneContents* scene = SceneContentsOf(object);
    // A scene missing from scenes_, such as the limbo, gets the index scenes_.size() and so sorts
    // after the listed ones.
    std::size_t index = 0;
    while (index < scenes_.size() && scenes_[index].get() != scene) ++index;
    path.push_back(index);
    std::reverse(path.begin(), path.end());
}

bool World::PrecedesInHierarchy(const GameObject& a, const GameObject& b) const {
    if (&a == &b) return false;
    // Kept between calls to reuse their memory, which ties this method to one thread.
    static std::vector<std::size_t> left, right;
    HierarchyPath(a, left);
    HierarchyPath(b, right);
    // A parent comes before its subtree, so a path that is a prefix of the other goes first.
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
}

// Checks each ancestor as AppendSubtree does, so the answer is true just when AllObjects(false)
// would list the object.
bool World::IsListedActive(const GameObject& object) const {
    for (const GameObject* o = &object; o; o = o->parent_)
        if (!o->activeInHierarchy_) return false;
    return IsInLoadedScene(object);
}

// Each component's key is worked out once (its object's path, then its slot), so a sort of n
// components costs n walks up the hierarchy, not one per comparison.
void World::SortComponentsInHierarchyOrder(std::vector<Component*>& components) const {
    struct Keyed {
        std::vector<std::size_t> path;  // a parent's is a prefix of its children's: it sorts first
        std::size_t slot;
        Component* component;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(components.size());
    for (Component* c : components) {
        const GameObject& object = *c->gameObject_;
        Keyed k{{}, 0, c};
        HierarchyPath(object, k.path);
        // Components of one object share a path, so their position in its component list breaks
        // the tie.
        while (k.slot < object.components_.size() && object.components_[k.slot].get() != c)
            ++k.slot;
        keyed.push_back(std::move(k));
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.path != b.path ? a.path < b.path : a.slot < b.slot;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) components[i] = keyed[i].component;
}

// ---------------------------------------------------------------------------------------------
// Destruction

void World::Destroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0.0f) {
        // Stored by id because the object may be gone before it is due. Time is scaled: a delay of
        // 2 asked for at 10 falls due at 12, and a time scale of 0 holds it back.
        // destroyRequested_ stays unset, so an undelayed Destroy can still come first.
        delayedDestroys_.push_back({object->Id(), Time::TimeAsDouble() + delay});
        return;
    }
    // Repeated requests queue the object once.
    if (object->destroyRequested_) return;
    object->destroyRequested_ = true;
    destroyQueue_.push_back(object->Id());
}

void World::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyObjectNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(*c);
    }
}

void World::ProcessDestroyQueue() {
    const double now = Time::TimeAsDouble();
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        if (it->due <= now) {
            // With no delay this only appends to destroyQueue_, so the iterator stays valid and
            // the object goes in the rounds below, in the same call.
            if (Object* o = ObjectRegistry::Get(it->id)) Destroy(o, 0.0f);
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    // OnDestroy may destroy more; a few rounds settle it, more means a destroy loop.
    for (int round = 0; !destroyQueue_.empty(); ++round) {
        if (round == 64) {
            Log::Error("Destroy queue still growing after 64 rounds; the rest waits a frame");
            break;
        }
        // Callbacks may append to destroyQueue_ while the batch is walked, so the batch is swapped
        // out first. Each id is looked up when its turn comes, as an earlier entry may have taken
        // the object with it.
        std::vector<ObjectId> batch;
        batch.swap(destroyQueue_);
        for (ObjectId id : batch)
            if (Object* o = ObjectRegistry::Get(id)) DestroyImmediate(o);
    }
}

// OnDisable, routines and delayed calls end; OnDestroy runs if the component ever woke.
void World::TearDownComponent(Component& c) {
    Ref<Component> alive(&c);
    if (c.live_) Deaden(c);
    // OnDisable may itself have destroyed the component.
    if (!alive) return;
    routines_.StopAll(&c);
    invokes_.Cancel(&c);
    if (c.awake_) {
        // Cleared before the call, so a second teardown started from OnDestroy doesn't run
        // OnDestroy again.
        c.awake_ = false;
        c.OnDestroy();
    }
}

// Marks the whole subtree before any callback runs: later undelayed Destroy calls on it do
// nothing, FlipActive won't reactivate it, and a nested DestroyObjectNow returns at once.
void World::MarkDying(GameObject& object) {
    object.destroyRequested_ = true;
    object.dying_ = true;
    for (auto& child : object.children_) MarkDying(*child);
}

// Children first, each object's components in order.
void World::RunOnDestroy(GameObject& object) {
    std::vector<Ref<GameObject>> children;
    for (auto& child : object.children_) children.emplace_back(child.get());
    for (const Ref<GameObject>& child : children)
        if (child) RunOnDestroy(*child);
    std::vector<Ref<Component>> components;
    for (auto& c : object.components_) components.emplace_back(c.get());
    for (const Ref<Component>& c : components)
        if (c) TearDownComponent(*c);
}

void World::DestroyObjectNow(GameObject& object) {
    HierarchyVersion::Bump();
    // A callback that destroys the object again ends here, and the outer call goes on to free it.
    if (object.dying_) return;
    Ref<GameObject> alive(&object);
    MarkDying(object);
    // Leave the hierarchy's active state first (OnDisable top-down), then OnDestroy bottom-up.
    RefreshActive(object, false);
    if (alive) RunOnDestroy(object);
    // The object leaves its owner's list before it is deleted. Children and components still in
    // its lists go with it.
    if (alive) Detach(object).reset();
}

void World::DestroyComponentNow(Component& c) {
    // A component of another type casts to null, which doesn't match the object's transform.
    if (dynamic_cast<Transform*>(&c) == c.gameObject_->transform()) {
        Log::Error("Destroying the Transform of '" + c.gameObject_->name() +
                   "' is not allowed; destroy the GameObject instead");
        return;
    }
    Ref<Component> alive(&c);
    TearDownComponent(c);
    if (!alive) return;
    // Taken out of the list before it is freed, so its destructor never meets itself there,
    // nor a half-shifted list, in a lookup.
    GameObject& object = *c.gameObject_;
    auto& list = object.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it == list.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    object.ComponentsChanged();
}

// ---------------------------------------------------------------------------------------------
// Scenes

SceneContents* World::NewScene(std::string name, bool activated) {
    auto scene = std::make_unique<SceneContents>();
    scene->handle = nextSceneHandle_++;
    scene->name = std::move(name);
    scene->activated = activated;
    scenes_.push_back(std::move(scene));
    // scenes_ holds unique_ptrs, so this pointer stays good when the vector grows, until the scene
    // itself is erased.
    return scenes_.back().get();
}

SceneContents* World::FindScene(std::uint32_t handle) const {
    for (const auto& s : scenes_)
        if (s->handle == handle) return s.get();
    return nullptr;
}

Scene World::ActiveScene() const {
    return Scene(active_->handle, active_->name);
}

Scene World::SceneOf(const GameObject& object) const {
    SceneContents* s = SceneContentsOf(object);
    return s ? Scene(s->handle, s->name) : Scene();
}

std::vector<Scene> World::LoadedScenes() const {
    std::vector<Scene> result;
    for (const auto& s : scenes_)
        if (s->activated) result.emplace_back(s->handle, s->name);
    return result;
}

void World::RequestSceneLoad(std::string name) {
    if (!SceneManager::IsRegistered(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    // There is one pending name, so the last request before the end of the frame wins.
    pendingScene_ = std::move(name);
}

std::shared_ptr<AsyncOperation> World::RequestSceneLoadAsync(std::string name) {
    if (!SceneManager::IsRegistered(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>(std::move(name));
    asyncLoads_.push_back(operation);
    return operation;
}

// Builds the scene inert: its objects exist, nothing wakes until it is switched to.
SceneContents* World::BuildScene(const std::string& name) {
    const SceneBuilder* builder = SceneManager::FindBuilder(name);
    SceneContents* scene = NewScene(name, false);
    SceneContents* saved = building_;
    // Root objects the builder creates land in this scene. The earlier value is put back
    // afterwards, so a build started inside another one returns to it.
    building_ = scene;
    (*builder)(Scene(scene->handle, scene->name));
    building_ = saved;
    return scene;
}

void World::UnloadScene(SceneContents* scene) {
    // Tearing down one root may destroy or move others, so the loop doesn't walk the live list.
    std::vector<Ref<GameObject>> roots;
    for (auto& root : scene->roots) roots.emplace_back(root.get());
    for (const Ref<GameObject>& root : roots)
        if (root) DestroyObjectNow(*root);
    // Drops roots that callbacks added after the snapshot was taken.
    scene->roots.clear();
}

// The old scenes go (their objects' OnDisable and OnDestroy), then the new one wakes.
void World::SwitchTo(SceneContents* next) {
    // Taken now for activeSceneChanged, since the active scene is normally freed below.
    Scene previous = ActiveScene();
    std::vector<SceneContents*> old;
    // A held asynchronous scene is spared too, so an ordinary LoadScene doesn't discard a load
    // still waiting to be activated.
    for (auto& s : scenes_)
        if (s.get() != next && s.get() != survivors_ && s.get() != heldScene_)
            old.push_back(s.get());
    // active_ still points to the old scene here, so a root created by an OnDestroy normally joins
    // that scene and goes with it. The scenes are erased only after all of them are unloaded.
    for (SceneContents* s : old) UnloadScene(s);
    std::erase_if(scenes_,
                  [&](auto& s) { return std::find(old.begin(), old.end(), s.get()) != old.end(); });
    active_ = next;
    next->activated = true;
    HierarchyVersion::Bump();
    // Between the old scene's last words and the new one's first, so a log reads in order.
    Log::Info("Scene loaded: " + next->name);
    // A callback may destroy a root that hasn't woken yet or put it under a parent. In the second
    // case Reparent has already matched it to that parent, so it is skipped.
    std::vector<Ref<GameObject>> roots;
    for (auto& root : next->roots) roots.emplace_back(root.get());
    for (const Ref<GameObject>& root : roots)
        if (root && !root->parent_) RefreshActive(*root, true);
    Scene current = ActiveScene();
    // Listeners find the new scene's active objects awake and enabled, but Start waits for the
    // next RunStarts.
    activeSceneChanged_.Invoke(previous, current);
    sceneLoaded_.Invoke(current);
}

// Switches at once instead of at the end of the frame, so pointers into the replaced scenes are
// invalid when it returns.
bool World::LoadSceneNow(const std::string& name) {
    if (!SceneManager::IsRegistered(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return false;
    }
    SwitchTo(BuildScene(name));
    return true;
}

void World::ProcessSceneRequests() {
    if (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        // A moved-from string has no guaranteed value, so it is cleared. Doing this before the
        // switch keeps a load requested by the switch's own callbacks for the next frame.
        pendingScene_.clear();
        SwitchTo(BuildScene(name));
    }
    if (asyncLoads_.empty()) return;
    // Loads run one at a time, in request order, like the engines this imitates.
    std::shared_ptr<AsyncOperation> load = asyncLoads_.front();
    if (!load->built_) {
        heldScene_ = BuildScene(load->sceneName_);
        load->built_ = true;
        // 0.9 means built but not switched to. The switch waits for a later call even when
        // activation is already allowed.
        load->progress_ = 0.9f;
        return;
    }
    if (!load->allowSceneActivation_) return;
    SceneContents* next = heldScene_;
    // Left set, it would spare this scene from unloading at the next switch.
    heldScene_ = nullptr;
    asyncLoads_.erase(asyncLoads_.begin());
    SwitchTo(next);
    // Set after the switch, so whoever polls the operation sees it done only once the scene is
    // awake and both events have run. The local shared_ptr keeps the operation alive after its
    // removal from the queue.
    load->progress_ = 1.0f;
    load->done_ = true;
}

}  // namespace platform
