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
// A decoded file keeps its samples as the file holds them until they are first read (played,
// or asked for with data()), and converts them then: a game loads its sounds at start and plays
// few of them early, and converting them all was a tenth of a headless start. Everything that
// can be wrong with a file is found when it is loaded, so a clip that exists always plays.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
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
    // The same, keeping the file handed over (its samples are converted on first read)
    // instead of a copy of them.
    static std::shared_ptr<AudioClip> DecodeWav(std::vector<std::uint8_t>&& file, std::string name,
                                                std::string* error = nullptr);
    // Samples made in code; channels 1 or 2, a rate in kMinRate..kMaxRate.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved,
                                                  int channels, int rate);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return rate_; }
    // Frames: one sample per channel.
    std::size_t samples() const { return frames_; }
    float length() const { return static_cast<float>(frames_) / static_cast<float>(rate_); }
    std::span<const float> data() const;

    // Adds out.size() / outChannels device frames of this clip, scaled by `gain`, reading from
    // `position` (in clip frames) and moving `step` clip frames per device frame. Returns the
    // position after the last frame. A looping read wraps (and interpolates across the seam);
    // otherwise it stops at the end and returns a position >= samples().
    double MixInto(std::span<float> out, int outChannels, double position, double step, float gain,
                   bool loop) const;

    // How a file stores its samples; what a clip keeps until they are first read.
    enum class Encoding : std::uint8_t { Unsigned8, Signed16, Float32 };

private:
    AudioClip(std::string name, std::vector<float> samples, int channels, int rate);
    AudioClip(std::string name, std::vector<std::uint8_t> file, std::size_t offset,
              Encoding encoding, int channels, int rate, std::size_t frames);

    // Converts the file's samples on the first read; any thread may be the first.
    void Decode() const;

    float Sample(std::size_t frame, int channel) const {
        return samples_[frame * static_cast<std::size_t>(channels_) +
                        static_cast<std::size_t>(channel)];
    }
    // One output frame's value for `outChannel`, interpolated at `position`.
    float Read(double position, int outChannel, int outChannels, bool loop) const;

    std::string name_;
    mutable std::once_flag decoded_;
    mutable std::vector<float> samples_;
    // The file the samples are in, from encodedAt_; emptied once samples_ holds them.
    mutable std::vector<std::uint8_t> encoded_;
    std::size_t encodedAt_ = 0;
    Encoding encoding_ = Encoding::Float32;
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
    static std::shared_ptr<AudioClip> Decode(std::vector<std::uint8_t>&& bytes,
                                             std::string_view path, std::string* problem);
};

}  // namespace platform
