/*
 * Runs the sound controller on the test audio device and checks both what its sources report and
 * how loud the mixed output really is. One source loops the music and the other plays one effect
 * at a time, while the mixer levels are taken from the save when Initialize runs. Frames have to
 * be stepped before a position or a loudness is read, because playback advances with them.
 */
#include <gtest/gtest.h>

#include "VantorInteractive/Tamber/TMB_SFXController.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "support/KitFixture.h"

namespace VantorInteractive::Tamber::Controllers {
namespace {

using Generic::SoundType;

class SfxControllerTest : public support::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        TMB_SFXController::RegisterTemplate();
        platform::Instantiate(*platform::Template::Find(TMB_SFXController::kTemplatePath));
        // A failed ASSERT in SetUp keeps the test body from running, so the accessors below can
        // dereference the instance.
        ASSERT_TRUE(TMB_SFXController::Instance);
    }
    static TMB_SFXController& Audio() { return *TMB_SFXController::Instance; }
    static platform::AudioSource& Music() { return *Audio().BGAudioSource; }
    static platform::AudioSource& Effects() { return *Audio().SFXAudioSource; }
    static float Rms(double seconds) {
        // The cast to a reference throws std::bad_cast if another device is in use, so a wrong
        // set-up fails at once. A test steps at least the measured time first: 30 frames are about
        // half a second, enough for a window of 0.3.
        return dynamic_cast<platform::NullAudioDevice&>(platform::AudioEngine::Device())
            .Rms(seconds);
    }
};

TEST_F(SfxControllerTest, MenuMusicStartsOnceUntilStopped) {
    Audio().PlayMusicLoop(SoundType::MenusMusic);
    Step(30);
    float position = Music().time();
    EXPECT_GT(position, 0.4f);
    Audio().PlayMusicLoop(SoundType::MenusMusic);
    // One frame is enough to tell the cases apart: music that goes on passes the old position,
    // while a restart would fall back to nearly zero.
    Step(1);
    EXPECT_GT(Music().time(), position) << "a second call does not restart the music";
    EXPECT_FLOAT_EQ(Music().volume(), Audio().MenusMusicVolume);
    Audio().StopMusicLoop();
    EXPECT_FALSE(Music().isPlaying());
    Audio().PlayMusicLoop(SoundType::MenusMusic);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_LT(Music().time(), 0.05f) << "after a stop the music starts again from its beginning";
    Step(30);
    EXPECT_GT(Rms(0.3), 0.01f) << "and it is heard";
}

TEST_F(SfxControllerTest, EffectsPlayTheirTableClipOrReplayTheHeldOne) {
    // DoorOpen has no clip of its own and none is held yet, so this request stays silent. The same
    // request further down replays the button clip.
    Audio().PlaySingleSFX(SoundType::DoorOpen);
    Step(10);
    EXPECT_FALSE(Effects().isPlaying()) << "right after start there is no clip to replay";
    EXPECT_LT(Rms(0.1), 1e-6f);

    Audio().PlaySingleSFX(SoundType::ButtonPressed);
    EXPECT_EQ(Effects().clip(), Audio().ButtonPress);
    Step(20);
    Audio().PlaySingleSFX(SoundType::DoorOpen);
    EXPECT_EQ(Effects().clip(), Audio().ButtonPress)
        << "a type without its own clip replays the held one";
    EXPECT_TRUE(Effects().isPlaying());
    Audio().PlaySingleSFX(SoundType::LevelComplete);
    EXPECT_EQ(Effects().clip(), Audio().LevelComplete) << "a new effect cuts the one playing";
}

TEST_F(SfxControllerTest, VolumesGoToTheMixerAndComeFromTheSave) {
    // The two levels differ, so mixing them up would fail the checks below.
    Generic::SaveData::Instance = std::make_unique<Generic::SaveData>();
    Generic::SaveData::Instance->MusicVolume = 0.25f;
    Generic::SaveData::Instance->SFXVolume = 0.5f;
    Audio().Initialize();
    float music = 0, sfx = 0;
    ASSERT_TRUE(platform::AudioMixer::Main().GetFloat("MusicVolume", music));
    ASSERT_TRUE(platform::AudioMixer::Main().GetFloat("SFXVolume", sfx));
    EXPECT_FLOAT_EQ(music, 0.25f);
    EXPECT_FLOAT_EQ(sfx, 0.5f);

    Audio().PlayMusicLoop(SoundType::MenusMusic);
    // Only the mixer level drops; the source keeps playing, so raising the level again brings the
    // sound back without another PlayMusicLoop.
    Audio().SetMusicVolume(0.0f);
    Step(30);
    EXPECT_LT(Rms(0.3), 1e-6f) << "the music level silences the music";
    Audio().SetMusicVolume(1.0f);
    Step(30);
    EXPECT_GT(Rms(0.3), 0.01f);
}

// The cross-fade runs in real time: two halves of SoundFadeDuration each, whatever the scale.
TEST_F(SfxControllerTest, CrossFadeTakesAboutOneSecondAlsoWhenPaused) {
    Audio().PlayMusicLoop(SoundType::MenusMusic);
    Step(10);
    // At this scale a fade on game time would need about 100 seconds, far more than the roughly
    // four seconds of the loop below, and ended would stay at -1.
    platform::Time::SetTimeScale(0.01f);
    Audio().GamePlayVolume = 0.6f;
    Audio().CrossFadeMusicLoop(SoundType::GamePlayMusic);
    EXPECT_FALSE(Audio().Initialized);
    double start = platform::Time::UnscaledTimeAsDouble();
    double switched = -1, ended = -1;
    for (int i = 0; i < 240 && ended < 0; ++i) {
        Step();
        double now = platform::Time::UnscaledTimeAsDouble() - start;
        if (switched < 0 && Music().clip() == Audio().GamePlayMusic) switched = now;
        // Asking for a later frame than the switch keeps a volume read in the switching frame from
        // being taken for the end of the fade-in.
        if (switched >= 0 && now > switched && Music().volume() >= 0.6f - 1e-4f) ended = now;
    }
    EXPECT_NEAR(switched, 0.5, 0.05) << "the first half lasts SoundFadeDuration";
    EXPECT_NEAR(ended, 1.0, 0.06) << "the whole cross-fade about a second";
    EXPECT_TRUE(Music().isPlaying());
    Step(30);
    EXPECT_GT(Rms(0.3), 0.01f) << "the gameplay loop is heard at the end";
}

TEST_F(SfxControllerTest, PauseAndResumeTheMusic) {
    Audio().PlayMusicLoop(SoundType::MenusMusic);
    Step(10);
    Audio().PauseMusicLoop();
    float at = Music().time();
    // Half a second of pause fills the whole 0.2 second window with silence.
    Step(30);
    EXPECT_FLOAT_EQ(Music().time(), at);
    EXPECT_LT(Rms(0.2), 1e-6f);
    Audio().ResumMusicLoop();
    Step(10);
    EXPECT_GT(Music().time(), at);
}

}  // namespace
}  // namespace VantorInteractive::Tamber::Controllers
