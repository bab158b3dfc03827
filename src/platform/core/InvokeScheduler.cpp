/*
 * Keeps delayed and repeating calls in one list and fires those that have come due at each Step.
 * Cancelling only marks an entry and adding only appends, so the indices Step has gathered stay
 * valid while callbacks run. Marked entries are erased once the firing is over.
 */
#include "platform/core/InvokeScheduler.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

void InvokeScheduler::Add(Component* owner, InvokeKey key, std::function<void()> call, float delay,
                          float rate) {
    // A negative delay counts as zero, making the call due at the next Step.
    calls_.push_back(Call{nextOrder_++, owner, std::move(key), std::move(call),
                          Time::TimeAsDouble() + std::max(0.0f, delay), rate});
}

void InvokeScheduler::Cancel(Component* owner) {
    for (Call& c : calls_)
        if (c.owner == owner) c.cancelled = true;
}

void InvokeScheduler::Cancel(Component* owner, const InvokeKey& key) {
    for (Call& c : calls_)
        if (c.owner == owner && c.key == key) c.cancelled = true;
}

bool InvokeScheduler::IsInvoking(const Component* owner) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.owner == owner && !c.cancelled; });
}

bool InvokeScheduler::IsInvoking(const Component* owner, const InvokeKey& key) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.owner == owner && c.key == key && !c.cancelled;
    });
}

// Returns whether the call stays scheduled.
bool InvokeScheduler::FireDue(std::size_t index, double now) {
    // Repeats to catch up after a long frame: due 1.0, rate 0.5 and now 2.1 fire at 1.0, 1.5 and
    // 2.0, leaving due at 2.5. The entry is indexed afresh each time because a callback may
    // reallocate the list or cancel this call.
    while (!calls_[index].cancelled && calls_[index].due <= now) {
        // The callback may add calls (growing the vector): copy what it needs first.
        std::function<void()> call = calls_[index].call;
        if (calls_[index].rate <= 0.0) {
            // Marked before the callback runs, so IsInvoking no longer counts this call from
            // inside it.
            calls_[index].cancelled = true;
        } else {
            calls_[index].due += calls_[index].rate;
        }
        call();
    }
    return !calls_[index].cancelled;
}

void InvokeScheduler::Step() {
    // A callback that calls Step again returns here, which keeps the erase below from shifting
    // indices still in use.
    if (stepping_) return;
    stepping_ = true;
    const double now = Time::TimeAsDouble();
    // Due calls fire in the order they are due, ties in the order they were made.
    std::vector<std::size_t> due;
    // Calls added by callbacks are not in this list and wait for the next Step, even with no
    // delay.
    for (std::size_t i = 0; i < calls_.size(); ++i)
        if (!calls_[i].cancelled && calls_[i].due <= now) due.push_back(i);
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        if (calls_[a].due != calls_[b].due) return calls_[a].due < calls_[b].due;
        return calls_[a].order < calls_[b].order;
    });
    for (std::size_t i : due) FireDue(i, now);
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
    stepping_ = false;
}

}  // namespace platform
