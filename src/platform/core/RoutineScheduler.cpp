/*
 * Runs coroutines on behalf of components: Start records an entry and runs it to its first
 * suspension, Step later resumes the innermost child of an entry whose wait is over, and Kill is
 * where finished, failed and stopped routines end. Resumed code may call back into the scheduler
 * and grow entries_, so methods pass indices rather than references. Dead entries keep their slot
 * until the outermost Step compacts the vector or Clear empties it, which keeps the indices of
 * loops in progress valid.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

using detail::RoutineFrame;
using detail::WaitKind;

RoutineFrame Leaf(RoutineFrame top) {
    RoutineFrame leaf = top;
    while (leaf.promise().child) leaf = leaf.promise().child;
    return leaf;
}

bool WaitIsOver(const detail::RoutinePromise& p, std::uint64_t frame, double time,
                double unscaled) {
    // With a waitFrame of 10 the wait is still pending in frame 10 and can end in frame 11 at the
    // earliest, even if its time has already been reached.
    if (p.waitFrame >= frame) return false;
    switch (p.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::ScaledTime:
            return time >= p.until;
        case WaitKind::RealTime:
            return unscaled >= p.until;
        case WaitKind::Poll:
            return p.poll(p.pollContext);
    }
    return true;
}

// Leaf first: a parent's frame may hold the awaiter that names its child.
void DestroyChain(RoutineFrame top) {
    std::vector<RoutineFrame> chain;
    for (RoutineFrame f = top; f; f = f.promise().child) chain.push_back(f);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    RoutineFrame frame = routine.Release();
    if (!frame) return {};
    std::uint64_t id = nextId_++;
    entries_.push_back(Entry{id, owner, frame});
    // Counted before the first resume, because a routine that finishes right away goes through
    // Kill, which takes the count down again.
    ++owner->routineCount_;
    Resume(entries_.size() - 1, frame);
    return RoutineHandle{id};
}

void RoutineScheduler::Resume(std::size_t index, RoutineFrame leaf) {
    entries_[index].running = true;
    leaf.resume();
    // The vector may have grown while the routine ran: index again.
    Entry& entry = entries_[index];
    entry.running = false;
    if (entry.stopRequested || entry.top.done() || entry.top.promise().failed) Kill(index);
}

void RoutineScheduler::Kill(std::size_t index) {
    Entry& entry = entries_[index];
    if (entry.dead) return;
    // A routine stopped while it runs comes through here twice, the second time from Resume.
    // Clearing the owner on the first pass keeps its count from being lowered again.
    if (entry.owner) --entry.owner->routineCount_;
    entry.owner = nullptr;
    if (entry.running) {
        // Still on the call stack: destroyed when it next suspends.
        entry.stopRequested = true;
        return;
    }
    entry.dead = true;
    needsCompaction_ = true;
    // Destroying frames runs destructors of locals, which may start routines: copy first.
    RoutineFrame top = entry.top;
    entry.top = {};
    DestroyChain(top);
}

void RoutineScheduler::Stop(Component* owner, RoutineHandle handle) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].id == handle.id && entries_[i].owner == owner) {
            Kill(i);
            return;
        }
    }
}

void RoutineScheduler::StopAll(Component* owner) {
    // routineCount_ falls with each Kill, so the scan ends at the owner's last routine instead of
    // walking the rest of the vector.
    for (std::size_t i = 0; i < entries_.size() && owner->routineCount_ > 0; ++i) {
        if (entries_[i].owner == owner) Kill(i);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.id == handle.id && !e.dead && !e.stopRequested;
    });
}

void RoutineScheduler::Step() {
    ++stepping_;
    // The clocks are read once, so the waits checked in this step are judged against the same
    // moment.
    const std::uint64_t frame = Time::FrameCount();
    const double time = Time::TimeAsDouble();
    const double unscaled = Time::UnscaledTimeAsDouble();
    // Routines started during the step wait for their own first frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].dead || entries_[i].stopRequested) continue;
        RoutineFrame leaf = Leaf(entries_[i].top);
        if (WaitIsOver(leaf.promise(), frame, time, unscaled)) Resume(i, leaf);
    }
    if (--stepping_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

void RoutineScheduler::Clear() {
    // The size is read again on each pass, so a routine started by a destructor during the sweep
    // is killed as well.
    for (std::size_t i = 0; i < entries_.size(); ++i) Kill(i);
    assert(stepping_ == 0 && "routines cleared from inside the routine step");
    entries_.clear();
    needsCompaction_ = false;
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [](const Entry& e) { return !e.dead && !e.stopRequested; }));
}

}  // namespace platform
