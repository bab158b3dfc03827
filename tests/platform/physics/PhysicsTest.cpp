/*
 * Places box and sphere colliders in a test world, moves or switches them, steps, and checks which
 * trigger callbacks arrive and in what order. Box and Ball attach a TriggerLog that writes into
 * the fixture's one log vector, so a comparison covers both sides of a pair at once. The log grows
 * across steps, and a test that wants only the latest events clears it first. The last test asks
 * Overlaps directly and never steps.
 */
#include <gmock/gmock.h>

#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;

// Writes "<self> Enter|Stay|Exit <other>" for each trigger callback.
class TriggerLog : public Component {
public:
    // The vector is borrowed: the fixture owns it, and several components append to the same one,
    // which is what makes the order between objects visible.
    explicit TriggerLog(std::vector<std::string>* log) : log_(log) {}
    void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
    void OnTriggerStay(Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }

private:
    void Note(const char* what, Collider& other) {
        log_->push_back(gameObject()->name() + " " + what + " " + other.gameObject()->name());
    }
    std::vector<std::string>* log_;
};

class PhysicsTest : public WorldTest {
protected:
    // The size is the full edge length, so {2, 2, 2} reaches 1 unit to each side of the centre.
    // Passing logs = false leaves the box without a TriggerLog, for a test that adds a callback
    // component of its own.
    GameObject* Box(const char* name, glm::vec3 at, glm::vec3 size, bool trigger,
                    bool logs = true) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition(at);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        if (logs) o->AddComponent<TriggerLog>(&log);
        return o;
    }
    // The sphere is never made a trigger, so two overlapping balls raise no events between them; a
    // trigger box has to be one side of the pair.
    GameObject* Ball(const char* name, glm::vec3 at, float radius) {
        GameObject* o = GameObject::Create(name);
        o->SetTag("Player");
        o->transform()->SetPosition(at);
        o->AddComponent<SphereCollider>()->SetRadius(radius);
        o->AddComponent<TriggerLog>(&log);
        return o;
    }
    std::vector<std::string> log;
};

TEST_F(PhysicsTest, EnterStayExitInADeterministicOrder) {
    Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* guard = Ball("Guard", {5, 0, 0}, 0.5f);
    Step();
    EXPECT_TRUE(log.empty());
    guard->transform()->SetPosition({1.2f, 0, 0});
    Step();
    guard->transform()->SetPosition({0.5f, 0, 0});
    Step();
    guard->transform()->SetPosition({3, 0, 0});
    Step();
    EXPECT_THAT(log, ElementsAre("Zone Enter Guard", "Guard Enter Zone", "Zone Stay Guard",
                                 "Guard Stay Zone", "Zone Exit Guard", "Guard Exit Zone"));
}

TEST_F(PhysicsTest, SolidPairsAreNotReportedAndRotatedBoxesAreExact) {
    Box("WallA", {0, 0, 0}, {2, 2, 2}, false);
    Box("WallB", {1, 0, 0}, {2, 2, 2}, false);
    Step();
    EXPECT_TRUE(log.empty()) << "two solid colliders raise no trigger events";

    // A thin zone turned 45°: a point off its axis but inside its unrotated box stays outside.
    GameObject* door = Box("Door", {10, 0, 0}, {4, 2, 0.2f}, true);
    door->transform()->SetEulerAngles({0, 45, 0});
    // Turned 45° of yaw, the door's long side runs toward +x, -z.
    GameObject* guard = Ball("Guard", {11.0f, 0, 1.0f}, 0.1f);
    // Seen from the door's centre the guard is at (1, 1) in x and z, which is 0 along the turned
    // long side and about 1.41 across it, far beyond the half thickness of 0.1 plus the radius of
    // 0.1. An axis-aligned box around the turned door would reach about 1.48 each way and wrongly
    // include it.
    Step();
    EXPECT_TRUE(log.empty()) << "(11, 1) lies across the turned door, not along it";
    // The offset (1.2, -1.2) is about 1.70 along the long side, within its half length of 2, and 0
    // across.
    guard->transform()->SetPosition({11.2f, 0, -1.2f});
    Step();
    EXPECT_THAT(log, ElementsAre("Door Enter Guard", "Guard Enter Door"));
}

TEST_F(PhysicsTest, LeavingByDeactivationAndDestruction) {
    Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* guard = Ball("Guard", {0, 0, 0}, 0.5f);
    GameObject* prisoner = Ball("Prisoner", {0.3f, 0, 0}, 0.5f);
    Step();
    log.clear();
    // Both balls leave between the same two steps, one still existing but inactive and the other
    // gone, so the next step has to end two pairs in different ways.
    guard->SetActive(false);
    Object::DestroyImmediate(prisoner);
    Step();
    EXPECT_THAT(log, ElementsAre("Zone Exit Guard"))
        << "the inactive guard is not told; a destroyed "
           "prisoner leaves silently";
    EXPECT_EQ(Physics::PairCount(), 0u);
}

