// A character's art follows how it moves: its four walk frames in order while it walks, at a
// rate set by the ground it covers, the standing frame when it stops, the lying one when it
// is down; and the people the tasks make each get the art of their kind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Characters.h"
#include "content/GuardRoster.h"
#include "content/WalkCycle.h"
#include "gameplay/AI_behvCntrl.h"
#include "platform/character/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/WorldShape.h"
#include "support/WorldFixture.h"

namespace {

using platform::GameObject;
using platform::WorldShape;

class WalkCycleTest : public platform::test::WorldTest {
protected:
    // shape_ and health_ point at the newest walker only. A test that makes two must copy shape_
    // before the second call, or it loses the first one's picture.
    GameObject* Walker() {
        GameObject* body = GameObject::Create("walker");
        shape_ = body->AddComponent<WorldShape>();
        shape_->SetArtScale(1.9f);
        health_ = body->AddComponent<platform::Health>(10.0f);
        body->AddComponent<content::WalkCycle>("prisoner");
        return body;
    }
    // The frames shown over `frames` frames of walking at `speed` along x.
    std::vector<std::string> Walk(GameObject* body, float speed, int frames) {
        // Repeats are folded: an art name is added only when it differs from the last one added.
        // The first entry is whatever shows after the first step, even if that is still the
        // standing frame.
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            // The move comes before the Step, so that the frame has ground covered to react to.
            body->transform()->Translate({speed * kStep, 0, 0});
            Step();
            if (shown.empty() || shown.back() != shape_->art()) shown.push_back(shape_->art());
        }
        return shown;
    }
    WorldShape* shape_ = nullptr;
    platform::Health* health_ = nullptr;
};

TEST_F(WalkCycleTest, WalkingStepsThroughTheFramesInOrderAndStoppingStands) {
    GameObject* body = Walker();
    // A step with no move gives the standing frame, which shares its art with the fourth frame of
    // the walk.
    Step();
    EXPECT_EQ(shape_->art(), "prisoner_walk0");
    const std::vector<std::string> steps = Walk(body, 2.4f, 60);
    ASSERT_GE(steps.size(), 5u);
    const std::vector<std::string> cycle{"prisoner_walk1", "prisoner_walk2", "prisoner_walk3",
                                         "prisoner_walk0"};
    // The list starts at walk1, so steps[3] is walk0 and steps[4] is walk1 again. The five entries
    // required above make sure that the wrap is reached.
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i], cycle[i % 4]) << i;
    Step();
    EXPECT_EQ(shape_->art(), "prisoner_walk0") << "standing still";
    EXPECT_EQ(Walk(body, 2.4f, 1).front(), "prisoner_walk1") << "a new walk starts with a step";
}

TEST_F(WalkCycleTest, AFasterWalkerStepsFasterOverTheSameTime) {
    struct Case {
        float slow, fast;
    };
    // Both pairs have the ratio 2, so the same expectation fits a slow pair and a quick one.
    for (Case c : {Case{1.0f, 2.0f}, Case{2.2f, 4.4f}}) {
        SCOPED_TRACE(c.slow);
        GameObject* slow = Walker();
        WorldShape* slowShape = shape_;
        std::size_t slowSteps = 0, fastSteps = 0;
        GameObject* fast = Walker();
        WorldShape* fastShape = shape_;
        // Both stand for one frame first, so the counts start from the same point of the cycle.
        Step();
        std::string lastSlow = slowShape->art(), lastFast = fastShape->art();
        for (int i = 0; i < 120; ++i) {
            slow->transform()->Translate({c.slow * kStep, 0, 0});
            // The fast one walks along z and the slow one along x, so movement on either ground
            // axis has to count.
            fast->transform()->Translate({0, 0, c.fast * kStep});
            Step();
            // The comparison adds 1 on a frame where the art changed and 0 otherwise.
            slowSteps += slowShape->art() != lastSlow;
            fastSteps += fastShape->art() != lastFast;
            lastSlow = slowShape->art();
            lastFast = fastShape->art();
        }
        // Twice the speed, twice the frames (give or take the one in progress).
        EXPECT_NEAR(static_cast<double>(fastSteps), 2.0 * static_cast<double>(slowSteps), 2.0);
        // Without this, two walkers that never changed frame would pass, as 0 is near 2 * 0. With
        // 10 slow steps the fast one may have 18 to 22.
        EXPECT_GT(slowSteps, 4u);
    }
}

TEST_F(WalkCycleTest, ADownedCharacterLiesUntilItsHealthIsReset) {
    GameObject* body = Walker();
    Walk(body, 2.0f, 10);
    // Read before the damage; this is the 1.9 given in Walker() unless walking changed it.
    const float standing = shape_->artScale();
    // 100 damage against 10 health downs it for certain, and it happens in the middle of a walk.
    health_->TakeDamage(100.0f);
    Walk(body, 2.0f, 10);
    EXPECT_EQ(shape_->art(), "prisoner_down") << "even while pushed along";
    EXPECT_LT(shape_->artScale(), standing) << "the stretched body's picture keeps its size";
    health_->ResetHealth();
    Step();
    EXPECT_EQ(shape_->art(), "prisoner_walk0");
    // The comparison is exact, so the old scale must come back without rounding drift.
    EXPECT_EQ(shape_->artScale(), standing);
}

TEST_F(WalkCycleTest, ThePeopleTheTasksMakeAreDrawnAsTheirKind) {
    struct Case {
        const char* name;
        const char* art;
    };
    for (Case c : {Case{"Prisoner 3", "prisoner"}, Case{"Rioter 2", "rioter"},
                   Case{"New prisoner", "newcomer"}}) {
        SCOPED_TRACE(c.name);
        // The name is the only argument that differs between the cases, so it alone decides the
        // art.
        AI_behvCntrl* hooks = content::MakePrisoner(c.name, {0, 0, 0}, {}, nullptr);
        Step();
        EXPECT_EQ(hooks->GetComponent<WorldShape>()->art(), std::string(c.art) + "_walk0");
    }
    std::vector<std::string> guards;
    for (const content::GuardProfile& guard : content::GuardRoster()) {
        GameObject* body = GameObject::Create(guard.name);
        content::DressGuard(*body, guard);
        // No Step runs here: DressGuard itself must have set the standing frame by the time it
        // returns.
        guards.push_back(body->GetComponent<WorldShape>()->art());
    }
    EXPECT_EQ(guards, (std::vector<std::string>{"guard1_walk0", "guard2_walk0", "guard3_walk0"}));
}

}  // namespace
