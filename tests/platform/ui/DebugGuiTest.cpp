#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/ui/DebugGui.h"
#include "platform/ui/GuiDrawer.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

using Kind = DebugGuiCommand::Kind;

// A component with a tuning slider, as a game component's overlay would have.
class SliderPanel : public Component, public GuiDrawer {
public:
    SliderPanel(Rect rect, float top, float bottom) : rect_(rect), top_(top), bottom_(bottom) {}
    void OnGUI() override {
        DebugGui::Label({rect_.x, rect_.y - 20, 100, 20}, name());
        value = DebugGui::VerticalSlider(rect_, value, top_, bottom_);
    }
    float value = 0.0f;

private:
    Rect rect_;
    float top_, bottom_;
};

class BoxPanel : public Component, public GuiDrawer {
public:
    void OnGUI() override { DebugGui::Box({0, 0, 50, 50}, "box of " + name()); }
};

class DebugGuiTest : public WorldTest {
protected:
    SliderPanel* Panel(const char* name, Rect rect, float top = 0.0f, float bottom = 100.0f) {
        return GameObject::Create(name)->AddComponent<SliderPanel>(rect, top, bottom);
    }
    // One front-end frame: pointer, then the overlay.
    void Frame(glm::vec2 pointer, bool down) {
        DebugGui::SetPointer(pointer, down);
        DebugGui::Collect();
    }
};

TEST_F(DebugGuiTest, CollectGathersTheCommandsOfLiveDrawersInLayoutOrder) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<BoxPanel>();
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<BoxPanel>();
    hidden->SetActive(false);
    GameObject* child = GameObject::Create("Child", a->transform());
    child->AddComponent<BoxPanel>();
    GameObject::Create("Off")->AddComponent<BoxPanel>()->SetEnabled(false);
    GameObject::Create("Plain");  // no drawer

    const std::vector<DebugGuiCommand>& commands = DebugGui::Collect();
    std::vector<std::string> texts;
    for (const DebugGuiCommand& c : commands) {
        EXPECT_EQ(c.kind, Kind::Box);
        texts.push_back(c.text);
    }
    EXPECT_THAT(texts, ::testing::ElementsAre("box of A", "box of Child"));
    // Each frame starts empty.
    Object::DestroyImmediate(a);
    EXPECT_TRUE(DebugGui::Collect().empty());
}

TEST_F(DebugGuiTest, ASliderFollowsThePointerFromPressToRelease) {
    SliderPanel* panel = Panel("Speed", {10, 100, 20, 200});  // 0 at y = 100, 100 at y = 300
    struct Move {
        glm::vec2 pointer;
        bool down;
        float value;
        bool dragging;
    };
    const Move moves[] = {
        {{20, 150}, false, 0, false},    // hovering does nothing
        {{20, 150}, true, 25, true},     // press inside: jumps to the pointer
        {{20, 250}, true, 75, true},     // drag
        {{500, 250}, true, 75, true},    // sideways out of the slider: still held
        {{20, 900}, true, 100, true},    // past the end: clamped
        {{20, 200}, false, 100, false},  // release: the value stays
        {{20, 120}, false, 100, false},  // moving afterwards changes nothing
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(::testing::Message() << m.pointer.x << "," << m.pointer.y << " " << m.down);
        Frame(m.pointer, m.down);
        EXPECT_FLOAT_EQ(panel->value, m.value);
        const DebugGuiCommand& slider = DebugGui::Commands().at(1);
        EXPECT_EQ(slider.kind, Kind::VerticalSlider);
        EXPECT_FLOAT_EQ(slider.value, m.value);
        EXPECT_EQ(slider.dragging, m.dragging);
    }
}

TEST_F(DebugGuiTest, OnlyAPressThatStartsInsideGrabsTheSlider) {
    SliderPanel* panel = Panel("Speed", {10, 100, 20, 200});
    panel->value = 40;
    Frame({200, 150}, true);  // pressed outside
    Frame({20, 150}, true);   // dragged in while held
    Frame({20, 250}, true);
    EXPECT_FLOAT_EQ(panel->value, 40);
}

TEST_F(DebugGuiTest, DraggingOneSliderAcrossAnotherLeavesTheOtherAlone) {
    SliderPanel* left = Panel("Left", {0, 0, 20, 100});
    SliderPanel* right = Panel("Right", {30, 0, 20, 100});
    right->value = 10;
    Frame({10, 50}, true);
    Frame({40, 80}, true);  // over the right slider, still holding the left
    EXPECT_FLOAT_EQ(left->value, 80);
    EXPECT_FLOAT_EQ(right->value, 10);
    Frame({40, 80}, false);
    Frame({40, 20}, true);  // a fresh press on the right one
    EXPECT_FLOAT_EQ(left->value, 80);
    EXPECT_FLOAT_EQ(right->value, 20);
}

TEST_F(DebugGuiTest, TheTopValueMayBeTheLargerOne) {
    SliderPanel* panel = Panel("Zoom", {0, 0, 20, 100}, 10.0f, 0.0f);
    panel->value = 42;  // out of range: kept within the bounds
    Frame({500, 500}, false);
    EXPECT_FLOAT_EQ(panel->value, 10);
    Frame({10, 0}, true);
    EXPECT_FLOAT_EQ(panel->value, 10);
    Frame({10, 30}, true);
    EXPECT_FLOAT_EQ(panel->value, 7);
}

}  // namespace
}  // namespace platform::test
