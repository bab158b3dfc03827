#pragma once
// One playable character as the player selection shows it, and how it is unlocked.

#include <cstdint>
#include <string>
#include <vector>

#include "VantorInteractive/Tamber/GenericEnums.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace VantorInteractive::Tamber::Controllers {

struct PlayerAttributes {
    std::string PlayerName;
    // The model shown while this character is selected.
    platform::Ref<platform::GameObject> PlayerObject;
    // Shown while the character is locked: how to unlock it.
    std::string PlayerInfo;
    // 0 to 100, one per attribute bar of the screen.
    std::vector<std::int32_t> Attributes;
    // None: always unlocked; LevelBased: from LevelRequired on; VirtualItem: bought for
    // VirtualItemPrice coins.
    Generic::ItemPurchaseTypes PurchaseType = Generic::ItemPurchaseTypes::None;
    std::int32_t VirtualItemPrice = 0;
    std::int32_t LevelRequired = 0;
};

}  // namespace VantorInteractive::Tamber::Controllers
