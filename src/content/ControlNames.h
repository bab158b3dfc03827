#pragma once
// The name of the control that does an action on the device in use, for every prompt, floor
// mark and card the player reads: "E" on the keyboard, the controller's own button ("A" on an
// Xbox or Nintendo pad, the cross on a PlayStation pad), the on-screen button's label on a
// touch screen.
//
// Texts name controls through placeholders — {act}, {attack}, {pause}, {walk} — that Fill
// turns into the control's name between key-cap marks ("Sign in: press [E]"). The renderer
// draws a marked name as a key cap; anywhere else the brackets still read as a key. Walking
// has no on-screen control: on a touch screen the keys walk the guard, so it names them.

#include <string>
#include <string_view>

#include "platform/input/Input.h"

namespace content {

enum class GameAction { Act, Attack, Pause, Walk };

class ControlNames {
public:
    static constexpr char kCapOpen = '[';
    static constexpr char kCapClose = ']';

    static std::string Of(GameAction action, platform::InputDevice device,
                          platform::ControllerLayout layout);
    // For the device in use now.
    static std::string Of(GameAction action);

    static std::string Fill(std::string_view text, platform::InputDevice device,
                            platform::ControllerLayout layout);
    static std::string Fill(std::string_view text);
};

}  // namespace content
