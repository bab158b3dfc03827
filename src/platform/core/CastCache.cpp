#include "platform/core/CastCache.h"

#include <cassert>

namespace platform {
namespace {

constexpr std::size_t kFirstCapacity = 16;

}  // namespace

void CastCache::Remember(const std::type_info* type, bool isA) {
    assert(Find(type) < 0 && "remembering a type twice");
    // Half full at most, so a probe ends soon on an empty slot.
    if (2 * (used_ + 1) > capacity_) Grow();
    std::size_t i = SlotOf(type);
    while (slots_[i].type) i = (i + 1) & (capacity_ - 1);
    slots_[i] = Slot{type, isA};
    ++used_;
}

// Only outgrown blocks are freed; the current one lives as long as the process, since the
// table has no destructor to run before the last component is gone.
void CastCache::Grow() {
    Slot* old = slots_;
    const std::size_t oldCapacity = capacity_;
    capacity_ = capacity_ ? capacity_ * 2 : kFirstCapacity;
    slots_ = new Slot[capacity_]();
    used_ = 0;
    for (std::size_t i = 0; i < oldCapacity; ++i)
        if (old[i].type) Remember(old[i].type, old[i].isA);
    delete[] old;
}

}  // namespace platform
