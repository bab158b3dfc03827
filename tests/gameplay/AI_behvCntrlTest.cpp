/*
 * Checks how AI_behvCntrl steers the character it sits on: it hands waypoint areas to the
 * AIController, swaps the AI's distances when a patrol starts or a target is found or lost, and
 * runs delayed follow-ups such as opening the counter or removing the body. Walker() builds a
 * character with a way out and a way back; a first step lets it find its AI, after which the tests
 * call its methods or move other bodies and read the outcome from the AI. Delays are checked by
 * sampling shortly before they end and again once they are over.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "gameplay/PlayerIK.h"
#include "gameplay/PrisonerTaskFixture.h"
#include "platform/core/LogCapture.h"
#include "platform/character/MeleeManager.h"

namespace gameplay_test {
namespace {

using platform::AIController;
using platform::GameObject;
using platform::Ref;

// The four AI distances that change together with the behaviour, in the order the braced lists
// below use.
struct Distances {
    float lose, chase, strafe, attack;
};

// The stage text is added to each failed check, because one test calls this at several points.
void ExpectDistances(const AIController& ai, Distances want, const char* stage) {
    EXPECT_FLOAT_EQ(ai.distanceToLoseTarget(), want.lose) << stage;
    EXPECT_FLOAT_EQ(ai.chaseStopDistance(), want.chase) << stage;
    EXPECT_FLOAT_EQ(ai.strafeDistance(), want.strafe) << stage;
    EXPECT_FLOAT_EQ(ai.attackDistance(), want.attack) << stage;
}

class WalkerTest : public PrisonerTaskTest {
protected:
    // A character with both paths: out along -z, back along +x.
    AI_behvCntrl& Walker(const std::string& name = "Walker") {
        AI_behvCntrl& walker = MakeWalker(name, {0.0f, 0.0f, 0.0f});
        walker.AIWaypoints = {MakePath("Out", {{0, 0, -5}, {0, 0, -40}}),
                              MakePath("Back", {{5, 0, 0}, {40, 0, 0}})};
        return walker;
    }
    // Dereferences the reference the walker fills in for itself, so a step has to pass before the
    // first call.
    static AIController& AI(const AI_behvCntrl& walker) { return *walker.AICntrlRef; }
    static glm::vec3 Where(const AI_behvCntrl& walker) { return walker.transform()->position(); }
};

TEST_F(WalkerTest, AiEventsSwitchBetweenPatrolAndAttackDistances) {
    AI_behvCntrl& guard = Walker("Guard");
    guard.DefaultDistToLostTarget = 8.0f;  // a guard holds targets while patrolling
    GameObject* target = MakeBody("Target", "Player", {0.0f, 0.0f, 60.0f});
    target->AddComponent<platform::Health>();
    Step();
    ASSERT_TRUE(guard.AICntrlRef) << "the character's own AI is found";

    guard.AssignWaypoint(true);
    Step(2);
    ExpectDistances(AI(guard), {8.0f, 6.0f, 0.0f, 0.0f}, "started patrol");

    // Close enough for the shorter lose distance that detection switches to.
    target->transform()->SetPosition(Where(guard) + glm::vec3(1.2f, 0.0f, 0.0f));
    Step();
    ASSERT_EQ(AI(guard).currentTarget().Get(), target);
    ExpectDistances(AI(guard), {1.5f, 1.5f, 3.5f, 1.0f}, "detected and attacking");
    const glm::vec3 facing = guard.transform()->forward();
    EXPECT_NEAR(facing.x, 1.0f, 1e-3f) << "turned to the target";
    EXPECT_NEAR(facing.y, 0.0f, 1e-3f) << "and stays upright";

    // 50 units is far beyond the 1.5 that applies while attacking, so the target is dropped and
    // the patrol distances return.
    target->transform()->SetPosition(Where(guard) + glm::vec3(0.0f, 0.0f, 50.0f));
    Step(2);
    EXPECT_FALSE(AI(guard).currentTarget());
    ExpectDistances(AI(guard), {8.0f, 6.0f, 0.0f, 0.0f}, "back on patrol");
}

TEST_F(WalkerTest, APatrollingPrisonerIgnoresTheGuardNextToIt) {
    AI_behvCntrl& prisoner = Walker("Prisoner");
    GameObject* guard = MakeBody("Guard", "Player", {0.0f, 0.0f, -1.0f});
    guard->AddComponent<platform::Health>();
    Step();
    prisoner.AssignWaypoint(true);
    for (int i = 0; i < kFramesPerSecond; ++i) {
        // Moved along every frame to stay 0.8 ahead on the path, which leads towards -z; a guard
        // left standing would soon be passed.
        guard->transform()->SetPosition(Where(prisoner) + glm::vec3(0.0f, 0.0f, -0.8f));
        Step();
        ASSERT_FALSE(AI(prisoner).currentTarget()) << "frame " << i;
    }
    EXPECT_EQ(AI(prisoner).state(), platform::AIState::Patrol);
    // DefaultDistToLostTarget is left alone here, unlike in the guard's test. The resulting
    // distance is negative, and no real distance can be within it, so no target is held.
    EXPECT_FLOAT_EQ(AI(prisoner).distanceToLoseTarget(), -4.5f);
    EXPECT_LT(Where(prisoner).z, -2.0f) << "walking its path to the counter";
}

TEST_F(WalkerTest, PathsCounterTriggerAndLoopSwitch) {
    AI_behvCntrl& walker = Walker();
    walker.CounterTrigger = GameObject::Create("CounterTrigger");
    // Starts inactive, so finding it active later can only come from the walker.
    walker.CounterTrigger->SetActive(false);
    Step();
    walker.AssignWaypoint(true);
    EXPECT_EQ(AI(walker).waypointArea(),
              walker.AIWaypoints[0]->GetComponent<platform::WaypointArea>());
    RunSeconds(0.9f);
    EXPECT_FALSE(walker.CounterTrigger->activeSelf()) << "the counter opens a second later";
    RunSeconds(0.1f);
    EXPECT_TRUE(walker.CounterTrigger->activeSelf());

    walker.AssignWaypoint(false);
    EXPECT_EQ(AI(walker).waypointArea(),
              walker.AIWaypoints[1]->GetComponent<platform::WaypointArea>());
    EXPECT_TRUE(AI(walker).loopWaypoints());
    RunSeconds(0.3f);
    walker.AssignWaypoint(false);  // asked again: the half second starts over
    // 0.7 seconds after the first call its half second would be over, yet looping is still on; the
    // second call, made at 0.3, lets it run until 0.8.
    RunSeconds(0.4f);
    EXPECT_TRUE(AI(walker).loopWaypoints());
    RunSeconds(0.1f);
    EXPECT_FALSE(AI(walker).loopWaypoints()) << "off again half a second later";
    RunSeconds(2.0f);
    EXPECT_GT(Where(walker).x, 4.0f) << "walking the path back";
}

TEST_F(WalkerTest, AMissingPathKeepsTheRoute) {
    AI_behvCntrl& walker = Walker();
    // Leaves only the way out, so asking for the way back refers to index 1 of a one-element list.
    walker.AIWaypoints.resize(1);
    Step();
    walker.AssignWaypoint(true);
    // Capturing starts after the valid assignment, so the message can only come from the failing
    // one.
    platform::ScopedLogCapture log;
    walker.AssignWaypoint(false);
    EXPECT_TRUE(log->Contains("has no waypoint area in path 1"));
    EXPECT_EQ(AI(walker).waypointArea(),
              walker.AIWaypoints[0]->GetComponent<platform::WaypointArea>());
}

TEST_F(WalkerTest, PlacingTheBoxEndsTheCarry) {
    AI_behvCntrl& walker = Walker();
    // Gives the walker a body that the zones can overlap.
    walker.gameObject()->AddComponent<platform::BoxCollider>()->SetSize({0.5f, 1.8f, 0.5f});
    PlayerIK* hands = GameObject::Create("Hands")->AddComponent<PlayerIK>();
    hands->SetBoxIKActive(true);
    walker.IKRef = hands;
    walker.TempBox = GameObject::Create("TempBox");
    Step();
    // Zones with other tags must leave the carry alone. Each is destroyed, with a step to let it
    // go, before the next is placed, so the final zone is entered on its own.
    for (const char* tag : {"Player", "Untagged"}) {
        GameObject* zone = MakeZone(tag, {0, 0, 0}, {2, 2, 2});
        zone->SetTag(tag);
        Step();
        EXPECT_TRUE(hands->BoxPickIkActive) << tag;
        EXPECT_TRUE(walker.TempBox->activeSelf()) << tag;
        platform::Object::Destroy(zone);
        Step();
    }
    // Same place and size as the zones before, so the tag alone makes the difference.
    MakeZone("Shelf", {0, 0, 0}, {2, 2, 2})->SetTag("PlaceBox");
    Step();
    EXPECT_FALSE(hands->BoxPickIkActive);
    EXPECT_FALSE(walker.TempBox->activeSelf());
}

TEST_F(WalkerTest, DeathRemovesTheCharacterTenSecondsLater) {
    AI_behvCntrl& walker = Walker();
    // The reference turns empty once the object is destroyed, which is how the test notices the
    // removal.
    Ref<GameObject> body = walker.gameObject();
    Step();
    platform::Health& health = *AI(walker).health();
    health.TakeDamage(health.maxHealth());
    RunSeconds(9.9f);
    ASSERT_TRUE(body) << "still lying there";
    // 9.9 and 0.2 seconds put the two checks on either side of the ten-second mark.
    RunSeconds(0.2f);
    EXPECT_FALSE(body);
}

TEST_F(WalkerTest, ResetHealthAndImmediateRemoval) {
    AI_behvCntrl& walker = Walker();
    Ref<GameObject> body = walker.gameObject();
    Step();
    platform::Health& health = *AI(walker).health();
    health.TakeDamage(30.0f);
    walker.ResetHealth();
    EXPECT_FLOAT_EQ(health.currentHealth(), health.maxHealth());

    walker.DestroyImmidiate();
    // The removal is looked for a step after the call, not directly behind it.
    Step();
    EXPECT_FALSE(body);
}

TEST_F(WalkerTest, WithoutAnAiOnlyTheMeleeIsSet) {
    // Has no AIController, so the calls below must all cope with an empty AI reference.
    GameObject* body = GameObject::Create("Dummy");
    auto* melee = body->AddComponent<platform::MeleeManager>();
    auto* walker = body->AddComponent<AI_behvCntrl>();
    walker->AIWaypoints = {MakePath("Out", {{0, 0, -5}}), MakePath("Back", {{5, 0, 0}})};
    Step();
    EXPECT_EQ(walker->AIMeleeRef.Get(), melee) << "the melee on the character's own object";
    walker->StartAttack();
    EXPECT_FLOAT_EQ(melee->attackDistance(), 1.0f);
    // With an AI, starting a patrol sets the attack distance to 0, as the guard's test shows. Here
    // nothing passes that on, so the melee keeps the 1.0 from StartAttack().
    walker->StartedPatrol();
    walker->ChangeDetectionRadius();
    walker->LookAtTarget();
    walker->AssignWaypoint(true);
    walker->AssignWaypoint(false);
    walker->ResetHealth();
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(melee->attackDistance(), 1.0f) << "patrol distances go through the AI";
}

}  // namespace
}  // namespace gameplay_test
