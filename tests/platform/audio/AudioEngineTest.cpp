#include "platform/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "platform/core/Time.h"

namespace platform::test {
namespace {

using AudioEngineTest = AudioTest;

// Frame steps rarely make whole device frames; the fractions must add up, not be dropped.
TEST_F(AudioEngineTest, DeviceReceivesExactlyTheFramesOfTheClock) {
    struct Case {
        int rate;
        int channels;
        int frames;
        float step;
    };
    const Case cases[] = {
        {44100, 2, 144, 1.0f / 144.0f}, {48000, 1, 60, 1.0f / 60.0f}, {22050, 2, 100, 0.0123f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        AudioEngine::SetDevice(std::make_unique<NullAudioDevice>(c.rate, c.channels));
        Step(c.frames, c.step);
        // For example, 100 steps of 0.0123 s at 22050 Hz make about 27121.5 frames. One frame of
        // tolerance covers the unfinished fraction, whereas rounding on each step would drift much
        // further.
        const double expected = static_cast<double>(c.frames) * c.step * c.rate;
        EXPECT_NEAR(static_cast<double>(Output().FramesSubmitted()), expected, 1.0);
        EXPECT_EQ(Output().Channels(), c.channels);
    }
}

TEST_F(AudioEngineTest, SilenceKeepsFlowingWhenNothingPlaysOrTimeIsStopped) {
    Time::SetTimeScale(0.0f);
    Step(60);
    // One second at 60 steps of 735 frames, although scaled time stands still.
    EXPECT_EQ(Output().FramesSubmitted(), 44100u);
    EXPECT_EQ(Output().Peak(1.0), 0.0f);
}

TEST_F(AudioEngineTest, NullDeviceIsPutBackWhenNoneIsGiven) {
    AudioEngine::SetDevice(std::make_unique<NullAudioDevice>(8000, 1));
    AudioEngine::SetDevice(nullptr);
    EXPECT_EQ(AudioEngine::Device().SampleRate(), 44100);
    EXPECT_NE(dynamic_cast<NullAudioDevice*>(&AudioEngine::Device()), nullptr);
}

// A constant (0.6 + 0.2) / 2 = 0.4 has an RMS equal to its level.
TEST_F(AudioEngineTest, MonoDeviceHearsStereoClipsAsTheirAverage) {
    AudioEngine::SetDevice(std::make_unique<NullAudioDevice>(44100, 1));
    std::vector<float> frames;
    for (int i = 0; i < 44100; ++i) frames.insert(frames.end(), {0.6f, 0.2f});
    MakeSource(AudioClip::FromSamples("Wide", std::move(frames), 2, 44100))->Play();
    Step(3);
    EXPECT_FLOAT_EQ(RecentRms(), 0.4f);
}

// The mix buffer is reused from frame to frame: a frame mixed after others must hear only what
// plays in it, never the remains of an earlier frame.
TEST_F(AudioEngineTest, AFrameHearsOnlyWhatPlaysInIt) {
    AudioSource* loud = MakeSource(Square(1.0f, 0.8f), "", "Loud");
    loud->Play();
    Step(3);
    loud->Stop();
    Step(5);
    EXPECT_EQ(Output().Peak(5 * kFrameSeconds), 0.0f);
    MakeSource(Square(1.0f, 0.25f), "", "Soft")->Play();
    Step(1);
    EXPECT_FLOAT_EQ(RecentRms(1), 0.25f);
    Step(2);
    EXPECT_FLOAT_EQ(RecentRms(2), 0.25f);
}

}  // namespace
}  // namespace platform::test
