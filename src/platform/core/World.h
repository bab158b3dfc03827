#pragma once
// The object and scene store: loaded scenes, the per-frame component lists, the routine and
// delayed-call schedulers, destruction and scene changes.
//
// There is one world per process (World::Instance()); the static facades of the object model
// (GameObject::Create, Object::Destroy, SceneManager, …) act on it. It knows none of the
// engine's subsystems: the frame function (platform/app/Frame.h) calls its steps in the
// frame's order, between the subsystems' own. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/AsyncOperation.h"
#include "platform/core/BehaviourList.h"
#include "platform/core/Event.h"
#include "platform/core/InvokeScheduler.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"

namespace platform {

class GameObject;
class Component;
class Transform;

// The scene-owned state behind a Scene handle.
struct SceneContents {
    std::uint32_t handle = 0;
    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
    bool activated = false;  // objects of a scene still being built or held are inactive
    SceneContents();
    ~SceneContents();
};

class World {
public:
    static World& Instance();

    // The world's steps of a frame, called by the frame function in its order.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    // The destroy queue, then a pending scene change.
    void EndOfFrame();

    // Destroys every object and scene and clears the schedulers and scene events;
    // registrations of scene builders and templates stay. Part of the engine's reset.
    void Reset();

    // Object model operations behind the public facades.
    // `transform` is the object's Transform of its kind (a UI object's RectTransform); null
    // gives a plain one.
    GameObject* CreateObject(std::string name, GameObject* parent,
                             std::unique_ptr<Transform> transform = nullptr);
    void AddComponent(GameObject& object, std::unique_ptr<Component> component);
    // Swaps the object's Transform (slot 0) for another kind, keeping its local placement.
    void ReplaceTransform(GameObject& object, std::unique_ptr<Transform> replacement);
    void SetActive(GameObject& object, bool active);
    void SetEnabled(Component& component, bool enabled);
    void Destroy(Object* object, float delay);
    void DestroyImmediate(Object* object);
    void Reparent(GameObject& object, GameObject* parent, bool worldPositionStays);
    std::size_t SiblingIndex(const GameObject& object) const;
    void SetSiblingIndex(GameObject& object, std::size_t index);
    void DontDestroyOnLoad(GameObject& object);
    GameObject* InstantiateInLimbo(std::string name);
    // Moves a freshly built copy into the world, placed in world space if asked, and wakes it.
    struct Placement {
        glm::vec3 position;
        glm::quat rotation;
    };
    void ReleaseFromLimbo(GameObject& object, GameObject* parent,
                          std::optional<Placement> placement = std::nullopt);

    // Scenes.
    Scene ActiveScene() const;
    Scene SceneOf(const GameObject& object) const;
    SceneContents* FindScene(std::uint32_t handle) const;
    std::vector<Scene> LoadedScenes() const;
    void RequestSceneLoad(std::string name);
    std::shared_ptr<AsyncOperation> RequestSceneLoadAsync(std::string name);
    // Boot and tests only: switches at once, outside any frame.
    bool LoadSceneNow(const std::string& name);
    Event<Scene, Scene>& ActiveSceneChanged() { return activeSceneChanged_; }
    Event<Scene>& SceneLoaded() { return sceneLoaded_; }
    std::vector<GameObject*> AllObjects(bool includeInactive) const;
    // Whether AllObjects lists the object (active or not): it is in an activated scene.
    bool IsInLoadedScene(const GameObject& object) const;
    // Whether AllObjects lists `a` before `b`; both must be in loaded scenes.
    bool PrecedesInHierarchy(const GameObject& a, const GameObject& b) const;
    // Whether AllObjects(false) lists the object: it and its ancestors are active in an
    // activated scene. A type search without inactive objects sees exactly these.
    bool IsListedActive(const GameObject& object) const;
    // Puts components of objects in loaded scenes in the order a type search lists them:
    // their objects in AllObjects order, then their order on the object.
    template <class T>
    void SortInHierarchyOrder(std::vector<T*>& components) const;

    RoutineScheduler& Routines() { return routines_; }
    InvokeScheduler& Invokes() { return invokes_; }
    std::size_t UpdateListSize() const { return updates_.Size(); }

private:
    World();
    ~World();

    void Awaken(Component& component);
    void Enliven(Component& component);
    void Deaden(Component& component);
    void RefreshActive(GameObject& object, bool parentActive);
    void FlipActive(GameObject& object, bool parentActive, std::vector<Ref<GameObject>>& changed);
    void RunActivationCallbacks(GameObject& object, bool active);
    void TearDownComponent(Component& component);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void MarkDying(GameObject& object);
    void RunOnDestroy(GameObject& object);
    void ProcessDestroyQueue();

    std::unique_ptr<GameObject> Detach(GameObject& object);
    std::vector<std::unique_ptr<GameObject>>& OwnerList(const GameObject& object) const;
    SceneContents* SceneContentsOf(const GameObject& object) const;
    bool IsActiveRoot(const SceneContents& scene) const { return scene.activated; }
    void HierarchyPath(const GameObject& object, std::vector<std::size_t>& path) const;
    void SortComponentsInHierarchyOrder(std::vector<Component*>& components) const;

    SceneContents* NewScene(std::string name, bool activated);
    SceneContents* BuildScene(const std::string& name);
    void SwitchTo(SceneContents* next);
    void UnloadScene(SceneContents* scene);
    void ProcessSceneRequests();

    std::vector<std::unique_ptr<SceneContents>> scenes_;
    SceneContents* active_ = nullptr;
    SceneContents* survivors_ = nullptr;  // the "DontDestroyOnLoad" scene, made on first use
    SceneContents* building_ = nullptr;   // new roots go here while a scene is being built
    std::unique_ptr<SceneContents> limbo_;
    std::uint32_t nextSceneHandle_ = 1;

    BehaviourList starts_;
    BehaviourList updates_;
    BehaviourList lateUpdates_;
    RoutineScheduler routines_;
    InvokeScheduler invokes_;

    struct DelayedDestroy {
        ObjectId id;
        double due;
    };
    std::vector<ObjectId> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;

    std::string pendingScene_;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
    SceneContents* heldScene_ = nullptr;  // built by the first async load, not yet activated

    Event<Scene, Scene> activeSceneChanged_;
    Event<Scene> sceneLoaded_;
};

template <class T>
void World::SortInHierarchyOrder(std::vector<T*>& components) const {
    if (components.size() < 2) return;
    std::vector<Component*> common(components.begin(), components.end());
    SortComponentsInHierarchyOrder(common);
    for (std::size_t i = 0; i < common.size(); ++i) components[i] = static_cast<T*>(common[i]);
}

}  // namespace platform
