#pragma once
// Finding and clicking controls the way a player would, for tests and the bot.
//
// Click goes through the pointer path (press and release at the control's screen centre), so
// a control that a player could not click cannot be clicked here either: when it is inactive,
// not interactable, off screen or covered by another element, Click logs why and returns false.

#include <string_view>

namespace platform {

class Button;
class Slider;

class UiQuery {
public:
    // By object name. Active controls first; an inactive one is returned only when no active
    // one matches, so that Click can say it is inactive.
    static Button* FindButton(std::string_view objectName);
    static Slider* FindSlider(std::string_view objectName);
    // The button whose Text (on it or below it) reads exactly `label`.
    static Button* FindButtonByLabel(std::string_view label);

    static bool Click(Button* button);
    // Finds by object name, then by label, and clicks.
    static bool Click(std::string_view nameOrLabel);
};

}  // namespace platform
