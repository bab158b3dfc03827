#include "platform/core/RandomGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <numeric>

namespace platform {
namespace {

// Sum over buckets of (observed - expected)^2 / expected, for equally likely buckets.
template <std::size_t N>
double ChiSquare(const std::array<int, N>& counts) {
    double total = std::accumulate(counts.begin(), counts.end(), 0.0);
    double expected = total / N;
    double sum = 0.0;
    for (int count : counts) sum += (count - expected) * (count - expected) / expected;
    return sum;
}

TEST(RandomGenerator, MatchesThePublishedPcg32Sequence) {
    // The reference generator's demo output for seed 42, stream 54: the guarantee that a seed
    // means the same draws everywhere.
    RandomGenerator generator(42u, 54u);
    for (std::uint32_t expected :
         {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu}) {
        EXPECT_EQ(generator.NextUInt(), expected);
    }
}

TEST(RandomGenerator, SameSeedSameSequenceOtherSeedOtherSequence) {
    RandomGenerator a(7), b(7), c(8), otherStream(7, 1);
    int differentFromC = 0;
    int differentFromStream = 0;
    for (int i = 0; i < 1000; ++i) {
        float fa = a.Range(-5.0f, 5.0f);
        int ia = a.Range(0, 1000);
        EXPECT_EQ(fa, b.Range(-5.0f, 5.0f));
        EXPECT_EQ(ia, b.Range(0, 1000));
        differentFromC += c.Range(0, 1000) != ia;
        differentFromStream += otherStream.Range(0, 1000) != ia;
        c.Range(-5.0f, 5.0f);
        otherStream.Range(-5.0f, 5.0f);
    }
    EXPECT_GT(differentFromC, 900);
    EXPECT_GT(differentFromStream, 900);
}

TEST(RandomGenerator, IntegerRangesExcludeTheUpperEnd) {
    struct Case {
        int min, max, lowest, highest;
    };
    const Case cases[] = {
        {0, 1, 0, 0},   {5, 5, 5, 5},
        {5, 3, 5, 5},  // empty ranges give min
        {-3, 3, -3, 2}, {INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1},
    };
    RandomGenerator generator(1);
    for (const Case& c : cases) {
        int seenLow = INT_MAX, seenHigh = INT_MIN;
        for (int i = 0; i < 2000; ++i) {
            int v = generator.Range(c.min, c.max);
            seenLow = std::min(seenLow, v);
            seenHigh = std::max(seenHigh, v);
        }
        EXPECT_EQ(seenLow, c.lowest) << c.min << ".." << c.max;
        EXPECT_EQ(seenHigh, c.highest) << c.min << ".." << c.max;
    }
    // The widest range must not overflow (the sanitizer build checks) and must cover both signs.
    bool negative = false, positive = false;
    for (int i = 0; i < 100; ++i) {
        int v = generator.Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomGenerator, FloatRangesStayWithinBothEnds) {
    struct Case {
        float min, max;
    };
    const Case cases[] = {{2.0f, 2.0f}, {-1.0f, 1.0f}, {0.1f, 0.3f}, {1e30f, 3e30f}, {5.0f, -5.0f}};
    RandomGenerator generator(2);
    for (const Case& c : cases) {
        float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        for (int i = 0; i < 5000; ++i) {
            float v = generator.Range(c.min, c.max);
            ASSERT_GE(v, lo) << c.min << ".." << c.max;
            ASSERT_LE(v, hi) << c.min << ".." << c.max;
        }
    }
    for (int i = 0; i < 5000; ++i) {
        float v = generator.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(RandomGenerator, DrawsAreRoughlyUniform) {
    // Fixed seed, so the loose bounds cannot flake; 9 degrees of freedom make 40 very unlikely
    // for a fair generator and certain for a skewed one.
    RandomGenerator generator(3);
    std::array<int, 10> ints{}, floats{};
    for (int i = 0; i < 100000; ++i) {
        ++ints[static_cast<std::size_t>(generator.Range(0, 10))];
        auto bucket = static_cast<std::size_t>(generator.Value() * 10.0f);
        ++floats[std::min<std::size_t>(bucket, 9)];
    }
    EXPECT_LT(ChiSquare(ints), 40.0);
    EXPECT_LT(ChiSquare(floats), 40.0);
}

TEST(RandomGenerator, BoundedIntegersHaveNoModuloBias) {
    // With a span of 3 * 2^30 a plain modulo makes the lowest 2^30 values twice as likely:
    // half the draws instead of a third.
    RandomGenerator generator(4);
    const int top = static_cast<int>(std::int64_t{INT_MIN} + 3 * (std::int64_t{1} << 30));
    const int lowestQuarterEnd = INT_MIN + (1 << 30);
    int low = 0;
    const int draws = 30000;
    for (int i = 0; i < draws; ++i) low += generator.Range(INT_MIN, top) < lowestQuarterEnd;
    EXPECT_NEAR(static_cast<double>(low) / draws, 1.0 / 3.0, 0.02);
}

TEST(RandomGenerator, ShuffleIsAReproduciblePermutation) {
    std::vector<int> original(100);
    std::iota(original.begin(), original.end(), 0);
    std::vector<int> a = original, b = original;
    RandomGenerator first(5), second(5);
    first.Shuffle(a);
    second.Shuffle(b);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, original);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, original);

    std::vector<int> empty, single{9};
    first.Shuffle(empty);
    first.Shuffle(single);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(single, std::vector<int>{9});
}

TEST(RandomGenerator, ShuffleMakesEveryOrderEquallyLikely) {
    // The classic off-by-one (swapping with any index every step) skews the six orders of
    // three items visibly; 5 degrees of freedom make 30 very unlikely for a fair shuffle.
    RandomGenerator generator(6);
    std::map<std::vector<char>, int> seen;
    for (int i = 0; i < 60000; ++i) {
        std::vector<char> items{'a', 'b', 'c'};
        generator.Shuffle(items);
        ++seen[items];
    }
    ASSERT_EQ(seen.size(), 6u);
    std::array<int, 6> counts{};
    std::transform(seen.begin(), seen.end(), counts.begin(),
                   [](const auto& e) { return e.second; });
    EXPECT_LT(ChiSquare(counts), 30.0);
}

}  // namespace
}  // namespace platform
