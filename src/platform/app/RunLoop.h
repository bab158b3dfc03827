#pragma once
// The loop every run shares, the window's and the headless one: take the clock's step, run the
// frame, until a limit is reached or the game asks to quit.
//
// Each turn: the stop conditions (frames run, unscaled seconds since the loop began, the quit
// request) → the clock's step (which may wait) → the before-frame hook → Frame::Run → the
// after-frame hook. The conditions are read before each frame only, so a quit asked for by a
// hook or during a frame ends the run once that frame is through. With no limit the loop runs
// until quit. What differs between runs is the clock and the hooks, never the stop rules or
// the summary.

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/app/FrameClock.h"

namespace platform {

struct RunLimits {
    std::optional<long> frames;     // stop after this many frames
    std::optional<double> seconds;  // stop after this much unscaled time
};

// How far a run has come since its loop began.
struct RunProgress {
    std::uint64_t frames = 0;
    double unscaledSeconds = 0.0;
};

struct RunHooks {
    // After the clock's step, before the frame; the progress does not count that frame yet.
    std::function<void(const RunProgress&)> beforeFrame;
    // After the frame, which the progress counts.
    std::function<void(const RunProgress&)> afterFrame;
};

struct RunSummary {
    std::uint64_t frames = 0;
    double gameSeconds = 0.0;  // scaled
    double unscaledSeconds = 0.0;
    double wallSeconds = 0.0;
    bool quitRequested = false;
};

class RunLoop {
public:
    static RunSummary Run(FrameClock& clock, const RunLimits& limits, const RunHooks& hooks = {});
};

}  // namespace platform
