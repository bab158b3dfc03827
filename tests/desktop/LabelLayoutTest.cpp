/*
 * Labels are placed one after another into a LabelLayout, and the tests check where each ends up.
 * Place returns the centre it settled on, or nothing when there is no room, and remembers the
 * label so that later ones keep clear of it. Obstacles and bounds are given before the labels they
 * should affect. An obstacle has an owner, and a label with the same owner may cover it. The first
 * test pins exact positions; the others check the rules that must hold wherever a label lands.
 */
#include "desktop/LabelLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace desktop::test {
namespace {

using Box = LabelLayout::Box;

constexpr glm::vec2 kSize{60, 20};
// The distance between the centres of two labels stacked with just the required gap: one label
// height plus kGap.
constexpr float kStep = kSize.y + LabelLayout::kGap;

// Owners are addresses; number n stands for character n, 0 for no one.
const int kCharacters[10] = {};
// The layout only needs owners to differ, so the addresses of array elements serve and their
// values do not matter. The array has ten elements, so n must stay within 0 to 9.
LabelLayout::Owner Character(int n) {
    return n == 0 ? nullptr : &kCharacters[n];
}

Box BoxAt(glm::vec2 centre, glm::vec2 size = kSize) {
    return {centre - size * 0.5f, centre + size * 0.5f};
}

TEST(LabelLayout, LaterLabelsSlideJustClearToTheNearerSide) {
    struct Case {
        const char* name;
        std::vector<glm::vec2> asked;
        std::vector<glm::vec2> placed;
    };
    // Labels are 60 wide, so centres 100 and 160 would just touch, and adding kSideGap gives the
    // nearest place allowed beside the first. Here y grows downwards, so "up" is 100 - kStep. In
    // the last case both neighbouring places are taken, and the fourth label goes two steps up.
    const std::vector<Case> cases = {
        {"apart labels stay", {{100, 100}, {300, 100}}, {{100, 100}, {300, 100}}},
        {"a side gap apart stays",
         {{100, 100}, {160 + LabelLayout::kSideGap, 100}},
         {{100, 100}, {160 + LabelLayout::kSideGap, 100}}},
        {"closer than the side gap: nudged along",
         {{100, 100}, {165, 100}},
         {{100, 100}, {160 + LabelLayout::kSideGap, 100}}},
        {"dead on: up wins the tie", {{100, 100}, {100, 100}}, {{100, 100}, {100, 100 - kStep}}},
        {"a little above: up", {{100, 100}, {110, 95}}, {{100, 100}, {110, 100 - kStep}}},
        {"a little below: down", {{100, 100}, {110, 105}}, {{100, 100}, {110, 100 + kStep}}},
        {"past two in a column",
         {{100, 100}, {100, 100 - kStep}, {100, 100 + kStep}, {100, 100}},
         {{100, 100}, {100, 100 - kStep}, {100, 100 + kStep}, {100, 100 - 2 * kStep}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new layout for each case, since Place remembers its labels.
        LabelLayout layout;
        for (std::size_t i = 0; i < c.asked.size(); ++i)
            EXPECT_EQ(layout.Place(c.asked[i], kSize), c.placed[i]) << "label " << i;
    }
}

// Crowds as the floor has them: whatever is asked, a placed label covers no other label and no
// one else's body, stays in the picture and near where it was asked.
TEST(LabelLayout, ACrowdNeverOverlapsAndLeavesOutOnlyWhatHasNoRoom) {
    struct Body {
        Box box;
        int owner;
    };
    struct Ask {
        glm::vec2 centre;
        int owner = 0;
    };
    struct Case {
        const char* name;
        std::vector<Body> bodies;
        std::vector<Ask> asked;
        // Labels that must be left out, by index; every other one must be placed.
        std::vector<std::size_t> leftOut = {};
    };
    const Box picture{{0, 0}, {400, 300}};
    std::vector<Ask> pile, column;
    // Each label is asked for 3 to the right of and 2 above the one before, up to (218, 138), so
    // all seven 60 × 20 labels would cover one another.
    for (int i = 0; i < 7; ++i) pile.push_back({{200.0f + 3.0f * i, 150.0f - 2.0f * i}});
    // Seven in a column and one more at its middle: up and down are full further than the
    // old three steps reached.
    for (int i = -3; i <= 3; ++i) column.push_back({{200, 150 + i * kStep}});
    column.push_back({{200, 150}});
    // The nearest walls are centred 40 to either side and 20 above and below, and each is 10
    // across. That leaves a free space from 165 to 235 and from 135 to 165: 70 × 30, enough for
    // one 60 × 20 label but not two. Owner 9 is asked for by no label, so these bodies block them
    // all.
    std::vector<Body> walls;
    // Bodies all round room for one label, further than a label may move.
    for (float x = 100; x <= 300; x += 10)
        for (float y = 70; y <= 230; y += 10)
            if (std::abs(x - 200) >= 35 || std::abs(y - 150) >= 15)
                walls.push_back({BoxAt({x, y}, {10, 10}), 9});
    const std::vector<Case> cases = {
        {"the intake desk: names on one spot", {}, pile},
        {"a column taller than a few steps", {}, column},
        {"another's body is in the way",
         {{BoxAt({200, 150}, {30, 30}), 1}},
         {{{200, 150}, 2}, {{200, 150}, 0}}},
        {"a character's name may sit on its own body",
         {{BoxAt({200, 150}, {30, 30}), 1}},
         {{{200, 150}, 1}}},
        {"two bodies side by side, each named",
         {{BoxAt({190, 150}, {30, 30}), 1}, {BoxAt({215, 150}, {30, 30}), 2}},
         {{{190, 150}, 1}, {{215, 150}, 2}}},
        {"half out of the picture", {}, {{{10, 5}}, {{395, 299}}}},
        {"no room anywhere near", walls, {{{200, 150}}, {{200, 150}}}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelLayout layout;
        layout.SetBounds(picture);
        for (const Body& body : c.bodies) layout.AddObstacle(body.box, Character(body.owner));
        std::vector<std::optional<Box>> placed;
        for (std::size_t i = 0; i < c.asked.size(); ++i) {
            const Ask& ask = c.asked[i];
            std::optional<glm::vec2> at = layout.Place(ask.centre, kSize, Character(ask.owner));
            const bool mustLeaveOut =
                std::find(c.leftOut.begin(), c.leftOut.end(), i) != c.leftOut.end();
            EXPECT_EQ(at.has_value(), !mustLeaveOut) << "label " << i;
            if (!at) {
                // A label left out still takes its place in the list, so that the index j in later
                // messages remains the label's number.
                placed.push_back(std::nullopt);
                continue;
            }
            const Box box = BoxAt(*at);
            // The distance is measured from the centre asked for, so a label may not wander off to
            // a free spot where it would no longer seem to belong to its character.
            EXPECT_LE(glm::length(*at - ask.centre), LabelLayout::kFarthest) << "label " << i;
            EXPECT_TRUE(box.low.x >= 0 && box.low.y >= 0 && box.high.x <= 400 && box.high.y <= 300)
                << "label " << i << " leaves the picture";
            for (std::size_t j = 0; j < placed.size(); ++j) {
                EXPECT_FALSE(placed[j] && box.Overlaps(*placed[j]))
                    << "labels " << j << " and " << i;
            }
            // Only bodies of another owner count. In this test an unnamed label has owner 0, so
            // every body is another's to it.
            for (const Body& body : c.bodies) {
                EXPECT_FALSE(body.owner != ask.owner && box.Overlaps(body.box))
                    << "label " << i << " on a body";
            }
            placed.push_back(box);
        }
    }
}

TEST(LabelLayout, AnOwnBodyIsNoObstacleButAnotherIs) {
    LabelLayout layout;
    layout.AddObstacle(BoxAt({100, 100}, {30, 30}), Character(1));
    EXPECT_EQ(layout.Place({100, 100}, kSize, Character(1)), glm::vec2(100, 100))
        << "\"You\" on the guard";
    layout.Clear();
    layout.AddObstacle(BoxAt({100, 100}, {30, 30}), Character(1));
    // The same spot and the same body as before; only the owner differs, so the label must now
    // move aside.
    std::optional<glm::vec2> name = layout.Place({100, 100}, kSize, Character(2));
    ASSERT_TRUE(name);
    EXPECT_FALSE(BoxAt(*name).Overlaps(BoxAt({100, 100}, {30, 30})));
    layout.Clear();
    // The spot held both a body and, nearby, a placed label. Getting exactly the point asked for
    // shows that neither is left after Clear.
    EXPECT_EQ(layout.Place({100, 100}, kSize), glm::vec2(100, 100)) << "Clear drops the bodies too";
}

}  // namespace
}  // namespace desktop::test
