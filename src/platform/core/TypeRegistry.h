#pragma once
// Every live instance of one component type, in the order they were made, kept by the type's
// own constructor and destructor so hot paths never sweep the world for it.
//
// The list holds instances anywhere: in a loaded scene, in a scene still being built, in the
// holder of a copy being instantiated; callers filter with World::IsInLoadedScene and order
// ties with World::PrecedesInHierarchy. Version changes on every add and remove, so a caller
// may keep an answer worked out from the list while it stays the same. Main thread only.

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <vector>

namespace platform {

template <class T>
class TypeRegistry {
public:
    static void Add(T* item) {
        Items().push_back(item);
        ++version_;
    }
    static void Remove(T* item) {
        auto& items = Items();
        auto it = std::find(items.begin(), items.end(), item);
        assert(it != items.end() && "removing an instance that was never added");
        if (it != items.end()) items.erase(it);
        ++version_;
    }
    static const std::vector<T*>& All() { return Items(); }
    static std::uint64_t Version() { return version_; }
    // Anything that changes an answer built from the list without adding or removing (a
    // property the answer sorts by).
    static void Touch() { ++version_; }

private:
    // Never freed: instances may be destroyed during static destruction.
    static std::vector<T*>& Items() {
        static auto* items = new std::vector<T*>();
        return *items;
    }
    static inline std::uint64_t version_ = 1;
};

}  // namespace platform
