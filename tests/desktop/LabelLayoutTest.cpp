/*
 * Checks where labels end up when they are placed one after another into a shared layout. Each
 * placement is judged against the labels already down: one that is clear stays as asked, one that
 * overlaps moves vertically and keeps its x. The expected positions therefore depend on the order
 * of the calls and on starting from an empty layout.
 */
#include "desktop/LabelLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace desktop::test {
namespace {

constexpr glm::vec2 kSize{60, 20};
// The distance between two stacked labels: one label height, 20, plus the gap.
constexpr float kStep = kSize.y + LabelLayout::kGap;

TEST(LabelLayout, LaterLabelsSlideJustClearToTheNearerSide) {
    struct Case {
        const char* name;
        std::vector<glm::vec2> asked;
        std::vector<glm::vec2> placed;
    };
    const std::vector<Case> cases = {
        {"apart labels stay", {{100, 100}, {300, 100}}, {{100, 100}, {300, 100}}},
        {"touching edges are apart", {{100, 100}, {160, 100}}, {{100, 100}, {160, 100}}},
        {"dead on: up wins the tie", {{100, 100}, {100, 100}}, {{100, 100}, {100, 100 - kStep}}},
        {"a little above: up", {{100, 100}, {110, 95}}, {{100, 100}, {110, 100 - kStep}}},
        {"a little below: down", {{100, 100}, {110, 105}}, {{100, 100}, {110, 100 + kStep}}},
        {"past two in a column",
         {{100, 100}, {100, 100 - kStep}, {100, 100 + kStep}, {100, 100}},
         {{100, 100}, {100, 100 - kStep}, {100, 100 + kStep}, {100, 100 - 2 * kStep}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelLayout layout;
        for (std::size_t i = 0; i < c.asked.size(); ++i)
            EXPECT_EQ(layout.Place(c.asked[i], kSize), c.placed[i]) << "label " << i;
    }
}

TEST(LabelLayout, ACrowdBeyondTheStepsStaysWhereAskedAndClearStartsAfresh) {
    LabelLayout layout;
    // A column of 2 × kMostSteps + 1 labels, then one more asked at its middle.
    for (int i = -LabelLayout::kMostSteps; i <= LabelLayout::kMostSteps; ++i)
        layout.Place({100, 100 + i * kStep}, kSize);
    // Every row the steps can reach is taken, so the label overlaps rather than moves.
    EXPECT_EQ(layout.Place({100, 100}, kSize), glm::vec2(100, 100));
    layout.Clear();
    EXPECT_EQ(layout.Place({100, 100}, kSize), glm::vec2(100, 100));
}

}  // namespace
}  // namespace desktop::test
