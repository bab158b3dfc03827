#include <gmock/gmock.h>

#include <random>
#include <set>
#include <string>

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
    Step();
    EXPECT_TRUE(log.empty()) << "(11, 1) lies across the turned door, not along it";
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
        guard->transform()->SetPosition({5, 0, 0});
        Step();
        guard->transform()->SetPosition({0.5f, 0, 0});
        Step(3);
        EXPECT_TRUE(log.empty()) << "out and back in while switched off";

        switched->SetEnabled(true);
        Step();
        if (zoneSide)
            EXPECT_THAT(log, ElementsAre("Guard Enter Zone", "Zone Enter Guard"));
        else
            EXPECT_THAT(log, ElementsAre("Zone Enter Guard", "Guard Enter Zone"));
        Object::DestroyImmediate(zone);
        Object::DestroyImmediate(guard);
        Step();
        log.clear();
    }
}

TEST_F(PhysicsTest, CallbacksMayDestroyWhatTheyTouch) {
    class Eater : public Component {
    public:
        void OnTriggerEnter(Collider& other) override {
            Object::DestroyImmediate(other.gameObject());
        }
    };
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true, false);
    zone->AddComponent<Eater>();
    Ref<GameObject> a = Ball("A", {0, 0, 0}, 0.3f);
    Ref<GameObject> b = Ball("B", {0.2f, 0, 0}, 0.3f);
    Step();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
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
    EXPECT_FALSE(zone->Overlaps(*sphere));
    carrier->transform()->SetPosition({3, 0, 0});
    EXPECT_TRUE(zone->Overlaps(*sphere)) << "the parent's move carries the zone";
    zone->SetCenter({2, 0, 0});
    EXPECT_FALSE(zone->Overlaps(*sphere)) << "a new centre";
    zone->SetSize({5, 1, 1});
    EXPECT_TRUE(zone->Overlaps(*sphere)) << "a new size";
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
