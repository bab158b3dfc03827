#pragma once
// A number that changes whenever the set of active objects, their order or their tags may
// have changed: created, destroyed, shown, hidden, moved in the hierarchy or retagged. Queries
// that sweep the whole world (objects by tag) keep their answer while it stays the same.

#include <cstdint>

namespace platform {

class HierarchyVersion {
public:
    static std::uint64_t Current() { return value_; }
    static void Bump() { ++value_; }

private:
    static inline std::uint64_t value_ = 1;
};

}  // namespace platform
