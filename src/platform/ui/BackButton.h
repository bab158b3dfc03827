#pragma once
// Marks the button that leaves its screen: Escape on the keyboard and B on a controller press
// it (the topmost active, interactable one), as the screen's own "Back" or "Close" would be
// clicked. Screens add it to that button's object; it has no state of its own.

#include "platform/core/Component.h"

namespace platform {

class BackButton final : public Component {};

}  // namespace platform
