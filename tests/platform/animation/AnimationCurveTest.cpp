/*
 * Checks how a keyed curve is evaluated between, on and outside its keys. Keys are held in time
 * order whatever order they are added in, and a key's interpolation governs the stretch up to the
 * next key.
 */
#include "platform/animation/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace platform {
namespace {

using Interp = AnimationCurve::Interpolation;

struct Sample {
    float time;
    float expected;
};

TEST(AnimationCurveTest, MixedSegmentsEvaluateAndClampOutsideTheKeys) {
    // 0 → 10 linearly over [1, 2], then held at 10 until 3, where it steps to -4.
    AnimationCurve curve;
    curve.AddKey(3.0f, -4.0f);
    curve.AddKey(1.0f, 0.0f);  // out of order on purpose
    // Constant holds 10 from this key until 3.0, where the value jumps to -4 with no blend.
    curve.AddKey(2.0f, 10.0f, Interp::Constant);
    const Sample samples[] = {
        {-5.0f, 0.0f}, {1.0f, 0.0f},   {1.25f, 2.5f}, {1.5f, 5.0f},   {2.0f, 10.0f},
        {2.5f, 10.0f}, {2.99f, 10.0f}, {3.0f, -4.0f}, {40.0f, -4.0f},
    };
    for (const Sample& s : samples)
        EXPECT_FLOAT_EQ(curve.Evaluate(s.time), s.expected) << "at t=" << s.time;
    EXPECT_FLOAT_EQ(curve.EndTime(), 3.0f);
}

TEST(AnimationCurveTest, AKeyAtAnExistingTimeReplacesIt) {
    AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // The end key changes from 1 to 3, so the midpoint becomes 1.5. A second key at the same time
    // would make the size 3.
    curve.AddKey(1.0f, 3.0f);
    ASSERT_EQ(curve.keys().size(), 2u);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.5f);
}

TEST(AnimationCurveTest, DegenerateCurves) {
    // No keys at all evaluate to 0, and a NaN time falls back to the first key's value, here 2.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(7.0f).Evaluate(-1.0f), 7.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(7.0f).Evaluate(100.0f), 7.0f);
    const AnimationCurve ramp = AnimationCurve::Linear(0.0f, 2.0f, 1.0f, 4.0f);
    EXPECT_FLOAT_EQ(ramp.Evaluate(std::numeric_limits<float>::quiet_NaN()), 2.0f)
        << "a NaN time must not leak into the animated property";
}

}  // namespace
}  // namespace platform
