// Start-up: from starting the process to its first presented frame, for the game
// (`cellblock --frames 1`) and for BareSdlStart, the least an SDL program does to show a
// frame. Both say "First frame presented" on standard error at that moment; the time to that
// line is what counts, so shutting down is left out. Compare the medians.
//
// Needs a display: run it under `xvfb-run -a` on a machine without one (one server for all
// runs, so its own start is not counted). CELLBLOCK_PROGRAM and BARE_SDL_PROGRAM come from
// the build.

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "desktop/DesktopApp.h"

namespace {

constexpr const char* kMarker = "First frame presented";
constexpr int kRuns = 15;

// Seconds from fork to the marker on the child's standard error; empty when it never came.
std::optional<double> TimeToFirstFrame(const std::vector<std::string>& command) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return std::nullopt;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> argv;
        for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    std::optional<double> seconds;
    std::string seen;
    char buffer[4096];
    // Read to the end, so the child never blocks on a full pipe after the marker.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        if (seconds) continue;
        seen.append(buffer, static_cast<std::size_t>(n));
        if (seen.find(kMarker) != std::string::npos)
            seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return seconds;
}

void BM_StartToFirstFrame(benchmark::State& state, std::vector<std::string> command) {
    if (!desktop::DesktopApp::DisplayAvailable()) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    for (auto _ : state) {
        std::optional<double> seconds = TimeToFirstFrame(command);
        if (!seconds) {
            state.SkipWithError(("no first frame from " + command[0]).c_str());
            return;
        }
        state.SetIterationTime(*seconds);
    }
}

std::string DataDir() {
    auto dir = std::filesystem::temp_directory_path() / "cellblock-startup-bench";
    std::filesystem::create_directories(dir);
    return dir.string();
}

BENCHMARK_CAPTURE(BM_StartToFirstFrame, bare_sdl, std::vector<std::string>{BARE_SDL_PROGRAM})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kRuns)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_StartToFirstFrame, cellblock,
                  std::vector<std::string>{CELLBLOCK_PROGRAM, "--frames", "1", "--data-dir",
                                           DataDir()})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kRuns)
    ->ReportAggregatesOnly(true);

}  // namespace
