/*
 * Checks the mixer's volume parameters twice: first as plain numbers on local AudioMixer objects,
 * then as the level measured at the device. The output tests set parameters on the shared
 * AudioMixer::Main(), play square waves whose RMS equals their amplitude, and step the engine
 * before measuring, because a change is only heard in frames mixed after it.
 */
#include "platform/app/Engine.h"
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AudioFixture.h"
#include "platform/core/LogCapture.h"

namespace platform::test {
namespace {

// Values outside 0 to 1 are accepted but stored at the nearest limit, so 3 reads back as 1. NaN
// has no nearest limit and is refused. Names must match exactly, including case.
TEST(AudioMixerTest, ParametersAreClampedLinearGainsAndUnknownNamesAreRefused) {
    struct Case {
        const char* name;
        float value;
        bool accepted;
        bool known;
        float stored;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"MusicVolume", 0.25f, true, true, 0.25f},
        {"SFXVolume", 0.6f, true, true, 0.6f},
        {"MasterVolume", 0.0f, true, true, 0.0f},
        {"MusicVolume", 3.0f, true, true, 1.0f},
        {"SFXVolume", -1.0f, true, true, 0.0f},
        {"MusicVolume", nan, false, true, 1.0f},
        {"musicvolume", 0.5f, false, false, 0.0f},
        {"Music", 0.5f, false, false, 0.0f},
        {"", 0.5f, false, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + std::to_string(c.value));
        // A new mixer for each row, so the refused NaN must read back the untouched default of 1.
        AudioMixer mixer;
        EXPECT_EQ(mixer.SetFloat(c.name, c.value), c.accepted);
        // A value no parameter can hold, which makes it visible whether GetFloat wrote to it.
        float read = -7.0f;
        EXPECT_EQ(mixer.GetFloat(c.name, read), c.known);
        // An unknown name leaves the output alone; a refused value leaves the parameter alone.
        EXPECT_FLOAT_EQ(read, c.known ? c.stored : -7.0f);
    }
}

// Music gives 0.5 * 0.5 = 0.25 and SFX 0.5 * 0.2 = 0.1. An empty group name counts as Master,
// whose own gain is applied once, not twice.
TEST(AudioMixerTest, GroupGainMultipliesDownFromMaster) {
    AudioMixer mixer;
    mixer.SetFloat("MasterVolume", 0.5f);
    mixer.SetFloat("MusicVolume", 0.5f);
    mixer.SetFloat("SFXVolume", 0.2f);
    EXPECT_FLOAT_EQ(mixer.GroupGain("Master"), 0.5f);
    EXPECT_FLOAT_EQ(mixer.GroupGain(""), 0.5f);
    EXPECT_FLOAT_EQ(mixer.GroupGain("Music"), 0.25f);
    EXPECT_FLOAT_EQ(mixer.GroupGain("SFX"), 0.1f);
}

TEST(AudioMixerTest, UnknownGroupPlaysThroughMasterWithOneWarning) {
    AudioMixer mixer;
    mixer.SetFloat("MasterVolume", 0.5f);
    ScopedLogCapture log;
    // Gain is asked for again and again while sounds play, so the unknown name must be reported on
    // the first call only.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(mixer.GroupGain("Musik"), 0.5f);
    EXPECT_EQ(log->Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log->Contains("Musik"));
}

// Main() is shared across the process, so a volume left behind would change the level of later
// sounds.
TEST(AudioMixerTest, ResetMainRestoresFullVolume) {
    AudioMixer::Main().SetFloat("MusicVolume", 0.1f);
    AudioMixer::ResetMain();
    float volume = 0.0f;
    ASSERT_TRUE(AudioMixer::Main().GetFloat("MusicVolume", volume));
    EXPECT_EQ(volume, 1.0f);
}

using AudioMixerOutputTest = AudioTest;

// The level a source reaches the device at follows its own group's parameter and Master's,
// and nothing else.
TEST_F(AudioMixerOutputTest, ParametersScaleTheOutputOfTheirGroupOnly) {
    struct Case {
        const char* group;
        const char* parameter;
        float value;
        float expectedFactor;
    };
    const Case cases[] = {
        {"Music", "MusicVolume", 0.25f, 0.25f}, {"Music", "SFXVolume", 0.25f, 1.0f},
        {"SFX", "SFXVolume", 0.5f, 0.5f},       {"SFX", "MusicVolume", 0.0f, 1.0f},
        {"SFX", "MasterVolume", 0.5f, 0.5f},    {"Music", "MasterVolume", 0.0f, 0.0f},
        {"", "MusicVolume", 0.25f, 1.0f},       {"Master", "MasterVolume", 0.75f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " / " + c.parameter);
        // Clears the previous row's source and volumes. The check of the full level below would
        // fail if either survived.
        Engine::Reset();
        AudioEngine::Reset();
        AudioSource* source = MakeSource(Square(2.0f, 0.5f), c.group);
        source->SetLoop(true);
        source->Play();
        Step(6);
        const float full = RecentRms();
        ASSERT_NEAR(full, 0.5f, 1e-4f);
        ASSERT_TRUE(AudioMixer::Main().SetFloat(c.parameter, c.value));
        // Three steps fill the whole three-frame window of RecentRms, so nothing mixed before the
        // change is measured.
        Step(3);
        EXPECT_NEAR(RecentRms(), full * c.expectedFactor, 1e-4f);
    }
}

TEST_F(AudioMixerOutputTest, SourceVolumeGroupAndMasterMultiply) {
    AudioSource* music = MakeSource(Square(2.0f, 0.8f), "Music", "Music");
    music->SetVolume(0.5f);
    AudioMixer::Main().SetFloat("MusicVolume", 0.5f);
    AudioMixer::Main().SetFloat("MasterVolume", 0.5f);
    music->Play();
    Step(3);
    // 0.8 * 0.5 * 0.5 * 0.5 = 0.1, one factor each for source, group and master.
    EXPECT_NEAR(RecentRms(), 0.8f * 0.5f * 0.5f * 0.5f, 1e-4f);
}

TEST_F(AudioMixerOutputTest, MutingMusicLeavesEffectsAlone) {
    MakeSource(Square(2.0f, 0.3f), "Music", "Music")->Play();
    AudioSource* sfx = MakeSource(Square(2.0f, 0.2f), "SFX", "Effect");
    sfx->Play();
    Step(3);
    // Both squares are in phase, so the levels add.
    EXPECT_NEAR(RecentRms(), 0.5f, 1e-4f);
    AudioMixer::Main().SetFloat("MusicVolume", 0.0f);
    // The muted source keeps running but adds nothing, leaving just the effect's 0.2.
    Step(3);
    EXPECT_NEAR(RecentRms(), 0.2f, 1e-4f);
}

}  // namespace
}  // namespace platform::test
