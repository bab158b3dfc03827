#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/character/CrowdGrid.h"
#include "platform/core/RandomGenerator.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Circle {
    glm::vec2 position;
    float radius;
    bool present = true;
};

// What the grid must answer: every present circle within `margin` of touching, in slot order.
std::vector<std::uint32_t> Touching(const std::vector<Circle>& circles, glm::vec2 center,
                                    float radius, float margin) {
    std::vector<std::uint32_t> slots;
    for (std::uint32_t slot = 0; slot < circles.size(); ++slot) {
        const Circle& c = circles[slot];
        const glm::vec2 d = c.position - center;
        const float reach = radius + c.radius + margin;
        if (c.present && glm::dot(d, d) <= reach * reach) slots.push_back(slot);
    }
    return slots;
}

std::vector<std::uint32_t> Near(const CrowdGrid& grid, glm::vec2 center, float radius,
                                float margin) {
    std::vector<std::uint32_t> slots;
    grid.Near(center, radius, margin, slots);
    return slots;
}

struct Scene {
    std::string name;
    float spread;       // circles placed in [-spread, spread]² ...
    bool onBorders;     // ... or on whole multiples of the cell size only
    float largeRadius;  // one circle this big, or none when 0
};

// Circles added, moved across cells, removed and added again outside the first box, with the
// answer checked against every circle after each change.
TEST(CrowdGridTest, NearFindsExactlyTheTouchingCirclesThroughMovesRemovalsAndLateArrivals) {
    const std::vector<Scene> scenes = {
        {"a tight crowd", 3.0f, false, 0.0f},
        {"circles and queries on cell borders", 4.0f, true, 0.0f},
        {"spread over a map", 200.0f, false, 0.0f},
        {"one very large circle among small ones", 6.0f, false, 9.0f},
    };
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        RandomGenerator random(7);
        const float cell = 1.0f;
        auto place = [&] {
            if (!scene.onBorders)
                return glm::vec2(random.Range(-scene.spread, scene.spread),
                                 random.Range(-scene.spread, scene.spread));
            const int s = static_cast<int>(scene.spread);
            return glm::vec2(static_cast<float>(random.Range(-s, s + 1)) * cell,
                             static_cast<float>(random.Range(-s, s + 1)) * cell);
        };
        std::vector<Circle> circles;
        for (int i = 0; i < 60; ++i) circles.push_back({place(), random.Range(0.2f, 0.5f)});
        if (scene.largeRadius > 0.0f) circles[17].radius = scene.largeRadius;
        std::vector<glm::vec2> expected;
        for (const Circle& c : circles) expected.push_back(c.position);

        CrowdGrid grid;
        grid.Reset(expected, cell);
        for (std::uint32_t slot = 0; slot < circles.size(); ++slot)
            ASSERT_EQ(grid.Add(circles[slot].position, circles[slot].radius), slot);

        for (int round = 0; round < 200; ++round) {
            const auto slot = static_cast<std::uint32_t>(
                random.Below(static_cast<std::uint32_t>(circles.size())));
            const int change = round % 10;
            if (change == 0 && circles[slot].present) {
                grid.Remove(slot);
                circles[slot].present = false;
            } else if (change == 1) {
                // Late arrivals land outside the box the grid was sized for.
                const glm::vec2 far = place() * 3.0f + glm::vec2(scene.spread + 5.0f, 0.0f);
                circles.push_back({far, random.Range(0.2f, 0.5f)});
                ASSERT_EQ(grid.Add(far, circles.back().radius), circles.size() - 1);
            } else if (circles[slot].present) {
                // Mostly small steps, now and then a jump to anywhere.
                const glm::vec2 to =
                    change == 2 ? place()
                                : circles[slot].position + glm::vec2(random.Range(-0.6f, 0.6f),
                                                                     random.Range(-0.6f, 0.6f));
                circles[slot].position = to;
                grid.Move(slot, to, circles[slot].radius);
            }
            const glm::vec2 at = round % 3 == 0 ? place() : circles[slot].position;
            const float radius = 0.35f;
            const float margin = round % 2 == 0 ? 0.0f : 0.2f;
            ASSERT_EQ(Near(grid, at, radius, margin), Touching(circles, at, radius, margin))
                << "round " << round << " at " << at.x << ", " << at.y;
        }
    }
}

TEST(CrowdGridTest, AnEmptyGridAnswersNothingAndTakesCirclesLater) {
    CrowdGrid grid;
    grid.Reset({}, 1.5f);
    EXPECT_THAT(Near(grid, {0, 0}, 1.0f, 0.0f), IsEmpty());
    grid.Add({40, -40}, 0.5f);
    EXPECT_THAT(Near(grid, {40.5f, -40}, 0.1f, 0.0f), ElementsAre(0u));
    EXPECT_THAT(Near(grid, {0, 0}, 1.0f, 0.0f), IsEmpty());
    // Started over: the old slots are gone, the storage stays.
    grid.Reset({{1, 1}}, 1.5f);
    EXPECT_EQ(grid.Add({1, 1}, 0.5f), 0u);
    EXPECT_THAT(Near(grid, {40.5f, -40}, 0.1f, 0.0f), IsEmpty());
}

TEST(CrowdGridTest, PositionsThatAreNotFiniteAreEverywhere) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    CrowdGrid grid;
    grid.Reset({{0, 0}, {nan, 0}, {5, 5}}, 1.0f);
    grid.Add({0, 0}, 0.4f);
    grid.Add({nan, 0}, 0.4f);
    grid.Add({5, 5}, 0.4f);
    // Anyone may meet a circle that is nowhere in particular...
    EXPECT_THAT(Near(grid, {5, 5}, 0.4f, 0.0f), ElementsAre(1u, 2u));
    // ... and a query from nowhere in particular may meet anyone.
    EXPECT_THAT(Near(grid, {inf, 0}, 0.4f, 0.0f), ElementsAre(0u, 1u, 2u));
    grid.Move(1, {0.5f, 0}, 0.4f);
    EXPECT_THAT(Near(grid, {5, 5}, 0.4f, 0.0f), ElementsAre(2u));
    grid.Move(2, {inf, inf}, 0.4f);
    grid.Remove(0);
    EXPECT_THAT(Near(grid, {0, 0}, 0.4f, 0.0f), ElementsAre(1u, 2u));
}

}  // namespace
}  // namespace platform::test
