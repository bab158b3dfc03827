#include "platform/core/ObjectRegistry.h"

#include <cassert>

namespace platform {
namespace {
// Never freed: objects may be destroyed during static destruction, after a static vector.
std::vector<std::uint32_t>& FreeSlots() {
    static auto* free = new std::vector<std::uint32_t>();
    return *free;
}
std::size_t live = 0;
std::uint64_t acquired = 0;
}  // namespace

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    static auto* slots = new std::vector<Slot>();
    return *slots;
}

ObjectId ObjectRegistry::Acquire(Object* object) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    ++live;
    ++acquired;
    if (!free.empty()) {
        std::uint32_t index = free.back();
        free.pop_back();
        slots[index].object = object;
        return {index, slots[index].generation};
    }
    slots.push_back(Slot{object, 1});
    return {static_cast<std::uint32_t>(slots.size() - 1), 1};
}

void ObjectRegistry::Release(ObjectId id) {
    auto& slots = Slots();
    assert(id.index < slots.size() && slots[id.index].generation == id.generation &&
           "releasing an object slot twice");
    Slot& slot = slots[id.index];
    slot.object = nullptr;
    // Generation 0 is reserved for "no object"; skip it when the counter wraps.
    if (++slot.generation == 0) slot.generation = 1;
    FreeSlots().push_back(id.index);
    --live;
}

std::size_t ObjectRegistry::LiveCount() {
    return live;
}

std::uint64_t ObjectRegistry::AcquiredCount() {
    return acquired;
}

}  // namespace platform
