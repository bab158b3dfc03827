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
    static GameObject* Walker(const char* tag, glm::vec3 at) {
        GameObject* body = GameObject::Create(tag);
        body->SetTag(tag);
        body->transform()->SetPosition(at);
        body->AddComponent<platform::SphereCollider>()->SetRadius(0.3f);
        return body;
    }
    void Press() {
        platform::Input::SetButton("A", true);
        platform::Input::SetButton("A", false);
        Step();
    }
    content::TaskZone* zone_ = nullptr;
    int entered_ = 0, left_ = 0, actions_ = 0;
};

TEST_F(TaskZoneTest, TheGuardEntersActsAndLeaves) {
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
    platform::Object::DestroyImmediate(guard);
    EXPECT_FALSE(zone_->GuardInside());
    Press();
    EXPECT_EQ(actions_, 0);
}

}  // namespace
