#pragma once
// Generation-checked slots for every engine object.
//
// An object takes a slot when it is made and frees it when it is destroyed; freeing bumps the
// slot's generation, so every handle that still names the old generation reads as null. Slots
// are reused, handles are never dangling. Main thread only, like the rest of the object model.

#include <cstdint>
#include <vector>

namespace platform {

class Object;

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object

    bool operator==(const ObjectId&) const = default;
};

class ObjectRegistry {
public:
    static ObjectId Acquire(Object* object);
    static void Release(ObjectId id);
    static Object* Get(ObjectId id) {
        auto& slots = Slots();
        if (id.index >= slots.size()) return nullptr;
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    static std::size_t LiveCount();
    // Slots handed out since the process started: what was made, including what is gone.
    static std::uint64_t AcquiredCount();

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
};

}  // namespace platform
