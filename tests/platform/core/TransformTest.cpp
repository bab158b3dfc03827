/*
 * Checks how a Transform turns local placement into world placement through its parents and back,
 * and how it converts and applies rotations. Angles are in degrees and +z is forward. World values
 * are kept between reads, so several checks read a value, change something above it and read
 * again. The expected numbers are small enough to work out by hand.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/Transform.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

// Compares component by component with an absolute tolerance of 1e-4, and prints both vectors on a
// mismatch.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

class TransformTest : public WorldTest {};

TEST_F(TransformTest, WorldPlacementComposesThroughParents) {
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    Transform* child = GameObject::Create("child", parent)->transform();
    child->SetLocalPosition({0, 0, 1});
    ExpectNear(child->position(), {12, 0, 0});  // +z turned by 90° of yaw is +x, scaled by 2
    ExpectNear(child->forward(), {1, 0, 0});
    // The setter has to solve for the local position: the world offset (0, 0, -4) turned back by
    // 90° is (4, 0, 0), and divided by the scale of 2 it is (2, 0, 0).
    child->SetPosition({10, 0, -4});
    ExpectNear(child->localPosition(), {2, 0, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacementAsAsked) {
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetPosition({5, 0, 5});
    parent->SetEulerAngles({0, 180, 0});
    Transform* keepWorld = GameObject::Create("w")->transform();
    keepWorld->SetPosition({1, 2, 3});
    // By default the world placement is kept, so the local position and rotation are worked out
    // anew to cancel the parent's offset and half turn.
    keepWorld->SetParent(parent);
    ExpectNear(keepWorld->position(), {1, 2, 3});
    ExpectNear(keepWorld->eulerAngles(), {0, 0, 0});

    Transform* keepLocal = GameObject::Create("l")->transform();
    keepLocal->SetPosition({1, 2, 3});
    keepLocal->SetParent(parent, false);
    ExpectNear(keepLocal->localPosition(), {1, 2, 3});
    // The kept local (1, 2, 3) turned by 180° of yaw is (-1, 2, -3); added to the parent's (5, 0,
    // 5) it gives (4, 2, 2).
    ExpectNear(keepLocal->position(), {4, 2, 2});

    keepWorld->SetParent(nullptr);
    ExpectNear(keepWorld->position(), {1, 2, 3});
    EXPECT_EQ(keepWorld->parent(), nullptr);
}

// World values are kept between reads: every kind of change above a transform must reach it,
// however deep, and whether it was read before or not.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAbove) {
    Transform* root = GameObject::Create("root")->transform();
    Transform* middle = GameObject::Create("middle", root)->transform();
    Transform* leaf = GameObject::Create("leaf", middle)->transform();
    leaf->SetLocalPosition({0, 0, 1});
    // This read makes the leaf keep a world value, which the move of the root below must make
    // stale.
    ExpectNear(leaf->position(), {0, 0, 1});
    const std::uint64_t before = leaf->changeStamp();

    root->SetPosition({5, 0, 0});
    ExpectNear(leaf->position(), {5, 0, 1});
    EXPECT_NE(leaf->changeStamp(), before);
    middle->SetLocalEulerAngles({0, 90, 0});
    // The leaf's offset (0, 0, 1) turns into (1, 0, 0) and adds to the root's x of 5.
    ExpectNear(leaf->position(), {6, 0, 0});
    ExpectNear(leaf->forward(), {1, 0, 0});
    root->SetLocalScale({2, 2, 2});
    // The root's scale doubles the offset but not the root's own position: 5 + 2 * 1 = 7.
    ExpectNear(leaf->position(), {7, 0, 0});
    ExpectNear(leaf->lossyScale(), {2, 2, 2});
    middle->Rotate({0, 90, 0});
    // The second quarter turn makes 180°, so the doubled offset points along -z: (5, 0, 0) + (0,
    // 0, -2).
    ExpectNear(leaf->position(), {5, 0, -2});

    // A move between two reads of nothing else: the second read sees it.
    const std::uint64_t settled = leaf->changeStamp();
    EXPECT_EQ(leaf->changeStamp(), settled) << "nothing changed";
    Transform* other = GameObject::Create("other")->transform();
    other->SetPosition({0, 0, 10});
    middle->SetParent(other, false);
    ExpectNear(leaf->position(), {0, 0, 9});  // still turned half round: one unit back
    EXPECT_NE(leaf->changeStamp(), settled);
    // glm::quat takes w first, so this is the identity and clears the half turn.
    middle->SetLocalRotation(glm::quat(1, 0, 0, 0));
    leaf->SetLocalPosition({1, 0, 0});
    ExpectNear(leaf->position(), {1, 0, 10});
}

TEST_F(TransformTest, EulerAnglesRoundTripInDegrees) {
    const glm::vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 60}, {0, 270, 0}, {10, 350, 5}};
    for (glm::vec3 e : cases) {
        SCOPED_TRACE(::testing::Message() << e.x << "," << e.y << "," << e.z);
        ExpectNear(Transform::ToEuler(Transform::FromEuler(e)), e);
    }
    // One turn can be written with several angles; ToEuler gives the form in 0 to 360, so -90
    // comes back as 270.
    ExpectNear(Transform::ToEuler(Transform::FromEuler({0, -90, 0})), {0, 270, 0});
}

TEST_F(TransformTest, LookAtFacesTheTargetAndRotateTurns) {
    Transform* t = GameObject::Create("t")->transform();
    t->SetPosition({1, 0, 1});
    t->LookAt({1, 0, -5});
    ExpectNear(t->forward(), {0, 0, -1});
    t->SetEulerAngles({0, 0, 0});
    t->Rotate({0, 45, 0});
    t->Rotate({0, 45, 0});
    ExpectNear(t->eulerAngles(), {0, 90, 0});
    t->Translate({0, 0, 2});
    // Translate moves along the transform's own axes: after 90° of yaw its +z is the world's +x,
    // so x goes from 1 to 3.
    ExpectNear(t->position(), {3, 0, 1});
}

}  // namespace
}  // namespace platform::test
