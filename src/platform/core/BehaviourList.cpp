/*
 * Closes the gaps that removals leave and empties the list, keeping each component's stored slot
 * equal to its index.
 */
#include "platform/core/BehaviourList.h"

namespace platform {

void BehaviourList::Compact() {
    std::size_t kept = 0;
    for (Component* c : items_) {
        if (!c) continue;
        // Order is kept: [A, null, B] becomes [A, B], and B's slot goes from 2 to 1.
        c->*slot_ = static_cast<int>(kept);
        items_[kept++] = c;
    }
    items_.resize(kept);
    holes_ = false;
}

void BehaviourList::Clear() {
    for (Component* c : items_)
        if (c) c->*slot_ = -1;
    items_.clear();
    holes_ = false;
}

}  // namespace platform
