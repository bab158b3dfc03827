/*
 * Checks the null audio device as a recorder: it is fed frames and silence in uneven pieces, then
 * asked for its latest samples, its levels and its running frame count. The device keeps a fixed
 * window, its length in seconds times the rate, while the count covers everything submitted. Sound
 * samples mostly come from a rising ramp, so a lost, repeated or misplaced sample shows up as a
 * wrong value.
 */
#include "platform/audio/NullAudioDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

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
    // Eleven frames are more than the ten the window holds, so this single piece overfills it.
    device.Submit(samples.data() + 14, 11);
    device.Submit(samples.data() + 36, 7);
    EXPECT_EQ(device.FramesSubmitted(), 25u);
    // The 25 frames are samples 0 to 49; the last ten frames are samples 30 to 49, and asking for
    // 100 yields no more than those.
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
    // The loud half is negative, so 0.8 comes out only if the peak is taken from magnitudes.
    EXPECT_FLOAT_EQ(device.Peak(1.0), 0.8f);
    EXPECT_NEAR(device.Rms(1.0), std::sqrt((0.64f + 0.04f) / 2.0f), 1e-6f);
    device.Clear();
    EXPECT_EQ(device.Rms(1.0), 0.0f);
    EXPECT_EQ(device.FramesSubmitted(), 0u);
}

// Silence is only counted until sound follows it; what the device reports must still be the
// tail of everything submitted, zeros included, wherever the ring stood when it began.
TEST(NullAudioDeviceTest, SilenceKeepsItsPlaceAmongTheSound) {
    struct Case {
        std::string name;
        std::vector<int> pieces;  // frames submitted in turn: sound if positive, silence if not
    };
    const std::vector<Case> cases = {
        {"silence after sound", {6, -3}},
        {"sound after silence", {-4, 5}},
        {"silence while the ring grows", {3, -2, 2}},
        {"silence across the wrap", {8, -5, 4}},
        {"more silence than the window", {9, -25, 3}},
        {"only silence", {-4, -30}},
        {"silence between wrapped sound", {12, -1, 7, -9, 2, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NullAudioDevice device(1000, 2, 0.01);  // ten stereo frames kept
        std::vector<float> everything;
        // Starts at 1, not 0, so that no sound sample can be mistaken for silence.
        float next = 1.0f;
        for (int piece : c.pieces) {
            const auto frames = static_cast<std::size_t>(std::abs(piece));
            std::vector<float> samples =
                piece > 0 ? Ramp(frames * 2, next) : std::vector<float>(frames * 2, 0.0f);
            if (piece > 0) {
                next += static_cast<float>(samples.size());
                device.Submit(samples.data(), frames);
            } else {
                device.SubmitSilence(samples.data(), frames);
            }
            everything.insert(everything.end(), samples.begin(), samples.end());
        }
        EXPECT_EQ(device.FramesSubmitted(), everything.size() / 2);
        for (std::size_t asked : {1u, 4u, 10u, 40u}) {
            // Capped by the request, by what was submitted and by the 20 samples kept. With pieces
            // 8, -5, 4, asking for ten frames expects one frame of sound, five silent, then four
            // of sound.
            const std::size_t count =
                std::min(asked * 2, std::min<std::size_t>(everything.size(), 20));
            const std::vector<float> tail(everything.end() - static_cast<std::ptrdiff_t>(count),
                                          everything.end());
            EXPECT_EQ(device.LastFrames(asked), tail) << asked << " frames asked";
        }
    }
}

TEST(NullAudioDeviceTest, ClearForgetsPendingSilence) {
    NullAudioDevice device(1000, 1, 0.01);
    const std::vector<float> sound = Ramp(4, 1.0f), zeros(6, 0.0f);
    device.SubmitSilence(zeros.data(), zeros.size());
    device.Clear();
    device.Submit(sound.data(), sound.size());
    // Had the six silent frames survived the clear, they would fit in the ten-frame window and
    // come back ahead of the sound.
    EXPECT_EQ(device.LastFrames(10), sound);
}

}  // namespace
}  // namespace platform
