/*
 * Checks the easing functions as plain arithmetic, with no engine running. One set of tests walks
 * all the listed curves for shared properties: fixed end points, clamped input, continuity and
 * range. The other set compares chosen points with values worked out by hand. Evaluate takes a
 * curve and a progress, and EvaluateFlash adds the number of flashes; with one flash both must
 * agree with the quadratic curves.
 */
#include "platform/animation/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform::test {
namespace {

// Kept by hand. A new curve gets the end point and continuity checks only once it is listed here.
constexpr Ease kAll[] = {Ease::Linear,  Ease::InQuad,   Ease::OutQuad,    Ease::InOutQuad,
                         Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::OutBack,
                         Ease::Flash,   Ease::InFlash,  Ease::OutFlash,   Ease::InOutFlash};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease ease : kAll) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << "a tween must land exactly on its target";
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << "clamped below";
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f) << "clamped above";
        // Comparisons with NaN are false, so an ordinary clamp can let it through and pass it on
        // to whatever is being animated. It has to come out as zero.
        EXPECT_EQ(Evaluate(ease, NAN), 0.0f);
    }
}

TEST(EaseTest, KnownValuesInside) {
    const struct {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        // 1 + 2.70158 (t−1)³ + 1.70158 (t−1)²: past the target before settling.
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBack, 0.25f, 0.8174097f},
        // One flash: the quad curves.
        {Ease::Flash, 0.5f, 0.5f},
        {Ease::InFlash, 0.5f, 0.25f},
        {Ease::OutFlash, 0.5f, 0.75f},
        {Ease::OutFlash, 0.25f, 0.4375f},
        {Ease::InOutFlash, 0.25f, 0.125f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.ease) << " at " << c.t);
        // For example, InOutQuad at 0.75 is 1 - 2 × 0.25² = 0.875, and OutBack at 0.5 is 1 -
        // 0.3377 + 0.4254, or about 1.0877.
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-6f);
    }
}

// A wrong branch in a piecewise curve shows as a jump; only OutBack may leave 0..1 or fall.
TEST(EaseTest, CurvesAreContinuousAndOnlyOutBackLeavesTheRangeOrFalls) {
    for (Ease ease : kAll) {
        SCOPED_TRACE(static_cast<int>(ease));
        float previous = 0.0f;
        float highest = 0.0f;
        for (int i = 1; i <= 1000; ++i) {
            float value = Evaluate(ease, static_cast<float>(i) / 1000.0f);
            // Progress moves by 0.001 per sample. The steepest slope is OutBack's start, about
            // 4.7, which gives steps of 0.0047, so 0.01 leaves room for it and still catches a
            // jump between branches.
            ASSERT_LT(std::abs(value - previous), 0.01f) << "jump at " << i;
            if (ease != Ease::OutBack) {
                ASSERT_GE(value, previous) << "falls at " << i;
                ASSERT_LE(value, 1.0f);
            }
            highest = std::max(highest, value);
            previous = value;
        }
        if (ease == Ease::OutBack) {
            EXPECT_NEAR(highest, 1.1f, 0.01f) << "overshoots by ~10 %";
        }
    }
}

TEST(EaseTest, SeveralFlashesAlternateUpAndDown) {
    // Progress times flashes tells the flash and the place in it; odd-numbered flashes rise and
    // even ones fall. Flash with 4 at 0.375 is 1.5, halfway down the second, so 0.5. InOutFlash
    // with 2 at 0.625 is 1.25, a quarter down, which reads the curve at 0.75 and gives 0.875. An
    // even count therefore ends at 0.
    const struct {
        Ease ease;
        int flashes;
        float t, expected;
    } cases[] = {
        {Ease::Flash, 2, 0.25f, 0.5f},         {Ease::Flash, 2, 0.5f, 1.0f},
        {Ease::Flash, 2, 0.75f, 0.5f},         {Ease::Flash, 2, 1.0f, 0.0f},  // a blink ends dark
        {Ease::Flash, 3, 1.0f, 1.0f},          {Ease::Flash, 4, 0.375f, 0.5f},
        {Ease::InFlash, 2, 0.25f, 0.25f},      {Ease::InFlash, 2, 0.75f, 0.25f},
        {Ease::OutFlash, 2, 0.25f, 0.75f},     {Ease::OutFlash, 2, 0.75f, 0.75f},
        {Ease::InOutFlash, 2, 0.625f, 0.875f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.ease) << " x" << c.flashes << " at " << c.t);
        EXPECT_NEAR(EvaluateFlash(c.ease, c.t, c.flashes), c.expected, 1e-6f);
    }
}

TEST(EaseTest, OneFlashIsTheQuadFamily) {
    const struct {
        Ease flash, quad;
    } pairs[] = {{Ease::Flash, Ease::Linear},
                 {Ease::InFlash, Ease::InQuad},
                 {Ease::OutFlash, Ease::OutQuad},
                 {Ease::InOutFlash, Ease::InOutQuad}};
    for (const auto& p : pairs) {
        for (float t : {0.1f, 0.4f, 0.6f, 0.9f}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(p.flash) << " at " << t);
            // Both entry points are compared, so the version without a count must behave as one
            // flash.
            EXPECT_FLOAT_EQ(EvaluateFlash(p.flash, t, 1), Evaluate(p.quad, t));
            EXPECT_FLOAT_EQ(Evaluate(p.flash, t), Evaluate(p.quad, t));
        }
    }
}

}  // namespace
}  // namespace platform::test
