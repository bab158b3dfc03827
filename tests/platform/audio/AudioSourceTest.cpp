/*
 * Drives AudioSource through its playback states and checks each one from two sides: what the
 * source reports and what the device received. Tests make a source, call Play or PlayOneShot, step
 * the world in 60 Hz frames of 735 device frames, then compare time(), isPlaying() and the
 * measured level. Position moves only when frames are mixed, so the calls between steps take
 * effect in the next step.
 */
#include "platform/app/Engine.h"
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "AudioFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace platform::test {
namespace {

using AudioSourceTest = AudioTest;

// Thirty frames are half a second, and a 0.5 square at volume 0.5 measures 0.25.
TEST_F(AudioSourceTest, PlayingSourceIsHeardAtItsVolumeAndAdvancesWithTheClock) {
    AudioSource* source = MakeSource(Square(2.0f, 0.5f));
    source->SetVolume(0.5f);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Step(30);
    EXPECT_NEAR(source->time(), 0.5f, 1e-5f);
    EXPECT_NEAR(RecentRms(), 0.25f, 1e-5f);
    EXPECT_EQ(Output().FramesSubmitted(), 30u * 735u);
}

TEST_F(AudioSourceTest, NonLoopingClipEndsOnItsLastSampleAndLoopingOneWraps) {
    struct Case {
        const char* what;
        bool loop;
        bool oneShot;
        bool playingAfter;
        float timeAfter;
        // The half-second clip has 22050 device frames, and the square wave is never zero, so
        // counting non-zero frames shows the end to the exact sample. The looping source fills all
        // 50 * 735 = 36750 frames and stands at 50/60 - 0.5, about 0.333 s. The one-shot ends
        // after a single pass even though its source loops.
        std::size_t audibleFrames;  // of the 50 frames of output
    };
    // A half-second clip heard over 50 frames, 36750 device frames.
    const Case cases[] = {
        {"Play", false, false, false, 0.0f, 22050},
        {"Play, looping", true, false, true, 50.0f / 60.0f - 0.5f, 36750},
        {"one-shot on a looping source", true, true, false, 0.0f, 22050},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        AudioEngine::Reset();
        auto clip = Square(0.5f);
        // The one-shot case has no main clip, so whatever is heard or reported comes from the
        // one-shot alone.
        AudioSource* source = MakeSource(c.oneShot ? nullptr : clip);
        source->SetLoop(c.loop);
        if (c.oneShot) {
            source->PlayOneShot(clip);
        } else {
            source->Play();
        }
        Step(50);
        EXPECT_EQ(source->isPlaying(), c.playingAfter);
        EXPECT_NEAR(source->time(), c.timeAfter, 1e-5f);
        EXPECT_EQ(AudibleFrames(36750), c.audibleFrames);
        Step(3);
        EXPECT_EQ(RecentRms() > 0.0f, c.playingAfter);
    }
}

TEST_F(AudioSourceTest, OneShotsOverlapTheMainClipAndTheSumIsClamped) {
    AudioSource* source = MakeSource(Square(1.0f, 0.4f));
    source->Play();
    source->PlayOneShot(Square(1.0f, 0.4f), 0.5f);
    Step(3);
    // The main clip at 0.4 and the one-shot at 0.4 * 0.5 = 0.2 start together and add up to 0.6.
    EXPECT_NEAR(RecentRms(), 0.6f, 1e-5f);
    // The sum would now be 0.4 + 0.2 + 0.4 + 0.4 = 1.4, which must come out as 1. The new shots
    // start 2205 frames later, 5 frames off in a wave of 100, so their peaks still overlap the
    // older ones.
    source->PlayOneShot(Square(1.0f, 0.4f));
    source->PlayOneShot(Square(1.0f, 0.4f));
    Step(3);
    EXPECT_FLOAT_EQ(Output().Peak(3 * kFrameSeconds), 1.0f);
    // Stop ends the one-shots along with the main clip.
    source->Stop();
    Step(3);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(RecentRms(), 0.0f);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseResumesFromIt) {
    AudioSource* source = MakeSource(Square(2.0f));
    source->Play();
    Step(12);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Step(30);
    // Still the 12 frames played before the pause, 12 / 60 = 0.2 s. The six frames after UnPause
    // then bring it to 0.3.
    EXPECT_NEAR(source->time(), 0.2f, 1e-5f);
    EXPECT_EQ(RecentRms(30), 0.0f);
    source->UnPause();
    Step(6);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.3f, 1e-5f);
    EXPECT_GT(RecentRms(6), 0.0f);
}

