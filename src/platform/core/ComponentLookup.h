#pragma once
// One object's answers to "which of my components are a T?", for the few types asked last.
//
// GetComponent and GetComponents ask the same question of the same object frame after frame,
// and most often the answer is "none", which costs a test of every component. The answers are
// kept as bit sets over the component slots, stamped with the object's components version:
// any add, remove or swap changes the version, and a stamp that differs drops them all. Small
// and inline in the object; the oldest answer makes room for a new one.

#include <cstddef>
#include <cstdint>

namespace platform {

class ComponentLookup {
public:
    // Bit sets cover this many components; objects with more are answered by a plain walk.
    static constexpr std::size_t kMostComponents = 32;

    // Whether the answer for `key` at `version` is kept; if so, it is in `matches`.
    bool Find(const void* key, std::uint32_t version, std::uint32_t& matches) const {
        if (version != version_) return false;
        for (std::size_t i = 0; i < kEntries; ++i) {
            if (keys_[i] == key) {
                matches = matches_[i];
                return true;
            }
        }
        return false;
    }
    void Remember(const void* key, std::uint32_t version, std::uint32_t matches);

private:
    static constexpr std::size_t kEntries = 4;
    const void* keys_[kEntries] = {};
    std::uint32_t matches_[kEntries] = {};
    std::uint32_t version_ = 0;  // objects count from 1, so nothing kept matches at first
    std::uint8_t next_ = 0;
};

}  // namespace platform
