#pragma once
// Decoded sound: interleaved float samples in -1..1 at the clip's own rate.
//
// Clips keep the rate they were recorded at and are resampled while they are mixed (linear
// interpolation), so a device of any rate can play any clip and a source's time is measured
// in the clip's seconds whatever the device does. Decoding reads RIFF/WAVE files holding PCM
// (8-bit unsigned, 16-bit signed) or 32-bit IEEE float, mono or stereo, and refuses anything
// malformed, truncated or absurdly large with a reason instead of crashing.
//
// A clip is immutable once made; share it with std::shared_ptr between sources and threads.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/ResourceLoader.h"

namespace platform {

class AudioClip {
public:
    // Clips longer than this many samples (all channels) are refused: about ten minutes of
    // stereo at 48 kHz, far past any sound a game ships in memory.
    static constexpr std::size_t kMaxSamples = std::size_t{1} << 26;
    static constexpr int kMinRate = 4000;
    static constexpr int kMaxRate = 192000;

    // Null with `error` set (when given) if the bytes are not a usable WAV file.
    static std::shared_ptr<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes,
                                                std::string name, std::string* error = nullptr);
    // Samples made in code; channels 1 or 2, a rate in kMinRate..kMaxRate.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved,
                                                  int channels, int rate);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return rate_; }
    // Frames: one sample per channel.
    std::size_t samples() const { return frames_; }
    float length() const { return static_cast<float>(frames_) / static_cast<float>(rate_); }
    std::span<const float> data() const { return samples_; }

    // Adds out.size() / outChannels device frames of this clip, scaled by `gain`, reading from
    // `position` (in clip frames) and moving `step` clip frames per device frame. Returns the
    // position after the last frame. A looping read wraps (and interpolates across the seam);
    // otherwise it stops at the end and returns a position >= samples().
    double MixInto(std::span<float> out, int outChannels, double position, double step, float gain,
                   bool loop) const;

private:
    AudioClip(std::string name, std::vector<float> samples, int channels, int rate);

    float Sample(std::size_t frame, int channel) const {
        return samples_[frame * static_cast<std::size_t>(channels_) +
                        static_cast<std::size_t>(channel)];
    }
    // One output frame's value for `outChannel`, interpolated at `position`.
    float Read(double position, int outChannel, int outChannels, bool loop) const;

    std::string name_;
    std::vector<float> samples_;
    int channels_;
    int rate_;
    std::size_t frames_;
};

// Sounds come from ".wav" files, decoded afresh on each load.
template <>
struct ResourceLoader<AudioClip> {
    static constexpr std::array<std::string_view, 1> kExtensions{".wav"};
    // No clip the decoder accepts comes from a larger file.
    static constexpr std::uintmax_t kLargestFile = AudioClip::kMaxSamples * 4 + (1u << 20);
    static constexpr std::string_view kTooLarge = "is too large for a sound";
    static constexpr bool kShared = false;
    static std::shared_ptr<AudioClip> Decode(std::span<const std::uint8_t> bytes,
                                             std::string_view path, std::string* problem);
};

}  // namespace platform
