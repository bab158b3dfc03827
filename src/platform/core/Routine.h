#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//     Routine Countdown(int seconds) {
//         for (int i = seconds; i > 0; --i) co_await WaitForSeconds(1.0f);
//     }
//     StartRoutine(Countdown(3));
//
// A routine runs at once up to its first suspension, then resumes in the frame's routine step
// once its wait is over, never earlier than the next frame. It can wait for scaled or real
// seconds, the next frame, a condition, another routine (run as a child, in place), or any
// named object with `bool IsDone() const` (an HTTP request, a background scene load).
//
// Ownership: the scheduler owns each started routine's frames, parent and children alike.
// Stopping destroys them leaf first; a routine that stops itself while running is destroyed at
// its next suspension. Exceptions escaping a routine are logged and end the whole chain.
//
// g++ 12 runs the destructor of a non-trivially-destructible temporary inside a co_await
// operand twice. The awaiters here are trivially destructible, a child Routine gives its frame
// away before either destructor runs, and awaiting an IsDone() object needs an lvalue: name it
// in a local first. Coroutine lambdas' captures dangle after the first suspension: pass values
// as parameters instead.

#include <coroutine>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

namespace detail {
struct RoutinePromise;
using RoutineFrame = std::coroutine_handle<RoutinePromise>;

enum class WaitKind : std::uint8_t { None, NextFrame, ScaledTime, RealTime, Poll };

std::uint64_t CurrentFrame();
}  // namespace detail

class Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    explicit Routine(detail::RoutineFrame frame) : frame_(frame) {}
    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(frame_); }
    // Hands the frame to a new owner (the scheduler, or a parent routine awaiting it).
    detail::RoutineFrame Release() { return std::exchange(frame_, {}); }

private:
    detail::RoutineFrame frame_;
};

// Names one started routine so it can be stopped; empty when the start was refused.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Marks awaiters the routine promise lets through unchanged.
struct RoutineAwaiterBase {
    using IsRoutineAwaiter = void;
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

struct WaitForSeconds : RoutineAwaiterBase {
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(detail::RoutineFrame frame) const;
    float seconds;
};

struct WaitForSecondsRealtime : RoutineAwaiterBase {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void await_suspend(detail::RoutineFrame frame) const;
    float seconds;
};

struct NextFrame : RoutineAwaiterBase {
    void await_suspend(detail::RoutineFrame frame) const;
};

template <class T>
concept Completable = requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};

namespace detail {
void SuspendOnPoll(RoutineFrame frame, bool (*poll)(const void*), const void* context);

template <class F, bool Expected>
struct ConditionAwaiter : RoutineAwaiterBase {
    static_assert(std::is_trivially_destructible_v<F>,
                  "capture by reference or by trivially destructible value: g++ 12 destroys a "
                  "non-trivial temporary in a co_await operand twice");
    explicit ConditionAwaiter(F f) : condition(f) {}
    bool await_ready() const { return static_cast<bool>(condition()) == Expected; }
    void await_suspend(RoutineFrame frame) const {
        SuspendOnPoll(
            frame,
            [](const void* self) {
                auto* awaiter = static_cast<const ConditionAwaiter*>(self);
                return static_cast<bool>(awaiter->condition()) == Expected;
            },
            this);
    }
    F condition;
};

template <class T>
struct CompletionAwaiter : RoutineAwaiterBase {
    explicit CompletionAwaiter(const T* t) : target(t) {}
    bool await_ready() const { return target->IsDone(); }
    void await_suspend(RoutineFrame frame) const {
        SuspendOnPoll(
            frame, [](const void* t) { return static_cast<const T*>(t)->IsDone(); }, target);
    }
    const T* target;
};

// Runs a child routine in place; trivially destructible on purpose (see the note above).
struct ChildAwaiter {
    RoutineFrame child;
    bool await_ready() const noexcept { return !child; }
    std::coroutine_handle<> await_suspend(RoutineFrame parent) noexcept;
    void await_resume() noexcept;
};

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(RoutineFrame frame) noexcept;
    void await_resume() const noexcept {}
};

struct RoutinePromise {
    WaitKind wait = WaitKind::None;
    std::uint64_t waitFrame = 0;  // resumes only in a later frame than this one
    double until = 0.0;
    bool (*poll)(const void*) = nullptr;
    const void* pollContext = nullptr;
    RoutineFrame child;
    RoutineFrame parent;
    bool failed = false;

    Routine get_return_object() { return Routine(RoutineFrame::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    template <class A>
    requires requires { typename std::remove_cvref_t<A>::IsRoutineAwaiter; }
    A&& await_transform(A&& awaiter) noexcept { return std::forward<A>(awaiter); }
    ChildAwaiter await_transform(Routine&& routine) noexcept { return {routine.Release()}; }
    ChildAwaiter await_transform(Routine& routine) noexcept { return {routine.Release()}; }

    template <Completable T>
    CompletionAwaiter<T> await_transform(T& target) noexcept {
        return CompletionAwaiter<T>(&target);
    }
    template <Completable T>
    CompletionAwaiter<T> await_transform(const std::shared_ptr<T>& target) noexcept {
        return CompletionAwaiter<T>(target.get());
    }
    // A temporary here would be destroyed twice by g++ 12: name it in a local and await that.
    template <Completable T>
    requires(!std::is_lvalue_reference_v<T>) void await_transform(T&& target) = delete;
};
}  // namespace detail

// Waits until the condition holds; it is checked once a frame in the routine step.
template <class F>
auto WaitUntil(F condition) {
    return detail::ConditionAwaiter<F, true>(condition);
}
// Waits while the condition holds.
template <class F>
auto WaitWhile(F condition) {
    return detail::ConditionAwaiter<F, false>(condition);
}

}  // namespace platform
