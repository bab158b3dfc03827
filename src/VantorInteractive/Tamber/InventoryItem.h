#pragma once
// One kind of store item the player holds: its identifier and how many are left. The store
// sells by identifier; what an item does, and when it is used up, is the game's to decide.

#include <cstdint>
#include <string>
#include <tuple>

#include "platform/io/Json.h"

namespace VantorInteractive::Tamber::Generic {

struct InventoryItem {
    std::string Identifier;
    std::int32_t Count = 0;

    bool operator==(const InventoryItem&) const = default;

    static constexpr auto Fields() {
        return std::tuple{platform::Field("Identifier", &InventoryItem::Identifier),
                          platform::Field("Count", &InventoryItem::Count)};
    }
};

}  // namespace VantorInteractive::Tamber::Generic
