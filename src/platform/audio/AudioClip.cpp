/*
 * Turns WAV bytes into float samples and mixes them into an output buffer at any speed. Loading
 * has two stages: Parse checks the whole file and finds the sample bytes, and Decode converts them
 * when the samples are first needed, then frees the file. Clips made by FromSamples skip both
 * stages. MixInto makes sure the samples are there, then reads between frames through Read and
 * hands back the position for the next call.
 */
#include "platform/audio/AudioClip.h"

#include <cassert>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>

namespace platform {
namespace {

// WAVE format tags.
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Chunks are read from a span and never past it; every size is checked before use.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t remaining() const { return bytes_.size() - offset_; }
    std::size_t offset() const { return offset_; }

    // A skip that does not fit moves nothing and returns false.
    bool Skip(std::size_t count) {
        if (count > remaining()) return false;
        offset_ += count;
        return true;
    }
    // The view points into the file's bytes and lives no longer than they do.
    std::optional<std::string_view> Tag() {
        if (remaining() < 4) return std::nullopt;
        std::string_view tag(reinterpret_cast<const char*>(bytes_.data() + offset_), 4);
        offset_ += 4;
        return tag;
    }
    std::optional<std::uint32_t> U32() {
        if (remaining() < 4) return std::nullopt;
        const std::uint8_t* p = bytes_.data() + offset_;
        offset_ += 4;
        // WAV numbers are little-endian; building them byte by byte works on any host and at any
        // alignment. The bytes 44 AC 00 00 (hex) give 0xAC44, which is 44100.
        return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
               std::uint32_t{p[3]} << 24;
    }
    std::optional<std::uint16_t> U16() {
        if (remaining() < 2) return std::nullopt;
        const std::uint8_t* p = bytes_.data() + offset_;
        offset_ += 2;
        return static_cast<std::uint16_t>(p[0] | p[1] << 8);
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

struct WavFormat {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

// The outcome of one parsing step: an empty string means it went well.
using Problem = std::string;

// The size test is what allows the unchecked dereferences below: the fields read or skipped take
// 2+2+4+4+2+2 = 16 bytes. The values themselves are judged later, in CheckFormat.
Problem ParseFormat(std::span<const std::uint8_t> chunk, WavFormat& format) {
    if (chunk.size() < 16) return "fmt chunk is too short";
    ByteReader r(chunk);
    format.tag = *r.U16();
    format.channels = *r.U16();
    format.rate = *r.U32();
    r.Skip(4);  // byte rate: derived, and often wrong in files from careless writers
    format.blockAlign = *r.U16();
    format.bits = *r.U16();
    if (format.tag == kFormatExtensible) {
        // cbSize, valid bits, channel mask, then the sub-format GUID whose first two bytes are
        // the plain format tag.
        if (chunk.size() < 40) return "extensible fmt chunk is too short";
        // The 16 bytes already read plus these 8 lead to offset 24, where the sub-format begins.
        r.Skip(8);
        format.tag = *r.U16();
    }
    return {};
}

// Expects an extensible tag to have been replaced by its plain one already. Once this passes,
// blockAlign is at least 1, so Parse can divide by it.
Problem CheckFormat(const WavFormat& f) {
    if (f.tag != kFormatPcm && f.tag != kFormatFloat)
        return "unsupported encoding (format tag " + std::to_string(f.tag) + ")";
    if (f.channels < 1 || f.channels > 2)
        return "unsupported channel count " + std::to_string(f.channels);
    if (f.rate < static_cast<std::uint32_t>(AudioClip::kMinRate) ||
        f.rate > static_cast<std::uint32_t>(AudioClip::kMaxRate))
        return "unsupported sample rate " + std::to_string(f.rate);
    const bool pcm = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16);
    const bool flt = f.tag == kFormatFloat && f.bits == 32;
    if (!pcm && !flt) return "unsupported sample size " + std::to_string(f.bits) + " bits";
    // 16-bit stereo needs 2 * 16 / 8 = 4 bytes a frame. Decode steps through the samples by their
    // width alone, so a file with padded frames would be read out of step.
    if (f.blockAlign != f.channels * f.bits / 8) return "block size does not match the format";
    return {};
}

AudioClip::Encoding EncodingOf(const WavFormat& f) {
    if (f.tag == kFormatFloat) return AudioClip::Encoding::Float32;
    return f.bits == 8 ? AudioClip::Encoding::Unsigned8 : AudioClip::Encoding::Signed16;
}

// Bytes per sample of one channel. It must agree with what DecodeSample reads, since Decode moves
// on by this much.
std::size_t WidthOf(AudioClip::Encoding encoding) {
    switch (encoding) {
        case AudioClip::Encoding::Unsigned8:
            return 1;
        case AudioClip::Encoding::Signed16:
            return 2;
        case AudioClip::Encoding::Float32:
            return 4;
    }
    return 4;
}

// Integer samples map to -1 up to just below 1. In 8 bits, 0 gives -1, 128 gives 0 and 255 gives
// about 0.992; in 16 bits, -32768 gives -1.
float DecodeSample(const std::uint8_t* p, AudioClip::Encoding encoding) {
    if (encoding == AudioClip::Encoding::Float32) {
        std::uint32_t bits = std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                             std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
        float value;
        std::memcpy(&value, &bits, sizeof value);
        // A NaN or infinity would poison every mix it reaches.
        return std::isfinite(value) ? value : 0.0f;
    }
    if (encoding == AudioClip::Encoding::Unsigned8)
        return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    // The cast to a signed 16-bit type restores the sign: the bytes FF FF become -1, not 65535.
    auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | p[1] << 8));
    return static_cast<float>(value) / 32768.0f;
}

// What the walk has found so far. An empty optional means the chunk has not turned up, which is
// also how a second one is noticed.
struct Chunks {
    std::optional<WavFormat> format;
    std::optional<std::span<const std::uint8_t>> data;
};

// Walks the chunk list inside the RIFF body; chunks may come in any order.
Problem ReadChunks(std::span<const std::uint8_t> body, Chunks& found) {
    ByteReader r(body);
    // A chunk header takes 8 bytes. Fewer than that left over at the end are ignored, not
    // reported.
    while (r.remaining() >= 8) {
        std::string_view tag = *r.Tag();
        std::uint32_t size = *r.U32();
        // This has to precede the subspan, whose bounds are not checked.
        if (size > r.remaining()) return "chunk '" + std::string(tag) + "' runs past the end";
        auto chunk = body.subspan(r.offset(), size);
        if (tag == "fmt ") {
            if (found.format) return "more than one fmt chunk";
            WavFormat format;
            if (Problem p = ParseFormat(chunk, format); !p.empty()) return p;
            found.format = format;
        } else if (tag == "data") {
            if (found.data) return "more than one data chunk";
            found.data = chunk;
        }
        // Chunks are padded to an even size; the pad byte may be missing after the last one.
        r.Skip(size);
        if (size % 2 == 1) r.Skip(1);
    }
    return {};
}

// Checks the whole file and finds its samples, converting none of them: a file accepted here
// always converts.
Problem Parse(std::span<const std::uint8_t> bytes, WavFormat& format,
              std::span<const std::uint8_t>& samples) {
    ByteReader r(bytes);
    // In a file too short for a tag the optional is empty, which compares unequal to the text and
    // is refused here too.
    if (r.Tag() != "RIFF") return "not a RIFF file";
    // If the file ends before the size, the 0 does no harm: the WAVE tag is then missing as well,
    // and the next check refuses it.
    std::uint32_t riffSize = r.U32().value_or(0);
    if (r.Tag() != "WAVE") return "not a WAVE file";
    // Streaming writers leave the RIFF size at 0 or ~0; trust the file's length over it.
    std::size_t bodySize = r.remaining();
    // The RIFF size counts the four bytes of "WAVE", already read by now. A size of 36 gives a
    // body of 32 bytes, and whatever follows that in the file is not looked at.
    if (riffSize >= 4 && riffSize - 4 < bodySize) bodySize = riffSize - 4;
    Chunks found;
    if (Problem p = ReadChunks(bytes.subspan(r.offset(), bodySize), found); !p.empty()) return p;
    if (!found.format) return "no fmt chunk";
    if (!found.data) return "no data chunk";
    format = *found.format;
    // Must come before the division below, since a blockAlign of 0 is refused here.
    if (Problem p = CheckFormat(format); !p.empty()) return p;
    // A partial frame at the end is dropped, as players do.
    const std::size_t frames = found.data->size() / format.blockAlign;
    if (frames == 0) return "no samples";
    // The limit counts samples over both channels, so a stereo clip may have half as many frames
    // as a mono one.
    if (frames * format.channels > AudioClip::kMaxSamples) return "too long";
    samples = found.data->first(frames * format.blockAlign);
    return {};
}

}  // namespace

