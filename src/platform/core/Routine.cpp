#include "platform/core/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (frame_) frame_.destroy();
        frame_ = std::exchange(other.frame_, {});
    }
    return *this;
}

// A routine that was never started has no children yet, so its own frame is all there is.
Routine::~Routine() {
    if (frame_) frame_.destroy();
}

namespace detail {

std::uint64_t CurrentFrame() {
    return Time::FrameCount();
}

namespace {
void Suspend(RoutineFrame frame, WaitKind kind, double until) {
    RoutinePromise& promise = frame.promise();
    promise.wait = kind;
    promise.until = until;
    promise.waitFrame = CurrentFrame();
}
}  // namespace

void SuspendOnPoll(RoutineFrame frame, bool (*poll)(const void*), const void* context) {
    Suspend(frame, WaitKind::Poll, 0.0);
    frame.promise().poll = poll;
    frame.promise().pollContext = context;
}

std::coroutine_handle<> ChildAwaiter::await_suspend(RoutineFrame parent) noexcept {
    parent.promise().child = child;
    child.promise().parent = parent;
    // Symmetric transfer: the child runs now, in place of the parent.
    return child;
}

void ChildAwaiter::await_resume() noexcept {
    if (child) child.destroy();
}

std::coroutine_handle<> FinalAwaiter::await_suspend(RoutineFrame frame) noexcept {
    RoutinePromise& promise = frame.promise();
    RoutineFrame parent = promise.parent;
    if (!parent) return std::noop_coroutine();
    if (promise.failed) {
        // The whole chain ends; the scheduler sees it on the top frame and destroys it.
        for (RoutineFrame up = parent; up; up = up.promise().parent) up.promise().failed = true;
        return std::noop_coroutine();
    }
    parent.promise().child = {};
    return parent;
}

void RoutinePromise::unhandled_exception() noexcept {
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an exception of unknown type");
    }
}

}  // namespace detail

void WaitForSeconds::await_suspend(detail::RoutineFrame frame) const {
    detail::Suspend(frame, detail::WaitKind::ScaledTime, Time::TimeAsDouble() + seconds);
}

void WaitForSecondsRealtime::await_suspend(detail::RoutineFrame frame) const {
    detail::Suspend(frame, detail::WaitKind::RealTime, Time::UnscaledTimeAsDouble() + seconds);
}

void NextFrame::await_suspend(detail::RoutineFrame frame) const {
    detail::Suspend(frame, detail::WaitKind::NextFrame, 0.0);
}

}  // namespace platform
