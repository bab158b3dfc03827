// A prompt fills its own object's text or floor mark with the controls of the device in use,
// whichever of them the object has at the time, and takes a new text from its owner.

#include <gtest/gtest.h>

#include "content/ControlPrompt.h"
#include "platform/input/Input.h"
#include "platform/render/WorldShape.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/WorldFixture.h"

namespace {

using platform::GameObject;
using platform::Input;
using platform::InputDevice;

class ControlPromptTest : public platform::test::WorldTest {};

TEST_F(ControlPromptTest, ANewTextFromItsOwnerAndADeviceChangeAreBothFilled) {
    Input::SetDevice(InputDevice::Keyboard);
    GameObject* line = GameObject::CreateUI("Objective");
    auto* text = line->AddComponent<platform::Text>();
    text->SetText("{act} to sign in");
    line->AddComponent<content::ControlPrompt>();
    Step();
    EXPECT_EQ(text->text(), "[E] to sign in");

    text->SetText("{attack} the rioters");
    Step();
    EXPECT_EQ(text->text(), "[Space] the rioters") << "the owner's new text";

    Input::SetDevice(InputDevice::Controller);
    Step();
    EXPECT_EQ(text->text(), "[X] the rioters") << "the same text for the pad";
}

TEST_F(ControlPromptTest, FollowsTheTextOrMarkItsObjectHasNow) {
    Input::SetDevice(InputDevice::Keyboard);
    GameObject* mark = GameObject::Create("Floor mark");
    auto* prompt = mark->AddComponent<content::ControlPrompt>();
    Step();  // nothing to fill yet

    auto* shape = mark->AddComponent<platform::WorldShape>();
    shape->SetLabel("{act}: search");
    Step();
    EXPECT_EQ(shape->label(), "[E]: search") << "a mark added after the prompt";

    GameObject::DestroyImmediate(shape);
    Step();  // a removed mark is let go of, not reached through

    auto* text = mark->AddComponent<platform::Text>();
    text->SetText("{act}: open");
    Step();
    EXPECT_EQ(text->text(), "[E]: open") << "a text put in the mark's place";
    EXPECT_TRUE(prompt->enabled());
}

}  // namespace
