#pragma once
// Runs the world on the virtual clock, without a window: bot runs, CI, and `--headless`.
//
// Each frame advances one fixed step (1 / target frame rate). The run ends after the frame or
// time limit given, or when the game asks to quit; with neither limit it runs until quit.

#include <cstdint>

#include "platform/app/CommandLine.h"

namespace platform {

struct RunSummary {
    std::uint64_t frames = 0;
    double gameSeconds = 0.0;      // scaled
    double unscaledSeconds = 0.0;  // virtual
    double wallSeconds = 0.0;
    bool quitRequested = false;
};

class HeadlessRunner {
public:
    explicit HeadlessRunner(const RunOptions& options) : options_(options) {}
    RunSummary Run();

private:
    RunOptions options_;
};

}  // namespace platform
