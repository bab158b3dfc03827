/*
 * Checks how a Health component turns hits into lost points, damage events and a death event. The
 * fixture gives a test a new character with 30 points and connects handlers that write to damaged
 * and deaths, so component state and raised events can be compared side by side. A test that runs
 * several rounds on one character has to clear these records itself as well as reset the health.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <vector>

#include "platform/character/Health.h"
#include "platform/core/LogCapture.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class HealthTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        health = GameObject::Create("Prisoner")->AddComponent<Health>(30.0f);
        health->OnDamaged().Connect([this](float amount) { damaged.push_back(amount); });
        health->OnDeath().Connect([this] { ++deaths; });
    }
    Health* health = nullptr;
    std::vector<float> damaged;
    int deaths = 0;
};

TEST_F(HealthTest, DamageTakesWhatIsLeftAndDeathComesOnce) {
    struct Case {
        std::vector<float> hits;
        float left;
        // Amounts reported by the damage event, which are the points really removed and not the
        // size of the hit.
        std::vector<float> taken;
        int deaths;
    };
    const Case cases[] = {
        {{10}, 20, {10}, 0},       {{10, 15}, 5, {10, 15}, 0},  {{10, 20}, 0, {10, 20}, 1},
        {{25, 25}, 0, {25, 5}, 1}, {{100, 10, 10}, 0, {30}, 1},  // the dead take nothing more
    };
    // With 30 points, hits of 25 and 25 report 25 and then the 5 that were left, with one death. A
    // hit of 100 reports 30, and the two hits of 10 after it report nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.hits));
        health->ResetHealth();
        damaged.clear();
        deaths = 0;
        for (float hit : c.hits) health->TakeDamage(hit);
        EXPECT_FLOAT_EQ(health->currentHealth(), c.left);
        EXPECT_THAT(damaged, ElementsAreArray(c.taken));
        EXPECT_EQ(deaths, c.deaths);
        EXPECT_EQ(health->isDead(), c.deaths > 0);
    }
}

TEST_F(HealthTest, ResetBringsTheDeadBackAndTheyCanDieAgain) {
    health->TakeDamage(50);
    ASSERT_TRUE(health->isDead());
    health->ResetHealth();
    EXPECT_FALSE(health->isDead());
    EXPECT_FLOAT_EQ(health->currentHealth(), 30);
    health->TakeDamage(30);
    EXPECT_EQ(deaths, 2);
}

TEST_F(HealthTest, DamageThatIsNotPositiveIsRefusedWithAWarning) {
    ScopedLogCapture log;
    // Infinity is positive and NaN fails every ordered comparison, so a plain "amount <= 0" check
    // would let both through. Each of the four values must give its own warning.
    for (float bad : {0.0f, -5.0f, NAN, INFINITY}) health->TakeDamage(bad);
    EXPECT_FLOAT_EQ(health->currentHealth(), 30);
    EXPECT_TRUE(damaged.empty());
    EXPECT_EQ(log->Count(LogLevel::Warning), 4);
}

TEST_F(HealthTest, TheSourceIsRememberedWhileItLives) {
    GameObject* guard = GameObject::Create("Guard");
    health->TakeDamage(5, guard);
    EXPECT_EQ(health->lastDamageSource(), guard);
    Object::DestroyImmediate(guard);
    // The guard pointer dangles here, so the component has to notice the destruction itself rather
    // than hand back the old address.
    EXPECT_EQ(health->lastDamageSource(), nullptr);
}

TEST_F(HealthTest, LoweringTheMaximumLowersCurrentHealth) {
    ScopedLogCapture log;
    health->SetMaxHealth(12);
    EXPECT_FLOAT_EQ(health->currentHealth(), 12);
    health->SetMaxHealth(-1);
    EXPECT_FLOAT_EQ(health->maxHealth(), 12);
    // The capture covers both calls, so the one warning belongs to the refused -1; lowering to 12
    // gives none.
    EXPECT_EQ(log->Count(LogLevel::Warning), 1);
}

TEST_F(HealthTest, AHandlerThatDestroysTheCharacterOnDamageStopsTheDeathEvent) {
    // The handler from SetUp still records the 30 points. After TakeDamage the health pointer must
    // not be used, so the checks read just the fixture's records.
    health->OnDamaged().Connect([this](float) { Object::DestroyImmediate(health->gameObject()); });
    health->TakeDamage(100);
    EXPECT_THAT(damaged, ElementsAre(30));
    EXPECT_EQ(deaths, 0);
}

}  // namespace
}  // namespace platform::test
