#pragma once
// A number that changes whenever any component starts or stops being active and enabled (its
// OnEnable or OnDisable runs). With HierarchyVersion it tells a kept answer about "the live
// components of some kind, in hierarchy order" that it may still hold.

#include <cstdint>

namespace platform {

class LiveVersion {
public:
    static std::uint64_t Current() { return value_; }
    static void Bump() { ++value_; }

private:
    static inline std::uint64_t value_ = 1;
};

}  // namespace platform
