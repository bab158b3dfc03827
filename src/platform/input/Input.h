#pragma once
// Keyboard, movement axes and named buttons, as the game reads them during a frame.
//
// Whoever produces input — the window's event pump, a game controller, a test or the bot —
// reports it through the same setters at any time. Reports wait until the next frame begins
// (Input::BeginFrame, called at the input slot of Frame::Run), so every component of a
// frame sees the same snapshot: a key is "down" during the one frame its press is committed,
// "held" from then until its release, and "up" during the frame its release is committed. A
// tap shorter than a frame shows both its press and its release in one frame.
//
// The axes combine the keyboard (W/S and the up/down arrows for Vertical, A/D and left/right
// for Horizontal) with an analog value reported by a stick or a bot, clamped to -1..1. Main
// thread only.
//
// The device in use is the one that reported input last (the keyboard and mouse, a game
// controller with its button layout, a touch screen), so prompts can name the control the
// player actually holds. It is reported and committed like a key; it starts as the keyboard
// and stays so unless a producer says otherwise.

#include <string>
#include <string_view>

namespace platform {

enum class Key {
    W,
    A,
    S,
    D,
    Q,
    E,
    R,
    F,
    Up,
    Down,
    Left,
    Right,
    Space,
    Enter,
    Escape,
    Tab,
    LeftShift,
    Backspace,
    F11,
    Count
};

enum class Axis { Horizontal, Vertical };

enum class InputDevice { Keyboard, Controller, Touch };

// How a controller labels its face buttons: the bottom one is "A" on Xbox and Nintendo pads
// (as SDL maps them by label) and a cross on PlayStation pads.
enum class ControllerLayout { Xbox, PlayStation, Nintendo };

class Input {
public:
    // Producers.
    static void SetKey(Key key, bool down);
    static void SetButton(std::string_view name, bool down);
    // The analog part of an axis (a stick's tilt, the bot's steering), clamped to -1..1; it
    // stays until changed.
    static void SetAnalog(Axis axis, float value);
    // The layout only counts for InputDevice::Controller.
    static void SetDevice(InputDevice device, ControllerLayout layout = ControllerLayout::Xbox);

    // Commits what was reported since the previous frame.
    static void BeginFrame();
    // Forgets every key, button and axis, committed or pending (tests, focus loss).
    static void Reset();

    // Readers: the state of the current frame.
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);
    static bool AnyKeyDown();
    // Buttons nobody reported read as released.
    static bool GetButtonDown(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static float GetAxis(Axis axis);
    static float Horizontal() { return GetAxis(Axis::Horizontal); }
    static InputDevice Device();
    static ControllerLayout Layout();
    static float Vertical() { return GetAxis(Axis::Vertical); }
};

// "W", "Escape", …: for logs and key-binding files.
std::string_view ToString(Key key);

}  // namespace platform
