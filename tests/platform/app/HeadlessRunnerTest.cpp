/*
 * Runs HeadlessRunner with real frames and checks what its summary reports when a frame limit, a
 * time limit or a quit request ends the run. The helper always turns on fast mode, so seconds of
 * simulated time need no waiting.
 */
#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Time.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

class QuitsAt : public Component {
public:
    explicit QuitsAt(std::uint64_t frame) : frame_(frame) {}
    void Update() override {
        // Compares for equality, so it asks to quit in one particular frame only.
        if (Time::FrameCount() == frame_) Application::Quit();
    }

private:
    std::uint64_t frame_;
};

class HeadlessRunnerTest : public WorldTest {
protected:
    static RunSummary Run(RunOptions options) {
        options.fast = true;
        return HeadlessRunner(options).Run();
    }
};

TEST_F(HeadlessRunnerTest, StopsAtTheFrameOrTimeLimitOnTheVirtualClock) {
    RunOptions frames;
    frames.frames = 90;
    RunSummary byFrames = Run(frames);
    EXPECT_EQ(byFrames.frames, 90u);
    // 90 frames at 60 per second make 1.5 seconds.
    EXPECT_NEAR(byFrames.unscaledSeconds, 1.5, 1e-4);

    // The limit counts unscaled time: 2 seconds still take 120 frames, while game time advances by
    // half of that, 1 second.
    Time::SetTimeScale(0.5f);
    RunOptions seconds;
    seconds.seconds = 2.0;
    RunSummary bySeconds = Run(seconds);
    EXPECT_EQ(bySeconds.frames, 120u);
    EXPECT_NEAR(bySeconds.gameSeconds, 1.0, 1e-4) << "game time follows the time scale";
    EXPECT_FALSE(bySeconds.quitRequested);
}

TEST_F(HeadlessRunnerTest, EndsWhenTheGameQuits) {
    GameObject::Create("quitter")->AddComponent<QuitsAt>(7);
    RunOptions options;
    options.frames = 1000;
    RunSummary summary = Run(options);
    EXPECT_TRUE(summary.quitRequested);
    // The frame that asks to quit is finished and counted, far short of the 1000 allowed.
    EXPECT_EQ(summary.frames, 7u);
}

}  // namespace
}  // namespace platform::test
