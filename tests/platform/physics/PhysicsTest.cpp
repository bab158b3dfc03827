#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <tuple>

#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/RectTransform.h"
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

// "A|B" for two objects' names, whichever side names the pair.
std::string PairKey(const std::string& a, const std::string& b) {
    return a < b ? a + "|" + b : b + "|" + a;
}

// Collects which pairs the callbacks named in a step.
class PairLog : public Component {
public:
    explicit PairLog(std::set<std::string>* now) : now_(now) {}
    void OnTriggerEnter(Collider& other) override { Note(other); }
    void OnTriggerStay(Collider& other) override { Note(other); }

private:
    void Note(Collider& other) { now_->insert(PairKey(name(), other.name())); }
    std::set<std::string>* now_;
};

// The broad phase must find exactly the pairs that testing every pair finds: a crowd of boxes
// (some turned, some stretched far along one axis) and balls moving through each other, with
// triggers among them, checked against the brute-force answer step by step.
TEST_F(PhysicsTest, TheStepFindsTheSamePairsAsTestingEveryPair) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-12.0f, 12.0f), size(0.2f, 3.0f), turn(0, 180);
    std::set<std::string> reported;
    std::vector<Collider*> colliders;
    for (int i = 0; i < 60; ++i) {
        GameObject* o = GameObject::Create("o" + std::to_string(i));
        o->transform()->SetPosition({place(random), place(random) * 0.1f, place(random)});
        Collider* c = nullptr;
        if (i % 3 == 0) {
            auto* ball = o->AddComponent<SphereCollider>();
            ball->SetRadius(size(random) * 0.5f);
            c = ball;
        } else {
            auto* box = o->AddComponent<BoxCollider>();
            // Every tenth box is a long wall, reaching far beyond its neighbours along x.
            box->SetSize({i % 10 == 1 ? 30.0f : size(random), size(random), size(random)});
            o->transform()->SetEulerAngles({0, turn(random), 0});
            c = box;
        }
        c->SetTrigger(i % 4 == 0);
        o->AddComponent<PairLog>(&reported);
        colliders.push_back(c);
    }
    // Two volumes on one object never pair, whatever they overlap.
    auto* second = colliders[0]->gameObject()->AddComponent<BoxCollider>();
    second->SetTrigger(true);
    second->SetSize({4, 4, 4});
    colliders.push_back(second);

    std::size_t seen = 0;
    for (int step = 0; step < 20; ++step) {
        for (std::size_t i = 0; i < colliders.size(); i += 2)
            colliders[i]->transform()->SetPosition({place(random), 0.0f, place(random)});
        reported.clear();
        Step();
        std::set<std::string> expected;
        for (std::size_t i = 0; i < colliders.size(); ++i)
            for (std::size_t j = i + 1; j < colliders.size(); ++j)
                if ((colliders[i]->isTrigger() || colliders[j]->isTrigger()) &&
                    colliders[i]->gameObject() != colliders[j]->gameObject() &&
                    colliders[i]->Overlaps(*colliders[j]))
                    expected.insert(PairKey(colliders[i]->name(), colliders[j]->name()));
        ASSERT_EQ(reported, expected) << "step " << step;
        seen += expected.size();
    }
    EXPECT_GT(seen, 20u) << "the crowd is dense enough to overlap";
}

// Stay is the call made every frame for every pair, so it goes only to the components whose
// type overrides it; a type that inherits an override still gets it, and one that overrides a
// callback out of public view is still told.
class EnterOnly : public Component {
public:
    explicit EnterOnly(std::vector<std::string>* log) : log_(log) {}
    void OnTriggerEnter(Collider&) override { log_->push_back(name() + " enter"); }

protected:
    std::vector<std::string>* log_;
};
class StayToo : public EnterOnly {
public:
    using EnterOnly::EnterOnly;
    void OnTriggerStay(Collider&) override { log_->push_back(name() + " stay"); }
};
class InheritsStay : public StayToo {
public:
    using StayToo::StayToo;
};
class ExitPrivately : public Component {
public:
    explicit ExitPrivately(std::vector<std::string>* log) : log_(log) {}

private:
    void OnTriggerExit(Collider&) override { log_->push_back(name() + " exit"); }
    std::vector<std::string>* log_;
};

