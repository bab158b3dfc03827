#include "platform/services/VideoPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/LogCapture.h"
#include "platform/core/Time.h"
#include "platform/render/Texture.h"
#include "platform/services/VideoFile.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

const std::string kDemoMp4 =
    std::string(CELLBLOCK_RESOURCE_DIR) + "/KitServer/creatives/2001/video.mp4";
const std::string kDemoWebm =
    std::string(CELLBLOCK_RESOURCE_DIR) + "/KitServer/creatives/2001/interstitial-video.webm";
const std::string kData = VIDEO_TEST_DATA;

// Counts the player's events through member-function handlers, the way the ad views bind.
struct Listener {
    int prepared = 0;
    int ended = 0;
    std::vector<std::string> errors;
    double timeAtEnd = -1.0;
    bool playingAtEnd = true;

    void OnPrepared(VideoPlayer&) { ++prepared; }
    void OnEnded(VideoPlayer& player) {
        ++ended;
        timeAtEnd = player.time();
        playingAtEnd = player.isPlaying();
    }
    void OnError(VideoPlayer&, const std::string& reason) { errors.push_back(reason); }
};

class VideoPlayerTest : public WorldTest {
protected:
    void SetUp() override { VideoPlayer::SetLockstep(true); }

    VideoPlayer* MakePlayer(const std::string& path) {
        VideoPlayer* player = GameObject::Create("Video")->AddComponent<VideoPlayer>();
        player->source = VideoSource::Url;
        player->url = path;
        player->prepareCompleted.AddListener(&listener, &Listener::OnPrepared);
        player->loopPointReached.AddListener(&listener, &Listener::OnEnded);
        player->errorReceived.AddListener(&listener, &Listener::OnError);
        return player;
    }

    // Frames until the player has run past the end of a 3.5 s video, with room to spare.
    static constexpr int kBeyondTheEnd = 4 * 60 + 30;

    std::vector<std::uint8_t> Picture(const VideoPlayer& player) {
        const auto pixels = player.targetTexture()->Pixels();
        return {pixels.begin(), pixels.end()};
    }

    Listener listener;
};

class DemoVideoTest : public VideoPlayerTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(DemoVideoTest, PreparesOnceWithItsLengthAndFirstPicture) {
    VideoPlayer* player = MakePlayer(GetParam());
    player->Prepare();
    EXPECT_FALSE(player->isPrepared());
    EXPECT_EQ(player->length(), 0.0);
    Step();
    ASSERT_TRUE(player->isPrepared());
    EXPECT_EQ(listener.prepared, 1);
    EXPECT_NEAR(player->length(), 3.5, 0.05);
    EXPECT_EQ(player->time(), 0.0);
    EXPECT_FALSE(player->isPlaying());
    ASSERT_NE(player->targetTexture(), nullptr);
    EXPECT_EQ(player->targetTexture()->Width(), 640);
    EXPECT_EQ(player->targetTexture()->Height(), 360);
    // A second Prepare and further frames change nothing: the event is once per file.
    player->Prepare();
    Step(30);
    EXPECT_EQ(listener.prepared, 1);
    EXPECT_EQ(player->time(), 0.0);
    EXPECT_TRUE(listener.errors.empty());
}

TEST_P(DemoVideoTest, PlaysOnScaledTimeAndReachesTheEndOnce) {
    VideoPlayer* player = MakePlayer(GetParam());
    player->Play();  // prepares first
    Step();
    ASSERT_EQ(listener.prepared, 1);
    EXPECT_TRUE(player->isPlaying());
    Step(60);
    EXPECT_NEAR(player->time(), 1.0, 1e-3);
    Time::SetTimeScale(0.5f);
    Step(60);
    EXPECT_NEAR(player->time(), 1.5, 1e-3);
    Time::SetTimeScale(1.0f);
    Step(kBeyondTheEnd);
    EXPECT_EQ(listener.ended, 1);
    // The handler already sees the player stopped at the end.
    EXPECT_FALSE(listener.playingAtEnd);
    EXPECT_DOUBLE_EQ(listener.timeAtEnd, player->length());
    EXPECT_FALSE(player->isPlaying());
    Step(60);
    EXPECT_EQ(listener.ended, 1);
}

TEST_P(DemoVideoTest, ThePictureFollowsThePosition) {
    VideoPlayer* player = MakePlayer(GetParam());
    player->Play();
    Step();
    const std::vector<std::uint8_t> first = Picture(*player);
    const std::uint64_t firstVersion = player->targetTexture()->Version();
    Step(60);
    const std::vector<std::uint8_t> second = Picture(*player);
    EXPECT_GT(player->targetTexture()->Version(), firstVersion);
    EXPECT_NE(first, second);
    // Paused, the picture holds.
    player->Pause();
    Step(30);
    EXPECT_NEAR(player->time(), 1.0, 1e-3);
    EXPECT_EQ(Picture(*player), second);
    // Back at the start, the first picture shows again, paused as well: the worker seeks,
    // not only plays on.
    player->SetTime(0.0);
    Step();
    EXPECT_EQ(Picture(*player), first);
    EXPECT_EQ(player->time(), 0.0);
    player->SetTime(1.0);
    Step();
    EXPECT_EQ(Picture(*player), second);
}

