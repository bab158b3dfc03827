/*
 * Checks the list helpers and the app rating helpers. The shuffle tests compare whole orders for
 * fixed seeds, so a change in how numbers are drawn or items are moved shows up at once. The
 * rating tests check the text for known counts, then draw many random ratings and hold them to
 * their bounds.
 */
#include "VantorInteractive/Adwright/VantorAds/VantorUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "platform/core/Random.h"

namespace VantorInteractive::VantorAds {
namespace {

// Starts from 0, 1, 2 and so on, so the returned list is the permutation itself and a lost or
// doubled item is easy to spot.
std::vector<int> Shuffled(std::size_t count, std::int32_t seed) {
    std::vector<int> items(count);
    std::iota(items.begin(), items.end(), 0);
    VantorUtils::Shuffle(items, seed);
    return items;
}

TEST(VantorUtilsTest, ShuffleGivesOneOrderPerSeedOnEveryBuild) {
    // Pinned orders: the rotation must not change with the standard library or the compiler.
    EXPECT_EQ(Shuffled(8, 0), (std::vector<int>{0, 5, 6, 7, 2, 4, 3, 1}));
    EXPECT_EQ(Shuffled(8, 6), (std::vector<int>{3, 6, 5, 7, 4, 1, 2, 0}));
    // The last seed is one below the 32-bit maximum, so the seed + 1 further down still fits
    // without overflow.
    for (std::int32_t seed : {0, 1, 6, 41, 2147483646}) {
        SCOPED_TRACE(seed);
        std::vector<int> order = Shuffled(12, seed);
        EXPECT_EQ(order, Shuffled(12, seed));
        // The other seed's list serves only as a source of the same 12 numbers; its order does not
        // matter here.
        EXPECT_TRUE(
            std::is_permutation(order.begin(), order.end(), Shuffled(12, seed + 1).begin()));
    }
    EXPECT_NE(Shuffled(12, 1), Shuffled(12, 2));
}

TEST(VantorUtilsTest, ShuffleTakesAnyIndexableListAndLeavesTinyOnesAlone) {
    std::array<std::string, 4> names{"a", "b", "c", "d"};
    VantorUtils::Shuffle(names, 3);
    std::vector<std::string> sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"a", "b", "c", "d"}));

    EXPECT_TRUE(Shuffled(0, 5).empty());
    EXPECT_EQ(Shuffled(1, 5), (std::vector<int>{0}));
}

TEST(VantorUtilsTest, SwapExchangesTwoItemsAndAnItemWithItself) {
    std::vector<int> items{10, 20, 30};
    VantorUtils::Swap(items, 0, 2);
    EXPECT_EQ(items, (std::vector<int>{30, 20, 10}));
    VantorUtils::Swap(items, 1, 1);
    EXPECT_EQ(items, (std::vector<int>{30, 20, 10}));
}

TEST(VantorUtilsTest, RatingTextIsThousandsWithOneDecimalCutNotRounded) {
    const struct {
        std::int32_t count;
        const char* text;
    } cases[] = {
        {1000, "(1.0K)"},   {1099, "(1.0K)"},   {45399, "(45.3K)"}, {45300, "(45.3K)"},
        {45350, "(45.3K)"}, {99999, "(99.9K)"}, {12000, "(12.0K)"}, {9999, "(9.9K)"},
    };
    for (const auto& c : cases) EXPECT_EQ(VantorUtils::FormatRatingValue(c.count), c.text);
}

TEST(VantorUtilsTest, DrawnRatingsStayInsideTheirBounds) {
    platform::Random::InitState(7);
    for (int i = 0; i < 2000; ++i) {
        const float fill = VantorUtils::GetAppRatingFill();
        ASSERT_GE(fill, 0.85f);
        ASSERT_LE(fill, 0.95f);
        const std::string text = VantorUtils::GetAppRatingValue();
        ASSERT_EQ(text.front(), '(');
        ASSERT_EQ(text.substr(text.size() - 2), "K)");
        // For "(45.3K)", 7 characters long, this takes 4 characters from index 1 and leaves
        // "45.3".
        const double value = std::stod(text.substr(1, text.size() - 3));
        ASSERT_GE(value, 1.0) << text;
        ASSERT_LE(value, 99.9) << text;
    }
}

}  // namespace
}  // namespace VantorInteractive::VantorAds
