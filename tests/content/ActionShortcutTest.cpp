/*
 * Checks that a shortcut component on a button turns the E key or the A button into a click, by
 * counting onClick calls. SetUp builds the button and steps one frame, and each Act presses an
 * input and releases it again while the test changes the button's state in between.
 */
#include "content/ActionShortcut.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "support/WorldFixture.h"

namespace {

using platform::Input;
using platform::Key;

class ActionShortcutTest : public platform::test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        platform::GameObject* root = platform::GameObject::CreateUI("Canvas");
        platform::UiBuilder::MakeCanvas(*root, platform::Canvas::kLandscape, 0);
        button = platform::UiBuilder(root->transform())
                     .AddButton("PickUp", {.size = {200, 80}}, "Pick up", {0.2f, 0.5f, 0.3f, 1});
        button->gameObject()->AddComponent<content::ActionShortcut>();
        button->onClick().AddListener([this] { ++presses; });
        Step();
    }
    // One frame with the action down, then one with it up.
    void Act(bool key) {
        if (key)
            Input::SetKey(Key::E, true);
        else
            Input::SetButton("A", true);
        Step();
        Input::SetKey(Key::E, false);
        Input::SetButton("A", false);
        // The frame with the input up ends the press; without it, a following Act would look like
        // one long hold.
        Step();
    }

    platform::Button* button = nullptr;
    int presses = 0;
};

TEST_F(ActionShortcutTest, TheActionPressesTheButtonOnlyWhileItCanBePressed) {
    Act(/*key=*/true);
    Act(/*key=*/false);
    EXPECT_EQ(presses, 2) << "E and the controller's (or the on-screen) A";
    Input::SetKey(Key::E, true);
    Step(5);
    EXPECT_EQ(presses, 3) << "held, it presses once";
    Input::SetKey(Key::E, false);
    Step();

    button->SetInteractable(false);
    Act(true);
    // Made pressable again before it is hidden, so the next Act tests hiding alone. Both tries
    // must leave the count at 3.
    button->SetInteractable(true);
    button->gameObject()->SetActive(false);
    Act(true);
    EXPECT_EQ(presses, 3) << "not while it cannot be pressed or is hidden";
}

}  // namespace
