#pragma once
// One thing the debug overlay draws, as a plain value for the front-end.
//
// Rectangles are in screen pixels, upper-left corner, y growing down.

#include <string>

#include "platform/ui/Rect.h"

namespace platform {

struct DebugGuiCommand {
    enum class Kind { Box, Label, VerticalSlider };

    Kind kind = Kind::Box;
    Rect rect;
    std::string text;  // boxes and labels
    // Sliders: the value after this frame's pointer input, and the values at the top and
    // bottom edges; `dragging` while the pointer holds this slider.
    float value = 0.0f;
    float topValue = 0.0f;
    float bottomValue = 0.0f;
    bool dragging = false;
};

}  // namespace platform
