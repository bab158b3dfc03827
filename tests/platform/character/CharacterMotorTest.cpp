#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/character/CharacterMotor.h"
#include "platform/character/Health.h"
#include "platform/core/RandomGenerator.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

// Drives a motor with a fixed direction every frame, as a controller would.
class Driver : public Component {
public:
    void Update() override { GetComponent<CharacterMotor>()->Move(direction, Time::DeltaTime()); }
    // Stays in force until changed, so a bare Step after Drive keeps the character walking the
    // same way.
    glm::vec2 direction{0.0f};
};

class CharacterMotorTest : public WorldTest {
protected:
    // Tests that reset the engine midway call this again, because motor and driver point to
    // objects of the world that was reset. It brings back the speed and radius but not settings a
    // test made itself.
    void SetUp() override {
        WorldTest::SetUp();
        GameObject* o = GameObject::Create("Guard");
        motor = o->AddComponent<CharacterMotor>();
        motor->SetSpeed(2.0f);
        motor->SetRadius(0.5f);
        driver = o->AddComponent<Driver>();
    }
    // The position is the centre of the box, so a wall at x = 3 that is 1 thick has its near face
    // at 2.5 and stops a circle of radius 0.5 at x = 2.
    BoxCollider* Wall(glm::vec3 at, glm::vec3 size, float yawDegrees = 0.0f) {
        GameObject* o = GameObject::Create("Wall");
        o->transform()->SetPosition(at);
        o->transform()->SetEulerAngles({0, yawDegrees, 0});
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    glm::vec3 Position() const { return motor->transform()->position(); }
    void Drive(glm::vec2 direction, int frames) {
        driver->direction = direction;
        Step(frames);
    }

    CharacterMotor* motor = nullptr;
    Driver* driver = nullptr;
};

TEST_F(CharacterMotorTest, MovesAtItsSpeedScaledByTheInputLengthUpToOne) {
    struct Case {
        glm::vec2 direction;
        glm::vec3 after;  // one second at speed 2
    };
    const Case cases[] = {
        {{1, 0}, {2, 0, 0}},      {{0, 1}, {0, 0, 2}},
        {{0, -0.5f}, {0, 0, -1}}, {{3, 4}, {1.2f, 0, 1.6f}},  // shortened to length 1
        {{0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.direction.x << "," << c.direction.y);
        // Only the position goes back to the start; the heading is left over from the previous
        // case. The expected distances hold all the same, because the move follows the input and
        // doesn't wait for the turn.
        motor->transform()->SetPosition({0, 0, 0});
        Drive(c.direction, 60);
        EXPECT_NEAR(Position().x, c.after.x, 1e-3f);
        EXPECT_NEAR(Position().y, 0.0f, 1e-6f);
        EXPECT_NEAR(Position().z, c.after.z, 1e-3f);
    }
}

TEST_F(CharacterMotorTest, TurnsTowardTheMoveAtItsTurnRateTheShortWayRound) {
    motor->SetTurnRate(90.0f);
    Drive({1, 0}, 30);  // half a second toward +x from facing +z
    EXPECT_NEAR(motor->yaw(), 45.0f, 0.1f);
    Step(60);
    EXPECT_NEAR(motor->yaw(), 90.0f, 0.01f);  // arrives and stays
    EXPECT_NEAR(glm::dot(motor->transform()->forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-5f);

    // From 170° to -170° is 20° through 180°, not 340° back.
    motor->transform()->SetEulerAngles({0, 170, 0});
    Drive({std::sin(glm::radians(-170.0f)), std::cos(glm::radians(-170.0f))}, 6);
    // Six frames at 90° per second turn 9°, from 170° to 179°. The long way round would have given
    // 161°.
    EXPECT_NEAR(std::abs(motor->yaw()), 179.0f, 0.1f);
}

TEST_F(CharacterMotorTest, AWallStopsTheCircleAtItsRadius) {
    Wall({3, 0.5f, 0}, {1, 2, 6});  // face at x = 2.5
    Drive({1, 0}, 180);
    EXPECT_NEAR(Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(Position().z, 0.0f, 1e-4f);
    // Velocity reflects the movement achieved, not the one asked for, so it drops to nothing while
    // the driver still pushes.
    EXPECT_LT(motor->velocity().x, 1e-3f);
}

// The walls' footprints are kept from frame to frame and read again only when a wall changed:
// a wall far off the path changed by code while the guard walks must block where it is now.
TEST_F(CharacterMotorTest, AWallChangedFarFromThePathBlocksWhereItIsNow) {
    struct Case {
        const char* name;
        glm::vec3 at;  // where the wall (1 wide, 6 long) rests first
        void (*change)(Transform& carrier, BoxCollider& wall);
    };
    const Case cases[] = {
        {"moved",
         {20, 0.5f, 0},
         [](Transform&, BoxCollider& wall) {
             wall.transform()->SetPosition({3, 0.5f, 0});
         }},
        {"carried by its parent",
         {20, 0.5f, 0},
         [](Transform& carrier, BoxCollider&) {
             carrier.SetPosition({-17, 0, 0});
         }},
        {"resized",
         {9, 0.5f, 0},
         [](Transform&, BoxCollider& wall) {
             wall.SetSize({13, 2, 6});
         }},
        {"recentred",
         {9, 0.5f, 0},
         [](Transform&, BoxCollider& wall) {
             wall.SetCenter({-6, 0, 0});
         }},
        {"scaled",
         {9, 0.5f, 0},
         [](Transform&, BoxCollider& wall) {
             wall.transform()->SetLocalScale({13, 1, 1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* carrier = GameObject::Create("carrier");
        BoxCollider* wall = Wall(c.at, {1, 2, 6});
        wall->transform()->SetParent(carrier->transform());
        motor->transform()->SetPosition({0, 0, 0});
        Drive({1, 0}, 15);  // to x = 0.5, the walls gathered frame after frame
        c.change(*carrier->transform(), *wall);
        Drive({1, 0}, 120);
        EXPECT_NEAR(Position().x, 2.0f, 1e-4f) << "stopped by the face at x = 2.5";
        Object::DestroyImmediate(carrier);
    }
}

TEST_F(CharacterMotorTest, MovingDiagonallyIntoAWallKeepsThePartAlongIt) {
    Wall({3, 0.5f, 0}, {1, 2, 40});
    motor->transform()->SetPosition({2, 0, 0});  // touching already
    Drive({1, 1}, 60);
    EXPECT_NEAR(Position().x, 2.0f, 1e-4f);
    // The input (1, 1) is shortened to length 1, which leaves 2 / √2, about 1.41 units a second,
    // along the wall. The blocked part is dropped and not turned into extra speed.
    EXPECT_NEAR(Position().z, 2.0f / std::sqrt(2.0f), 1e-3f);
}

// A whole grid of centres resolved at once (as the bot's walk grid is built) lands exactly
// where each centre resolved alone does: the batch skips walls out of reach, and must never
// skip one that would have pushed, on turned walls and in corners as much as beside them.
TEST_F(CharacterMotorTest, ResolvingManyCentresAtOnceMatchesResolvingEachAlone) {
    Wall({0, 0.5f, 0}, {6, 1, 0.4f});
    Wall({2, 0.5f, 2}, {3, 1, 0.3f}, 30.0f);
    Wall({-3, 0.5f, 1}, {0.2f, 1, 4}, 45.0f);
    Wall({-3.8f, 0.5f, -2}, {2, 1, 2}, 10.0f);
    std::vector<glm::vec2> centres;
    for (float x = -6.0f; x <= 6.0f; x += 0.13f)
        for (float z = -5.0f; z <= 5.0f; z += 0.11f) centres.push_back({x, z});
    const std::vector<glm::vec2> batch = motor->ResolveWalls(centres);
    ASSERT_EQ(batch.size(), centres.size());
    std::size_t moved = 0;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const glm::vec2 alone = motor->ResolveWalls(centres[i]);
        ASSERT_EQ(batch[i], alone) << "centre " << centres[i].x << ", " << centres[i].y;
        moved += alone != centres[i];
    }
    EXPECT_GT(moved, centres.size() / 10) << "the walls reach a good part of the grid";
}

TEST_F(CharacterMotorTest, TurnedWallsBlockByTheirTurnedFootprint) {
    // Long along x, turned a quarter: long along z, 1 thick, centred at x = 3.
    Wall({3, 0.5f, 0}, {6, 2, 1}, 90);
    Drive({1, 0}, 180);
    EXPECT_NEAR(Position().x, 2.0f, 1e-3f);

    // Turned 45°, a thin wall along the line x - z = 3: a move along +x slides up the wall,
    // keeping the circle's centre its half thickness plus the radius away from the line.
    Engine::Reset();
    SetUp();
    Wall({3, 0.5f, 0}, {0.5f, 2, 40}, 45);
    Drive({1, 0}, 240);
    EXPECT_GT(Position().z, 1.0f);
    // The centre keeps 0.25 + 0.5 = 0.75 from the wall's middle line. Measured along x, across a
    // 45° line, that is 0.75 × √2, about 1.06, so x - z settles near 1.94.
    EXPECT_NEAR(Position().x - Position().z, 3.0f - 0.75f * std::sqrt(2.0f), 1e-2f);
}

TEST_F(CharacterMotorTest, AnInsideCornerStopsBothWays) {
    Wall({3, 0.5f, 0}, {1, 2, 10});
    Wall({0, 0.5f, 3}, {10, 2, 1});
    // Each wall takes away one part of the move. Sliding along the first must not carry the circle
    // into the second.
    Drive({1, 1}, 240);
    EXPECT_NEAR(Position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(Position().z, 2.0f, 1e-3f);
}

TEST_F(CharacterMotorTest, AFastMoveDoesNotJumpAThinWall) {
    motor->SetSpeed(120.0f);  // two units a frame
    // The second frame would go from x = 2 to x = 4, right over a wall between 2.95 and 3.05, so
    // checking only the end point would miss it.
    Wall({3, 0.5f, 0}, {0.1f, 2, 6});
    Drive({1, 0}, 10);
    EXPECT_NEAR(Position().x, 2.95f - 0.5f, 1e-3f);
}

TEST_F(CharacterMotorTest, OnlyEnabledSolidBoxesInTheCharactersHeightBlock) {
    struct Case {
        const char* what;
        glm::vec3 center, size;
        bool trigger, disable, onCharacter, blocks;
    };
    // Height decides three of these cases: the floor's top is at 0, the kerb's at 0.2 and the
    // beam's underside at 2.5. Where nothing blocks, 180 frames carry the character to x = 6, far
    // beyond the 2.01 used to tell the cases apart.
    const Case cases[] = {
        {"solid wall", {3, 1, 0}, {1, 2, 6}, false, false, false, true},
        {"trigger zone", {3, 1, 0}, {1, 2, 6}, true, false, false, false},
        {"opened door", {3, 1, 0}, {1, 2, 6}, false, true, false, false},
        {"floor under the feet", {3, -0.5f, 0}, {1, 1, 6}, false, false, false, false},
        {"kerb below the step", {3, 0.1f, 0}, {1, 0.2f, 6}, false, false, false, false},
        {"beam over the head", {3, 3, 0}, {1, 1, 6}, false, false, false, false},
        {"another character", {3, 1, 0}, {1, 2, 6}, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        SetUp();
        BoxCollider* box = Wall(c.center, c.size);
        box->SetTrigger(c.trigger);
        if (c.disable) box->SetEnabled(false);
        if (c.onCharacter) box->gameObject()->AddComponent<CharacterMotor>();
        Drive({1, 0}, 180);
        EXPECT_EQ(Position().x < 2.01f, c.blocks) << Position().x;
    }
}

TEST_F(CharacterMotorTest, ADoorBlocksOnlyWhileItsColliderIsEnabled) {
    BoxCollider* door = Wall({3, 1, 0}, {1, 2, 6});
    Drive({1, 0}, 120);
    EXPECT_NEAR(Position().x, 2.0f, 1e-3f);
    // The motor must look at the collider's state on every move, since the character is already
    // pressed against the door when it opens. One more second takes it from 2 to about 4.
    door->SetEnabled(false);
    Step(60);
    EXPECT_GT(Position().x, 3.5f);
}

TEST_F(CharacterMotorTest, DirectionToSlowsDownForTheLastStepInsteadOfOvershooting) {
    motor->transform()->SetPosition({0, 0, 0});
    const float dt = 0.5f;  // a step of 1 unit
    glm::vec2 far = motor->DirectionTo({5, 0}, dt);
    EXPECT_FLOAT_EQ(glm::length(far), 1.0f);
    // The target is 0.25 away and a full step is 1, so the direction has length 0.25 and the step
    // lands on the target. On arrival the direction is zero, with no division by a zero distance.
    motor->Translate(motor->DirectionTo({0.25f, 0}, dt), dt);
    EXPECT_NEAR(Position().x, 0.25f, 1e-6f);
    EXPECT_EQ(motor->DirectionTo({0.25f, 0}, dt), glm::vec2(0.0f));
}

// A crowd of motors that keep apart, each standing still (a move of no distance), as a fight's
// rioters do between swings.
class CharacterCrowdTest : public CharacterMotorTest {
protected:
    CharacterMotor* Member(const char* name, glm::vec3 at) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition(at);
        auto* member = o->AddComponent<CharacterMotor>();
        member->SetRadius(0.4f);
        member->SetKeepsApart(true);
        o->AddComponent<Driver>();
        return member;
    }
    static float Apart(const CharacterMotor* a, const CharacterMotor* b) {
        glm::vec3 d = a->transform()->position() - b->transform()->position();
        return glm::length(glm::vec2(d.x, d.z));
    }
};

TEST_F(CharacterCrowdTest, MembersPushOutOfEachOtherAndOthersPassThrough) {
    motor->transform()->SetPosition({0, 0, 0});  // the fixture's guard: not a member
    CharacterMotor* a = Member("A", {0, 0, 0});
    // Two centres on one spot give no direction to push in, so the motor has to choose one, and
    // choose the same one when the start is repeated below.
    CharacterMotor* b = Member("B", {0, 0, 0});  // on the very same spot
    CharacterMotor* c = Member("C", {0.3f, 0, 0.2f});
    Step(30);
    // Two radii of 0.4 must fit between the centres; the small allowance is for rounding.
    EXPECT_GE(Apart(a, b), 0.8f - 1e-4f);
    EXPECT_GE(Apart(a, c), 0.8f - 1e-4f);
    EXPECT_GE(Apart(b, c), 0.8f - 1e-4f);
    EXPECT_EQ(Position(), glm::vec3(0, 0, 0)) << "the guard keeps his place among them";
    EXPECT_LT(std::max({Apart(a, b), Apart(a, c), Apart(b, c)}), 3.0f) << "they stay close";

    // The same start gives the same spread.
    std::vector<glm::vec3> first = {a->transform()->position(), b->transform()->position()};
    a->transform()->SetPosition({0, 0, 0});
    b->transform()->SetPosition({0, 0, 0});
    c->transform()->SetPosition({0.3f, 0, 0.2f});
    Step(30);
    EXPECT_EQ(a->transform()->position(), first[0]);
    EXPECT_EQ(b->transform()->position(), first[1]);
}

TEST_F(CharacterCrowdTest, TheFallenTheLeftAndTheGoneNoLongerPush) {
    Object::Destroy(Member("Gone", {0, 0, 0.2f})->gameObject());
    Step();
    CharacterMotor* standing = Member("Standing", {0, 0, 0});
    CharacterMotor* fallen = Member("Fallen", {0.2f, 0, 0});
    // The fallen and the left one each stand 0.2 from the standing one, well inside the 0.8 at
    // which members push. The exact comparisons below therefore fail on the slightest push in
    // either direction.
    fallen->gameObject()->AddComponent<Health>(10.0f)->TakeDamage(10.0f);
    CharacterMotor* left = Member("Left", {-0.2f, 0, 0});
    left->SetKeepsApart(false);
    Step(10);
    EXPECT_EQ(standing->transform()->position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(fallen->transform()->position(), glm::vec3(0.2f, 0, 0)) << "nor is pushed";
    EXPECT_EQ(left->transform()->position(), glm::vec3(-0.2f, 0, 0));
}

// A member rushing into a corner where another stands: the wall holds it against the other,
// and the other, moving after it in the same frame, must find it where it now is.
TEST_F(CharacterCrowdTest, AMemberMetWhereItArrivedWithinTheFrame) {
    Wall({1.5f, 1, 0}, {1, 2, 10});  // its face at x = 1
    CharacterMotor* rushing = Member("Rushing", {-9, 0, 0});
    rushing->SetSpeed(600.0f);  // ten units in one frame
    rushing->GetComponent<Driver>()->direction = {1, 0};
    CharacterMotor* standing = Member("Standing", {0.2f, 0, 0});
    Step();
    EXPECT_NEAR(rushing->transform()->position().x, 0.6f, 1e-4f) << "held by the wall";
    EXPECT_NEAR(standing->transform()->position().x, -0.2f, 1e-4f) << "made room at once";
}

// Shoved well off its own (empty) path by a big neighbour that stands its ground: the wall it is
// shoved into is nowhere near where it meant to go, and still stops it.
TEST_F(CharacterCrowdTest, AMemberShovedFarIntoAWallIsStoppedByIt) {
    Wall({2.5f, 1, 0}, {1, 2, 10});  // its face at x = 2
    GameObject* big = GameObject::Create("Big");
    big->transform()->SetPosition({-1, 0, 0});
    auto* bulk = big->AddComponent<CharacterMotor>();
    bulk->SetRadius(2.5f);
    bulk->SetKeepsApart(true);  // no driver: it never moves itself
    CharacterMotor* small = Member("Small", {0, 0, 0});
    Step();
    // Out of the big one's circle would be x = 1.9, into the wall by 0.3.
    EXPECT_NEAR(small->transform()->position().x, 1.6f, 1e-4f);
}

// Moves one member of the crowd as the frame goes, between the others' moves.
class Stagehand : public Component {
public:
    void Update() override {
        if (cue) cue();
        cue = nullptr;
    }
    std::function<void()> cue;
};

// Each member standing still where it is pushed, as the crowd would be kept apart by
// checking every other member in the order they joined.
struct CrowdModel {
    struct Body {
        glm::vec2 at;
        float radius;
        std::uint64_t order;
        bool present = true;
    };
    std::vector<Body> bodies;  // in the order they move, which is also the order they joined

    void Push(std::size_t i) {
        Body& self = bodies[i];
        if (!self.present) return;
        glm::vec2 p = self.at;
        for (const Body& other : bodies) {
            if (&other == &self || !other.present) continue;
            const glm::vec2 d = p - other.at;
            const float least = self.radius + other.radius;
            if (glm::dot(d, d) >= least * least) continue;
            const float distance = glm::length(d);
            const glm::vec2 away = distance > 1e-4f
                                       ? d / distance
                                       : glm::vec2(self.order < other.order ? 1.0f : -1.0f, 0);
            p += away * (least - distance);
        }
        self.at = p;
    }
};

// Sixty members dropped on top of each other, small and large, one of them growing huge, one
// hidden and one destroyed in the middle of a frame: every member ends each frame exactly where
// checking every other would have put it.
TEST_F(CharacterCrowdTest, TheCrowdEndsWhereCheckingEveryMemberWouldPutIt) {
    RandomGenerator random(3);
    CrowdModel model;
    std::vector<CharacterMotor*> members;
    std::vector<Stagehand*> hands;
    for (int i = 0; i < 60; ++i) {
        const glm::vec2 at(random.Range(-2.0f, 2.0f), random.Range(-2.0f, 2.0f));
        CharacterMotor* m = Member("Member", {at.x, 0, at.y});
        m->SetRadius(i % 7 == 0 ? 1.2f : random.Range(0.2f, 0.5f));
        members.push_back(m);
        model.bodies.push_back({at, m->radius(), static_cast<std::uint64_t>(i)});
        // A hand after every tenth member, to act between moves.
        if (i % 10 == 9) hands.push_back(GameObject::Create("Hand")->AddComponent<Stagehand>());
    }
    auto check = [&](int frame) {
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (!model.bodies[i].present) continue;
            const glm::vec3 at = members[i]->transform()->position();
            ASSERT_NEAR(at.x, model.bodies[i].at.x, 1e-5f) << "member " << i << ", frame " << frame;
            ASSERT_NEAR(at.z, model.bodies[i].at.y, 1e-5f) << "member " << i << ", frame " << frame;
        }
    };
    auto frame = [&](int number, std::size_t afterMember, const std::function<void()>& cue,
                     const std::function<void()>& cueInModel) {
        hands[afterMember / 10]->cue = cue;
        Step();
        for (std::size_t i = 0; i < model.bodies.size(); ++i) {
            model.Push(i);
            if (i == afterMember) cueInModel();
        }
        check(number);
    };
    const auto nothing = [] {};
    for (int f = 0; f < 3; ++f) frame(f, 9, nothing, nothing);
    // Grows to cover the crowd, after some have moved: those after it must make way for it.
    frame(
        3, 29, [&] { members[35]->SetRadius(4.0f); }, [&] { model.bodies[35].radius = 4.0f; });
    frame(
        4, 9, [&] { members[12]->gameObject()->SetActive(false); },
        [&] { model.bodies[12].present = false; });
    frame(
        5, 39, [&] { Object::DestroyImmediate(members[50]->gameObject()); },
        [&] { model.bodies[50].present = false; });
    for (int f = 6; f < 10; ++f) frame(f, 9, nothing, nothing);
}

}  // namespace
}  // namespace platform::test
