#pragma once
// A flat list of components for one per-frame callback (Start, Update or LateUpdate).
//
// Rule for changes during iteration: additions go to the end and are first visited on the
// next pass; removals null the entry and the list is compacted when the outermost pass ends.
// Each component remembers its slot, so removal is O(1).

#include <cassert>
#include <cstddef>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

class BehaviourList {
public:
    explicit BehaviourList(int Component::*slot) : slot_(slot) {}

    void Add(Component* component) {
        if (component->*slot_ >= 0) return;
        component->*slot_ = static_cast<int>(items_.size());
        items_.push_back(component);
    }
    void Remove(Component* component) {
        int slot = component->*slot_;
        if (slot < 0) return;
        assert(items_[static_cast<std::size_t>(slot)] == component &&
               "behaviour list slot out of sync");
        items_[static_cast<std::size_t>(slot)] = nullptr;
        component->*slot_ = -1;
        holes_ = true;
        if (passes_ == 0) Compact();
    }
    bool Contains(const Component* component) const { return component->*slot_ >= 0; }

    template <class F>
    void ForEach(F&& visit) {
        ++passes_;
        const std::size_t count = items_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (Component* c = items_[i]) visit(c);
        if (--passes_ == 0 && holes_) Compact();
    }

    std::size_t Size() const { return items_.size(); }
    void Clear();

private:
    void Compact();

    int Component::*slot_;
    std::vector<Component*> items_;
    int passes_ = 0;
    bool holes_ = false;
};

}  // namespace platform
