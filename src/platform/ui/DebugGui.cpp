/*
 * Records the overlay's drawing calls as a command list and runs its slider input. SetPointer only
 * stores the pointer state; Collect then clears the last frame's commands, restarts the control
 * numbering and calls each live drawer, whose calls append to the list. One static State holds all
 * of this, including the slider grab that carries over from frame to frame.
 */
#include "platform/ui/DebugGui.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/GuiDrawer.h"
#include "platform/core/Ref.h"

namespace platform {
namespace {

struct State {
    std::vector<DebugGuiCommand> commands;
    glm::vec2 pointer{0.0f};
    bool down = false;
    bool wasDown = false;  // at the previous Collect: a press is down now and not then
    int grabbed = -1;      // the control the pointer holds, by call order
    int nextControl = 0;
    bool inFrame = false;
};

State& S() {
    static State state;
    return state;
}

void AssertInFrame() {
    assert(S().inFrame && "DebugGui drawing belongs in GuiDrawer::OnGUI, called from Collect");
}

// The whole list is gathered before any OnGUI runs, so a drawer that creates or destroys objects
// cannot disturb the sweep. Refs let Collect notice the ones that have gone.
std::vector<Ref<Component>> LiveDrawers() {
    std::vector<Ref<Component>> drawers;
    for (GameObject* object : GameObject::AllObjects(false)) {
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            Component* c = object->ComponentAt(i);
            if (c->isActiveAndEnabled() && dynamic_cast<GuiDrawer*>(c)) drawers.emplace_back(c);
        }
    }
    return drawers;
}

}  // namespace

void DebugGui::Box(const Rect& rect, std::string_view text) {
    AssertInFrame();
    DebugGuiCommand command;
    command.kind = DebugGuiCommand::Kind::Box;
    command.rect = rect;
    command.text = std::string(text);
    S().commands.push_back(std::move(command));
}

void DebugGui::Label(const Rect& rect, std::string_view text) {
    AssertInFrame();
    DebugGuiCommand command;
    command.kind = DebugGuiCommand::Kind::Label;
    command.rect = rect;
    command.text = std::string(text);
    S().commands.push_back(std::move(command));
}

float DebugGui::VerticalSlider(const Rect& rect, float value, float topValue, float bottomValue) {
    AssertInFrame();
    State& s = S();
    // Every call takes a number, pressed or not. A grab is remembered by that number, so adding or
    // skipping an earlier slider during a drag moves the grab to a different one.
    const int id = s.nextControl++;
    const bool pressed = s.down && !s.wasDown;
    // The press counts for one frame only, so a pointer pressed elsewhere and dragged in grabs
    // nothing. Where sliders overlap, the first one called wins.
    if (pressed && s.grabbed < 0 && rect.Contains(s.pointer)) s.grabbed = id;
    if (s.grabbed == id) {
        // For y 100, height 200 and the pointer at 150, t is 0.25; with 10 at the top and 0 at the
        // bottom the value is 7.5. A rect without height yields the top value instead of dividing
        // by zero.
        const float t = rect.height > 0.0f
                            ? std::clamp((s.pointer.y - rect.y) / rect.height, 0.0f, 1.0f)
                            : 0.0f;
        value = topValue + (bottomValue - topValue) * t;
    }
    // std::clamp needs its bounds in order, and topValue may be the smaller. This also applies
    // without a grab, so an out-of-range value comes back changed.
    value = std::clamp(value, std::min(topValue, bottomValue), std::max(topValue, bottomValue));
    DebugGuiCommand command;
    command.kind = DebugGuiCommand::Kind::VerticalSlider;
    command.rect = rect;
    command.value = value;
    command.topValue = topValue;
    command.bottomValue = bottomValue;
    command.dragging = s.grabbed == id;
    s.commands.push_back(std::move(command));
    return value;
}

void DebugGui::SetPointer(glm::vec2 position, bool down) {
    S().pointer = position;
    S().down = down;
}

const std::vector<DebugGuiCommand>& DebugGui::Collect() {
    State& s = S();
    assert(!s.inFrame && "DebugGui::Collect called from inside an OnGUI");
    s.commands.clear();
    s.nextControl = 0;
    // A release lets go before anything draws, so no control moves on the release frame.
    if (!s.down) s.grabbed = -1;
    s.inFrame = true;
    for (const Ref<Component>& ref : LiveDrawers()) {
        // An earlier drawer may have destroyed or disabled a later one.
        Component* c = ref.Get();
        if (c && c->isActiveAndEnabled()) dynamic_cast<GuiDrawer*>(c)->OnGUI();
    }
    s.inFrame = false;
    // Updated only after the drawers have run: any earlier and down would equal wasDown, and no
    // slider would see a press.
    s.wasDown = s.down;
    // The reference is to the shared list, which the next Collect or Reset overwrites.
    return s.commands;
}

const std::vector<DebugGuiCommand>& DebugGui::Commands() {
    return S().commands;
}

void DebugGui::Reset() {
    S() = State{};
}

}  // namespace platform
