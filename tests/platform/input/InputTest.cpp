/*
 * Checks that reported keys, buttons, analog values and the device in use become readable when the
 * next frame begins. A test reports state through the setters, calls Step to run a frame, then
 * reads the result directly or through a component that records what its Update saw. Input is
 * reached through static calls, so its state is shared, and cases run one after another within a
 * test need a Reset between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

class InputTest : public WorldTest {};

// What an Update saw of one key, frame by frame: "d" down, "h" held, "u" up, "-" nothing.
class KeyWatcher : public Component {
public:
    KeyWatcher(Key key, std::string* seen) : key_(key), seen_(seen) {}
    void Update() override {
        // The letters go in a fixed order, so the first frame of a held key reads dh, and a press
        // already released by then reads du.
        std::string frame;
        if (Input::GetKeyDown(key_)) frame += "d";
        if (Input::GetKey(key_)) frame += "h";
        if (Input::GetKeyUp(key_)) frame += "u";
        *seen_ += (frame.empty() ? "-" : frame) + " ";
    }

private:
    Key key_;
    std::string* seen_;
};

TEST_F(InputTest, KeyReportsTakeEffectWhenTheNextFrameBegins) {
    std::string seen;
    GameObject::Create("Watcher")->AddComponent<KeyWatcher>(Key::E, &seen);
    Step();
    Input::SetKey(Key::E, true);
    EXPECT_FALSE(Input::GetKey(Key::E)) << "a report must wait for the frame";
    // The press shows as down in the first of these frames and as held in all three, which gives
    // dh h h.
    Step(3);
    Input::SetKey(Key::E, false);
    Step(2);
    EXPECT_EQ(seen, "- dh h h u - ");
}

TEST_F(InputTest, ATapWithinOneFrameShowsItsPressAndRelease) {
    std::string seen;
    GameObject::Create("Watcher")->AddComponent<KeyWatcher>(Key::Space, &seen);
    Input::SetKey(Key::Space, true);
    Input::SetKey(Key::Space, false);
    Step(2);
    // Both edges show in the one frame while GetKey already reads false, so there is no h.
    EXPECT_EQ(seen, "du - ");
}

TEST_F(InputTest, RepeatedReportsOfTheSameStateChangeNothing) {
    Input::SetKey(Key::W, true);
    Step();
    Input::SetKey(Key::W, true);  // key repeat
    Step();
    EXPECT_TRUE(Input::GetKey(Key::W));
    EXPECT_FALSE(Input::GetKeyDown(Key::W));
    Input::SetKey(Key::S, false);  // released without a press
    Step();
    EXPECT_FALSE(Input::GetKeyUp(Key::S));
    EXPECT_FALSE(Input::AnyKeyDown());
}

TEST_F(InputTest, NamedButtonsFollowTheSameFrames) {
    EXPECT_FALSE(Input::GetButton("A")) << "an unknown button reads as released";
    Input::SetButton("A", true);
    Step();
    EXPECT_TRUE(Input::GetButtonDown("A"));
    EXPECT_TRUE(Input::GetButton("A"));
    EXPECT_FALSE(Input::GetButton("B"));
    Step();
    EXPECT_FALSE(Input::GetButtonDown("A"));
    EXPECT_TRUE(Input::GetButton("A"));
    Input::SetButton("A", false);
    Step();
    EXPECT_TRUE(Input::GetButtonUp("A"));
    EXPECT_FALSE(Input::GetButton("A"));
}

TEST_F(InputTest, AxesCombineKeysAndAnalogWithinTheRange) {
    struct Case {
        std::vector<Key> keys;
        float analogX, analogY;
        float horizontal, vertical;
    };
    // Each axis is the sum of its key direction and the analog value, held to the range from -1 to
    // 1: D with 0.5 gives 1.5, cut to 1, and A with 0.5 gives -0.5. Two keys for one direction, W
    // and Up, still give 1.
    const Case cases[] = {
        {{}, 0.0f, 0.0f, 0.0f, 0.0f},
        {{Key::D}, 0.0f, 0.0f, 1.0f, 0.0f},
        {{Key::Left}, 0.0f, 0.0f, -1.0f, 0.0f},
        {{Key::A, Key::D}, 0.0f, 0.0f, 0.0f, 0.0f},
        {{Key::W, Key::Up}, 0.0f, 0.0f, 0.0f, 1.0f},
        {{Key::S}, 0.0f, 0.0f, 0.0f, -1.0f},
        {{}, 0.5f, -0.25f, 0.5f, -0.25f},
        {{}, 3.0f, -3.0f, 1.0f, -1.0f},
        {{Key::D}, 0.5f, 0.0f, 1.0f, 0.0f},
        {{Key::A}, 0.5f, 0.0f, -0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        // Without this, keys and analog values of the case before would add to this one.
        Input::Reset();
        for (Key key : c.keys) Input::SetKey(key, true);
        Input::SetAnalog(Axis::Horizontal, c.analogX);
        Input::SetAnalog(Axis::Vertical, c.analogY);
        Step();
        EXPECT_FLOAT_EQ(Input::Horizontal(), c.horizontal) << c.keys.size() << " " << c.analogX;
        EXPECT_FLOAT_EQ(Input::Vertical(), c.vertical) << c.keys.size() << " " << c.analogY;
    }
}

TEST_F(InputTest, ResetForgetsPendingAndCommittedState) {
    Input::SetKey(Key::Escape, true);
    Input::SetButton("A", true);
    Input::SetAnalog(Axis::Vertical, 1.0f);
    Step();
    // Enter is still waiting for a frame when Reset comes, while Escape is already in effect, so
    // both kinds of state are covered.
    Input::SetKey(Key::Enter, true);
    Input::Reset();
    Step();
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Enter));
    EXPECT_FALSE(Input::GetButton("A"));
    EXPECT_FLOAT_EQ(Input::Vertical(), 0.0f);
}

// The device switches with the frame, like a key, so one frame never reads two devices; the
// layout travels with the controller and Reset goes back to the keyboard.
TEST_F(InputTest, TheDeviceInUseChangesWhenTheNextFrameBegins) {
    EXPECT_EQ(Input::Device(), InputDevice::Keyboard);
    Input::SetDevice(InputDevice::Controller, ControllerLayout::PlayStation);
    EXPECT_EQ(Input::Device(), InputDevice::Keyboard) << "not before the frame";
    Step();
    EXPECT_EQ(Input::Device(), InputDevice::Controller);
    EXPECT_EQ(Input::Layout(), ControllerLayout::PlayStation);
    Input::SetDevice(InputDevice::Touch);
    Input::SetDevice(InputDevice::Controller, ControllerLayout::Nintendo);
    Step();
    EXPECT_EQ(Input::Device(), InputDevice::Controller) << "the last report wins";
    EXPECT_EQ(Input::Layout(), ControllerLayout::Nintendo);
    Input::SetDevice(InputDevice::Touch);
    Step();
    EXPECT_EQ(Input::Device(), InputDevice::Touch);
    Input::Reset();
    // No step in between: Reset changes the device at once, unlike SetDevice.
    EXPECT_EQ(Input::Device(), InputDevice::Keyboard);
}

TEST(InputNames, EveryKeyHasAName) {
    // Relies on the keys being numbered from 0 without gaps, with Count last.
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        EXPECT_FALSE(ToString(static_cast<Key>(k)).empty()) << k;
    EXPECT_EQ(ToString(Key::F11), "F11");
    EXPECT_EQ(ToString(Key::Escape), "Escape");
}

}  // namespace
}  // namespace platform::test
