/*
 * Checks that the static Random repeats its sequence from a seed and draws just as a
 * RandomGenerator with that seed does, and pins the edges of its ranges. Its state is shared
 * between calls, so each test seeds it before drawing.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/RandomGenerator.h"

namespace platform {
namespace {

// Mixes the three kinds of draw, so two sequences match only if each kind also advances the state
// alike.
std::vector<float> Draws() {
    std::vector<float> draws;
    for (int i = 0; i < 100; ++i) {
        draws.push_back(static_cast<float>(Random::Range(0, 1000)));
        draws.push_back(Random::Range(-2.0f, 2.0f));
        draws.push_back(Random::Value());
    }
    return draws;
}

TEST(Random, InitStateRestartsTheSameSequenceAsAGeneratorWithThatSeed) {
    Random::InitState(1234u);
    std::vector<float> first = Draws();
    Random::InitState(1234u);
    EXPECT_EQ(Draws(), first);

    RandomGenerator generator(1234u);
    std::vector<float> expected;
    for (int i = 0; i < 100; ++i) {
        expected.push_back(static_cast<float>(generator.Range(0, 1000)));
        expected.push_back(generator.Range(-2.0f, 2.0f));
        expected.push_back(generator.Value());
    }
    EXPECT_EQ(first, expected);

    Random::InitState(1235u);
    EXPECT_NE(Draws(), first);
}

TEST(Random, EmptyAndSinglePointRanges) {
    Random::InitState(1u);
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, -4), 4);
    // The upper end is exclusive, so 4 is the only possible result.
    EXPECT_EQ(Random::Range(4, 5), 4);
    EXPECT_EQ(Random::Range(0.5f, 0.5f), 0.5f);
}

}  // namespace
}  // namespace platform
