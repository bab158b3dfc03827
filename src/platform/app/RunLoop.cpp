/*
 * Drives frames until a limit or a quit request stops them, measuring progress against a snapshot
 * taken on entry. Because only differences from that snapshot count, a run may begin when the
 * engine's frame count and times are already past zero. Each turn compares fresh readings with it,
 * and the same subtraction fills the summary at the end.
 */
#include "platform/app/RunLoop.h"

#include <chrono>

#include "platform/app/Application.h"
#include "platform/app/Frame.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

// Where the clocks stood when the loop began; everything it reports counts from here.
struct Origin {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    std::uint64_t frame = Time::FrameCount();
    double unscaled = Time::UnscaledTimeAsDouble();
    double game = Time::TimeAsDouble();
};

RunProgress ProgressSince(const Origin& origin) {
    return {Time::FrameCount() - origin.frame, Time::UnscaledTimeAsDouble() - origin.unscaled};
}

// An unset limit never ends the run, and a limit of zero is met at once, before the clock is asked
// for a step or a hook runs.
bool LimitReached(const RunLimits& limits, const RunProgress& progress) {
    if (limits.frames && progress.frames >= static_cast<std::uint64_t>(*limits.frames)) return true;
    // A time that is a whole number of steps must not cost one more frame to rounding.
    return limits.seconds && progress.unscaledSeconds >= *limits.seconds - 1e-9;
}

RunSummary Summarize(const Origin& origin, bool quitRequested) {
    RunSummary summary;
    RunProgress progress = ProgressSince(origin);
    summary.frames = progress.frames;
    summary.unscaledSeconds = progress.unscaledSeconds;
    summary.gameSeconds = Time::TimeAsDouble() - origin.game;
    summary.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - origin.wall).count();
    summary.quitRequested = quitRequested;
    return summary;
}

}  // namespace

RunSummary RunLoop::Run(FrameClock& clock, const RunLimits& limits, const RunHooks& hooks) {
    const Origin origin;
    for (;;) {
        RunProgress progress = ProgressSince(origin);
        // Limits come before the quit request, so a run that meets both on the same turn reports
        // quitRequested as false.
        if (LimitReached(limits, progress)) return Summarize(origin, false);
        if (Application::QuitRequested()) return Summarize(origin, true);
        float step = clock.NextFrame();
        if (hooks.beforeFrame) hooks.beforeFrame(progress);
        Frame::Run(step);
        if (hooks.afterFrame) hooks.afterFrame(ProgressSince(origin));
    }
}

}  // namespace platform