// Leaves encoded_ empty, which tells Decode that there is nothing to convert.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int rate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels),
      rate_(rate),
      frames_(samples_.size() / static_cast<std::size_t>(channels)) {}

// Takes over the whole file, with `offset` marking the first sample byte in it. samples_ stays
// empty until Decode, so the frame count is passed in.
AudioClip::AudioClip(std::string name, std::vector<std::uint8_t> file, std::size_t offset,
                     Encoding encoding, int channels, int rate, std::size_t frames)
    : name_(std::move(name)),
      encoded_(std::move(file)),
      encodedAt_(offset),
      encoding_(encoding),
      channels_(channels),
      rate_(rate),
      frames_(frames) {}

// Copies the bytes, because the clip holds on to its file until it is decoded, which may be after
// the caller's buffer is gone.
std::shared_ptr<AudioClip> AudioClip::DecodeWav(std::span<const std::uint8_t> bytes,
                                                std::string name, std::string* error) {
    return DecodeWav(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), std::move(name), error);
}

// On failure returns null, with the reason in `error` if one was given, and the caller's vector
// keeps its bytes.
std::shared_ptr<AudioClip> AudioClip::DecodeWav(std::vector<std::uint8_t>&& file, std::string name,
                                                std::string* error) {
    WavFormat format;
    std::span<const std::uint8_t> samples;
    Problem problem = Parse(file, format, samples);
    if (!problem.empty()) {
        if (error) *error = std::move(problem);
        return nullptr;
    }
    // Taken before the vector is moved, and kept as an offset so that it does not depend on where
    // the bytes live.
    const auto offset = static_cast<std::size_t>(samples.data() - file.data());
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(file), offset, EncodingOf(format), format.channels,
                      static_cast<int>(format.rate), samples.size() / format.blockAlign));
}

