#pragma once
// One item on sale in the coin store, as the scene fills the store's list.

#include <cstdint>
#include <string>

#include "VantorInteractive/Tamber/GenericEnums.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"

namespace VantorInteractive::Tamber::Generic {

struct VirtualItem {
    // On the button and in the dialogs.
    std::string Name;
    // What the item does; the store itself does not show it.
    std::string Description;
    // What the game acts on when the item is bought.
    std::string Identifier;
    CurrencyTypes Currency = CurrencyTypes::Coins;
    std::int32_t Price = 0;
    platform::Sprite Icon;
    // The item's button on the store panel, with the children "Name" (text), "Price" (text)
    // and "Icon" (image).
    platform::Ref<platform::Button> ItemButton;
};

}  // namespace VantorInteractive::Tamber::Generic
