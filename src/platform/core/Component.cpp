/*
 * Gives components their outward calls: name, tag and transform are read from the owning
 * GameObject, while enabling, routines and delayed calls go to the World instance with this
 * component as owner. Delayed calls, whether keyed by name here or by member pointer in the
 * header's templates, meet in Schedule, and repeating ones pass through ScheduleRepeating first.
 * The accessors dereference gameObject_ unchecked, so the component must already be attached to an
 * object.
 */
#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

Component::~Component() = default;

const std::string& Component::name() const {
    return gameObject_->name();
}

Transform* Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
    World::Instance().SetEnabled(*this, enabled);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Only the object's state is tested, so a disabled component on an active object can still
    // start routines.
    if (!gameObject_->activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" +
                     gameObject_->name() + "' is inactive!");
        return {};
    }
    return World::Instance().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (handle) World::Instance().Routines().Stop(this, handle);
}

void Component::StopAllRoutines() {
    // With a count of zero there is nothing to stop, and the scheduler is not called.
    if (routineCount_ > 0) World::Instance().Routines().StopAll(this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return handle && World::Instance().Routines().IsRunning(handle);
}

void Component::Schedule(InvokeKey key, std::function<void()> call, float delay, float rate) {
    World::Instance().Invokes().Add(this, std::move(key), std::move(call), delay, rate);
}

void Component::ScheduleRepeating(InvokeKey key, std::function<void()> call, float delay,
                                  float rate) {
    // A zero or tiny rate would fire without end inside one frame.
    constexpr float kMinimumRate = 0.001f;
    // Written as a negated >= so that NaN, which fails every comparison, is raised as well. The
    // scheduler treats a rate of zero or less as a one-shot call, so the clamp also keeps the call
    // repeating: 0 becomes 0.001, 0.5 passes unchanged.
    if (!(rate >= kMinimumRate)) {
        Log::Warning("InvokeRepeating on '" + gameObject_->name() + "': rate " +
                     std::to_string(rate) + " raised to the minimum of 0.001 seconds");
        rate = kMinimumRate;
    }
    Schedule(std::move(key), std::move(call), delay, rate);
}

void Component::Invoke(std::string name, std::function<void()> call, float delay) {
    // A null method with a name is the reverse of KeyOf, which stores a method and an empty name.
    // The rate of 0 makes the call fire once.
    Schedule(InvokeKey{nullptr, std::move(name)}, std::move(call), delay, 0.0f);
}

void Component::InvokeRepeating(std::string name, std::function<void()> call, float delay,
                                float rate) {
    ScheduleRepeating(InvokeKey{nullptr, std::move(name)}, std::move(call), delay, rate);
}

void Component::CancelInvokeKey(const InvokeKey& key) {
    World::Instance().Invokes().Cancel(this, key);
}

bool Component::IsInvokingKey(const InvokeKey& key) const {
    return World::Instance().Invokes().IsInvoking(this, key);
}

void Component::CancelInvoke(std::string_view name) {
    CancelInvokeKey(InvokeKey{nullptr, std::string(name)});
}

bool Component::IsInvoking(std::string_view name) const {
    return IsInvokingKey(InvokeKey{nullptr, std::string(name)});
}

void Component::CancelInvoke() {
    // Passing no key cancels this component's calls of both kinds, named and member-pointer.
    World::Instance().Invokes().Cancel(this);
}
bool Component::IsInvoking() const {
    return World::Instance().Invokes().IsInvoking(this);
}

}  // namespace platform

namespace platform {
// The Update walk streams through component headers; keep them small (see ComponentMemory).
static_assert(sizeof(Component) <= 48, "the component header grew past 48 bytes");
}  // namespace platform
