/*
 * Queues input reports and turns them into a snapshot for each frame. The setters append to the
 * pending list of one shared state, BeginFrame clears the last frame's edges and applies the
 * waiting reports in the order they came, and the readers look only at the committed part. A value
 * read right after its setter is therefore still the old one until the next BeginFrame.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <map>
#include <vector>

namespace platform {
namespace {

// One key or button. Both edges can be set in the same frame: a press and then a release from rest
// leave down and up true and held false.
struct SwitchState {
    bool held = false;
    bool down = false;  // pressed this frame
    bool up = false;    // released this frame

    // Only a change of state makes an edge, so a repeated press report while held does not raise
    // down again.
    void Apply(bool pressed) {
        if (pressed && !held) {
            held = true;
            down = true;
        } else if (!pressed && held) {
            held = false;
            up = true;
        }
    }
    // Leaves held alone, since it lasts across frames until a release is committed.
    void NewFrame() { down = up = false; }
};

// One type for all kinds of input, so a single queue keeps their relative order. The kind decides
// which of the other fields Commit reads.
struct Report {
    enum class Kind { Key, Button, Analog, Device } kind;
    int index = 0;  // key, axis or device
    int layout = 0;
    std::string name;
    bool down = false;
    float value = 0.0f;
};

constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);

struct InputState {
    std::array<SwitchState, kKeys> keys{};
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, SwitchState, std::less<>> buttons;
    std::array<float, 2> analog{};
    InputDevice device = InputDevice::Keyboard;
    ControllerLayout layout = ControllerLayout::Xbox;
    std::vector<Report> pending;
};

InputState& State() {
    static InputState state;
    return state;
}

std::size_t IndexOf(Key key) {
    auto index = static_cast<std::size_t>(key);
    assert(index < kKeys && "Input: Key::Count is not a key");
    return index;
}

const SwitchState& KeyState(Key key) {
    return State().keys[IndexOf(key)];
}

// Looks up without inserting, so asking for an unreported name does not grow the map; the shared
// released state stands in for it.
const SwitchState& ButtonState(std::string_view name) {
    static const SwitchState released;
    auto it = State().buttons.find(name);
    return it == State().buttons.end() ? released : it->second;
}

void Commit(const Report& report) {
    InputState& s = State();
    switch (report.kind) {
        case Report::Kind::Key:
            s.keys[static_cast<std::size_t>(report.index)].Apply(report.down);
            break;
        case Report::Kind::Button:
            s.buttons[report.name].Apply(report.down);
            break;
        case Report::Kind::Analog:
            s.analog[static_cast<std::size_t>(report.index)] = report.value;
            break;
        case Report::Kind::Device:
            s.device = static_cast<InputDevice>(report.index);
            s.layout = static_cast<ControllerLayout>(report.layout);
            break;
    }
}

// Two keys for one direction count once and opposite directions cancel: D with Right gives 1, D
// with A gives 0.
float KeyAxis(Key positive, Key positiveAlt, Key negative, Key negativeAlt) {
    float value = 0.0f;
    if (Input::GetKey(positive) || Input::GetKey(positiveAlt)) value += 1.0f;
    if (Input::GetKey(negative) || Input::GetKey(negativeAlt)) value -= 1.0f;
    return value;
}

}  // namespace

void Input::SetKey(Key key, bool down) {
    State().pending.push_back(
        {Report::Kind::Key, static_cast<int>(IndexOf(key)), 0, {}, down, 0.0f});
}

void Input::SetButton(std::string_view name, bool down) {
    State().pending.push_back({Report::Kind::Button, 0, 0, std::string(name), down, 0.0f});
}

void Input::SetAnalog(Axis axis, float value) {
    State().pending.push_back({.kind = Report::Kind::Analog,
                               .index = static_cast<int>(axis),
                               .name = {},
                               .value = std::clamp(value, -1.0f, 1.0f)});
}

void Input::SetDevice(InputDevice device, ControllerLayout layout) {
    State().pending.push_back({.kind = Report::Kind::Device,
                               .index = static_cast<int>(device),
                               .layout = static_cast<int>(layout),
                               .name = {}});
}

InputDevice Input::Device() {
    return State().device;
}

ControllerLayout Input::Layout() {
    return State().layout;
}

void Input::BeginFrame() {
    InputState& s = State();
    // Edges are cleared before the commits; clearing afterwards would wipe the presses and
    // releases just applied.
    for (SwitchState& key : s.keys) key.NewFrame();
    for (auto& [name, button] : s.buttons) button.NewFrame();
    // Taken out first: nothing a commit does may add reports, but the rule stays simple.
    std::vector<Report> reports;
    reports.swap(s.pending);
    for (const Report& report : reports) Commit(report);
}

void Input::Reset() {
    // Also returns the device to the keyboard. Keys that were held read as released, with no up
    // edge.
    State() = InputState{};
}

bool Input::GetKeyDown(Key key) {
    return KeyState(key).down;
}
bool Input::GetKey(Key key) {
    return KeyState(key).held;
}
bool Input::GetKeyUp(Key key) {
    return KeyState(key).up;
}

bool Input::AnyKeyDown() {
    const InputState& s = State();
    return std::any_of(s.keys.begin(), s.keys.end(), [](const SwitchState& k) { return k.down; });
}

bool Input::GetButtonDown(std::string_view name) {
    return ButtonState(name).down;
}
bool Input::GetButton(std::string_view name) {
    return ButtonState(name).held;
}
bool Input::GetButtonUp(std::string_view name) {
    return ButtonState(name).up;
}

float Input::GetAxis(Axis axis) {
    float keys = axis == Axis::Horizontal ? KeyAxis(Key::D, Key::Right, Key::A, Key::Left)
                                          : KeyAxis(Key::W, Key::Up, Key::S, Key::Down);
    // Clamped after adding: D held with a stick at 0.5 sums to 1.5 and reads 1, while A held with
    // the same stick reads -0.5.
    return std::clamp(keys + State().analog[static_cast<std::size_t>(axis)], -1.0f, 1.0f);
}

std::string_view ToString(Key key) {
    // Must keep the order of the Key enum, since the key's value is the index.
    static constexpr std::array<std::string_view, kKeys> names = {
        "W",    "A",     "S",     "D",     "Q",      "E",   "R",         "F",         "Up", "Down",
        "Left", "Right", "Space", "Enter", "Escape", "Tab", "LeftShift", "Backspace", "F11"};
    return names[IndexOf(key)];
}

}  // namespace platform
