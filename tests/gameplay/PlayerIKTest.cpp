/*
 * Checks that the hand component turns two pose switches, box and counter, into position and
 * rotation goals on the animator. Guard builds a character with the three hand targets, ExpectGoal
 * compares an animator goal with a target, and each comparison follows a Step because the goals
 * are set during a frame. The last test goes through the game controller, which passes the
 * switches on to the first player and leaves the second alone.
 */
#include "gameplay/PlayerIK.h"

#include <gtest/gtest.h>

#include <memory>

#include "gameplay/GameplayFixture.h"
#include "platform/animation/AnimatorController.h"
#include "support/WorldFixture.h"

namespace gameplay_test {
namespace {

using Goal = platform::Animator::IKGoal;

// A guard with an animator, the player's hand component and the three hand targets.
struct Guard {
    platform::Ref<platform::Animator> animator;
    platform::Ref<PlayerIK> hands;
    platform::Ref<platform::Transform> boxRight, boxLeft, counter;
    platform::Ref<platform::GameObject> box;

    static Guard Make(platform::GameObject* object) {
        Guard g;
        auto controller = std::make_shared<platform::AnimatorController>();
        controller->AddState("Idle");
        g.animator = object->AddComponent<platform::Animator>();
        g.animator->SetRuntimeAnimatorController(controller);
        g.hands = object->AddComponent<PlayerIK>();
        // Each target has its own position and yaw, so a hand sent to the wrong one fails the
        // comparison in ExpectGoal.
        g.boxRight = Target("Box right", {0.3f, 1.0f, 0.5f}, 90.0f);
        g.boxLeft = Target("Box left", {-0.3f, 1.0f, 0.5f}, -90.0f);
        g.counter = Target("Counter", {-0.4f, 1.1f, 0.8f}, 10.0f);
        g.box = platform::GameObject::Create("Carried box");
        g.box->SetActive(false);
        g.hands->BoxPickRightHandPosRot = g.boxRight;
        g.hands->BoxPickLeftHandPosRot = g.boxLeft;
        g.hands->CounterLeftHandPosRot = g.counter;
        g.hands->TempBox = g.box;
        return g;
    }
    static platform::Transform* Target(const char* name, glm::vec3 at, float yaw) {
        platform::Transform* t = platform::GameObject::Create(name)->transform();
        t->SetPosition(at);
        t->SetEulerAngles({0.0f, yaw, 0.0f});
        return t;
    }
};

void ExpectGoal(const platform::Animator& animator, Goal goal, const platform::Transform* target) {
    const platform::Animator::IKTarget& ik = animator.ikTarget(goal);
    // A null target stands for a free hand: both weights must be zero, and the stored position and
    // rotation are then not compared.
    if (!target) {
        EXPECT_EQ(ik.positionWeight, 0.0f);
        EXPECT_EQ(ik.rotationWeight, 0.0f);
        return;
    }
    EXPECT_EQ(ik.positionWeight, 1.0f);
    EXPECT_EQ(ik.rotationWeight, 1.0f);
    EXPECT_LT(glm::distance(ik.position, target->position()), 1e-5f);
    // Either sign of a quaternion is the same rotation; 0.99999 leaves room for about half a
    // degree.
    EXPECT_GT(std::abs(glm::dot(ik.rotation, target->rotation())), 0.99999f);
}

class PlayerIKTest : public platform::test::WorldTest {};

TEST_F(PlayerIKTest, HandsGoToTheTargetsOfThePosesThatAreOn) {
    struct Case {
        bool box;
        bool counter;
        const char* right;  // expected target by name, or null for no goal
        const char* left;
    };
    const Case cases[] = {
        {false, false, nullptr, nullptr},
        {true, false, "Box right", "Box left"},
        {false, true, nullptr, "Counter"},
        {true, true, "Box right", "Counter"},  // the counter wins the left hand
    };
    Guard g = Guard::Make(platform::GameObject::Create("Guard"));
    // Lets the component start. Guard never assigns PlayerAnimator, so the next check shows that
    // the component found the animator on its own.
    Step();
    EXPECT_EQ(g.hands->PlayerAnimator, g.animator.Get());
    const auto byName = [&g](const char* name) -> platform::Transform* {
        if (!name) return nullptr;
        for (platform::Transform* t : {g.boxRight.Get(), g.boxLeft.Get(), g.counter.Get()})
            if (t->name() == name) return t;
        return nullptr;
    };
    // The rows share one guard, so each must also undo the last: going from box alone to counter
    // alone has to release the right hand and move the left from "Box left" to "Counter".
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "box " << c.box << ", counter " << c.counter);
        g.hands->SetBoxIKActive(c.box);
        g.hands->SetCounterIKActive(c.counter);
        EXPECT_EQ(g.box->activeSelf(), c.box) << "the carried box shows with the box pose";
        Step();
        ExpectGoal(*g.animator, Goal::RightHand, byName(c.right));
        ExpectGoal(*g.animator, Goal::LeftHand, byName(c.left));
    }
}

TEST_F(PlayerIKTest, AMissingTargetLeavesOnlyThatHandFree) {
    Guard g = Guard::Make(platform::GameObject::Create("Guard"));
    g.hands->SetBoxIKActive(true);
    // A target can be missing in two ways: a destroyed object here and a null reference below.
    // With both poses on, the left hand would go to the counter; lacking that target, it falls
    // back to the box pose.
    platform::Object::DestroyImmediate(g.boxRight->gameObject());
    g.hands->SetCounterIKActive(true);
    g.hands->CounterLeftHandPosRot = nullptr;
    Step();
    ExpectGoal(*g.animator, Goal::RightHand, nullptr);
    ExpectGoal(*g.animator, Goal::LeftHand, g.boxLeft.Get());

    g.boxLeft->SetPosition({-0.3f, 0.8f, 0.6f});  // the parcel moves with the guard
    Step();
    ExpectGoal(*g.animator, Goal::LeftHand, g.boxLeft.Get());
}

class PlayerHandsOfTheControllerTest : public GameplayTest {};

TEST_F(PlayerHandsOfTheControllerTest, TheControllerSetsThePosesOfTheFirstPlayer) {
    Guard first;
    Guard second;
    // Configure has to be set before LoadPrison, which runs it while building the scene. It fills
    // the guards by reference, so they are declared outside it for the checks afterwards.
    Configure = [&](TMB_GameController& gc) {
        first = Guard::Make(gc.Players[0].PlayerObject.Get());
        second = Guard::Make(gc.Players[1].PlayerObject.Get());
    };
    LoadPrison();
    Resume();
    GC().SetPlayerBoxIKActive(true);
    GC().SetPlayerCounterIKActive(true);
    EXPECT_TRUE(first.hands->BoxPickIkActive);
    EXPECT_TRUE(first.hands->CounterIkActive);
    EXPECT_FALSE(second.hands->BoxPickIkActive);
    EXPECT_FALSE(second.hands->CounterIkActive);
    GC().SetPlayerBoxIKActive(false);
    GC().SetPlayerCounterIKActive(false);
    EXPECT_FALSE(first.hands->BoxPickIkActive);
    EXPECT_FALSE(first.box->activeSelf());
    EXPECT_FALSE(first.hands->CounterIkActive);
}

}  // namespace
}  // namespace gameplay_test
