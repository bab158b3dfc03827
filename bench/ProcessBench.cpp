// The game as whole processes: what a run costs before and around the work it does, timed from
// outside and with the kernel's own peak memory figure (wait4's rusage). Each run gets a fresh
// data folder, as a first start would.
//
//   start       cellblock --headless --frames 1: the fixed cost of a headless process, start to
//               exit, one frame in between; "libraries" is how many shared objects such a run
//               starts (the dynamic loader's "calling init" lines), from one more, untimed run
//   day         cellblock --headless --fast --autoplay --level 6 --seed 6: a whole day as one
//               process (the seed keeps the bot's day the same from run to run);
//               "in_process_s" is the run's own figure for its frame loop, the same run
//   window      cellblock --autoplay --level 6 --seconds 20 in a window: peak memory, beside
//               BareSdlStart's (a window, a renderer, one frame), measured the same way
//
// The window rows need a display: run the program under `xvfb-run -a`; without one they skip.
// CELLBLOCK_PROGRAM and BARE_SDL_PROGRAM come from the build.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

struct ProcessRun {
    double wallSeconds = 0.0;
    double peakMiB = 0.0;
    std::string output;  // standard output
    bool exitedCleanly = false;
};

std::string FreshDataDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "cellblock-process-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// Runs `command` to its end, its standard error thrown away; `trace` (when given) is where the
// dynamic loader writes its trace of the libraries it starts.
std::optional<ProcessRun> Run(const std::vector<std::string>& command, bool headless,
                              const std::string& trace = {}) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        if (headless) {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
        }
        if (!trace.empty()) {
            setenv("LD_DEBUG", "libs", 1);
            setenv("LD_DEBUG_OUTPUT", trace.c_str(), 1);
        }
        std::vector<char*> argv;
        for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    ProcessRun run;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return std::nullopt;
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    run.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// The game's own summary line: "ran N frames, G s of game time in W s".
bool ReadSummary(const std::string& output, double& gameSeconds, double& loopSeconds) {
    const std::size_t at = output.find("frames, ");
    if (at == std::string::npos) return false;
    return std::sscanf(output.c_str() + at, "frames, %lf s of game time in %lf s", &gameSeconds,
                       &loopSeconds) == 2;
}

bool DisplayAvailable() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

// The shared libraries a headless start maps, the dynamic loader among them, counted from the
// loader's trace in one more run of its own (tracing slows the loader, so it is not timed).
double LibrariesAtHeadlessStart() {
    const std::string dir = FreshDataDir();
    if (dir.empty()) return 0.0;
    const std::string data = dir + "/data";
    auto run = Run({CELLBLOCK_PROGRAM, "--headless", "--frames", "1", "--data-dir", data}, true,
                   dir + "/trace");
    double started = 0.0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind("trace", 0) != 0) continue;
        std::ifstream lines(entry.path());
        for (std::string line; std::getline(lines, line);)
            if (line.find("calling init: ") != std::string::npos) ++started;
    }
    std::filesystem::remove_all(dir);
    return run && run->exitedCleanly ? started : 0.0;
}

void BM_HeadlessStart(benchmark::State& state) {
    double peak = 0.0;
    for (auto _ : state) {
        const std::string dir = FreshDataDir();
        auto run = Run({CELLBLOCK_PROGRAM, "--headless", "--frames", "1", "--data-dir", dir}, true);
        std::filesystem::remove_all(dir);
        if (!run || !run->exitedCleanly) {
            state.SkipWithError("cellblock --frames 1 failed");
            return;
        }
        state.SetIterationTime(run->wallSeconds);
        peak = run->peakMiB;
    }
    state.counters["peak_MiB"] = peak;
    state.counters["libraries"] = LibrariesAtHeadlessStart();
}

void BM_HeadlessDay(benchmark::State& state) {
    double game = 0.0;
    double loop = 0.0;
    double peak = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        const std::string dir = FreshDataDir();
        auto run = Run({CELLBLOCK_PROGRAM, "--headless", "--fast", "--autoplay", "--level", "6",
                        "--seed", "6", "--data-dir", dir},
                       true);
        std::filesystem::remove_all(dir);
        if (!run || !run->exitedCleanly || !ReadSummary(run->output, game, loop)) {
            state.SkipWithError("the day's process failed or printed no summary");
            return;
        }
        state.SetIterationTime(run->wallSeconds);
        peak = run->peakMiB;
        wall = run->wallSeconds;
    }
    state.counters["game_s"] = game;
    state.counters["in_process_s"] = loop;
    state.counters["x_real_time"] = game / wall;
    state.counters["in_process_x_real_time"] = game / loop;
    state.counters["peak_MiB"] = peak;
}

void BM_WindowPeak(benchmark::State& state, std::vector<std::string> command) {
    if (!DisplayAvailable()) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    double peak = 0.0;
    for (auto _ : state) {
        const std::string dir = FreshDataDir();
        std::vector<std::string> withDir = command;
        if (command.front() == CELLBLOCK_PROGRAM) {
            withDir.push_back("--data-dir");
            withDir.push_back(dir);
        }
        auto run = Run(withDir, false);
        std::filesystem::remove_all(dir);
        if (!run || !run->exitedCleanly) {
            state.SkipWithError(("no clean run of " + command.front()).c_str());
            return;
        }
        state.SetIterationTime(run->wallSeconds);
        peak = run->peakMiB;
    }
    state.counters["peak_MiB"] = peak;
}

BENCHMARK(BM_HeadlessStart)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HeadlessDay)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_WindowPeak, bare_sdl, std::vector<std::string>{BARE_SDL_PROGRAM})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_WindowPeak, cellblock_20s,
                  std::vector<std::string>{CELLBLOCK_PROGRAM, "--autoplay", "--level", "6",
                                           "--seed", "6", "--seconds", "20"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
