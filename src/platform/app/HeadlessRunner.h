#pragma once
// Runs the world on the virtual clock, without a window: bot runs, CI, and `--headless`.
//
// Each frame advances one fixed step (1 / target frame rate), as fast as the machine goes with
// --fast, else paced to real time. The run ends as RunLoop's does: after the frame or time
// limit given, or when the game asks to quit; with neither limit it runs until quit.

#include "platform/app/CommandLine.h"
#include "platform/app/RunLoop.h"

namespace platform {

class HeadlessRunner {
public:
    explicit HeadlessRunner(const RunOptions& options) : options_(options) {}
    RunSummary Run();

private:
    RunOptions options_;
};

}  // namespace platform
