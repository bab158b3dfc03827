#include "platform/app/Frame.h"
#include "platform/app/HeadlessRunner.h"

#include <chrono>

#include "platform/app/Application.h"
#include "platform/app/FrameClock.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace platform {

RunSummary HeadlessRunner::Run() {
    int rate = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
    VirtualClock clock(1.0f / static_cast<float>(rate), options_.fast
                                                            ? VirtualClock::Pacing::AsFastAsPossible
                                                            : VirtualClock::Pacing::RealTime);
    const auto wallStart = std::chrono::steady_clock::now();
    const std::uint64_t firstFrame = Time::FrameCount();
    const double startTime = Time::UnscaledTimeAsDouble();
    const double startGameTime = Time::TimeAsDouble();
    RunSummary summary;
    for (;;) {
        std::uint64_t ran = Time::FrameCount() - firstFrame;
        if (options_.frames && ran >= static_cast<std::uint64_t>(*options_.frames)) break;
        if (options_.seconds &&
            Time::UnscaledTimeAsDouble() - startTime >= *options_.seconds - 1e-9)
            break;
        if (Application::QuitRequested()) {
            summary.quitRequested = true;
            break;
        }
        Frame::Run(clock.NextFrame());
    }
    summary.frames = Time::FrameCount() - firstFrame;
    summary.unscaledSeconds = Time::UnscaledTimeAsDouble() - startTime;
    summary.gameSeconds = Time::TimeAsDouble() - startGameTime;
    summary.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return summary;
}

}  // namespace platform
