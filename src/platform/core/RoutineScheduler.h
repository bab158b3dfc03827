#pragma once
// Runs the started routines in the frame's routine step.
//
// Entries live in one vector; an entry stopped during the step is marked and compacted away
// after it, so starting and stopping routines from inside routines is safe. Per resume the
// work is a walk to the innermost child and a check of its wait.

#include <cstdint>
#include <vector>

#include "platform/core/Routine.h"

namespace platform {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine to its first suspension; the handle is empty if it already finished.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(Component* owner, RoutineHandle handle);
    void StopAll(Component* owner);
    bool IsRunning(RoutineHandle handle) const;

    // The frame's routine step: resumes every routine whose wait is over.
    void Step();
    void Clear();
    std::size_t Count() const;

private:
    struct Entry {
        std::uint64_t id;
        Component* owner;
        detail::RoutineFrame top;
        bool running = false;
        bool stopRequested = false;
        bool dead = false;
    };

    void Resume(std::size_t index, detail::RoutineFrame leaf);
    void Finish(std::size_t index);
    void Kill(std::size_t index);
    void Compact();

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int stepping_ = 0;
    bool needsCompaction_ = false;
};

}  // namespace platform
