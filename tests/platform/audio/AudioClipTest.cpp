/*
 * Checks the WAV decoder, the mixer and the loading of clips as resources. Small helpers build WAV
 * files in memory byte by byte, with sizes and fields that can be made wrong on purpose, and the
 * tests pass them to AudioClip::DecodeWav, which returns a clip, or null and a reason. Further
 * tests cut and damage such files, mix clips into float buffers, and read one clip from several
 * threads at once. The last fixture writes the same kind of bytes to a temporary folder and loads
 * them through Resources, where failures must give null and a single warning.
 */
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>
#include <thread>

#include "platform/core/LogCapture.h"
#include "platform/io/Resources.h"
#include "support/TempFolder.h"

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as WAV requires, whatever the byte order of the machine: 0x1234 becomes 34 12.
void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// The low half goes first, so the four bytes are little-endian as a whole.
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(b, static_cast<std::uint16_t>(v >> 16));
}

// A chunk as a writer would lay it out; `declared` lies about its size.
Bytes Chunk(std::string_view tag, const Bytes& payload,
            std::optional<std::uint32_t> declared = std::nullopt) {
    Bytes b(tag.begin(), tag.end());
    Put32(b, declared.value_or(static_cast<std::uint32_t>(payload.size())));
    b.insert(b.end(), payload.begin(), payload.end());
    // RIFF chunks start on even offsets. The pad byte is not counted in the size: a 3-byte payload
    // declares 3 but takes up 4, and a reader that forgets this looks for the next chunk one byte
    // early.
    if (payload.size() % 2 == 1) b.push_back(0);
    return b;
}

// A negative blockAlign means the frame size is worked out: 2 channels of 16 bits give 2 * 16 / 8
// = 4. Cases pass their own value when the formula gives nothing useful, as with zero channels or
// 12-bit samples, or when the field is meant to be wrong.
Bytes FmtPayload(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                 int blockAlign = -1) {
    const auto align =
        static_cast<std::uint16_t>(blockAlign >= 0 ? blockAlign : channels * bits / 8);
    Bytes b;
    Put16(b, tag);
    Put16(b, channels);
    Put32(b, rate);
    Put32(b, rate * align);
    Put16(b, align);
    Put16(b, bits);
    return b;
}

Bytes Fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
          int blockAlign = -1) {
    return Chunk("fmt ", FmtPayload(tag, channels, rate, bits, blockAlign));
}

// The 16 basic bytes are followed by 2 + 2 + 4 + 2 + 14 more, 40 in all. The outer tag only marks
// the layout as extensible; the format that counts is subTag. A shorter length cuts the payload
// before the chunk is made, so the declared size still matches: 24 ends it just before subTag.
Bytes FmtExtensible(std::uint16_t subTag, std::uint16_t channels, std::uint32_t rate,
                    std::uint16_t bits, std::size_t length = 40) {
    Bytes b = FmtPayload(0xFFFE, channels, rate, bits);
    Put16(b, 22);    // extension size
    Put16(b, bits);  // valid bits
    Put32(b, channels == 1 ? 0x4 : 0x3);
    Put16(b, subTag);
    const std::uint8_t guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                       0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    b.insert(b.end(), std::begin(guidTail), std::end(guidTail));
    b.resize(length);
    return Chunk("fmt ", b);
}

