/*
 * Names the control for an action by device first and, on a controller, by layout, then puts those
 * names into texts. Both short overloads read the device and layout in use from Input and hand
 * them on, so the longer overloads depend on their arguments alone. Fill goes through Of for each
 * placeholder it meets, which keeps a filled text and a directly asked name in agreement.
 */
#include "content/ControlNames.h"

#include <array>
#include <utility>

namespace content {
namespace {

using platform::ControllerLayout;
using platform::InputDevice;

// Only PlayStation has its own Act and Attack names; every other layout gets "A" and "X". Nintendo
// differs from the rest in Pause alone.
std::string ControllerName(GameAction action, ControllerLayout layout) {
    const bool cross = layout == ControllerLayout::PlayStation;
    switch (action) {
        case GameAction::Act:
            return cross ? "\u00d7" : "A";
        case GameAction::Attack:
            return cross ? "\u25a1" : "X";
        case GameAction::Pause:
            if (cross) return "Options";
            return layout == ControllerLayout::Nintendo ? "+" : "Start";
        case GameAction::Walk:
            break;
    }
    return "left stick";
}

std::string KeyboardName(GameAction action) {
    switch (action) {
        case GameAction::Act:
            return "E";
        case GameAction::Attack:
            return "Space";
        case GameAction::Pause:
            return "Esc";
        case GameAction::Walk:
            break;
    }
    return "W A S D";
}

// The labels of the on-screen buttons the game draws for touch.
std::string TouchName(GameAction action) {
    switch (action) {
        case GameAction::Act:
            return "A";
        case GameAction::Attack:
            return "Punch";
        case GameAction::Pause:
            return "Pause";
        case GameAction::Walk:
            break;
    }
    return KeyboardName(action);
}

std::string Cap(const std::string& name) {
    return ControlNames::kCapOpen + name + ControlNames::kCapClose;
}

}  // namespace

std::string ControlNames::Of(GameAction action, InputDevice device, ControllerLayout layout) {
    switch (device) {
        case InputDevice::Controller:
            return ControllerName(action, layout);
        case InputDevice::Touch:
            return TouchName(action);
        case InputDevice::Keyboard:
            break;
    }
    return KeyboardName(action);
}

std::string ControlNames::Of(GameAction action) {
    return Of(action, platform::Input::Device(), platform::Input::Layout());
}

// Scans from left to right and never rescans what it inserted. On the keyboard "{act} now" matches
// at 0, appends "[E]", moves on by 5 and then copies " now" one character at a time. Unknown or
// unclosed braces match no placeholder, so they are copied as they stand.
std::string ControlNames::Fill(std::string_view text, InputDevice device, ControllerLayout layout) {
    static constexpr std::array<std::pair<std::string_view, GameAction>, 4> kPlaceholders = {{
        {"{act}", GameAction::Act},
        {"{attack}", GameAction::Attack},
        {"{pause}", GameAction::Pause},
        {"{walk}", GameAction::Walk},
    }};
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        bool replaced = false;
        for (auto [placeholder, action] : kPlaceholders) {
            // Near the end substr returns a shorter piece, which simply fails to match.
            if (text.substr(at, placeholder.size()) != placeholder) continue;
            // The stick is no key: it reads as words, not as a cap.
            std::string name = Of(action, device, layout);
            const bool stick = action == GameAction::Walk && device == InputDevice::Controller;
            out += stick ? "the " + name : Cap(name);
            at += placeholder.size();
            replaced = true;
            break;
        }
        if (!replaced) out += text[at++];
    }
    return out;
}

std::string ControlNames::Fill(std::string_view text) {
    return Fill(text, platform::Input::Device(), platform::Input::Layout());
}

}  // namespace content
