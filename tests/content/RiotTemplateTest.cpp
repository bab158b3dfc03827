// The riot copy grows with the day it is placed on: a small scuffle that a new guard can learn
// the punch on, the whole riot from the sixth day and in survival. Only the template's own
// values change; the task counts whatever rioters it is given.

#include <gtest/gtest.h>

#include <string>

#include "VantorInteractive/Tamber/GameManager.h"
#include "content/TaskTemplates.h"
#include "gameplay/StopRiotTaskController.h"
#include "platform/character/Health.h"
#include "platform/character/MeleeManager.h"
#include "platform/core/Template.h"
#include "support/KitFixture.h"

namespace {

using VantorInteractive::Tamber::Generic::GameManager;
using VantorInteractive::Tamber::Generic::GameMode;

// What the copy placed on a day holds, read off its rioters as the fight will use them.
struct RiotCopy {
    int rioters = 0;
    // Seconds for the whole riot, every rioter punching, to empty a guard's 100 health.
    float knockOutSeconds = 0.0f;
    float rioterHealth = 0.0f;
};

class RiotTemplateTest : public support::KitTest {
protected:
    RiotCopy Place(int day, GameMode mode = GameMode::LevelMode) {
        GameManager::Instance().CurrentLevel = day;
        GameManager::Instance().CurrentGameMode = mode;
        platform::GameObject* copy = platform::Instantiate(content::RiotTaskTemplate());
        auto* task = copy->GetComponent<StopRiotTaskController>();
        EXPECT_NE(task, nullptr);
        RiotCopy riot;
        float perSecond = 0.0f;
        for (const auto& rioter : task->PrisonersList) {
            if (!rioter) continue;
            ++riot.rioters;
            const platform::MeleeManager* melee = rioter->AIMeleeRef.Get();
            if (melee) perSecond += melee->damage() / melee->cooldown();
            if (auto* health = rioter->GetComponent<platform::Health>())
                riot.rioterHealth = health->maxHealth();
        }
        riot.knockOutSeconds = perSecond > 0.0f ? 100.0f / perSecond : 1e9f;
        platform::GameObject::DestroyImmediate(copy);
        return riot;
    }
};

TEST_F(RiotTemplateTest, TheRiotGrowsFromAScuffleToTheWholeFightOverTheDays) {
    struct Case {
        int day;
        int rioters;
        float soonestKnockOut;
        float latestKnockOut;
    };
    // Four at full strength knock a guard out in about 11 s.
    const Case cases[] = {
        {1, 2, 30.0f, 60.0f},
        {3, 3, 15.0f, 30.0f},
        {6, 4, 10.0f, 12.0f},
        {10, 4, 10.0f, 12.0f},
    };
    float before = 1e9f;
    for (const Case& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day));
        const RiotCopy riot = Place(c.day);
        EXPECT_EQ(riot.rioters, c.rioters);
        EXPECT_GE(riot.knockOutSeconds, c.soonestKnockOut);
        EXPECT_LE(riot.knockOutSeconds, c.latestKnockOut);
        EXPECT_LE(riot.knockOutSeconds, before) << "a later day is never gentler";
        before = riot.knockOutSeconds;
        // Each rioter takes as many punches on every day: the guard's side is unchanged.
        EXPECT_EQ(riot.rioterHealth, 40.0f);
    }
}

TEST_F(RiotTemplateTest, SurvivalGetsTheWholeRiotWhateverTheLevel) {
    const RiotCopy survival = Place(1, GameMode::SurvivalMode);
    const RiotCopy full = Place(content::kFullRiotDay);
    EXPECT_EQ(survival.rioters, full.rioters);
    EXPECT_FLOAT_EQ(survival.knockOutSeconds, full.knockOutSeconds);
}

}  // namespace
