// The game's generated sounds: they load, have the shape the game expects, and are gentle on
// the ears (no clipping, no offset, no clicks at their edges, loops without a seam).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>

#include "AudioFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/io/Resources.h"

namespace platform::test {
namespace {

// The length limits are in seconds and inclusive. The loop flag picks which edge check applies: a
// smooth wrap for looping sounds, near silence at both ends for the others.
struct Sound {
    const char* path;
    float minSeconds;
    float maxSeconds;
    bool loop;
};

constexpr Sound kSounds[] = {
    {"Audio/SplashJingle", 1.5f, 2.5f, false}, {"Audio/MenuMusic", 7.5f, 8.5f, true},
    {"Audio/GameplayMusic", 7.5f, 8.5f, true}, {"Audio/LevelComplete", 1.5f, 2.5f, false},
    {"Audio/LevelFailed", 1.5f, 2.5f, false},  {"Audio/CountdownTick", 0.03f, 0.3f, false},
    {"Audio/ButtonPress", 0.02f, 0.2f, false}, {"Audio/ItemPurchased", 0.2f, 1.0f, false},
    {"Audio/Door", 0.4f, 1.5f, false},         {"Audio/Interaction", 0.05f, 0.4f, false},
    {"Audio/FilePickup", 0.15f, 0.8f, false},  {"Audio/BustVoice", 0.3f, 1.2f, false},
};

// The average size of the jump between neighbouring samples, used as the measure of what is
// ordinary at a spot in the sound: {0, 0.5, 0} gives 0.5. It needs at least two samples, since it
// divides by the number of gaps.
float MeanStep(std::span<const float> s) {
    double sum = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i) sum += std::abs(s[i] - s[i - 1]);
    return static_cast<float>(sum / static_cast<double>(s.size() - 1));
}

TEST(AudioShippedSoundsTest, EverySoundLoadsAsCleanMono44k) {
    for (const Sound& sound : kSounds) {
        SCOPED_TRACE(sound.path);
        auto clip = Resources::Load<platform::AudioClip>(sound.path);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_GE(clip->length(), sound.minSeconds);
        EXPECT_LE(clip->length(), sound.maxSeconds);
        std::span<const float> s = clip->data();
        float peak = 0.0f;
        for (float v : s) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.2f) << "too quiet to hear over music";
        EXPECT_LT(peak, 0.9f) << "leaves no headroom for mixing";
        // An average away from zero is a constant offset, which uses up headroom and clicks when
        // the sound starts or stops.
        const double mean =
            std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size());
        EXPECT_LT(std::abs(mean), 1e-3);
        if (sound.loop) {
            // The jump from the last sample to the first is no bigger than an ordinary step.
            const float seam = std::abs(s.front() - s.back());
            // 441 samples are 10 ms at 44.1 kHz. Measuring next to the seam, not over the whole
            // clip, compares the jump with the music that is heard around it. The small constant
            // added below keeps a nearly silent edge from failing on tiny differences.
            const float ordinary = std::max(MeanStep(s.first(441)), MeanStep(s.last(441)));
            EXPECT_LE(seam, 3.0f * ordinary + 1e-3f);
        } else {
            // A sound that begins or ends away from zero jumps there from silence, which is heard
            // as a click.
            EXPECT_LT(std::abs(s.front()), 0.01f);
            EXPECT_LT(std::abs(s.back()), 0.01f);
        }
    }
}

TEST(AudioShippedSoundsTest, AllSoundsTogetherStaySmall) {
    std::uintmax_t total = 0;
    for (const Sound& sound : kSounds) {
        auto file = Resources::FindFile(sound.path);
        ASSERT_TRUE(file) << sound.path;
        // Adds up sizes on disk without decoding; the limit is 3 MiB for the whole table.
        total += std::filesystem::file_size(*file);
    }
    EXPECT_LT(total, 3u * 1024u * 1024u);
}

using AudioShippedLoopTest = AudioTest;

// Played on a looping source, the wrap is as smooth as the music around it.
TEST_F(AudioShippedLoopTest, MenuMusicLoopsWithoutAJump) {
    auto clip = Resources::Load<platform::AudioClip>("Audio/MenuMusic");
    ASSERT_TRUE(clip);
    float largestStep = 0.0f;
    std::span<const float> s = clip->data();
    // Leaves out the jump from the last sample to the first, so a rough seam cannot raise the
    // limit it is tested against.
    for (std::size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    AudioSource* source = MakeSource(clip, "Music");
    source->SetLoop(true);
    source->Play();
    Step(9 * 60);
    EXPECT_TRUE(source->isPlaying());
    // Nine seconds of playback leave the position at 1 s, so the clip is 8 s long and has wrapped
    // exactly once.
    EXPECT_NEAR(source->time(), 1.0f, 1e-3f);
    std::vector<float> out = Output().LastFrames(9 * 44100);
    ASSERT_EQ(out.size(), 2u * 9u * 44100u);
    float outputStep = 0.0f;
    // The output is interleaved stereo, so the previous sample of the same channel is two places
    // back. Only the left channel is compared, which is enough for a mono clip.
    for (std::size_t i = 2; i < out.size(); i += 2)
        outputStep = std::max(outputStep, std::abs(out[i] - out[i - 2]));
    EXPECT_LE(outputStep, largestStep + 1e-6f);
}

}  // namespace
}  // namespace platform::test
