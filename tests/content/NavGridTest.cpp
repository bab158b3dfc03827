// The bot's walk grid: ways round walls, through a doorway it is told about, and none into a
// closed room.

#include <gtest/gtest.h>

#include "content/NavGrid.h"
#include "platform/physics/BoxCollider.h"
#include "platform/character/CharacterMotor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/WorldFixture.h"

namespace {

using platform::GameObject;

class NavGridTest : public platform::test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        probe_ = GameObject::Create("probe")->AddComponent<platform::CharacterMotor>();
        probe_->SetRadius(0.4f);
    }
    static void Wall(glm::vec3 at, glm::vec3 size) {
        GameObject* wall = GameObject::Create("wall");
        wall->transform()->SetPosition(at);
        wall->AddComponent<platform::BoxCollider>()->SetSize(size);
    }
    // Whether a walk along the turns ever stands inside a wall.
    bool ClearOfWalls(glm::vec2 from, const std::vector<glm::vec2>& turns) const {
        glm::vec2 at = from;
        for (glm::vec2 next : turns) {
            for (int i = 1; i <= 50; ++i) {
                glm::vec2 p = glm::mix(at, next, static_cast<float>(i) / 50.0f);
                if (glm::distance(probe_->ResolveWalls(p), p) > 0.05f) return false;
            }
            at = next;
        }
        return true;
    }
    platform::CharacterMotor* probe_ = nullptr;
};

TEST_F(NavGridTest, FindsAWayRoundAWallAndEndsAtTheGoal) {
    Wall({0, 0, 0}, {0.4f, 2, 8});  // across the straight line from west to east
    content::NavGrid grid({-6, -6}, {6, 6}, 0.25f);
    grid.Build(*probe_, {}, 0.0f);
    const glm::vec2 from{-3, 0}, to{3, 0};
    std::vector<glm::vec2> turns = grid.FindPath(from, to);
    ASSERT_GE(turns.size(), 2u) << "a straight walk would hit the wall";
    EXPECT_EQ(turns.back(), to);
    EXPECT_TRUE(ClearOfWalls(from, turns));
}

TEST_F(NavGridTest, ADoorwayItIsToldAboutIsPassableAndAClosedRoomIsNot) {
    // A room with walls all round.
    Wall({0, 0, 2}, {4.4f, 2, 0.4f});
    Wall({0, 0, -2}, {4.4f, 2, 0.4f});
    Wall({2, 0, 0}, {0.4f, 2, 4.4f});
    Wall({-2, 0, 0}, {0.4f, 2, 4.4f});
    content::NavGrid closed({-6, -6}, {6, 6}, 0.25f);
    closed.Build(*probe_, {}, 0.0f);
    EXPECT_TRUE(closed.FindPath({-4, 0}, {0, 0}).empty());

    content::NavGrid withDoor({-6, -6}, {6, 6}, 0.25f);
    withDoor.Build(*probe_, {{-2, 0}}, 0.8f);
    std::vector<glm::vec2> turns = withDoor.FindPath({-4, 0}, {0, 0});
    ASSERT_FALSE(turns.empty());
    EXPECT_EQ(turns.back(), glm::vec2(0, 0));
}

}  // namespace
