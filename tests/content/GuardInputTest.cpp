// The guard in play takes the movement axes; the guard keeps its controller between frames,
// so one that is replaced must still be the one that hears the input.

#include <gtest/gtest.h>

#include "GamePlayFixture.h"
#include "content/GamePlayScene.h"
#include "gameplay/TMB_GameController.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace {

using platform::Axis;
using platform::Input;
using platform::ThirdPersonController;

class GuardInputTest : public GamePlayTest {};

TEST_F(GuardInputTest, AReplacedControllerTakesTheAxes) {
    platform::GameObject* guard = TMB_GameController::Current()->MainPlayer.Get();
    ASSERT_NE(guard, nullptr);
    Input::SetAnalog(Axis::Horizontal, 1.0f);
    Step();
    auto* first = guard->GetComponent<ThirdPersonController>();
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->moveInput().x, 1.0f);

    platform::Object::DestroyImmediate(first);
    auto* second = guard->AddComponent<ThirdPersonController>();
    Input::SetAnalog(Axis::Horizontal, -1.0f);
    Step();
    EXPECT_FLOAT_EQ(second->moveInput().x, -1.0f);
    Input::SetAnalog(Axis::Horizontal, 0.0f);
}

}  // namespace
