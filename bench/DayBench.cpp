// A whole day played headless on the virtual clock, as `cellblock --headless --autoplay --fast`
// runs it: the GamePlay scene from its first frame until the bot has won the day (level 6, so
// the schedule holds several random tasks). Reports how many times faster than real time the
// day runs: game seconds played per wall-clock second.
//
// The work is pinned: level 6, seed 1, a fresh data folder per day, the same bot. The timing
// (times_real_time, and the reported time) covers the scene's build and the day's frames, as a
// player's day has both; the engine's start and stop are left out. load_ms is the build alone
// and played_times_real_time the frames alone, to tell the two apart; cpu_times_real_time
// divides by the thread's processor time instead of the wall clock, the steadier figure when
// other work shares the machine. One day is one iteration; repeat the run and read the
// median and spread from the aggregates:
//   build/release/bench/DayBench --benchmark_repetitions=15
//       --benchmark_report_aggregates_only=true   (one command line)

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <time.h>
#include <unistd.h>

#include "VantorInteractive/Adwright/AWSettings.h"
#include "VantorInteractive/Shared/SharedUtils.h"
#include "VantorInteractive/Tamber/GameManager.h"
#include "VantorInteractive/Tamber/SaveData.h"
#include "VantorInteractive/Tamber/TMBSettings.h"
#include "content/GamePlayScene.h"
#include "gameplay/TMB_GameController.h"
#include "platform/app/Engine.h"
#include "platform/app/Frame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kMostFrames = 60 * 60 * 20;  // twenty minutes of game time

// This thread's processor time: on a machine shared with other work the wall clock also counts
// the time the day waited for a processor, which the processor time leaves out.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

bool DayOver() {
    TMB_GameController* gc = TMB_GameController::Current();
    if (!gc) return false;
    auto shown = [](const platform::Ref<platform::GameObject>& o) {
        return o && o->activeInHierarchy();
    };
    return shown(gc->Interface.LevelComplete) || shown(gc->Interface.LevelFailed);
}

// Each day is played as a fresh run of the program would play it.
void ForgetTheSession() {
    using namespace VantorInteractive;
    Tamber::Generic::GameManager::ResetForTests();
    Tamber::Generic::SaveData::Instance.reset();
    Tamber::Settings::TMBSettings::ResetForTests();
    Adwright::AWSettings::ResetForTests();
    Shared::SharedUtils::ResetToStartValues();
}

void BM_WholeDay(benchmark::State& state) {
    double gameSeconds = 0.0, wallSeconds = 0.0, loadSeconds = 0.0, cpuSeconds = 0.0;
    int run = 0;
    for (auto _ : state) {
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() /
            ("cellblock-day-bench-" + std::to_string(getpid()) + "-" + std::to_string(run++));
        platform::RunOptions options;
        options.dataDir = data.string();
        options.seed = 1;
        const bool started = platform::Engine::Start(options);
        // The engine's start set up the log; the day's lines would swamp the figures.
        platform::Log::SetStandardErrorEnabled(false);
        if (!started) {
            state.SkipWithError("the engine cannot start");
            return;
        }
        content::RegisterGamePlayScene();
        content::SetGamePlayLaunch({6, false, content::Autoplay::Play});
        platform::World& world = platform::World::Instance();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadSeconds();
        int frames = 0;
        const bool loaded = world.LoadSceneNow(content::kGamePlayScene);
        const double load =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        loadSeconds += load;
        if (loaded)
            for (; frames < kMostFrames && !DayOver(); ++frames) platform::Frame::Run(kStep);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpuSeconds += ThreadSeconds() - cpuStart;
        state.SetIterationTime(wall);
        wallSeconds += wall;
        gameSeconds += frames * static_cast<double>(kStep);
        platform::Engine::Stop();
        ForgetTheSession();
        std::filesystem::remove_all(data);
        if (frames >= kMostFrames) state.SkipWithError("the bot did not finish the day");
    }
    state.counters["load_ms"] = 1000.0 * loadSeconds / static_cast<double>(state.iterations());
    state.counters["game_seconds_per_day"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["times_real_time"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
    state.counters["cpu_times_real_time"] = cpuSeconds > 0.0 ? gameSeconds / cpuSeconds : 0.0;
    const double played = wallSeconds - loadSeconds;
    state.counters["played_times_real_time"] = played > 0.0 ? gameSeconds / played : 0.0;
}

}  // namespace

BENCHMARK(BM_WholeDay)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
