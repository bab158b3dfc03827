#pragma once
// Process-wide start-up, reset and shut-down of the engine, shared by the window and headless
// runs and the tests: the data folder, the log file in it, the random seed; the one list of
// every subsystem's process-wide state; at the end the network and the world.

#include "platform/app/CommandLine.h"

namespace platform {

class Engine {
public:
    // Applies the options that concern the engine; false (with the reason logged) when the
    // data folder cannot be used.
    static bool Start(const RunOptions& options);
    // Puts every subsystem back in its start state, so nothing a run or a test did carries
    // over: requests in flight are aborted, every object and scene is destroyed (their
    // OnDestroy runs while the subsystems still stand), then time, frame steps, physics,
    // tweens, input, UI, sound, lighting, native services and the quit request start afresh.
    // A subsystem that keeps process-wide state belongs in this list. Scene builders,
    // templates, the data folder and the random state stay.
    static void Reset();
    // Reset, and the log file is closed.
    static void Stop();
};

}  // namespace platform
