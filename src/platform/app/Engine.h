#pragma once
// Process-wide start-up and shut-down of the engine, shared by the window and headless runs:
// the data folder, the log file in it, the random seed, and at the end the network and world.

#include "platform/app/CommandLine.h"

namespace platform {

class Engine {
public:
    // Applies the options that concern the engine; false (with the reason logged) when the
    // data folder cannot be used.
    static bool Start(const RunOptions& options);
    // Aborts outstanding requests and destroys every object (their OnDestroy runs).
    static void Stop();
};

}  // namespace platform