INSTANTIATE_TEST_SUITE_P(Containers, DemoVideoTest, ::testing::Values(kDemoMp4, kDemoWebm),
                         [](const auto& param) {
                             return param.param.ends_with(".mp4") ? "Mp4" : "WebM";
                         });

TEST_F(VideoPlayerTest, AtANearZeroTimeScaleItCrawls) {
    VideoPlayer* player = MakePlayer(kDemoMp4);
    player->Play();
    Step();
    const std::vector<std::uint8_t> first = Picture(*player);
    Time::SetTimeScale(0.01f);
    Step(120);  // two seconds of the frame clock
    EXPECT_NEAR(player->time(), 0.02, 1e-4);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(listener.ended, 0);
    // 0.02 s is still the first frame of a 24 fps video.
    EXPECT_EQ(Picture(*player), first);
}

TEST_F(VideoPlayerTest, ReplaysAfterTheEnd) {
    VideoPlayer* player = MakePlayer(kDemoWebm);
    player->Play();
    Step();
    const std::vector<std::uint8_t> first = Picture(*player);
    Step(kBeyondTheEnd);
    ASSERT_EQ(listener.ended, 1);
    ASSERT_NE(Picture(*player), first);

    // Seek to the start and play, as a replay button does.
    player->SetTime(0.0);
    player->Play();
    Step();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->time(), 1.0 / 60.0, 1e-4);
    EXPECT_EQ(Picture(*player), first);
    Step(kBeyondTheEnd);
    EXPECT_EQ(listener.ended, 2);

    // Play alone after the end starts over too.
    player->Play();
    Step(60);
    EXPECT_NEAR(player->time(), 1.0, 1e-3);
    Step(kBeyondTheEnd);
    EXPECT_EQ(listener.ended, 3);
    EXPECT_EQ(listener.prepared, 1);
}

TEST_F(VideoPlayerTest, LoopingStartsOverAtEveryEnd) {
    VideoPlayer* player = MakePlayer(kDemoMp4);
    player->isLooping = true;
    player->Play();
    Step(1 + 2 * 210 + 30);  // past the second end (3.5 s is 210 frames)
    EXPECT_EQ(listener.ended, 2);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_LT(player->time(), 1.0);
}

TEST_F(VideoPlayerTest, ANewPathPreparesTheNewFile) {
    VideoPlayer* player = MakePlayer(kDemoMp4);
    player->Play();
    Step(kBeyondTheEnd);
    ASSERT_EQ(listener.ended, 1);
    const std::vector<std::uint8_t> mp4End = Picture(*player);
    // The video view plays the next game's video in the same player.
    player->url = kDemoWebm;
    player->Play();
    Step();
    EXPECT_EQ(listener.prepared, 2);
    EXPECT_TRUE(player->isPlaying());
    Step(kBeyondTheEnd);
    EXPECT_EQ(listener.ended, 2);
    EXPECT_NE(Picture(*player), mp4End);
}

TEST_F(VideoPlayerTest, AHandlerMayUnsubscribeItselfByItsPair) {
    struct OneShot {
        VideoPlayer* player = nullptr;
        int calls = 0;
        void OnLoaded(VideoPlayer& source) {
            ++calls;
            source.prepareCompleted.RemoveListener(this, &OneShot::OnLoaded);
            source.Play();
        }
    } view;
    VideoPlayer* player = MakePlayer(kDemoMp4);
    player->prepareCompleted.AddListener(&view, &OneShot::OnLoaded);
    player->Prepare();
    Step();
    EXPECT_EQ(view.calls, 1);
    EXPECT_TRUE(player->isPlaying());
    player->url = kDemoWebm;
    player->Prepare();
    Step();
    EXPECT_EQ(view.calls, 1);
    EXPECT_EQ(listener.prepared, 2);
}

struct Refusal {
    const char* name;
    std::string url;
    const char* reason;
};

