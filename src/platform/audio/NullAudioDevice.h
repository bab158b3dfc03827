#pragma once
// A device with no sound card behind it: it keeps the most recent output so tests can hear
// what plays (levels over a window), and drops the oldest once it holds its limit. Silence is
// counted rather than stored, and written out only when sound follows it: a headless day is
// mostly silent, and copying its zeros was a noticeable part of the frame.

#include <cstdint>
#include <vector>

#include "platform/audio/AudioOutputDevice.h"

namespace platform {

class NullAudioDevice final : public AudioOutputDevice {
public:
    static constexpr int kDefaultSampleRate = 44100;
    static constexpr int kDefaultChannels = 2;
    static constexpr double kDefaultKeepSeconds = 30.0;

    explicit NullAudioDevice(int sampleRate = kDefaultSampleRate, int channels = kDefaultChannels,
                             double keepSeconds = kDefaultKeepSeconds);
    // Made with the default rate, channels and window.
    bool IsDefault() const;

    int SampleRate() const override { return rate_; }
    int Channels() const override { return channels_; }
    void Submit(const float* interleaved, std::size_t frames) override;
    void SubmitSilence(const float* zeros, std::size_t frames) override;

    // Every frame ever submitted, kept or not.
    std::uint64_t FramesSubmitted() const { return submitted_; }
    // Interleaved samples of the last `frames` frames, or of all kept ones if fewer.
    std::vector<float> LastFrames(std::size_t frames) const;
    // Levels over the last `seconds` of output, all channels; 0 when nothing was kept.
    float Rms(double seconds) const;
    float Peak(double seconds) const;
    void Clear();

private:
    std::size_t FramesIn(double seconds) const;
    // Appends `count` samples to the ring: copied from `from`, or zeros when it is null.
    void Write(const float* from, std::size_t count);
    void FlushSilence();

    int rate_;
    int channels_;
    std::size_t capacity_;     // samples
    std::vector<float> ring_;  // grows up to capacity_, then wraps at next_
    std::size_t next_ = 0;     // where the next sample goes once the ring is full
    std::size_t silence_ = 0;  // zero samples that follow the ring's newest, up to capacity_
    std::uint64_t submitted_ = 0;
};

}  // namespace platform
