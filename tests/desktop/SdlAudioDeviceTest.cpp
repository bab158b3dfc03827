/*
 * Opens the audio device under different driver settings and checks which kind comes back and how
 * much sound it holds on to. The driver is chosen through an environment variable, which has to be
 * set before Open. One driver name cannot be opened and leads to the silent device; the other
 * gives a real SDL queue without needing a sound card.
 */
#include <gtest/gtest.h>

#include <vector>

#include "desktop/SdlAudioDevice.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/LogCapture.h"
#include "support/ScopedEnvironment.h"

namespace desktop::test {
namespace {

using namespace platform;

TEST(SdlAudioDevice, WithoutASoundCardFallsBackToASilentDeviceWithOneLogLine) {
    ScopedEnvironment env;
    env.Set("SDL_AUDIODRIVER", "no-such-driver");
    ScopedLogCapture log;
    std::unique_ptr<AudioOutputDevice> device = SdlAudioDevice::Open();
    ASSERT_TRUE(device);
    EXPECT_NE(dynamic_cast<NullAudioDevice*>(device.get()), nullptr);
    EXPECT_EQ(device->SampleRate(), 44100);
    EXPECT_EQ(device->Channels(), 2);
    EXPECT_EQ(log->Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log->Contains("No sound"));
}

// Nothing listens to a window's silent output, so the stand-in must not keep the null
// device's half minute (10 MB) of it.
TEST(SdlAudioDevice, TheSilentStandInKeepsOnlyAShortRecord) {
    ScopedEnvironment env;
    env.Set("SDL_AUDIODRIVER", "no-such-driver");
    ScopedLogCapture log;
    std::unique_ptr<AudioOutputDevice> device = SdlAudioDevice::Open();
    auto* silent = dynamic_cast<NullAudioDevice*>(device.get());
    ASSERT_NE(silent, nullptr);
    const std::size_t frames = 3 * 44100;
    std::vector<float> samples(frames * 2, 0.5f);
    silent->Submit(samples.data(), frames);
    EXPECT_EQ(silent->FramesSubmitted(), frames);
    // Counted in samples, two for each frame. FramesSubmitted still counts the whole submission,
    // though its start is no longer held.
    const auto kept = static_cast<std::size_t>(SdlAudioDevice::kSilentKeepSeconds * 44100) * 2;
    EXPECT_LT(kept, samples.size());
    EXPECT_EQ(silent->LastFrames(frames).size(), kept);
}

TEST(SdlAudioDevice, QueuesSubmittedSoundAndDropsWhatFallsTooFarBehind) {
    ScopedEnvironment env;
    env.Set("SDL_AUDIODRIVER", "dummy");
    std::unique_ptr<AudioOutputDevice> device = SdlAudioDevice::Open();
    auto* sdl = dynamic_cast<SdlAudioDevice*>(device.get());
    ASSERT_NE(sdl, nullptr) << "SDL's dummy driver always opens";
    EXPECT_EQ(sdl->SampleRate(), 44100);
    EXPECT_EQ(sdl->Channels(), 2);

    const std::size_t second = 44100;
    // One second of stereo floats is 44100 * 2 * 4 = 352800 bytes.
    std::vector<float> samples(second * 2, 0.25f);
    sdl->Submit(samples.data(), second);
    EXPECT_GT(sdl->QueuedBytes(), 0u);
    // A second's backlog is far more than playback may trail the game: it goes.
    const std::size_t tenMs = second / 100;
    // The new 441 frames come to 3528 bytes, so the limit below holds only if the old second was
    // dropped.
    sdl->Submit(samples.data(), tenMs);
    EXPECT_LE(sdl->QueuedBytes(), tenMs * 2 * sizeof(float));
}

}  // namespace
}  // namespace desktop::test
