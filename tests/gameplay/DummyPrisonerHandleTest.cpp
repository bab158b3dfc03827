/*
 * Checks the loop that gives an idle prisoner a random pose at once and then every five seconds.
 * The pose is seen only through the animator's "ChangeState" parameter: a test resets it with
 * ForgetPose, steps frames, and takes any other value as proof that the loop has run.
 */
#include "gameplay/DummyPrisonerHandle.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "gameplay/DoorTestScene.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Random.h"
#include "support/WorldFixture.h"

namespace gameplay_test {
namespace {

// Lies outside the default poses, which run from 0 to 1, so it can't be mistaken for a drawn one.
constexpr float kUnset = -1.0f;

class DummyPrisonerTest : public platform::test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // A fixed seed makes the drawn poses the same on each run.
        platform::Random::InitState(7);
    }

    // A prisoner object whose animator knows "ChangeState"; the handle is added last, as the
    // scene's set-up does, so it finds the animator when it wakes.
    DummyPrisonerHandle& MakePrisoner() {
        platform::GameObject* object = platform::GameObject::Create("Prisoner");
        auto controller = std::make_shared<platform::AnimatorController>();
        controller->AddFloat("ChangeState", kUnset);
        controller->AddState("Idle");
        animator_ = object->AddComponent<platform::Animator>();
        animator_->SetRuntimeAnimatorController(controller);
        return *object->AddComponent<DummyPrisonerHandle>();
    }
    float Pose() const { return animator_->GetFloat("ChangeState"); }
    void ForgetPose() { animator_->SetFloat("ChangeState", kUnset); }

    platform::Ref<platform::Animator> animator_;
};

TEST_F(DummyPrisonerTest, APoseFromTheDefaultSetEveryFiveSeconds) {
    DummyPrisonerHandle& prisoner = MakePrisoner();
    EXPECT_EQ(prisoner.AnimtrRef, animator_.Get());
    const std::set<float> allowed{0.0f, 0.2f, 0.4f, 0.8f, 1.0f};
    EXPECT_TRUE(allowed.contains(Pose())) << "a pose at once when it starts";
    ForgetPose();
    // Shifts the checks off the mark: each period then looks at 295 and at 305 frames, on either
    // side of frame 300. Over 30 periods the loop may drift by less than five frames.
    StepFrames(5);
    std::set<float> seen;
    // Each period: nothing until just before the 5 s mark, a pose just after it.
    for (int period = 1; period <= 30; ++period) {
        StepFrames(5 * 60 - 10);
        ASSERT_EQ(Pose(), kUnset) << "too early in period " << period;
        StepFrames(10);
        ASSERT_TRUE(allowed.contains(Pose())) << Pose() << " in period " << period;
        seen.insert(Pose());
        ForgetPose();
    }
    EXPECT_GT(seen.size(), 2u) << "the pose is drawn, not fixed";
}

TEST_F(DummyPrisonerTest, HidingStopsTheLoopAndShowingStartsItAfreshOnce) {
    DummyPrisonerHandle& prisoner = MakePrisoner();
    StepFrames(3 * 60);
    // Hidden 3 s into a period. A loop that merely paused would give its next pose 2 s after
    // showing, and the check just before 5 s would catch it.
    prisoner.gameObject()->SetActive(false);
    ForgetPose();
    StepFrames(10 * 60);
    EXPECT_EQ(Pose(), kUnset) << "no poses while hidden";

    prisoner.gameObject()->SetActive(true);
    EXPECT_NE(Pose(), kUnset) << "a pose at once when shown";
    ForgetPose();
    // The next pose comes 5 s after showing, from one loop only.
    StepFrames(5 * 60 - 10);
    EXPECT_EQ(Pose(), kUnset);
    StepFrames(10);
    EXPECT_NE(Pose(), kUnset);
}

TEST_F(DummyPrisonerTest, CustomPosesAndMissingPieces) {
    DummyPrisonerHandle& prisoner = MakePrisoner();
    // With a single entry the draw has one possible result.
    prisoner.AnimNmbr = {0.6f};
    prisoner.PlayRndmAnim();
    EXPECT_FLOAT_EQ(Pose(), 0.6f);

    prisoner.AnimNmbr.clear();
    ForgetPose();
    // Six seconds take the running loop past its next mark with nothing to draw from.
    StepFrames(6 * 60);
    EXPECT_EQ(Pose(), kUnset) << "an empty set leaves the pose alone";

    platform::ScopedLogCapture log;
    platform::GameObject* bare = platform::GameObject::Create("Prisoner without animator");
    bare->AddComponent<DummyPrisonerHandle>();
    EXPECT_TRUE(log->Contains("has no animator"));
    StepFrames(6 * 60);  // and its loop runs without one
}

}  // namespace
}  // namespace gameplay_test
