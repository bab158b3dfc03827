// On-screen controls show only on a touch screen, through the group on their own object.

#include <gtest/gtest.h>

#include "content/TouchControls.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "support/WorldFixture.h"

namespace {

using platform::GameObject;
using platform::Input;
using platform::InputDevice;

class TouchControlsTest : public platform::test::WorldTest {};

// Every change of device or component is followed by a Step, since the controls are expected to
// pick it up in a frame. The device is Touch from the start, so the first false can only come from
// the missing group.
TEST_F(TouchControlsTest, TheGroupItsObjectHasNowIsTheOneSwitched) {
    Input::SetDevice(InputDevice::Touch);
    GameObject* pad = GameObject::CreateUI("Pad");
    auto* controls = pad->AddComponent<content::TouchControls>();
    Step();
    EXPECT_FALSE(controls->Shown()) << "no group to show";

    auto* group = pad->AddComponent<platform::CanvasGroup>();
    // Starting from 0 means the 1 read after the step must have been written by the controls.
    group->SetAlpha(0.0f);
    Step();
    EXPECT_TRUE(controls->Shown()) << "a group added after the controls";
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

    Input::SetDevice(InputDevice::Keyboard);
    Step();
    EXPECT_FALSE(controls->Shown());
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(group->blocksRaycasts()) << "clicks go through to the prison";

    // The group must not be used after this, so only the controls are asked.
    GameObject::DestroyImmediate(group);
    Input::SetDevice(InputDevice::Touch);
    Step();
    EXPECT_FALSE(controls->Shown()) << "a removed group is let go of";
}

}  // namespace