// A collider switched off on an active object: its pairs end with an exit to both sides (both
// objects are still there to be told), it raises nothing while off, and switched on again it
// counts as a new collider, entering after the one that stayed on.
TEST_F(PhysicsTest, ADisabledColliderLeavesItsPairsAndRaisesNothingUntilEnabled) {
    // Each pass builds its own zone and guard, because switching one side off must look the same
    // from either side until it is switched on again.
    for (bool zoneSide : {true, false}) {
        SCOPED_TRACE(zoneSide ? "the zone's collider" : "the guard's collider");
        GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
        GameObject* guard = Ball("Guard", {0, 0, 0}, 0.5f);
        Collider* switched = (zoneSide ? zone : guard)->GetComponent<Collider>();
        Step();
        ASSERT_THAT(log, ElementsAre("Zone Enter Guard", "Guard Enter Zone"));
        log.clear();

        switched->SetEnabled(false);
        Step();
        EXPECT_THAT(log, ElementsAre("Zone Exit Guard", "Guard Exit Zone"));
        EXPECT_EQ(Physics::PairCount(), 0u);
        log.clear();
        // Goes out and back in with a step at each place, then stays for three steps, so that a
        // late enter, stay or exit would show up in the log.
        guard->transform()->SetPosition({5, 0, 0});
        Step();
        guard->transform()->SetPosition({0.5f, 0, 0});
        Step(3);
        EXPECT_TRUE(log.empty()) << "out and back in while switched off";

        switched->SetEnabled(true);
        Step();
        // The collider that stayed on is now the older one. With the zone switched the guard
        // therefore comes first, the reverse of the opening order; with the guard switched the
        // order is as before.
        if (zoneSide)
            EXPECT_THAT(log, ElementsAre("Guard Enter Zone", "Zone Enter Guard"));
        else
            EXPECT_THAT(log, ElementsAre("Zone Enter Guard", "Guard Enter Zone"));
        Object::DestroyImmediate(zone);
        Object::DestroyImmediate(guard);
        // Stepping after the destruction and then clearing the log keeps this pass's events out of
        // the next one.
        Step();
        log.clear();
    }
}

// Both balls overlap the zone in the same step, so the first is destroyed inside a callback while
// the other pair is still to be handled.
TEST_F(PhysicsTest, CallbacksMayDestroyWhatTheyTouch) {
    class Eater : public Component {
    public:
        void OnTriggerEnter(Collider& other) override {
            Object::DestroyImmediate(other.gameObject());
        }
    };
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true, false);
    zone->AddComponent<Eater>();
    // Ref is used because the objects are examined after their destruction, when it must test
    // false.
    Ref<GameObject> a = Ball("A", {0, 0, 0}, 0.3f);
    Ref<GameObject> b = Ball("B", {0.2f, 0, 0}, 0.3f);
    Step();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    // One more step runs after the balls that were paired in the last one have gone; it only has
    // to get through.
    Step();
}

}  // namespace
// Volumes are kept between steps: a zone carried by its parent, resized or re-centred must
// be seen where it is now.
TEST_F(PhysicsTest, KeptVolumesFollowMovesAndShapeChanges) {
    GameObject* carrier = GameObject::Create("carrier");
    GameObject* zoneObject = GameObject::Create("zone", carrier->transform());
    auto* zone = zoneObject->AddComponent<BoxCollider>();
    zone->SetTrigger(true);
    zone->SetSize({1, 1, 1});
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({3, 0, 0});
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->SetRadius(0.2f);
    // No step runs in this test, so each Overlaps call must itself see the current state. Here the
    // zone ends at x = 0.5 and the ball begins at 2.8.
    EXPECT_FALSE(zone->Overlaps(*sphere));
    carrier->transform()->SetPosition({3, 0, 0});
    EXPECT_TRUE(zone->Overlaps(*sphere)) << "the parent's move carries the zone";
    // The centre is an offset from the object at x = 3, so the zone now covers 4.5 to 5.5; at size
    // 5 it covers 2.5 to 7.5 and takes in the ball again.
    zone->SetCenter({2, 0, 0});
    EXPECT_FALSE(zone->Overlaps(*sphere)) << "a new centre";
    zone->SetSize({5, 1, 1});
    EXPECT_TRUE(zone->Overlaps(*sphere)) << "a new size";
    // Changes the sphere's side as well: it now begins at 7.99, beyond the zone's end at 7.5.
    sphere->SetRadius(0.01f);
    ball->transform()->SetPosition({8, 0, 0});
    EXPECT_FALSE(zone->Overlaps(*sphere));
}

}  // namespace platform::test
