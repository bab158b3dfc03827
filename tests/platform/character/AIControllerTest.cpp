/*
 * Runs AI characters through simulated frames and checks where they walk, whom they target and
 * which signals they raise. The fixture builds a character whose signals append to two shared
 * logs, events and reached; a test then places routes and targets, advances time with Step and
 * compares state, position and logs. Order within the logs matters, since much of the expected
 * behaviour is a sequence such as seen, attack, lost, unseen. Sixty steps make one second, so at
 * speed 2 a character covers one unit in 30 steps. Tests that run several scenes reset the engine
 * and clear events between them.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/app/Frame.h"
#include "platform/character/AIController.h"
#include "platform/character/CharacterMotor.h"
#include "platform/character/Health.h"
#include "platform/character/MeleeManager.h"
#include "platform/core/Transform.h"
#include "platform/character/WaypointArea.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drops the height, so lengths and angles built on this are measured on the ground plane, as the
// controller's own target distances are.
glm::vec2 Flat(glm::vec3 v) {
    return {v.x, v.z};
}

class AIControllerTest : public WorldTest {
protected:
    // The numbers here are the baseline the tests rely on: targets are picked up within 5 units,
    // held up to 6, and approached to 1.5. An attack distance of 0 keeps blows out of tests that
    // don't ask for them. The logging handlers are connected before a test can add its own, so an
    // event is already recorded when a test's handler destroys something. They capture the
    // fixture, whose logs outlive an engine reset.
    AIController* MakeAI(glm::vec3 at = {0, 0, 0}, std::uint64_t seed = 1) {
        GameObject* o = GameObject::Create("Prisoner");
        o->SetTag("Enemy");
        o->transform()->SetPosition(at);
        AIController* ai = o->AddComponent<AIController>(seed);
        ai->motor()->SetSpeed(2.0f);
        ai->SetTargetTags({"Player"});
        ai->SetDetectionRadius(5.0f);
        ai->SetDistanceToLoseTarget(6.0f);
        ai->SetChaseStopDistance(1.5f);
        ai->SetAttackDistance(0.0f);
        ai->OnStartedPatrol().Connect([this] { events.push_back("patrol"); });
        ai->OnStartedAttack().Connect([this] { events.push_back("attack"); });
        ai->OnDetectionChanged().Connect(
            [this](bool seen) { events.push_back(seen ? "seen" : "unseen"); });
        ai->OnTargetLost().Connect([this] { events.push_back("lost"); });
        ai->OnDeath().Connect([this] { events.push_back("death"); });
        ai->OnWaypointReached().Connect([this](std::size_t i) { reached.push_back(i); });
        return ai;
    }
    // Targets have no Health unless a test adds one, so detection has to work on a bare tagged
    // object.
    GameObject* Target(const char* name, glm::vec3 at, const char* tag = "Player") {
        GameObject* o = GameObject::Create(name);
        o->SetTag(tag);
        o->transform()->SetPosition(at);
        return o;
    }
    WaypointArea* Route(std::vector<glm::vec3> points) {
        auto* area = GameObject::Create("Route")->AddComponent<WaypointArea>();
        area->SetPositions(std::move(points));
        return area;
    }
    static float Distance(const GameObject& a, const GameObject& b) {
        return glm::length(Flat(a.transform()->position()) - Flat(b.transform()->position()));
    }

    std::vector<std::string> events;
    std::vector<std::size_t> reached;
};

// ---------------------------------------------------------------------------------------------
// Patrol

TEST_F(AIControllerTest, PatrolVisitsTheWaypointsInOrderAndStopsAtTheLast) {
    AIController* ai = MakeAI();
    ai->SetWaypointArea(Route({{0, 0, 4}, {4, 0, 4}, {4, 0, 0}}));
    Step(420);  // 12 units at 2 per second, with time to spare
    EXPECT_THAT(reached, ElementsAre(0, 1, 2));
    EXPECT_EQ(ai->state(), AIState::Idle);
    const glm::vec3 end = ai->transform()->position();
    // A waypoint counts as reached once the character is within the reach distance, so it comes to
    // rest near the last point and not exactly on it. The exact comparison after another 120 steps
    // shows that it doesn't creep on from there.
    EXPECT_LT(glm::length(Flat(end) - glm::vec2(4, 0)), ai->waypointReachDistance());
    Step(120);
    EXPECT_EQ(ai->transform()->position(), end);
    EXPECT_THAT(events, ElementsAre("patrol"));
}

TEST_F(AIControllerTest, ALoopingPatrolGoesRoundAgain) {
    AIController* ai = MakeAI();
    ai->SetLoopWaypoints(true);
    ai->SetWaypointArea(Route({{0, 0, 2}, {2, 0, 2}, {2, 0, 0}}));
    Step(60 * 12);
    // Twelve seconds cover 24 units. The first pass takes 6 and each later lap about 6.8 (2.83 + 2
    // + 2), so a seventh waypoint is reached after roughly 15.7 units. Wrapping round continues
    // the same patrol, hence the single patrol event below.
    ASSERT_GE(reached.size(), 7u);
    for (std::size_t i = 0; i < reached.size(); ++i) EXPECT_EQ(reached[i], i % 3) << i;
    EXPECT_EQ(ai->state(), AIState::Patrol);
    EXPECT_THAT(events, ElementsAre("patrol"));
}

TEST_F(AIControllerTest, ANewRouteWithTheLoopBrieflyOnIsWalkedToItsEnd) {
    // What the attendance task does to send prisoners back: new route, loop on, off soon after.
    AIController* ai = MakeAI();
    ai->SetWaypointArea(Route({{0, 0, 2}}));
    Step(120);
    ASSERT_EQ(ai->state(), AIState::Idle);
    ai->SetWaypointArea(Route({{2, 0, 2}, {2, 0, 0}, {0, 0, 0}}));
    ai->SetLoopWaypoints(true);
    Step(30);
    // By now the character has walked about 1 of the route's 6 units, so the loop goes off well
    // before the last waypoint and the route ends there as if it had never been on.
    ai->SetLoopWaypoints(false);
    Step(600);
    // The first 0 belongs to the old route. Setting a new route starts the numbering again at 0
    // and, as the character was idle, raises patrol a second time.
    EXPECT_THAT(reached, ElementsAre(0, 0, 1, 2));
    EXPECT_EQ(ai->state(), AIState::Idle);
    EXPECT_THAT(events, ElementsAre("patrol", "patrol"));
}

TEST_F(AIControllerTest, TurningTheLoopOnAfterTheEndStartsTheRouteAgain) {
    AIController* ai = MakeAI();
    ai->SetWaypointArea(Route({{0, 0, 3}, {3, 0, 3}}));
    Step(240);
    ASSERT_THAT(reached, ElementsAre(0, 1));
    ai->SetLoopWaypoints(true);
    // Ninety steps cover 3 units, the way back from the second waypoint to the first, which leaves
    // no time to log another one.
    Step(90);
    EXPECT_THAT(reached, ElementsAre(0, 1, 0));
    EXPECT_THAT(events, ElementsAre("patrol", "patrol"));
}

TEST_F(AIControllerTest, WithoutARouteTheCharacterIdles) {
    AIController* ai = MakeAI({1, 0, 1});
    Step(30);
    EXPECT_EQ(ai->state(), AIState::Idle);
    EXPECT_EQ(ai->transform()->position(), glm::vec3(1, 0, 1));
    // A route with no points must behave like no route at all: no patrol event, and no waypoint
    // looked up in an empty list.
    ai->SetWaypointArea(Route({}));
    Step(30);
    EXPECT_EQ(ai->state(), AIState::Idle);
    EXPECT_THAT(events, IsEmpty());
}

TEST(WaypointAreaTest, ChildrenAreTheWaypointsInSiblingOrderUnlessPositionsAreGiven) {
    // This test doesn't use the world fixture, so it resets the engine itself, both before and
    // after.
    Engine::Reset();
    GameObject* route = GameObject::Create("Route");
    route->transform()->SetPosition({10, 0, 0});
    for (float z : {1.0f, 2.0f, 3.0f}) {
        GameObject* point = GameObject::Create("Point", route->transform());
        point->transform()->SetLocalPosition({0, 0, z});
    }
    auto* area = route->AddComponent<WaypointArea>();
    ASSERT_EQ(area->Count(), 3u);
    EXPECT_EQ(area->At(0), glm::vec3(10, 0, 1));  // world positions
    // The order is read from the hierarchy at the time of the call. Moving the third child to the
    // front makes it waypoint 0 at once, although the component was added earlier. Explicit
    // positions then replace the children altogether and are taken as world positions, without the
    // route's offset of 10.
    route->transform()->GetChild(2)->SetAsFirstSibling();
    EXPECT_EQ(area->At(0), glm::vec3(10, 0, 3));
    area->SetPositions({{5, 0, 5}});
    EXPECT_EQ(area->Count(), 1u);
    EXPECT_EQ(area->At(0), glm::vec3(5, 0, 5));
    Engine::Reset();
}

// ---------------------------------------------------------------------------------------------
// Detection

TEST_F(AIControllerTest, DetectionPicksTheNearestTaggedTargetInRange) {
    struct Placed {
        const char* name;
        glm::vec3 at;
        const char* tag;
    };
    struct Case {
        const char* what;
        std::vector<std::string> tags;
        std::vector<Placed> placed;
        const char* expected;  // null: nothing picked
    };
    // The height case puts its target at (0, 9, 4), about 9.8 units away in space but 4 on the
    // ground, so it falls inside the radius of 5. In the first case B wins at 2 units against A at
    // 4, though A was created first.
    const Case cases[] = {
        {"nearest of two",
         {"Player"},
         {{"A", {0, 0, 4}, "Player"}, {"B", {2, 0, 0}, "Player"}},
         "B"},
        {"wrong tag is ignored",
         {"Player"},
         {{"A", {0, 0, 1}, "Enemy"}, {"B", {3, 0, 0}, "Player"}},
         "B"},
        {"any of several tags",
         {"Player", "Enemy"},
         {{"A", {0, 0, 1}, "Enemy"}, {"B", {3, 0, 0}, "Player"}},
         "A"},
        {"outside the radius", {"Player"}, {{"A", {0, 0, 5.5f}, "Player"}}, nullptr},
        {"height does not count", {"Player"}, {{"A", {0, 9, 4}, "Player"}}, "A"},
        {"untagged", {"Player"}, {{"A", {0, 0, 1}, "Untagged"}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        events.clear();
        AIController* ai = MakeAI();
        ai->SetTargetTags(c.tags);
        // With the stop distance beyond the detection radius, a target that is picked up is
        // already close enough, so one step goes through seen and attack with no chase between
        // them.
        ai->SetChaseStopDistance(10.0f);  // stand still: only detection matters here
        for (const Placed& p : c.placed) Target(p.name, p.at, p.tag);
        Step();
        GameObject* target = ai->currentTarget().Get();
        if (c.expected) {
            ASSERT_NE(target, nullptr);
            EXPECT_EQ(target->name(), c.expected);
            EXPECT_EQ(ai->state(), AIState::Attack);
            EXPECT_THAT(events, ElementsAre("seen", "attack"));
        } else {
            EXPECT_EQ(target, nullptr);
            EXPECT_THAT(events, IsEmpty());
        }
    }
}

TEST_F(AIControllerTest, ItDoesNotTargetItselfNorTheDead) {
    AIController* ai = MakeAI();
    // At distance 0 the character would be its own nearest match, so it has to be excluded
    // explicitly. The corpse, 1 unit away with a matching tag, must be passed over because of its
    // health alone.
    ai->SetTargetTags({"Enemy", "Player"});  // its own tag too
    GameObject* corpse = Target("Corpse", {0, 0, 1});
    corpse->AddComponent<Health>()->TakeDamage(1000);
    Step(5);
    EXPECT_EQ(ai->currentTarget(), nullptr);
}

TEST_F(AIControllerTest, ATargetBeyondTheLoseDistanceIsLostAndThePatrolResumes) {
    AIController* ai = MakeAI();
    // The guard is in range from the first step, so the route isn't started until the guard is
    // lost. That is why patrol comes last in the log and not first.
    ai->SetWaypointArea(Route({{0, 0, -3}, {0, 0, -6}}));
    ai->SetChaseStopDistance(4.0f);
    GameObject* guard = Target("Guard", {0, 0, 1});
    Step(2);
    ASSERT_EQ(ai->currentTarget(), guard);
    guard->transform()->SetPosition({0, 0, 5.9f});
    // The character may close in by at most a third of a unit in these 10 steps, so the guard
    // stays more than 5 units away and is held only by the lose distance of 6.
    Step(10);
    EXPECT_EQ(ai->currentTarget(), guard);  // beyond detection, within the lose distance
    guard->transform()->SetPosition({0, 0, 8});
    Step(10);
    EXPECT_EQ(ai->currentTarget(), nullptr);
    EXPECT_EQ(ai->state(), AIState::Patrol);
    EXPECT_THAT(events, ElementsAre("seen", "attack", "lost", "unseen", "patrol"));
}

TEST_F(AIControllerTest, ALoseDistanceOfZeroOrLessHoldsNoTarget) {
    for (float lose : {0.0f, -4.5f}) {
        SCOPED_TRACE(lose);
        Engine::Reset();
        events.clear();
        AIController* ai = MakeAI();
        ai->SetDistanceToLoseTarget(lose);
        GameObject* guard = Target("Guard", {0, 0, 0.5f});
        Step(30);
        EXPECT_EQ(ai->currentTarget(), nullptr);  // right beside it, and never picked up
        EXPECT_THAT(events, IsEmpty());

        // The same guard is picked up within one step once the distance is positive, which shows
        // that the lose distance alone was holding detection back. Setting it back drops the guard
        // in one step and raises lost and unseen once, not again during the 30 steps that follow.
        ai->SetDistanceToLoseTarget(6.0f);
        Step();
        ASSERT_EQ(ai->currentTarget(), guard);
        ai->SetDistanceToLoseTarget(lose);  // what a return to patrol sets
        Step();
        EXPECT_EQ(ai->currentTarget(), nullptr);
        Step(30);
        EXPECT_THAT(events, ElementsAre("seen", "attack", "lost", "unseen"));
    }
}

TEST_F(AIControllerTest, ATargetBetweenTheLoseAndDetectionRadiiIsNotPickedUp) {
    AIController* ai = MakeAI();
    // Pick-up needs a target within both distances. At 3 units the guard is inside the detection
    // radius of 5 but outside the lose distance of 2, so taking it would mean dropping it again
    // straight away.
    ai->SetDistanceToLoseTarget(2.0f);
    ai->SetChaseStopDistance(10.0f);
    Target("Guard", {0, 0, 3});
    Step(30);
    EXPECT_EQ(ai->currentTarget(), nullptr);
    EXPECT_THAT(events, IsEmpty());  // no seen/lost flicker every frame
}

// ---------------------------------------------------------------------------------------------
// Engaging

TEST_F(AIControllerTest, AChaseStopsAtTheChaseStopDistanceAndStandsFacingTheTarget) {
    AIController* ai = MakeAI();
    ai->SetDetectionRadius(12.0f);
    ai->SetDistanceToLoseTarget(15.0f);
    ai->SetChaseStopDistance(3.0f);
    GameObject* guard = Target("Guard", {6, 0, 8});
    Step(2);
    EXPECT_EQ(ai->state(), AIState::Chase);
    // The guard is 10 units away, so stopping at 3 takes 7 units of walking, or 210 steps. The
    // tolerance of 0.06 leaves room for one step of about 0.033.
    Step(300);
    EXPECT_EQ(ai->state(), AIState::Attack);
    EXPECT_NEAR(Distance(*ai->gameObject(), *guard), 3.0f, 0.06f);
    const glm::vec3 stood = ai->transform()->position();
    Step(60);
    EXPECT_EQ(ai->transform()->position(), stood);
    const glm::vec2 toGuard = glm::normalize(Flat(guard->transform()->position()) - Flat(stood));
    EXPECT_GT(glm::dot(Flat(ai->transform()->forward()), toGuard), 0.999f);
    EXPECT_THAT(events, ElementsAre("seen", "attack"));
}

TEST_F(AIControllerTest, ItFollowsAFleeingTargetWithoutStartingTheAttackAgain) {
    AIController* ai = MakeAI();
    ai->SetDistanceToLoseTarget(20.0f);
    GameObject* guard = Target("Guard", {0, 0, 1});
    Step(2);
    // The jump takes the guard beyond the detection radius of 5, but the lose distance of 20 keeps
    // it as the target. The attack event belongs to the engagement and not to each arrival, so
    // catching up again after 8.5 units, about 255 steps, adds nothing to the log.
    guard->transform()->SetPosition({0, 0, 10});
    Step(300);
    EXPECT_NEAR(Distance(*ai->gameObject(), *guard), 1.5f, 0.06f);
    EXPECT_THAT(events, ElementsAre("seen", "attack"));
}

TEST_F(AIControllerTest, WithAStrafeDistanceItCirclesTheTargetFacingIt) {
    AIController* ai = MakeAI({0, 0, 4});
    ai->SetStrafeDistance(2.5f);
    Target("Guard", {0, 0, 0});
    Step(120);
    ASSERT_EQ(ai->state(), AIState::Attack);
    float swept = 0.0f;
    glm::vec2 last = Flat(ai->transform()->position());
    for (int frame = 0; frame < 300; ++frame) {
        Step();
        const glm::vec2 now = Flat(ai->transform()->position());
        // The guard stands at the origin, so the cross and dot products of two successive
        // positions give the angle walked round it in that frame. The absolute value lets the sum
        // grow in either direction, even if the character turns back midway.
        swept += std::abs(std::atan2(last.x * now.y - last.y * now.x, glm::dot(last, now)));
        last = now;
        EXPECT_NEAR(glm::length(now), 2.5f, 0.1f) << frame;
    }
    // 300 frames at 0.6 × 2 units/s on a 2.5 ring is 2.4 rad of travel, whichever way.
    EXPECT_NEAR(swept, 2.4f, 0.1f);
    EXPECT_GT(glm::dot(Flat(ai->transform()->forward()), -glm::normalize(last)), 0.99f);
    EXPECT_THAT(events, ElementsAre("seen", "attack"));
}

TEST_F(AIControllerTest, ItStrikesWithinAttackDistanceUntilTheGuardDies) {
    AIController* ai = MakeAI({0, 0, 4});
    // The ring at 3 units lies outside the attack distance of 1, so the character has to leave it
    // and close in for a blow. Distances are taken inside the damage handler, at the moment the
    // blow lands, because by the end of a step it may have moved.
    ai->SetStrafeDistance(3.0f);
    ai->SetAttackDistance(1.0f);
    ai->melee()->SetDamage(25.0f);
    ai->melee()->SetCooldown(1.0f);
    GameObject* guard = Target("Guard", {0, 0, 0});
    Health* health = guard->AddComponent<Health>(100.0f);
    std::vector<float> blows;
    std::vector<float> distances;
    int guardDeaths = 0;
    health->OnDamaged().Connect([&](float amount) {
        blows.push_back(amount);
        distances.push_back(Distance(*ai->gameObject(), *guard));
    });
    health->OnDeath().Connect([&] { ++guardDeaths; });
    Step(60 * 8);
    // Four blows of 25 use up the guard's 100 health. With a cooldown of one second they fit into
    // the 8 seconds, and no fifth blow may follow the death.
    EXPECT_THAT(blows, ElementsAre(25, 25, 25, 25));
    for (float d : distances) EXPECT_LE(d, 1.0f);
    EXPECT_EQ(guardDeaths, 1);
    EXPECT_EQ(ai->currentTarget(), nullptr);  // the dead are let go
    EXPECT_THAT(events, ElementsAre("seen", "attack", "lost", "unseen"));
}

TEST_F(AIControllerTest, AHandlerOfTheAttackEventRetunesTheApproachAtOnce) {
    // The game's hook: once the attack starts, close in to 1.5 and circle at 3.5.
    AIController* ai = MakeAI({0, 0, 9});
    ai->SetDetectionRadius(10.0f);
    ai->SetDistanceToLoseTarget(12.0f);
    ai->SetChaseStopDistance(6.0f);
    // This handler changes the settings while the controller is still raising the event, so the
    // controller has to go by the new values afterwards. Without them it would stand at 6 units;
    // with them it walks on to the ring at 3.5. Getting there from 9 takes 5.5 units, about 165
    // steps.
    ai->OnStartedAttack().Connect([ai] {
        ai->SetChaseStopDistance(1.5f);
        ai->SetStrafeDistance(3.5f);
    });
    GameObject* guard = Target("Guard", {0, 0, 0});
    Step(300);
    EXPECT_NEAR(Distance(*ai->gameObject(), *guard), 3.5f, 0.1f);
    EXPECT_THAT(events, ElementsAre("seen", "attack"));
}

TEST_F(AIControllerTest, DeathStopsTheCharacterUntilItsHealthIsReset) {
    AIController* ai = MakeAI();
    ai->SetLoopWaypoints(true);
    ai->SetWaypointArea(Route({{0, 0, 3}, {0, 0, -3}}));
    Step(30);
    ai->health()->TakeDamage(1000);
    // Taken right after the damage, before another frame runs, so even a single step of movement
    // after death would show.
    const glm::vec3 fell = ai->transform()->position();
    Step(60);
    EXPECT_EQ(ai->state(), AIState::Dead);
    EXPECT_EQ(ai->transform()->position(), fell);
    // Resetting the health is enough to revive the character. It takes up its patrol without the
    // route being set again, and raises patrol anew.
    ai->ResetHealth();
    Step(5);
    EXPECT_EQ(ai->state(), AIState::Patrol);
    EXPECT_NE(ai->transform()->position(), fell);
    EXPECT_THAT(events, ElementsAre("patrol", "death", "patrol"));
}

// ---------------------------------------------------------------------------------------------
// Robustness

TEST_F(AIControllerTest, ADestroyedTargetIsLostOnce) {
    AIController* ai = MakeAI();
    ai->SetWaypointArea(Route({{0, 0, -2}}));
    ai->SetAttackDistance(1.0f);
    GameObject* guard = Target("Guard", {0, 0, 3});
    guard->AddComponent<Health>();
    Step(60);
    ASSERT_EQ(ai->currentTarget(), guard);
    // The character still holds this target when it is destroyed, so the controller must notice
    // that the object is gone instead of reading its position. The loss is reported once, and only
    // then does the patrol begin.
    Object::Destroy(guard);
    Step(30);
    EXPECT_EQ(ai->currentTarget(), nullptr);
    EXPECT_THAT(events, ElementsAre("seen", "attack", "lost", "unseen", "patrol"));
}

TEST_F(AIControllerTest, HandlersMayDestroyTheCharacterOrItsTarget) {
    AIController* ai = MakeAI();
    Ref<GameObject> guard = Target("Guard", {0, 0, 1});
    ai->OnDetectionChanged().Connect([&](bool) {
        // The guard disappears while seen is being raised, so the controller has to check its
        // target again before attacking: the log goes from seen to lost with no attack. The
        // handler runs a second time for unseen, when the reference is already empty, hence the
        // test.
        if (guard) Object::DestroyImmediate(guard.Get());
    });
    Step(3);
    EXPECT_EQ(ai->currentTarget(), nullptr);
    EXPECT_THAT(events, ElementsAre("seen", "lost", "unseen"));

    Engine::Reset();
    events.clear();
    ai = MakeAI();
    Target("Guard", {0, 0, 1});
    // Here the controller's own object is destroyed in the middle of its update. Nothing may be
    // raised after attack, not even lost or unseen.
    ai->OnStartedAttack().Connect([&] { Object::DestroyImmediate(ai->gameObject()); });
    Step(3);
    EXPECT_THAT(events, ElementsAre("seen", "attack"));
}

// Fifty characters strafing and swinging at two moving targets: a record of every position.
std::vector<glm::vec3> RunCrowd(std::uint64_t seedBase, int frames) {
    Engine::Reset();
    std::vector<AIController*> crowd;
    for (int i = 0; i < 50; ++i) {
        GameObject* o = GameObject::Create("Rioter");
        o->SetTag("Enemy");
        o->transform()->SetPosition(
            {static_cast<float>(i % 10) - 5, 0, static_cast<float>(i / 10) + 3});
        // Consecutive seeds give each character its own choices. Bases 100 and 900 yield 100 to
        // 149 and 900 to 949, so the runs compared below share no seed.
        auto* ai = o->AddComponent<AIController>(seedBase + static_cast<std::uint64_t>(i));
        ai->SetTargetTags({"Player"});
        ai->SetDetectionRadius(20.0f);
        ai->SetDistanceToLoseTarget(25.0f);
        ai->SetStrafeDistance(2.0f + static_cast<float>(i % 3));
        ai->SetAttackDistance(0.8f);
        ai->melee()->SetDamage(0.5f);
        crowd.push_back(ai);
    }
    GameObject* guards[2] = {GameObject::Create("Guard A"), GameObject::Create("Guard B")};
    for (GameObject* g : guards) {
        g->SetTag("Player");
        // Enough health to outlast the run: even a blow from all 50 characters in each of 600
        // frames would take only 15,000. A guard's death would make the crowd change targets.
        g->AddComponent<Health>(1e6f);
    }
    std::vector<glm::vec3> trace;
    for (int f = 0; f < frames; ++f) {
        // Guard positions depend on the frame number and the time step is fixed, so nothing in a
        // run depends on the real clock.
        const float t = static_cast<float>(f) / 60.0f;
        guards[0]->transform()->SetPosition({3 * std::cos(t), 0, 3 * std::sin(t)});
        guards[1]->transform()->SetPosition({-4, 0, 2 * std::sin(0.5f * t)});
        Frame::Run(1.0f / 60.0f);
        for (AIController* ai : crowd) trace.push_back(ai->transform()->position());
    }
    Engine::Reset();
    return trace;
}

TEST_F(AIControllerTest, TheSameSeedsReplayTheSameTrajectories) {
    const std::vector<glm::vec3> first = RunCrowd(100, 600);
    const std::vector<glm::vec3> second = RunCrowd(100, 600);
    ASSERT_EQ(first.size(), second.size());
    std::size_t differing = 0;
    // Positions are compared exactly, with no tolerance, since a tiny difference would grow over
    // later frames. Each run records 50 characters for 600 frames, 30,000 positions, and counting
    // the mismatches reports them as one failure.
    for (std::size_t i = 0; i < first.size(); ++i) differing += first[i] != second[i];
    EXPECT_EQ(differing, 0u);
    // And the seed is what drives the choices: other seeds walk elsewhere.
    const std::vector<glm::vec3> other = RunCrowd(900, 600);
    differing = 0;
    for (std::size_t i = 0; i < first.size(); ++i) differing += first[i] != other[i];
    EXPECT_GT(differing, 0u);
}

}  // namespace
}  // namespace platform::test