TEST_F(AudioSourceTest, PlayRestartsAPlayingClipAndStartsAStoppedOneWhereItWasSet) {
    AudioSource* source = MakeSource(Square(2.0f));
    source->Play();
    Step(30);
    source->Play();
    Step(6);
    // Without the restart this would be 36 frames, or 0.6 s.
    EXPECT_NEAR(source->time(), 0.1f, 1e-5f);
    source->Stop();
    EXPECT_EQ(source->time(), 0.0f);
    // Stop has rewound to 0, and a position set while stopped is where the next Play begins: 1.5 +
    // 0.1 = 1.6.
    source->SetTime(1.5f);
    source->Play();
    Step(6);
    EXPECT_NEAR(source->time(), 1.6f, 1e-5f);
    source->SetTime(99.0f);
    // A time past the end is kept inside the two-second clip.
    EXPECT_LT(source->time(), 2.0f);
}

// The pause flag is static and acts on each source that does not ignore it. It is set back to
// false before the test ends.
TEST_F(AudioSourceTest, ListenerPauseSilencesAndFreezesAllButSourcesThatIgnoreIt) {
    AudioSource* music = MakeSource(Square(4.0f, 0.3f), "Music", "Music");
    AudioSource* menuClick = MakeSource(Square(4.0f, 0.2f), "SFX", "Click");
    menuClick->SetIgnoreListenerPause(true);
    music->Play();
    Step(6);
    AudioListener::pause = true;
    Step(30);
    EXPECT_NEAR(music->time(), 0.1f, 1e-5f);
    EXPECT_EQ(RecentRms(30), 0.0f);
    // A source that ignores the pause can also be started during it, not only carry on.
    menuClick->Play();
    Step(6);
    EXPECT_NEAR(RecentRms(6), 0.2f, 1e-5f);
    EXPECT_NEAR(menuClick->time(), 0.1f, 1e-5f);
    AudioListener::pause = false;
    Step(6);
    EXPECT_NEAR(music->time(), 0.2f, 1e-5f);
    // Both sources stood at 0.1 s when the pause ended, so their waves are in phase and 0.3 + 0.2
    // = 0.5 is exact.
    EXPECT_NEAR(RecentRms(6), 0.5f, 1e-5f);
}

TEST_F(AudioSourceTest, SoundFollowsUnscaledTimeWhenGameplayIsSlowed) {
    Time::SetTimeScale(0.01f);
    AudioSource* source = MakeSource(Square(2.0f));
    source->Play();
    Step(60);
    // Sixty frames move game time by only 0.01 s while the clip moves a full second. With the
    // scale at 0 the clip still gains 30 / 60 = 0.5 s.
    EXPECT_NEAR(Time::TimeSinceStart(), 0.01f, 1e-4f);
    EXPECT_NEAR(source->time(), 1.0f, 1e-5f);
    EXPECT_NEAR(RecentRms(60), 0.5f, 1e-5f);
    Time::SetTimeScale(0.0f);
    Step(30);
    EXPECT_NEAR(source->time(), 1.5f, 1e-5f);
}

