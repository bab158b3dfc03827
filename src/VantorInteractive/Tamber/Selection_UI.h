#pragma once
// The elements of the player selection screen that its controller fills in.

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace VantorInteractive::Tamber::Controllers {

struct Selection_UI {
    platform::Ref<platform::Text> PlayerName;
    platform::Ref<platform::Text> PlayerInfoText;
    // Holds the lock text; shown only while the character is locked.
    platform::Ref<platform::GameObject> PlayerInfoObject;
    platform::Ref<platform::Text> CoinsAmount;
    platform::Ref<platform::Button> PurchaseButton_Virtual;
    platform::Ref<platform::Text> PurchaseAmount_Virtual;
    // Filled images, one per attribute, in the order of PlayerAttributes::Attributes.
    std::vector<platform::Ref<platform::Image>> AtrributeFillBars;
    platform::Ref<platform::Button> PlayLevel;
    platform::Ref<platform::Button> NextPlayer;
    platform::Ref<platform::Button> PreviousPlayer;
};

}  // namespace VantorInteractive::Tamber::Controllers
