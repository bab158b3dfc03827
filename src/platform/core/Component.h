#pragma once
// A behaviour attached to a GameObject.
//
// The engine calls the lifecycle hooks below: Awake once when the component first exists on an
// active object, OnEnable/OnDisable as it becomes active-and-enabled or stops being so, Start
// once before its first Update, Update and LateUpdate each frame while active-and-enabled,
// OnDestroy when it is destroyed (if it was ever awake). Override the hooks as public members:
// the engine checks at AddComponent which of Update/LateUpdate a type overrides and keeps only
// those in its per-frame lists.
//
// Routines and delayed calls belong to the component. Deactivating its object stops its
// routines; disabling only the component does not, as in the engines this imitates.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ComponentMemory.h"
#include "platform/core/InvokeScheduler.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
public:
    ~Component() override;

    // Pooled by size (see ComponentMemory); the sized delete gets the dynamic type's size.
    static void* operator new(std::size_t size) { return ComponentMemory::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        ComponentMemory::Free(block, size);
    }

    // A component is named after its object.
    const std::string& name() const;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and awake.
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Starting on an inactive object is refused with a warning (empty handle).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    template <class T>
    void Invoke(void (T::*method)(), float delay);
    template <class T>
    void InvokeRepeating(void (T::*method)(), float delay, float rate);
    template <class T>
    void CancelInvoke(void (T::*method)());
    template <class T>
    bool IsInvoking(void (T::*method)()) const;
    void Invoke(std::string name, std::function<void()> call, float delay);
    void InvokeRepeating(std::string name, std::function<void()> call, float delay, float rate);
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;
    void CancelInvoke();
    bool IsInvoking() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Trigger volumes: sent to the components of both objects of an overlapping pair where at
    // least one collider is a trigger (see Physics).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // Whether this component's type overrides the callback; the physics step tells only those.
    bool handlesTriggerEnter() const { return (triggerHooks_ & kTriggerEnter) != 0; }
    bool handlesTriggerStay() const { return (triggerHooks_ & kTriggerStay) != 0; }
    bool handlesTriggerExit() const { return (triggerHooks_ & kTriggerExit) != 0; }

    // Bits of the trigger callbacks a type overrides.
    static constexpr std::uint8_t kTriggerEnter = 1, kTriggerStay = 2, kTriggerExit = 4;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;
    friend class BehaviourList;

    template <class T>
    static InvokeKey KeyOf(void (T::*method)());
    template <class T>
    std::function<void()> Bind(void (T::*method)());
    void Schedule(InvokeKey key, std::function<void()> call, float delay, float rate);
    void ScheduleRepeating(InvokeKey key, std::function<void()> call, float delay, float rate);
    void CancelInvokeKey(const InvokeKey& key);
    bool IsInvokingKey(const InvokeKey& key) const;

    // Small fields first: they fit in the tail padding of Object, which keeps the header of
    // every component in 48 bytes.
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable has run and OnDisable has not
    bool hasUpdate_ = false;
    bool hasLateUpdate_ = false;
    std::uint8_t triggerHooks_ = 0;
    int routineCount_ = 0;
    // Slots in the world's per-frame lists, or -1.
    int startSlot_ = -1;
    GameObject* gameObject_ = nullptr;
    int updateSlot_ = -1;
    int lateUpdateSlot_ = -1;
};

template <class T>
InvokeKey Component::KeyOf(void (T::*method)()) {
    static_assert(std::is_base_of_v<Component, T>, "delayed calls call members of components");
    return InvokeKey{static_cast<void (Component::*)()>(method), {}};
}

template <class T>
std::function<void()> Component::Bind(void (T::*method)()) {
    T* self = static_cast<T*>(this);
    return [self, method] { (self->*method)(); };
}

template <class T>
void Component::Invoke(void (T::*method)(), float delay) {
    Schedule(KeyOf(method), Bind(method), delay, 0.0f);
}

template <class T>
void Component::InvokeRepeating(void (T::*method)(), float delay, float rate) {
    ScheduleRepeating(KeyOf(method), Bind(method), delay, rate);
}

template <class T>
void Component::CancelInvoke(void (T::*method)()) {
    CancelInvokeKey(KeyOf(method));
}

template <class T>
bool Component::IsInvoking(void (T::*method)()) const {
    return IsInvokingKey(KeyOf(method));
}

}  // namespace platform

#include "platform/core/GameObject.h"
