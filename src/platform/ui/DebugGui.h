#pragma once
// The debug overlay: an immediate-mode interface that components draw on each frame.
//
// A component that wants to draw derives from GuiDrawer as well and calls Box, Label and
// VerticalSlider from its OnGUI. The front-end feeds the pointer (SetPointer) and calls
// Collect once per rendered frame, then draws the commands it returns, in order.
//
// Collect finds the drawers by a sweep over the active objects (components active and
// enabled, in the usual depth-first layout order) rather than by a registry: no pointer to a
// drawer is kept past the call, and a drawer cannot be left registered by an OnDisable that
// forgot its base class. The sweep is one pass over the objects per rendered frame.
//
// Controls are told apart by the order of the calls within a frame, as in the classic
// immediate-mode interfaces: a slider grabbed by a press inside it follows the pointer until
// release, even when the pointer leaves it or crosses another. The pointer state counts as
// it stands at Collect; a press and release between two frames is not seen.

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/DebugGuiCommand.h"
#include "platform/ui/Rect.h"

namespace platform {

class DebugGui {
public:
    static void Box(const Rect& rect, std::string_view text);
    static void Label(const Rect& rect, std::string_view text);
    // topValue sits at the top edge and bottomValue at the bottom, in the classic order
    // (either may be the larger). Returns the value after this frame's pointer input, kept
    // between the two.
    static float VerticalSlider(const Rect& rect, float value, float topValue, float bottomValue);

    // Screen pixels, y down; `down` is the primary button.
    static void SetPointer(glm::vec2 position, bool down);

    // Runs OnGUI on every drawer and returns this frame's commands.
    static const std::vector<DebugGuiCommand>& Collect();
    // The commands of the last Collect.
    static const std::vector<DebugGuiCommand>& Commands();
    // Forgets the pointer, the grabbed slider and the commands (tests, world resets).
    static void Reset();
};

}  // namespace platform
