#pragma once
// The sound card, through SDL's audio queue: float32 stereo at 44.1 kHz.
//
// The engine mixes on the main thread once a frame and submits the result; SDL's own thread
// plays what is queued. Open never fails the program: when no device opens (no sound card, no
// audio server) it gives a NullAudioDevice instead, with one log line, and the game runs
// silent exactly as it runs headless.

#include <memory>

#include <SDL.h>

#include "platform/audio/AudioOutputDevice.h"

namespace desktop {

class SdlAudioDevice final : public platform::AudioOutputDevice {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    // More than this much queued sound means the game fell behind playback (it stalled, or
    // frames came in a burst); the excess is dropped so sound never lags the picture.
    static constexpr double kMostQueuedSeconds = 0.25;
    // What the silent stand-in keeps of its output: nothing listens to a window's sound, and
    // the null device's default half minute is 10 MB of a window's memory.
    static constexpr double kSilentKeepSeconds = 1.0;

    static std::unique_ptr<platform::AudioOutputDevice> Open();
    ~SdlAudioDevice() override;

    int SampleRate() const override { return kSampleRate; }
    int Channels() const override { return kChannels; }
    void Submit(const float* interleaved, std::size_t frames) override;

    // Bytes SDL has not played yet.
    std::size_t QueuedBytes() const;

private:
    explicit SdlAudioDevice(SDL_AudioDeviceID device) : device_(device) {}
    SDL_AudioDeviceID device_;
};

}  // namespace desktop
