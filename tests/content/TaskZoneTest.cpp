// A task zone tells when the guard walks in and out and when the action is pressed inside;
// anybody else walking through is ignored.

#include <gtest/gtest.h>

#include "content/TaskZone.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "support/WorldFixture.h"

namespace {

using platform::GameObject;

// The zone stands at the origin with a trigger box two units wide, so it reaches one unit each
// way: a walker at 0.5 is inside, one at 5 with his 0.3 radius is well outside. The signals are
// counted rather than flagged, so a test also notices one that is sent twice.
class TaskZoneTest : public platform::test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        GameObject* object = GameObject::Create("zone");
        auto* volume = object->AddComponent<platform::BoxCollider>();
        volume->SetTrigger(true);
        volume->SetSize({2, 2, 2});
        zone_ = object->AddComponent<content::TaskZone>();
        zone_->OnGuardEnter().Connect([this] { ++entered_; });
        zone_->OnGuardExit().Connect([this] { ++left_; });
        zone_->OnAction().Connect([this] { ++actions_; });
    }
    // The tag decides who a walker is to the zone: "Player" is the guard, "Enemy" a prisoner. It
    // doubles as the object's name.
    static GameObject* Walker(const char* tag, glm::vec3 at) {
        GameObject* body = GameObject::Create(tag);
        body->SetTag(tag);
        body->transform()->SetPosition(at);
        body->AddComponent<platform::SphereCollider>()->SetRadius(0.3f);
        return body;
    }
    // The button is already up again when the step runs, so the zone can act on the press only if
    // its down edge is kept until that frame.
    void Press() {
        platform::Input::SetButton("A", true);
        platform::Input::SetButton("A", false);
        Step();
    }
    content::TaskZone* zone_ = nullptr;
    int entered_ = 0, left_ = 0, actions_ = 0;
};

TEST_F(TaskZoneTest, TheGuardEntersActsAndLeaves) {
    // He stays in the zone for the whole test, so the later counts of one also show that he adds
    // nothing while the guard comes and goes.
    GameObject* prisoner = Walker("Enemy", {0, 0, 0});
    Step();
    Press();
    EXPECT_EQ(entered_, 0) << "a prisoner is not the guard";
    EXPECT_EQ(actions_, 0);

    GameObject* guard = Walker("Player", {5, 0, 0});
    Step();
    Press();
    EXPECT_EQ(actions_, 0) << "outside the zone the action does nothing here";
    guard->transform()->SetPosition({0.5f, 0, 0});
    Step();
    EXPECT_EQ(entered_, 1);
    EXPECT_TRUE(zone_->GuardInside());
    Press();
    EXPECT_EQ(actions_, 1);
    guard->transform()->SetPosition({5, 0, 0});
    Step();
    EXPECT_EQ(left_, 1);
    EXPECT_FALSE(zone_->GuardInside());
    (void)prisoner;
}

TEST_F(TaskZoneTest, AGuardDestroyedInsideLeavesTheZoneEmpty) {
    GameObject* guard = Walker("Player", {0, 0, 0});
    Step();
    ASSERT_TRUE(zone_->GuardInside());
    // No step follows before the check: the zone must stop reporting a destroyed guard at once,
    // not at the next physics step.
    platform::Object::DestroyImmediate(guard);
    EXPECT_FALSE(zone_->GuardInside());
    Press();
    EXPECT_EQ(actions_, 0);
}

// Hidden (its object deactivated) or switched off (the zone component disabled) and back: the
// zone must again know whether the guard stands in it, whether he stayed or left meanwhile.
TEST_F(TaskZoneTest, AZoneSwitchedOffAndOnAgainWorksAgain) {
    struct Case {
        const char* what;
        bool wholeObject;
        bool guardStays;
    };
    for (const Case& c :
         {Case{"hidden, guard stays", true, true}, Case{"hidden, guard leaves", true, false},
          Case{"disabled, guard stays", false, true},
          Case{"disabled, guard leaves", false, false}}) {
        SCOPED_TRACE(c.what);
        // The zone and its counters are shared by the four cases, so the counts start afresh in
        // each.
        entered_ = left_ = actions_ = 0;
        GameObject* guard = Walker("Player", {0, 0, 0});
        Step();
        ASSERT_EQ(entered_, 1);
        auto switchZone = [&](bool on) {
            if (c.wholeObject)
                zone_->gameObject()->SetActive(on);
            else
                zone_->SetEnabled(on);
        };
        switchZone(false);
        Step();
        Press();
        EXPECT_EQ(actions_, 0) << "a switched-off zone takes no action";
        // He moves while the zone is off, so it gets no exit to go by and must find out where he
        // is when it comes back.
        if (!c.guardStays) guard->transform()->SetPosition({5, 0, 0});
        Step();
        EXPECT_EQ(left_, 0) << "a switched-off zone tells nobody";
        switchZone(true);
        Step();
        EXPECT_EQ(zone_->GuardInside(), c.guardStays);
        // The entry before the switch counts one. A guard who stayed is announced again, making
        // two; one who left adds nothing.
        EXPECT_EQ(entered_, c.guardStays ? 2 : 1) << "a guard found inside is announced";
        Press();
        EXPECT_EQ(actions_, c.guardStays ? 1 : 0);
        // Walking out and in again is seen as ever.
        guard->transform()->SetPosition({5, 0, 0});
        Step();
        EXPECT_FALSE(zone_->GuardInside());
        guard->transform()->SetPosition({0.5f, 0, 0});
        Step();
        EXPECT_TRUE(zone_->GuardInside());
        Press();
        // One more than before: a guard who stayed had already acted once after the switch, one
        // who left had not.
        EXPECT_EQ(actions_, c.guardStays ? 2 : 1);
        // He is destroyed while inside, which must leave the zone empty, or the next case's guard
        // would not count as a new entry.
        platform::Object::DestroyImmediate(guard);
    }
}

}  // namespace
