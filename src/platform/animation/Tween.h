#pragma once
// Tweens: a value of one object driven from where it is to a target over a duration.
//
// Every tween advances once a frame in the frame's tween step (Frame::Run calls
// Tweens::StepAll after the animation step, before LateUpdate), by the scaled frame time, or
// the unscaled one after SetUpdate(true). Rules the gameplay relies on:
//   - Start values are read when the tween starts, that is on its first step after the delay,
//     so a tween made now takes the place its target has then. The default ease is OutQuad.
//   - Loops count whole passes: SetLoops(2, Yoyo) goes there and back once. Restart jumps back
//     to the start values for each pass; Yoyo plays odd passes (the 2nd, 4th, …) backwards.
//     -1 loops for ever. The last pass ends on its exact end value.
//   - OnComplete runs once, after the last pass, and not when the tween is killed unless it is
//     killed with complete = true (which first sets the end value of the last pass, or of the
//     current one when looping for ever).
//   - A tween holds its target through a Ref: once the target is destroyed the tween dies
//     silently on its next step. Tweens::Kill(target) ends every tween on that object.
//   - Tweens started during the step (from a completion callback, say) first advance on the
//     next frame; tweens killed during it never step again.
//   - A tween reads as ended (IsActive false) from its final setter call on, so its own
//     completion callback may start a fresh tween on the same target.
// Main thread only, like the rest of the object model.

#include <cstddef>
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "platform/animation/Ease.h"

namespace platform {

class Object;
class Transform;

enum class LoopType { Restart, Yoyo };
// Fast turns the shortest way to the target orientation; FastBeyond360 interpolates the Euler
// angles themselves, so a target of 720° yaw spins twice.
enum class RotateMode { Fast, FastBeyond360 };

// A cheap value handle; every call is a no-op once its tween has ended.
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 = infinite
    // Only before the tween has started; later calls are ignored.
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetUpdate(bool unscaledTime);  // default: scaled time
    TweenHandle& OnComplete(std::function<void()> done);
    void Kill(bool complete = false);
    bool IsActive() const;

private:
    friend class Tweens;
    explicit TweenHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;
};

class Tweens {
public:
    static TweenHandle Move(Transform* target, glm::vec3 worldTo, float duration);
    static TweenHandle LocalMove(Transform* target, glm::vec3 localTo, float duration);
    static TweenHandle LocalRotate(Transform* target, glm::vec3 eulerTo, float duration,
                                   RotateMode mode = RotateMode::Fast);
    static TweenHandle Scale(Transform* target, glm::vec3 to, float duration);
    // Any value of any object, for the rooms above (the UI's fades): `start` runs when the
    // tween starts, reads the start values off the target and returns the function that sets
    // the value at an eased progress (0 = start values, 1 = the end values).
    using Applier = std::function<void(Object&, float)>;
    using Starter = std::function<Applier(Object&)>;
    static TweenHandle Custom(Object* target, float duration, Starter start);
    // Calls `setter` with the value each step; the tween lives as long as `owner`.
    static TweenHandle Float(Object* owner, float from, float to, float duration,
                             std::function<void(float)> setter);

    // Ends every tween whose target (or owner) is exactly `target`; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static void StepAll();
    static std::size_t ActiveCount();
    static void Reset();
};

}  // namespace platform