class RefusedVideoTest : public VideoPlayerTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedVideoTest, RaisesNoPreparedEventAndSaysWhy) {
    ScopedLogCapture log;
    VideoPlayer* player = MakePlayer(GetParam().url);
    player->Play();
    Step(10);
    EXPECT_EQ(listener.prepared, 0);
    EXPECT_FALSE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->length(), 0.0);
    ASSERT_EQ(listener.errors.size(), 1u);
    EXPECT_NE(listener.errors[0].find(GetParam().reason), std::string::npos) << listener.errors[0];
    const std::string line =
        "Video player: '" + GetParam().url + "' cannot be prepared: " + listener.errors[0];
    EXPECT_TRUE(log->Contains(line)) << line;
    EXPECT_EQ(log->Count(LogLevel::Warning), 1);
    // Asking again for the same file does not try it again or say it again.
    player->Play();
    player->Prepare();
    Step(10);
    EXPECT_EQ(listener.errors.size(), 1u);
    EXPECT_EQ(log->Count(LogLevel::Warning), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedVideoTest,
    ::testing::Values(
        Refusal{"Truncated", kData + "/truncated.mp4", "the container cannot be read"},
        Refusal{"AviContainer", kData + "/mpeg4.avi", "not an MP4 or WebM file"},
        Refusal{"Mpeg4InMp4", kData + "/mpeg4.mp4", "the codec mpeg4 is not one"},
        Refusal{"H264InMatroska", kData + "/h264.mkv", "the codec h264 is not one"},
        Refusal{"OversizedPicture", kData + "/oversized.mp4", "2000x16 is larger"},
        Refusal{"NotAVideo", kData + "/../VideoPlayerTest.cpp", "not an MP4 or WebM file"},
        Refusal{"MissingFile", kData + "/absent.mp4", "there is no file"},
        Refusal{"RemoteAddress", "http://127.0.0.1:9/video.mp4", "only local files"},
        Refusal{"NoPath", "", "no path is set"}),
    [](const auto& param) { return param.param.name; });

TEST_F(VideoPlayerTest, AClipSourceIsRefusedWithAReason) {
    ScopedLogCapture log;
    VideoPlayer* player = MakePlayer(kDemoMp4);
    player->source = VideoSource::VideoClip;
    player->Prepare();
    Step(5);
    EXPECT_EQ(listener.prepared, 0);
    ASSERT_EQ(listener.errors.size(), 1u);
    EXPECT_TRUE(log->Contains("set the source to Url"));
}

TEST_F(VideoPlayerTest, AFileUrlIsALocalPath) {
    VideoPlayer* player = MakePlayer("file://" + kDemoMp4);
    player->Prepare();
    Step();
    EXPECT_EQ(listener.prepared, 1);
}

TEST_F(VideoPlayerTest, ReleasingTheTargetLeavesTheViewNothingToShow) {
    VideoPlayer* player = MakePlayer(kDemoMp4);
    RawImage* view = GameObject::CreateUI("AdImage")->AddComponent<RawImage>();
    // The template gives the player its surface before the video exists.
    auto surface = std::make_shared<Texture>(0, 0, std::vector<std::uint8_t>{});
    player->SetTargetTexture(surface);
    view->SetTexture(surface);
    player->Play();
    Step(10);
    ASSERT_EQ(view->texture()->Width(), 640);
    player->Pause();
    player->ReleaseTargetTexture();
    EXPECT_EQ(view->texture(), surface);
    EXPECT_EQ(surface->Width(), 0);
    EXPECT_EQ(surface->Height(), 0);
    EXPECT_TRUE(surface->Pixels().empty());
    EXPECT_EQ(surface->Pixels().data(), nullptr);
    Step(10);
    EXPECT_TRUE(surface->Pixels().empty());
    // Playing again draws into the same surface.
    player->Play();
    Step();
    EXPECT_EQ(surface->Width(), 640);
}

TEST_F(VideoPlayerTest, DestroyingThePlayerMidDecodeJoinsItsWorker) {
    // Right after Prepare (the worker still opening), while decoding ahead, and through a
    // deferred Destroy: none may leave a thread behind or touch freed memory (sanitizer build).
    VideoPlayer* opening = MakePlayer(kDemoWebm);
    opening->Prepare();
    Object::DestroyImmediate(opening->gameObject());

    VideoPlayer* playing = MakePlayer(kDemoMp4);
    playing->Play();
    Step(20);
    ASSERT_TRUE(playing->isPlaying());
    std::shared_ptr<Texture> kept = playing->targetTexture();
    Object::DestroyImmediate(playing->gameObject());
    // The picture outlives the player for whoever still shows it.
    EXPECT_EQ(kept->Width(), 640);

    VideoPlayer* deferred = MakePlayer(kDemoMp4);
    deferred->Play();
    Step(5);
    Object::Destroy(deferred->gameObject());
    Step();

    // And the engine's reset stops players that are still alive.
    MakePlayer(kDemoMp4)->Play();
    MakePlayer(kDemoWebm)->Prepare();
    Step(3);
    Engine::Reset();
}

TEST_F(VideoPlayerTest, WithoutLockstepTheFrameDoesNotWaitAndFramesStillArrive) {
    VideoPlayer::SetLockstep(false);
    VideoPlayer* player = MakePlayer(kDemoMp4);
    player->Play();
    // The prepared event comes in whichever frame the worker is ready; bounded, not timed.
    for (int frame = 0; frame < 5000 && !player->isPrepared(); ++frame) {
        Step(1, 0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(player->isPrepared());
    EXPECT_EQ(listener.prepared, 1);
    std::vector<std::uint8_t> first = Picture(*player);
    // Hold the position at one second until the worker's picture for it shows, paused.
    Step(60);
    player->Pause();
    for (int frame = 0; frame < 5000 && Picture(*player) == first; ++frame) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_NE(Picture(*player), first);
}

}  // namespace
}  // namespace platform::test
