/*
 * Checks when RunLoop::Run stops and in which order it works through a turn. The fake clock, the
 * hooks and a step registered with Frame all write to one journal, which is compared with the
 * sequence that Turns builds for the expected number of frames. A turn asks the clock for its
 * step, calls the before hook, runs the frame and calls the after hook.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Frame.h"
#include "platform/app/FrameClock.h"
#include "platform/app/RunLoop.h"
#include "platform/core/Time.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

constexpr float kQuarter = 0.25f;  // exact in binary, so time limits land on frame edges

// Hands out a fixed step at once and notes each one in the journal.
class FakeClock final : public FrameClock {
public:
    // The journal is borrowed and must outlive the clock.
    explicit FakeClock(std::vector<std::string>* journal) : journal_(journal) {}
    float NextFrame() override {
        journal_->push_back("clock");
        return kQuarter;
    }

private:
    std::vector<std::string>* journal_;
};

class RunLoopTest : public WorldTest {
protected:
    std::vector<std::string> journal;
};

// Written by the hooks and by Turns alike, so both sides format numbers the same way: two frames
// at a quarter second give "before 2 0.500000".
std::string Noted(const char* what, const RunProgress& progress) {
    return std::string(what) + " " + std::to_string(progress.frames) + " " +
           std::to_string(progress.unscaledSeconds);
}

// The journal of `frames` whole turns of the loop.
std::vector<std::string> Turns(std::uint64_t frames) {
    std::vector<std::string> turns;
    for (std::uint64_t i = 0; i < frames; ++i) {
        turns.push_back("clock");
        // The before hook sees only finished frames, so the first turn notes 0 frames and 0
        // seconds here and 1 frame and 0.25 seconds after it.
        turns.push_back(Noted("before", {i, kQuarter * static_cast<double>(i)}));
        turns.push_back("frame");
        turns.push_back(Noted("after", {i + 1, kQuarter * static_cast<double>(i + 1)}));
    }
    return turns;
}

TEST_F(RunLoopTest, StopsAtItsLimitsOrOnceAFrameAsksToQuit) {
    struct Case {
        const char* name;
        RunLimits limits;
        std::optional<std::uint64_t> quitBefore;  // the before-frame hook quits at this count
        std::optional<std::uint64_t> quitAfter;   // the after-frame hook quits at this count
        bool quitAtOnce = false;                  // quit asked for before the run
        std::uint64_t frames = 0;
        bool quit = false;
    };
    // With steps of 0.25, a limit of 1.0 is met after 4 frames, but at 1.1 the fourth frame ends
    // at 1.0 and a fifth is needed. A quit from the before hook at count 2 does not cancel the
    // third frame, so 3 are counted. A quit made before the run leaves even the clock unasked and
    // the journal empty.
    const Case cases[] = {
        {"a frame limit", {5, std::nullopt}, {}, {}, false, 5, false},
        {"a time of whole steps", {std::nullopt, 1.0}, {}, {}, false, 4, false},
        {"a time between steps", {std::nullopt, 1.1}, {}, {}, false, 5, false},
        {"the nearer of both limits", {3, 10.0}, {}, {}, false, 3, false},
        {"a quit before a frame lets it run", {10, std::nullopt}, 2, {}, false, 3, true},
        {"a quit after a frame, no limits", {}, {}, 4, false, 4, true},
        {"a quit before the run", {10, std::nullopt}, {}, {}, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share the process-wide quit flag, so a request left by the previous row has to
        // go before this one may set its own.
        Application::ResetQuit();
        journal.clear();
        int step = Frame::AddStep(FramePhase::Input, [this] { journal.push_back("frame"); });
        if (c.quitAtOnce) Application::Quit();
        RunHooks hooks;
        hooks.beforeFrame = [&](const RunProgress& progress) {
            journal.push_back(Noted("before", progress));
            // An empty optional never equals a number, so rows without a quit count never quit
            // here.
            if (c.quitBefore == progress.frames) Application::Quit();
        };
        hooks.afterFrame = [&](const RunProgress& progress) {
            journal.push_back(Noted("after", progress));
            if (c.quitAfter == progress.frames) Application::Quit();
        };
        FakeClock clock(&journal);
        RunSummary summary = RunLoop::Run(clock, c.limits, hooks);
        // Left registered, the step would write "frame" twice per turn in the next row.
        Frame::RemoveStep(step);

        EXPECT_EQ(summary.frames, c.frames);
        EXPECT_DOUBLE_EQ(summary.unscaledSeconds, kQuarter * static_cast<double>(c.frames));
        EXPECT_EQ(summary.quitRequested, c.quit);
        EXPECT_EQ(journal, Turns(c.frames));
    }
}

TEST_F(RunLoopTest, CountsFromWhereTheClocksStoodAndGameTimeFollowsTheScale) {
    // Moves the clocks on first, so a loop that compared its limits with the totals would stop too
    // early.
    Step(7);
    std::vector<std::string> ignored;
    FakeClock clock(&ignored);
    EXPECT_EQ(RunLoop::Run(clock, {3, std::nullopt}).frames, 3u)
        << "the frames before the loop do not count";

    Time::SetTimeScale(0.5f);
    // 2 seconds in steps of 0.25 are 8 frames, each adding 0.125 to game time at half scale, which
    // makes 1 second.
    RunSummary summary = RunLoop::Run(clock, {std::nullopt, 2.0});
    EXPECT_EQ(summary.frames, 8u) << "nor does the time before it";
    EXPECT_NEAR(summary.unscaledSeconds, 2.0, 1e-9);
    EXPECT_NEAR(summary.gameSeconds, 1.0, 1e-6);
}

}  // namespace
}  // namespace platform::test
