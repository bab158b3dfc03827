/*
 * Drives a guard through input and attacks and checks where it walks, whom it hits and how often
 * it may swing. The fixture sets a speed of 3, a reach of 1.5, a damage of 10 and a cooldown of
 * half a second, and the expected numbers below follow from these. An attack picks a living target
 * in front within reach, raises the swing event, then deals damage if the target is still in
 * reach. Movement and cooldown advance through Step, so a test has to step frames before it can
 * see either change.
 */
#include <gmock/gmock.h>

#include <vector>

#include "platform/app/Engine.h"
#include "platform/character/CharacterMotor.h"
#include "platform/character/Health.h"
#include "platform/character/MeleeManager.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

class ThirdPersonControllerTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        guard = GameObject::Create("Guard")->AddComponent<ThirdPersonController>();
        guard->SetWalkSpeed(3.0f);
        guard->melee()->SetAttackDistance(1.5f);
        guard->melee()->SetDamage(10.0f);
        guard->melee()->SetCooldown(0.5f);
    }
    // Twenty points against a damage of 10 means that two hits kill.
    Health* Prisoner(const char* name, glm::vec3 at) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition(at);
        return o->AddComponent<Health>(20.0f);
    }
    glm::vec3 Position() const { return guard->transform()->position(); }

    ThirdPersonController* guard = nullptr;
};

TEST_F(ThirdPersonControllerTest, InputIsWorldRightAndForwardAndTheGuardFacesItsWalk) {
    ASSERT_NE(guard->motor(), nullptr);
    guard->SetMoveInput({0, 1});
    // Sixty default steps make one second, so a speed of 3 covers 3 units.
    Step(60);
    EXPECT_NEAR(Position().z, 3.0f, 1e-3f);
    guard->SetMoveInput({1, 0});
    Step(60);
    EXPECT_NEAR(Position().x, 3.0f, 1e-3f);
    // The first leg went along z and the second along x, so z must keep its 3 units while the
    // guard turns to face +x.
    EXPECT_NEAR(Position().z, 3.0f, 1e-3f);
    EXPECT_NEAR(guard->transform()->forward().x, 1.0f, 1e-4f);
    guard->SetMoveInput({0, 0});
    Step(10);
    EXPECT_NEAR(Position().x, 3.0f, 1e-3f);  // input held at zero: stands still
}

TEST_F(ThirdPersonControllerTest, ActionRaisesTheInteractionEvent) {
    int actions = 0;
    guard->OnAction().Connect([&] { ++actions; });
    guard->Action();
    guard->Action();
    EXPECT_EQ(actions, 2);
}

TEST_F(ThirdPersonControllerTest, AttackHitsTheNearestInFrontWithinReach) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> prisoners;
        int hit;  // index of the one hit, or -1
    };
    // The guard faces +z.
    const Case cases[] = {
        {"one ahead", {{0, 0, 1}}, 0},
        {"nearest of two ahead", {{0, 0, 1.4f}, {0.3f, 0, 0.8f}}, 1},
        {"out of reach", {{0, 0, 1.6f}}, -1},
        {"behind", {{0, 0, -1}}, -1},
        {"beside, outside the arc", {{1, 0, 0.2f}}, -1},
        {"behind is nearer but ahead is hit", {{0, 0, -0.5f}, {0, 0, 1.2f}}, 1},
    };
    // Reach is 1.5. In the second case the prisoners are 1.4 and about 0.85 away, so index 1 is
    // hit. The one at (1, 0, 0.2) is about 1.02 away and within reach, but some 79 degrees off the
    // guard's facing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts the world over for each case, since prisoners left from the case before or a
        // cooldown still running would change the result. SetUp then points guard at a new object.
        Engine::Reset();
        SetUp();
        std::vector<Health*> healths;
        for (std::size_t i = 0; i < c.prisoners.size(); ++i)
            healths.push_back(Prisoner(("P" + std::to_string(i)).c_str(), c.prisoners[i]));
        EXPECT_EQ(guard->Attack(), c.hit >= 0);
        for (std::size_t i = 0; i < healths.size(); ++i)
            EXPECT_FLOAT_EQ(healths[i]->currentHealth(), static_cast<int>(i) == c.hit ? 10 : 20);
    }
}

TEST_F(ThirdPersonControllerTest, SwingsWaitForTheCooldownEvenAfterAMiss) {
    Health* prisoner = Prisoner("P", {0, 0, 1});
    int swings = 0;
    guard->melee()->OnAttack().Connect([&] { ++swings; });
    guard->transform()->SetEulerAngles({0, 180, 0});  // looking away: a miss
    EXPECT_FALSE(guard->Attack());
    guard->transform()->SetEulerAngles({0, 0, 0});
    EXPECT_FALSE(guard->Attack());  // still cooling down
    // The cooldown of 0.5 s is 30 steps counted from the miss, so 29 are too few and the next one
    // frees the swing.
    Step(29);
    EXPECT_FALSE(guard->Attack());
    Step(1);
    EXPECT_TRUE(guard->Attack());
    // The miss and the hit each raised the event; the attempts refused by the cooldown did not.
    EXPECT_EQ(swings, 2);
    EXPECT_FLOAT_EQ(prisoner->currentHealth(), 10);

    // A paused game keeps the cooldown waiting.
    Time::SetTimeScale(0.0f);
    // At time scale zero even 120 steps add nothing to the cooldown begun by the last hit, so it
    // still needs its full 30 steps afterwards.
    Step(120);
    EXPECT_FALSE(guard->Attack());
    Time::SetTimeScale(1.0f);
    Step(30);
    EXPECT_TRUE(guard->Attack());
    EXPECT_TRUE(prisoner->isDead());
}

TEST_F(ThirdPersonControllerTest, TheDeadAreNoLongerTargets) {
    Health* near = Prisoner("Near", {0, 0, 0.5f});
    Health* far = Prisoner("Far", {0, 0, 1.2f});
    // The nearer prisoner would win on distance, and its object still exists, so being dead is
    // what rules it out.
    near->TakeDamage(100);
    EXPECT_EQ(guard->FindAttackTarget(), far);
}

TEST_F(ThirdPersonControllerTest, AMeleeManagerWithNoReachNeverSwings) {
    guard->melee()->SetAttackDistance(0.0f);
    // Standing on the guard's own spot gives a distance of 0, which a bare "distance <= reach"
    // test would accept with a reach of 0.
    Prisoner("P", {0, 0, 0.0f});
    EXPECT_FALSE(guard->melee()->CanAttack());
    EXPECT_FALSE(guard->Attack());
}

TEST_F(ThirdPersonControllerTest, TryAttackChecksReachAtTheMomentOfTheBlow) {
    Health* prisoner = Prisoner("P", {0, 0, 1});
    // A handler of the swing (an animation event, say) knocks the target back out of reach.
    guard->melee()->OnAttack().Connect([&] { prisoner->transform()->SetPosition({0, 0, 3}); });
    // The target is 1 away when the swing starts and 3 away once the handler has run. Reach must
    // therefore be tested after the event is raised, or the blow would land on a target that has
    // left.
    EXPECT_FALSE(guard->melee()->TryAttack(prisoner->gameObject()));
    EXPECT_FLOAT_EQ(prisoner->currentHealth(), 20);
}

}  // namespace
}  // namespace platform::test
