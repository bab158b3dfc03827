#pragma once
// Marks the control that takes the keyboard's and controller's focus first when its screen is
// navigated, in place of the top-left-most one (a dialog whose safe answer is not its first
// button). Screens add it to that control's object; it has no state of its own.

#include "platform/core/Component.h"

namespace platform {

class DefaultFocus final : public Component {};

}  // namespace platform