// Runs once per clip, however many threads ask; the others wait until the first is done. Being
// const, it lets a shared clip convert itself on first use, and that first caller pays for the
// whole conversion.
void AudioClip::Decode() const {
    std::call_once(decoded_, [this] {
        if (encoded_.empty()) return;  // made from samples
        const std::size_t width = WidthOf(encoding_);
        samples_.resize(frames_ * static_cast<std::size_t>(channels_));
        const std::uint8_t* p = encoded_.data() + encodedAt_;
        for (float& sample : samples_) {
            sample = DecodeSample(p, encoding_);
            p += width;
        }
        // Swapping with an empty vector gives the memory back, whereas clear() would keep its
        // capacity.
        std::vector<std::uint8_t>().swap(encoded_);
    });
}

std::span<const float> AudioClip::data() const {
    Decode();
    return samples_;
}

// The caller answers for the channel count, the rate and whole frames: these are asserted, not
// reported as DecodeWav reports a bad file.
std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved,
                                                  int channels, int rate) {
    assert((channels == 1 || channels == 2) && "clips are mono or stereo");
    assert(rate >= kMinRate && rate <= kMaxRate && "clip sample rate out of range");
    assert(interleaved.size() % static_cast<std::size_t>(channels) == 0 &&
           "interleaved samples must hold whole frames");
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(interleaved), channels, rate));
}

// Blends linearly between two neighbouring frames: position 2.25 gives three quarters of frame 2
// and one quarter of frame 3. The position must be at least 0 and below frames_, which MixInto
// sees to at the upper end.
float AudioClip::Read(double position, int outChannel, int outChannels, bool loop) const {
    auto frame = static_cast<std::size_t>(position);
    auto t = static_cast<float>(position - static_cast<double>(frame));
    std::size_t next = frame + 1;
    // After the last frame a loop blends towards frame 0, so the seam does not click for want of a
    // neighbour; otherwise the last frame is held.
    if (next >= frames_) next = loop ? 0 : frames_ - 1;
    auto at = [&](std::size_t f) {
        if (channels_ == outChannels) return Sample(f, outChannel);
        // A mono clip gives the same sample to every output channel.
        if (channels_ == 1) return Sample(f, 0);
        return 0.5f * (Sample(f, 0) + Sample(f, 1));  // stereo heard on a mono device
    };
    float a = at(frame);
    return a + (at(next) - a) * t;
}

// Adds to what `out` already holds, so several clips can share a buffer the caller has set up.
// `step` is in clip frames per output frame: 0.5 plays at half speed. Pass the returned position
// to the next call to carry on without a gap.
double AudioClip::MixInto(std::span<float> out, int outChannels, double position, double step,
                          float gain, bool loop) const {
    assert(outChannels == 1 || outChannels == 2);
    assert(step > 0.0 && "a clip is read forwards");
    Decode();
    const auto length = static_cast<double>(frames_);
    const std::size_t frames = out.size() / static_cast<std::size_t>(outChannels);
    for (std::size_t i = 0; i < frames; ++i) {
        if (position >= length) {
            // The clip is over: the rest of `out` is left as it was, and a returned position at or
            // past the length tells the caller so.
            if (!loop) return position;
            // A remainder, not one subtraction, because a large step can pass the end several
            // times over: with 4 frames, position 9 becomes 1.
            position = std::fmod(position, length);
        }
        for (int c = 0; c < outChannels; ++c)
            out[i * static_cast<std::size_t>(outChannels) + static_cast<std::size_t>(c)] +=
                gain * Read(position, c, outChannels, loop);
        position += step;
    }
    // The last step may have crossed the end after the check in the loop, so a looping clip is
    // wrapped once more before its position is returned.
    if (loop && position >= length) position = std::fmod(position, length);
    return position;
}

// The path becomes the clip's name. `problem` is written on failure only, and must not be null
// then.
std::shared_ptr<AudioClip> ResourceLoader<AudioClip>::Decode(std::vector<std::uint8_t>&& bytes,
                                                             std::string_view path,
                                                             std::string* problem) {
    std::string reason;
    auto clip = AudioClip::DecodeWav(std::move(bytes), std::string(path), &reason);
    if (!clip) *problem = "is not a usable WAV file (" + reason + ")";
    return clip;
}

}  // namespace platform