// The size field counts "WAVE" and the chunks, not the 8 bytes before them. Passing `declared`
// replaces the number but leaves the contents whole.
Bytes Riff(std::initializer_list<Bytes> chunks, std::optional<std::uint32_t> declared = {}) {
    Bytes body{'W', 'A', 'V', 'E'};
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes b{'R', 'I', 'F', 'F'};
    Put32(b, declared.value_or(static_cast<std::uint32_t>(body.size())));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

Bytes Pcm16(std::initializer_list<int> values) {
    Bytes b;
    // Going through int16_t and then uint16_t keeps the two's complement bits, so -1 is written as
    // FF FF.
    for (int v : values) Put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    return b;
}

Bytes Float32(std::initializer_list<float> values) {
    Bytes b;
    for (float v : values) {
        std::uint32_t bits;
        // Copying the bytes is the well-defined way to get at a float's bits; reading it through
        // an integer pointer would break the aliasing rules.
        std::memcpy(&bits, &v, sizeof bits);
        Put32(b, bits);
    }
    return b;
}

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(AudioClipTest, DecodesEverySupportedLayout) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Bytes file;
        int channels;
        int rate;
        std::vector<float> samples;
    };
    // 8-bit samples are centred on 128, so 64 gives (64 - 128) / 128 = -0.5; 16-bit ones are
    // divided by 32768, so 16384 gives 0.5. A RIFF size of 0 or ~0 must not stop the decoder from
    // finding the chunks. Three 16-bit values in stereo make one whole frame of 4 bytes, and the 2
    // left over are dropped.
    const Case cases[] = {
        {"8-bit unsigned mono",
         Riff({Fmt(1, 1, 8000, 8), Chunk("data", {0, 128, 255, 64})}),
         1,
         8000,
         {-1.0f, 0.0f, 127.0f / 128.0f, -0.5f}},
        {"16-bit stereo",
         Riff({Fmt(1, 2, 44100, 16), Chunk("data", Pcm16({-32768, 32767, 16384, -16384}))}),
         2,
         44100,
         {-1.0f, 32767.0f / 32768.0f, 0.5f, -0.5f}},
        {"32-bit float, a NaN silenced",
         Riff({Fmt(3, 1, 48000, 32), Chunk("data", Float32({0.25f, -1.0f, nan, 0.5f}))}),
         1,
         48000,
         {0.25f, -1.0f, 0.0f, 0.5f}},
        {"extensible 16-bit",
         Riff({FmtExtensible(1, 1, 22050, 16), Chunk("data", Pcm16({8192}))}),
         1,
         22050,
         {0.25f}},
        {"extensible float stereo",
         Riff({FmtExtensible(3, 2, 96000, 32), Chunk("data", Float32({0.5f, -0.5f}))}),
         2,
         96000,
         {0.5f, -0.5f}},
        {"odd-sized chunk before fmt, data before fmt",
         Riff(
             {Chunk("LIST", {'I', 'N', 'F'}), Chunk("data", Pcm16({16384})), Fmt(1, 1, 44100, 16)}),
         1,
         44100,
         {0.5f}},
        {"RIFF size left at zero by a streaming writer",
         Riff({Fmt(1, 1, 44100, 16), Chunk("data", Pcm16({16384}))}, 0),
         1,
         44100,
         {0.5f}},
        {"RIFF size left at ~0",
         Riff({Fmt(1, 1, 44100, 16), Chunk("data", Pcm16({16384}))}, 0xFFFFFFFF),
         1,
         44100,
         {0.5f}},
        {"junk after the RIFF body",
         Concat(Riff({Fmt(1, 1, 44100, 16), Chunk("data", Pcm16({16384}))}),
                {'J', 'U', 'N', 'K', 9}),
         1,
         44100,
         {0.5f}},
        {"partial frame at the end dropped",
         Riff({Fmt(1, 2, 44100, 16), Chunk("data", Pcm16({16384, -16384, 100}))}),
         2,
         44100,
         {0.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto clip = AudioClip::DecodeWav(c.file, "Test", &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.rate);
        // samples() counts frames, not single values: the four values of the 16-bit stereo case
        // make 2.
        EXPECT_EQ(clip->samples(), c.samples.size() / static_cast<std::size_t>(c.channels));
        // Exact comparison works because the expected values are fractions over powers of two,
        // which a float holds exactly. A NaN left in place would fail, as it does not equal
        // itself.
        EXPECT_EQ(std::vector<float>(clip->data().begin(), clip->data().end()), c.samples);
        EXPECT_EQ(clip->name(), "Test");
    }
}

TEST(AudioClipTest, RefusesMalformedFilesWithAReason) {
    // These two are the good parts; a case swaps in a bad chunk, repeats one or leaves one out, so
    // that the fault it names is what gets the file refused.
    const Bytes fmt = Fmt(1, 1, 44100, 16);
    const Bytes data = Chunk("data", Pcm16({1, 2, 3}));
    struct Case {
        const char* what;
        Bytes file;
        const char* reason;
    };
    // Sizes in these cases are exact. With fmt (24 bytes) and data (8 + 6), the RIFF body is 4 +
    // 24 + 14 = 42 bytes, so a declared 40 leaves only 4 of the 6 sample bytes inside. Unlike 0 or
    // ~0, such a size is taken at its word. The wrong block size is 2 where 16-bit stereo needs 4.
    const Case cases[] = {
        {"empty", {}, "not a RIFF file"},
        {"magic only", {'R', 'I', 'F', 'F'}, "not a WAVE file"},
        {"big-endian RIFX", Bytes{'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'},
         "not a RIFF"},
        {"not WAVE", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a WAVE file"},
        {"no chunks", Riff({}), "no fmt chunk"},
        {"no fmt", Riff({data}), "no fmt chunk"},
        {"no data", Riff({fmt}), "no data chunk"},
        {"fmt too short", Riff({Chunk("fmt ", {1, 0, 1, 0, 0x44, 0xAC, 0, 0}), data}), "too short"},
        {"extensible fmt too short", Riff({FmtExtensible(1, 1, 44100, 16, 24), data}), "too short"},
        {"fmt size past the end",
         Riff({Chunk("fmt ", FmtPayload(1, 1, 44100, 16), 1u << 30), data}), "runs past the end"},
        {"truncated data", Riff({fmt, Chunk("data", Pcm16({1, 2}), 400)}), "runs past the end"},
        {"data size ~0", Riff({fmt, Chunk("data", Pcm16({1, 2}), 0xFFFFFFFF)}),
         "runs past the end"},
        {"RIFF size cuts the data", Riff({fmt, data}, 40), "runs past the end"},
        {"no channels", Riff({Fmt(1, 0, 44100, 16, 2), data}), "channel count 0"},
        {"six channels", Riff({Fmt(1, 6, 44100, 16), data}), "channel count 6"},
        {"rate 0", Riff({Fmt(1, 1, 0, 16), data}), "sample rate 0"},
        {"rate 10 MHz", Riff({Fmt(1, 1, 10'000'000, 16), data}), "sample rate"},
        {"12-bit PCM", Riff({Fmt(1, 1, 44100, 12, 2), data}), "sample size 12"},
        {"24-bit PCM", Riff({Fmt(1, 1, 44100, 24), data}), "sample size 24"},
        {"16-bit float", Riff({Fmt(3, 1, 44100, 16), data}), "sample size 16"},
        {"ADPCM", Riff({Fmt(2, 1, 44100, 4, 256), data}), "format tag 2"},
        {"extensible ADPCM", Riff({FmtExtensible(2, 1, 44100, 16), data}), "format tag 2"},
        {"block size wrong", Riff({Fmt(1, 2, 44100, 16, 2), data}), "block size"},
        {"empty data", Riff({fmt, Chunk("data", {})}), "no samples"},
        {"less than a frame", Riff({Fmt(1, 2, 44100, 16), Chunk("data", Pcm16({1}))}),
         "no samples"},
        {"two fmt chunks", Riff({fmt, fmt, data}), "more than one fmt"},
        {"two data chunks", Riff({fmt, data, data}), "more than one data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(AudioClip::DecodeWav(c.file, "Bad", &error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(AudioClipTest, EveryTruncationOfAFileIsRefused) {
    // The data chunk comes last and has an even size, so there is no pad byte at the end that
    // could be lost without harm: each cut removes something the file needs.
    const Bytes file = Riff({Chunk("LIST", {'x', 'y', 'z'}), Fmt(1, 2, 44100, 16),
                             Chunk("data", Pcm16({1, -1, 2, -2, 3, -3}))});
    // Decoding the whole file first shows that the refusals below come from the cut and not from
    // the file.
    ASSERT_TRUE(AudioClip::DecodeWav(file, "Whole"));
    for (std::size_t length = 0; length < file.size(); ++length) {
        std::span<const std::uint8_t> prefix(file.data(), length);
        EXPECT_EQ(AudioClip::DecodeWav(prefix, "Cut"), nullptr) << length << " bytes";
    }
}

// Damaged files must never crash the decoder (the sanitizer build watches the reads), and
// whatever it accepts must be a consistent clip.
TEST(AudioClipTest, DamagedFilesDecodeSafelyOrNotAtAll) {
    const Bytes original = Riff({Chunk("LIST", {'a', 'b', 'c'}), Fmt(1, 2, 44100, 16),
                                 Chunk("data", Pcm16({100, -100, 2000, -2000, 30000, -30000}))});
    // A fixed seed makes each run damage the files in the same way, so a failure can be repeated.
    // It must not be 0: shifts and xors of 0 stay 0, and the generator would never leave it.
    std::uint32_t state = 12345;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes file = original;
        // One to four writes; they may hit the same byte twice or write the value already there,
        // so a round can leave the file intact.
        const int flips = 1 + static_cast<int>(next() % 4);
        for (int f = 0; f < flips; ++f)
            file[next() % file.size()] = static_cast<std::uint8_t>(next());
        // About a quarter of the rounds also cut the file. The remainder is below the current
        // size, so the result is always shorter and may be empty.
        if (next() % 4 == 0) file.resize(next() % file.size());
        auto clip = AudioClip::DecodeWav(file, "Damaged");
        // Refusing a damaged file is a valid outcome; the checks below are for the clips that were
        // accepted.
        if (!clip) continue;
        ++accepted;
        ASSERT_TRUE(clip->channels() == 1 || clip->channels() == 2);
        ASSERT_GT(clip->samples(), 0u);
        ASSERT_EQ(clip->data().size(),
                  clip->samples() * static_cast<std::size_t>(clip->channels()));
        // Damage can reach the format fields as well as the samples, and a single NaN or infinity
        // would spoil each mix it is added to.
        for (float s : clip->data()) ASSERT_TRUE(std::isfinite(s));
    }
    // Most single-byte damage lands in the samples and leaves a playable file.
    EXPECT_GT(accepted, 0);
}

TEST(AudioClipTest, MixingInterpolatesBetweenFramesAndAcrossTheLoopSeam) {
    auto clip = AudioClip::FromSamples("Ramp", {0.0f, 1.0f}, 1, 22050);
    struct Case {
        bool loop;
        std::vector<float> expected;
        double endPosition;
    };
    // The step of 0.5 visits positions 0, 0.5, 1 and 1.5 of a 2-frame clip. At 1.5 the looping
    // clip blends its last frame with its first, (1 + 0) / 2 = 0.5, while the other one holds its
    // last frame at 1. Eight steps cover 4 frames: two full loops, which end at 0 again, or,
    // without looping, a stop at the clip's length, 2, with silence after it.
    const Case cases[] = {
        {true, {0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f}, 0.0},
        {false, {0.0f, 0.5f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f}, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop ? "loop" : "once");
        std::vector<float> out(8, 0.0f);
        const double end = clip->MixInto(out, 1, 0.0, 0.5, 1.0f, c.loop);
        EXPECT_EQ(out, c.expected);
        EXPECT_DOUBLE_EQ(end, c.endPosition);
    }
}

TEST(AudioClipTest, MonoIsHeardOnBothSidesAndMixingAdds) {
    auto clip = AudioClip::FromSamples("Mono", {0.5f, -0.25f}, 1, 44100);
    std::vector<float> out = {0.1f, 0.1f, 0.0f, 0.0f};
    // The buffer is not cleared first: 0.1 + 0.5 * 0.5 = 0.35 on both sides of the first frame,
    // and 0 - 0.25 * 0.5 = -0.125 on both sides of the second.
    clip->MixInto(out, 2, 0.0, 1.0, 0.5f, false);
    EXPECT_EQ(out, (std::vector<float>{0.35f, 0.35f, -0.125f, -0.125f}));
}

// A file's samples are converted when first read, whichever read comes first: mixing must not
// find them unconverted, and threads reading a fresh clip at once must all see one conversion.
TEST(AudioClipTest, AFilesSamplesAreTheSameWhicheverReadComesFirst) {
    const Bytes file =
        Riff({Fmt(1, 1, 44100, 16), Chunk("data", Pcm16({16384, -8192, 32767, -32768}))});
    const std::vector<float> expected = {0.5f, -0.25f, 32767.0f / 32768.0f, -1.0f};

    auto mixedFirst = AudioClip::DecodeWav(file, "Mixed");
    ASSERT_TRUE(mixedFirst);
    std::vector<float> out(4, 0.0f);
    // Mixing has to be the very first read of this clip; calling data() earlier would convert the
    // samples and hide a mixer that does not.
    mixedFirst->MixInto(out, 1, 0.0, 1.0, 1.0f, false);
    EXPECT_EQ(out, expected);
    EXPECT_EQ(std::vector<float>(mixedFirst->data().begin(), mixedFirst->data().end()), expected);

    for (int round = 0; round < 20; ++round) {
        // Only a clip's first read can race to convert it, so each round decodes a new one, and
        // repeating gives the threads more chances to collide.
        auto shared = AudioClip::DecodeWav(file, "Shared");
        ASSERT_TRUE(shared);
        // Sized before the threads start, so the references they hold stay valid, and each thread
        // writes to its own vector.
        std::vector<std::vector<float>> seen(4);
        std::vector<std::thread> readers;
        for (std::vector<float>& copy : seen)
            readers.emplace_back([&shared, &copy] {
                std::span<const float> s = shared->data();
                copy.assign(s.begin(), s.end());
            });
        // The threads refer to locals of this round, so they must finish before the copies are
        // compared and before the round ends.
        for (std::thread& reader : readers) reader.join();
        for (const std::vector<float>& copy : seen) EXPECT_EQ(copy, expected);
    }
}

class AudioClipResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetResourcePath(root_.Path()); }
    // Runs before root_ is destroyed, so the global resource path no longer points at the folder
    // by the time it goes away.
    void TearDown() override { Resources::SetResourcePath({}); }

    void Put(const std::string& path, const Bytes& bytes) const {
        std::filesystem::create_directories((root_ / path).parent_path());
        // The unnamed stream closes at the end of the statement, so the bytes are on file before a
        // test loads them.
        std::ofstream(root_ / path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    TempFolder root_;
};

TEST_F(AudioClipResourcesTest, LoadsByPathWithoutExtension) {
    Put("Audio/Beep.wav", Riff({Fmt(1, 1, 44100, 16), Chunk("data", Pcm16({16384, -16384}))}));
    auto clip = Resources::Load<platform::AudioClip>("Audio/Beep");
    ASSERT_TRUE(clip);
    // The clip is named after the path it was asked for, without the ".wav".
    EXPECT_EQ(clip->name(), "Audio/Beep");
    EXPECT_EQ(clip->samples(), 2u);
}

TEST_F(AudioClipResourcesTest, MissingBrokenAndHugeFilesAreNullWithOneWarningEach) {
    Put("Audio/Broken.wav", Riff({Fmt(1, 1, 44100, 16)}));
    // Sparse: it takes no disk, and it must be refused without being read.
    Put("Audio/Huge.wav", Riff({Fmt(1, 1, 44100, 16), Chunk("data", Pcm16({1}))}));
    // Grows the file to 2^30 bytes, 1 GiB. The chunks at its front stay valid, and bytes after the
    // RIFF body are accepted elsewhere, so its size is what gets it refused.
    std::filesystem::resize_file(root_ / "Audio/Huge.wav", std::uintmax_t{1} << 30);
    ScopedLogCapture log;
    for (int call = 0; call < 3; ++call) {
        EXPECT_EQ(Resources::Load<platform::AudioClip>("Audio/Broken"), nullptr);
        EXPECT_EQ(Resources::Load<platform::AudioClip>("Audio/Missing"), nullptr);
        EXPECT_EQ(Resources::Load<platform::AudioClip>("Audio/Huge"), nullptr);
    }
    // Nine loads, three warnings: repeating a failed load returns null again but does not log
    // again.
    EXPECT_EQ(log->Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log->Contains("\"Audio/Huge\" is too large for a sound"));
    // The text in brackets is the decoder's own reason, so its wording is shared with the refusal
    // cases above.
    EXPECT_TRUE(log->Contains("\"Audio/Broken\" is not a usable WAV file (no data chunk)"));
    EXPECT_TRUE(log->Contains("\"Audio/Missing\" was not found"));
}

}  // namespace
}  // namespace platform
