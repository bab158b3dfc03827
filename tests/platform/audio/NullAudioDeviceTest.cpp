/*
 * Feeds known samples to a NullAudioDevice and checks what it remembers: how many frames arrived,
 * which recent ones it kept, and the levels measured over them.
 */
#include "platform/audio/NullAudioDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace platform {
namespace {

std::vector<float> Ramp(std::size_t count, float from) {
    std::vector<float> samples(count);
    std::iota(samples.begin(), samples.end(), from);
    return samples;
}

TEST(NullAudioDeviceTest, KeepsOnlyTheMostRecentWindowInOrder) {
    // Ten frames of stereo kept; 25 frames submitted in uneven pieces.
    NullAudioDevice device(1000, 2, 0.01);
    const std::vector<float> samples = Ramp(50, 0.0f);
    device.Submit(samples.data(), 7);
    device.Submit(samples.data() + 14, 11);
    device.Submit(samples.data() + 36, 7);
    EXPECT_EQ(device.FramesSubmitted(), 25u);
    // Sample values equal their index, so the kept 10 stereo frames are samples 30 to 49, and
    // asking for 100 frames returns just those. The last 2 frames are samples 46 to 49.
    EXPECT_EQ(device.LastFrames(100), Ramp(20, 30.0f));
    EXPECT_EQ(device.LastFrames(2), Ramp(4, 46.0f));
}

TEST(NullAudioDeviceTest, LevelsAreMeasuredOverTheAskedWindow) {
    NullAudioDevice device(100, 1, 1.0);
    std::vector<float> loud(50, -0.8f);
    std::vector<float> quiet(50, 0.2f);
    device.Submit(loud.data(), loud.size());
    device.Submit(quiet.data(), quiet.size());
    EXPECT_FLOAT_EQ(device.Rms(0.5), 0.2f);
    EXPECT_FLOAT_EQ(device.Peak(0.5), 0.2f);
    EXPECT_FLOAT_EQ(device.Peak(1.0), 0.8f);
    // Half the window squares to 0.64 and half to 0.04.
    EXPECT_NEAR(device.Rms(1.0), std::sqrt((0.64f + 0.04f) / 2.0f), 1e-6f);
    device.Clear();
    EXPECT_EQ(device.Rms(1.0), 0.0f);
    EXPECT_EQ(device.FramesSubmitted(), 0u);
}

}  // namespace
}  // namespace platform