// Every way of taking a source out of the world stops its sound at once, and a source that is
// not in the world refuses to start.
TEST_F(AudioSourceTest, InactiveDisabledAndDestroyedSourcesAreSilent) {
    struct Case {
        const char* what;
        std::function<void(AudioSource&)> remove;
    };
    const Case cases[] = {
        {"object deactivated", [](AudioSource& s) { s.gameObject()->SetActive(false); }},
        {"parent deactivated",
         [](AudioSource& s) { s.transform()->parent()->gameObject()->SetActive(false); }},
        {"source disabled", [](AudioSource& s) { s.SetEnabled(false); }},
        {"object destroyed", [](AudioSource& s) { Object::Destroy(s.gameObject()); }},
        {"source destroyed", [](AudioSource& s) { Object::Destroy(&s); }},
        {"source destroyed at once", [](AudioSource& s) { Object::DestroyImmediate(&s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        AudioEngine::Reset();
        // The parent is there so that one case can switch the source off through its hierarchy,
        // without touching the source's own object.
        GameObject* parent = GameObject::Create("Parent");
        auto* source =
            GameObject::Create("Speaker", parent->transform())->AddComponent<AudioSource>();
        source->SetClip(Square(2.0f));
        source->SetLoop(true);
        source->Play();
        // Both kinds of playback are running, so a removal that silenced only the main clip would
        // be noticed.
        source->PlayOneShot(Square(2.0f));
        // Turns false once the source is destroyed, so it can be tested after the raw pointer no
        // longer may be used.
        Ref<AudioSource> ref(source);
        Step(3);
        ASSERT_GT(RecentRms(), 0.0f);
        c.remove(*source);
        // A deferred destroy happens at the end of the frame, after that frame was mixed.
        Step(3);
        // Looks at two of the three frames, since a deferred destroy may still let the first one
        // sound.
        EXPECT_EQ(RecentRms(2), 0.0f);
        EXPECT_EQ(AudioEngine::SourceCount(), 0u);
        // The destroyed cases end here. The deactivated and disabled sources still exist and must
        // refuse both calls, with one warning each.
        if (!ref) continue;
        EXPECT_FALSE(ref->isPlaying());
        ScopedLogCapture log;
        ref->Play();
        ref->PlayOneShot(Square(1.0f));
        Step(3);
        EXPECT_EQ(RecentRms(), 0.0f);
        EXPECT_EQ(log->Count(LogLevel::Warning), 2);
    }
}

TEST_F(AudioSourceTest, SourceDestroyedByAnotherComponentMidFrameStopsCleanly) {
    struct Destroyer : Component {
        Ref<GameObject> target;
        int frames = 0;
        void Update() override {
            // Asks for the destroy during the third Update, while the source is still playing in
            // that frame.
            if (++frames == 3) Object::Destroy(target.Get());
        }
    };
    AudioSource* source = MakeSource(Square(2.0f));
    source->Play();
    GameObject::Create("Destroyer")->AddComponent<Destroyer>()->target = source->gameObject();
    Step(3);
    // The object goes at the end of frame 3, after that frame was mixed.
    EXPECT_GT(RecentRms(1), 0.0f);
    Step(3);
    EXPECT_EQ(RecentRms(3), 0.0f);
    EXPECT_EQ(AudioEngine::SourceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenABuiltCopyWakes) {
    auto clip = Square(2.0f);
    for (bool playOnAwake : {false, true}) {
        SCOPED_TRACE(playOnAwake ? "playOnAwake" : "default");
        // The template runs this function to set up the source. Play on awake must act on the
        // instantiated copy, which is checked before any step.
        Template speaker("Speaker", [&](GameObject& root) {
            auto* source = root.AddComponent<AudioSource>();
            source->SetClip(clip);
            source->SetPlayOnAwake(playOnAwake);
        });
        GameObject* copy = Instantiate(speaker);
        auto* source = copy->GetComponent<AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->isPlaying(), playOnAwake);
        Step(3);
        EXPECT_EQ(RecentRms() > 0.0f, playOnAwake);
        // Re-enabling starts it again, as it would a fresh copy.
        source->SetEnabled(false);
        source->SetEnabled(true);
        // Switching the source off loses its position. The three frames played above do not carry
        // over, so the time is 0 again in both passes.
        EXPECT_EQ(source->isPlaying(), playOnAwake);
        EXPECT_EQ(source->time(), 0.0f);
        // Removed at once, so that the first copy cannot be heard in the second pass.
        Object::DestroyImmediate(copy);
    }
}

TEST_F(AudioSourceTest, PlayWithoutAClipWarnsAndStaysSilent) {
    AudioSource* source = MakeSource(nullptr);
    ScopedLogCapture log;
    source->Play();
    source->PlayOneShot(nullptr);
    Step(3);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(RecentRms(), 0.0f);
    // One warning from each call: Play finds no clip set, and PlayOneShot is given none.
    EXPECT_EQ(log->Count(LogLevel::Warning), 2);
}

TEST_F(AudioSourceTest, ClipsAtOtherRatesPlayForTheirOwnLength) {
    // Half a second at 22.05 kHz: 22050 device frames at 44.1 kHz, and time in clip seconds.
    // A constant level, so that interpolation makes no zero crossings to miscount.
    AudioSource* source =
        MakeSource(AudioClip::FromSamples("Level", std::vector<float>(11025, 0.5f), 1, 22050));
    source->Play();
    Step(15);
    // 15 frames are a quarter of a second. The position is in seconds of the clip, so the
    // difference in rate does not show.
    EXPECT_NEAR(source->time(), 0.25f, 1e-5f);
    Step(45);
    EXPECT_FALSE(source->isPlaying());
    // The 60 steps submitted 44100 frames, so the window covers the whole run. Each of the 11025
    // clip frames lasts two device frames, and the last is held until the end, giving 22050.
    EXPECT_EQ(AudibleFrames(44100), 22050u);
}

}  // namespace
}  // namespace platform::test