TEST_F(PhysicsTest, EachCallbackReachesTheComponentsThatHandleIt) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true, false);
    zone->AddComponent<EnterOnly>(&log);
    zone->AddComponent<ExitPrivately>(&log);
    GameObject* guard = GameObject::Create("Guard");
    guard->AddComponent<SphereCollider>()->SetRadius(0.5f);
    guard->AddComponent<InheritsStay>(&log);
    Step(2);
    guard->transform()->SetPosition({9, 0, 0});
    Step();
    EXPECT_THAT(log, ElementsAre("Zone enter", "Guard enter", "Guard stay", "Zone exit"));
}

// A handler that destroys another handler of the same object in the middle of a callback: the
// one destroyed is told nothing more.
class Silencer : public Component {
public:
    explicit Silencer(std::vector<std::string>* log) : log_(log) {}
    void OnTriggerStay(Collider&) override {
        log_->push_back("silencer stay");
        if (Component* target = victim.Get()) Object::DestroyImmediate(target);
    }
    Ref<Component> victim;

private:
    std::vector<std::string>* log_;
};

TEST_F(PhysicsTest, AHandlerDestroyedByAnotherMidStepIsNotCalled) {
    Box("Zone", {0, 0, 0}, {2, 2, 2}, true, false);
    GameObject* guard = GameObject::Create("Guard");
    guard->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* silencer = guard->AddComponent<Silencer>(&log);
    guard->AddComponent<TriggerLog>(&log);
    Step();
    EXPECT_THAT(log, ElementsAre("Guard Enter Zone"));
    log.clear();
    silencer->victim = Ref<Component>(guard->GetComponent<TriggerLog>());
    Step(2);
    EXPECT_THAT(log, ElementsAre("silencer stay", "silencer stay"));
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

// The step keeps what it read of colliders that have not moved, which is nearly all of them.
// Whatever code does to one of them after a long rest must still change its pairs.
TEST_F(PhysicsTest, ARestingColliderChangedByCodeIsSeenAtTheNextStep) {
    struct Case {
        const char* name;
        bool pairedAfter;
        void (*change)(GameObject& wall, BoxCollider& box, GameObject& carrier,
                       SphereCollider& ball);
    };
    using G = GameObject&;
    using B = BoxCollider&;
    using S = SphereCollider&;
    const Case cases[] = {
        {"moved", false,
         [](G wall, B, G, S) {
             wall.transform()->SetPosition({6, 0, 0});
         }},
        {"carried by its parent", false,
         [](G, B, G carrier, S) {
             carrier.transform()->SetPosition({0, 0, 6});
         }},
        {"scaled", true,
         [](G wall, B, G, S) {
             wall.transform()->SetLocalScale({4, 1, 1});
         }},
        {"resized", true,
         [](G, B box, G, S) {
             box.SetSize({5, 1, 1});
         }},
        {"recentred", false,
         [](G, B box, G, S) {
             box.SetCenter({0, 0, 5});
         }},
        {"the zone made solid", false, [](G, B, G, S ball) { ball.SetTrigger(false); }},
        {"the zone's ball grown", true, [](G, B, G, S ball) { ball.SetRadius(1.5f); }},
        {"disabled", false, [](G, B box, G, S) { box.SetEnabled(false); }},
        {"deactivated", false, [](G wall, B, G, S) { wall.SetActive(false); }},
        {"destroyed", false, [](G wall, B, G, S) { Object::DestroyImmediate(&wall); }},
        // Its transform is replaced, and the new one then scaled.
        {"made a UI object", true,
         [](G wall, B, G, S) {
             wall.MakeRectTransform()->SetLocalScale({4, 1, 1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A wall (spanning x 0..1) and a zone: touching, or apart for the cases that bring
        // them together.
        GameObject* carrier = GameObject::Create("carrier");
        GameObject* wall = GameObject::Create("wall", carrier->transform());
        wall->transform()->SetPosition({0.5f, 0, 0});
        auto* box = wall->AddComponent<BoxCollider>();
        box->SetSize({1, 1, 1});
        GameObject* zone = GameObject::Create("zone");
        zone->transform()->SetPosition({c.pairedAfter ? 2.0f : 1.0f, 0, 0});
        auto* ball = zone->AddComponent<SphereCollider>();
        ball->SetRadius(0.6f);
        ball->SetTrigger(true);
        Step(5);
        EXPECT_EQ(Physics::PairCount(), c.pairedAfter ? 0u : 1u) << "before the change";
        c.change(*wall, *box, *carrier, *ball);
        Step();
        EXPECT_EQ(Physics::PairCount(), c.pairedAfter ? 1u : 0u) << "after the change";
        Object::DestroyImmediate(carrier);
        Object::DestroyImmediate(zone);
        Step();
    }
}

// A pair's calls go to the handlers its objects have at the time: one added after the pair
// began is told, one removed is not, and a new object in a destroyed one's slot is its own.
TEST_F(PhysicsTest, HandlersAddedOrRemovedAfterAPairBeganAreToldOrNot) {
    Box("Zone", {0, 0, 0}, {2, 2, 2}, true, false);
    GameObject* guard = GameObject::Create("Guard");
    guard->AddComponent<SphereCollider>()->SetRadius(0.5f);
    Step(3);
    EXPECT_TRUE(log.empty()) << "nobody handles anything yet";
    auto* listener = guard->AddComponent<TriggerLog>(&log);
    Step();
    EXPECT_THAT(log, ElementsAre("Guard Stay Zone"));
    Object::DestroyImmediate(listener);
    log.clear();
    Step();
    EXPECT_TRUE(log.empty()) << "the listener is gone";

    // Slots are reused: the next object made may take the one just freed.
    Object::DestroyImmediate(guard);
    Step();
    Ball("Next", {0.5f, 0, 0}, 0.5f);
    Step(2);
    EXPECT_THAT(log, ElementsAre("Next Enter Zone", "Next Stay Zone"));
}

}  // namespace platform::test

namespace platform::test {
namespace {

// Pairs are kept from step to step and only those with a changed collider are tested again:
// each change to one side of a resting pair (or to what carries it) must still be told as
// enter, stay or exit, and a pair left alone must go on staying.
TEST_F(PhysicsTest, ChangesToOneSideOfARestingPairAreTold) {
    struct Case {
        const char* name;
        float guardAt;  // on x; the zone spans -1..1 and the guard's ball reaches 0.5
        void (*change)(GameObject& carrier, BoxCollider& zone, GameObject& guard,
                       SphereCollider& ball);
        std::vector<std::string> told;  // over the two steps after the change
    };
    const std::vector<std::string> enter = {"Zone Enter Guard", "Guard Enter Zone",
                                            "Zone Stay Guard", "Guard Stay Zone"};
    const std::vector<std::string> exit = {"Zone Exit Guard", "Guard Exit Zone"};
    const std::vector<std::string> stays = {"Zone Stay Guard", "Guard Stay Zone", "Zone Stay Guard",
                                            "Guard Stay Zone"};
    using G = GameObject&;
    using B = BoxCollider&;
    using S = SphereCollider&;
    const Case cases[] = {
        {"left alone", 0.5f, [](G, B, G, S) {}, stays},
        {"set where it already is", 0.5f,
         [](G, B, G guard, S) {
             guard.transform()->SetPosition({0.5f, 0, 0});
         },
         stays},
        {"the ball turned", 0.5f,
         [](G, B, G guard, S) {
             guard.transform()->SetEulerAngles({0, 90, 0});
         },
         stays},
        {"the ball moved within the zone", 0.5f,
         [](G, B, G guard, S) {
             guard.transform()->SetPosition({-0.5f, 0, 0.3f});
         },
         stays},
        {"moved into the zone", 5.0f,
         [](G, B, G guard, S) {
             guard.transform()->SetPosition({0.5f, 0, 0});
         },
         enter},
        {"moved out of the zone", 0.5f,
         [](G, B, G guard, S) {
             guard.transform()->SetPosition({5, 0, 0});
         },
         exit},
        {"the zone carried onto the ball", 5.0f,
         [](G carrier, B, G, S) {
             carrier.transform()->SetPosition({5, 0, 0});
         },
         enter},
        {"the zone carried away", 0.5f,
         [](G carrier, B, G, S) {
             carrier.transform()->SetPosition({0, 0, 10});
         },
         exit},
        {"the zone scaled through its parent", 2.0f,
         [](G carrier, B, G, S) {
             carrier.transform()->SetLocalScale({2, 1, 1});
         },
         enter},
        {"the zone grown to reach the ball", 2.0f,
         [](G, B zone, G, S) {
             zone.SetSize({4, 2, 2});
         },
         enter},
        {"the zone shrunk away from the ball", 1.2f,
         [](G, B zone, G, S) {
             zone.SetSize({0.2f, 2, 2});
         },
         exit},
        {"the zone recentred onto the ball", 5.0f,
         [](G, B zone, G, S) {
             zone.SetCenter({4.5f, 0, 0});
         },
         enter},
        {"the ball grown", 2.0f, [](G, B, G, S ball) { ball.SetRadius(1.5f); }, enter},
        {"the zone made solid", 0.5f, [](G, B zone, G, S) { zone.SetTrigger(false); }, exit},
        {"the zone disabled", 0.5f, [](G, B zone, G, S) { zone.SetEnabled(false); }, exit},
        {"the ball disabled", 0.5f, [](G, B, G, S ball) { ball.SetEnabled(false); }, exit},
        {"the zone disabled and enabled again",
         0.5f,
         [](G, B zone, G, S) {
             zone.SetEnabled(false);
             zone.SetEnabled(true);
         },
         {"Zone Exit Guard", "Guard Exit Zone", "Guard Enter Zone", "Zone Enter Guard",
          "Guard Stay Zone", "Zone Stay Guard"}},
        {"the guard deactivated",
         0.5f,
         [](G, B, G guard, S) { guard.SetActive(false); },
         {"Zone Exit Guard"}},
        {"the zone's parent deactivated",
         0.5f,
         [](G carrier, B, G, S) { carrier.SetActive(false); },
         {"Guard Exit Zone"}},
        {"the guard destroyed",
         0.5f,
         [](G, B, G guard, S) { Object::DestroyImmediate(&guard); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* carrier = GameObject::Create("carrier");
        GameObject* zoneObject = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
        zoneObject->transform()->SetParent(carrier->transform());
        auto* zone = zoneObject->GetComponent<BoxCollider>();
        Ref<GameObject> guard = Ball("Guard", {c.guardAt, 0, 0}, 0.5f);
        auto* ball = guard->GetComponent<SphereCollider>();
        ASSERT_NE(ball, nullptr);
        Step(4);
        log.clear();
        c.change(*carrier, *zone, *guard, *ball);
        Step(2);
        EXPECT_EQ(log, c.told);
        const bool staying = !c.told.empty() && c.told.back().find(" Stay ") != std::string::npos;
        EXPECT_EQ(Physics::PairCount(), staying ? 1u : 0u);
        Object::DestroyImmediate(carrier);
        if (guard) Object::DestroyImmediate(guard.Get());
        Step();
        log.clear();
    }
}

// A scene scripted at random (a fixed seed): colliders jostled, teleported, turned, carried by
// their parents, resized, made trigger or solid, disabled, hidden, destroyed and made anew.
// Every step's calls, in order, must be what a reference that tests every pair afresh tells.
// A kept pair that should have been tested again shows up here as a missing or extra call.
class RandomScene {
public:
    RandomScene(std::vector<std::string>* log, unsigned seed) : log_(log), random_(seed) {
        for (int i = 0; i < 3; ++i) {
            carriers_.push_back(GameObject::Create("carrier" + std::to_string(i)));
            carriers_.back()->transform()->SetPosition(Place());
        }
        // A floor far larger than any cell, and long walls across the level.
        Add(Make(nullptr, "floor", {0, -0.5f, 0}, {300, 1, 300}, false, false));
        for (int i = 0; i < 4; ++i)
            Add(Make(nullptr, "wall" + std::to_string(i), {0, 0, -12.0f + 8.0f * i},
                     {i % 2 ? 30.0f : 0.3f, 2, i % 2 ? 0.3f : 30.0f}, false, false));
        for (int i = 0; i < 70; ++i) MakeOne();
        // Two volumes on one object never pair with each other.
        GameObject* twin = tracked_.back().collider->gameObject();
        auto* second = twin->AddComponent<BoxCollider>();
        second->SetSize({3, 3, 3});
        second->SetTrigger(true);
        tracked_.push_back({Ref<Collider>(second), twin->name()});
        Sync();
    }

    // One step's worth of changes.
    void Shake() {
        std::uniform_real_distribution<float> chance(0, 1), nudge(-0.4f, 0.4f);
        for (std::size_t i = 0; i < tracked_.size(); ++i) {
            Collider* c = tracked_[i].collider.Get();
            if (!c || tracked_[i].name == "floor") continue;
            Transform* t = c->transform();
            const float roll = chance(random_);
            if (roll < 0.25f) {
                t->SetPosition(t->position() + glm::vec3(nudge(random_), 0, nudge(random_)));
            } else if (roll < 0.27f) {
                t->SetPosition(Place());
            } else if (roll < 0.30f) {
                t->Rotate({0, 90 * nudge(random_), 0});
            } else if (roll < 0.33f) {
                t->SetPosition(t->position());  // touched, not moved
            } else if (roll < 0.34f) {
                Resize(*c);
            } else if (roll < 0.35f) {
                c->SetTrigger(!c->isTrigger());
            } else if (roll < 0.37f) {
                c->SetEnabled(!c->enabled());
            } else if (roll < 0.385f) {
                c->gameObject()->SetActive(!c->gameObject()->activeSelf());
            } else if (roll < 0.39f) {
                Object::DestroyImmediate(c->gameObject());
                Sync();
                MakeOne();
            }
            Sync();
        }
        for (GameObject* carrier : carriers_) {
            const float roll = chance(random_);
            if (roll < 0.3f)
                carrier->transform()->SetPosition(carrier->transform()->position() +
                                                  glm::vec3(nudge(random_), 0, nudge(random_)));
            else if (roll < 0.35f)
                carrier->transform()->Rotate({0, 30, 0});
            else if (roll < 0.37f)
                carrier->SetActive(!carrier->activeSelf());
            Sync();
        }
    }

    // What testing every pair of the enabled colliders now, against last time, tells.
    std::vector<std::string> Expected() {
        std::vector<std::size_t> live;
        for (std::size_t i = 0; i < tracked_.size(); ++i)
            if (tracked_[i].serial) live.push_back(i);
        std::sort(live.begin(), live.end(), [&](std::size_t a, std::size_t b) {
            return tracked_[a].serial < tracked_[b].serial;
        });
        std::vector<Pair> now;
        for (std::size_t i = 0; i < live.size(); ++i) {
            for (std::size_t j = i + 1; j < live.size(); ++j) {
                const Collider& a = *tracked_[live[i]].collider;
                const Collider& b = *tracked_[live[j]].collider;
                if ((a.isTrigger() || b.isTrigger()) && a.gameObject() != b.gameObject() &&
                    a.Overlaps(b))
                    now.push_back(
                        {tracked_[live[i]].serial, tracked_[live[j]].serial, live[i], live[j]});
            }
        }
        std::vector<std::string> told;
        std::size_t i = 0, j = 0;
        while (i < before_.size() || j < now.size()) {
            if (j == now.size() || (i < before_.size() && before_[i] < now[j])) {
                Tell(before_[i++], "Exit", told);
            } else if (i == before_.size() || now[j] < before_[i]) {
                Tell(now[j++], "Enter", told);
            } else {
                Tell(now[j], "Stay", told);
                ++i;
                ++j;
            }
        }
        before_ = now;
        return told;
    }
    std::size_t PairCount() const { return before_.size(); }

private:
    struct Tracked {
        Ref<Collider> collider;  // null once destroyed
        std::string name;
        std::uint64_t serial = 0;  // while enabled on an active object, by order of enabling
    };
    struct Pair {
        std::uint64_t first, second;
        std::size_t a, b;
        bool operator<(const Pair& o) const {
            return std::tie(first, second) < std::tie(o.first, o.second);
        }
    };

    glm::vec3 Place() {
        std::uniform_real_distribution<float> place(-14.0f, 14.0f);
        return {place(random_), 0, place(random_)};
    }
    Collider* Make(Transform* parent, const std::string& name, glm::vec3 at, glm::vec3 size,
                   bool ball, bool trigger) {
        GameObject* o = GameObject::Create(name, parent);
        o->transform()->SetPosition(at);
        Collider* c = nullptr;
        if (ball) {
            auto* sphere = o->AddComponent<SphereCollider>();
            sphere->SetRadius(size.x * 0.5f);
            c = sphere;
        } else {
            auto* box = o->AddComponent<BoxCollider>();
            box->SetSize(size);
            c = box;
        }
        c->SetTrigger(trigger);
        o->AddComponent<TriggerLog>(log_);
        return c;
    }
    void Add(Collider* c) { tracked_.push_back({Ref<Collider>(c), c->gameObject()->name()}); }
    void MakeOne() {
        std::uniform_real_distribution<float> size(0.2f, 3.0f), chance(0, 1);
        const int n = made_++;
        // Some ride on a carrier, so they move without a move of their own.
        Transform* parent = n % 7 == 0 ? carriers_[n % 3]->transform() : nullptr;
        Collider* c =
            Make(parent, "o" + std::to_string(n), Place(),
                 {size(random_), size(random_), size(random_)}, n % 3 == 0, chance(random_) < 0.4f);
        if (n % 2) c->transform()->SetEulerAngles({0, 360 * chance(random_), 0});
        Add(c);
    }
    void Resize(Collider& c) {
        std::uniform_real_distribution<float> size(0.2f, 3.0f);
        if (auto* box = dynamic_cast<BoxCollider*>(&c))
            box->SetSize({size(random_), size(random_), size(random_)});
        else if (auto* ball = dynamic_cast<SphereCollider*>(&c))
            ball->SetRadius(size(random_) * 0.5f);
    }
    // Follows which colliders are enabled: one switched on (again) counts as a new one.
    void Sync() {
        for (Tracked& t : tracked_) {
            const bool live = t.collider && t.collider->isActiveAndEnabled();
            if (!live)
                t.serial = 0;
            else if (!t.serial)
                t.serial = ++serials_;
        }
    }
    void Tell(const Pair& p, const char* what, std::vector<std::string>& told) const {
        const Tracked& a = tracked_[p.a];
        const Tracked& b = tracked_[p.b];
        // A destroyed side has no collider left to name; a hidden side hears nothing.
        if (!a.collider || !b.collider) return;
        if (a.collider->gameObject()->activeInHierarchy())
            told.push_back(a.name + " " + what + " " + b.name);
        if (b.collider->gameObject()->activeInHierarchy())
            told.push_back(b.name + " " + what + " " + a.name);
    }

    std::vector<std::string>* log_;
    std::mt19937 random_;
    std::vector<GameObject*> carriers_;
    std::vector<Tracked> tracked_;
    std::vector<Pair> before_;
    std::uint64_t serials_ = 0;
    int made_ = 0;
};

TEST_F(PhysicsTest, ARandomSceneIsToldWhatTestingEveryPairEveryStepTells) {
    RandomScene scene(&log, 19);
    std::size_t changes = 0;
    for (int step = 0; step < 300; ++step) {
        if (step > 0) scene.Shake();
        log.clear();
        Step();
        const std::vector<std::string> expected = scene.Expected();
        ASSERT_EQ(log, expected) << "step " << step;
        ASSERT_EQ(Physics::PairCount(), scene.PairCount()) << "step " << step;
        for (const std::string& line : log)
            if (line.find(" Stay ") == std::string::npos) ++changes;
    }
    EXPECT_GT(changes, 300u) << "the scene is busy enough to enter and leave often";
}
}  // namespace
}  // namespace platform::test
