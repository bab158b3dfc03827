/*
 * Keeps lookup answers in a four-slot ring, emptied when the version changes.
 */
#include "platform/core/ComponentLookup.h"

namespace platform {

void ComponentLookup::Remember(const void* key, std::uint32_t version, std::uint32_t matches) {
    if (version != version_) {
        // Clearing the keys is enough, since Find reads matches_ only after a key matches.
        for (const void*& k : keys_) k = nullptr;
        version_ = version;
        next_ = 0;
    }
    keys_[next_] = key;
    matches_[next_] = matches;
    next_ = static_cast<std::uint8_t>((next_ + 1) % kEntries);
}

}  // namespace platform
