// Resuming 100,000 routines that each wait one frame, per frame.

#include <benchmark/benchmark.h>

#include "platform/app/Engine.h"
#include "platform/app/Frame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"

namespace {

constexpr int kRoutines = 100000;
constexpr int kOwners = 1000;

struct Ticker : platform::Component {
    long ticks = 0;
    // Suspends before it counts, so one resume costs an increment and the next wait. The loop has
    // no exit; the routines last until the world is reset.
    platform::Routine Tick() {
        for (;;) {
            co_await platform::NextFrame();
            ++ticks;
        }
    }
};

void BM_ResumeFrameWaitingRoutines(benchmark::State& state) {
    platform::Log::SetStandardErrorEnabled(false);
    auto& world = platform::World::Instance();
    platform::Engine::Reset();
    for (int i = 0; i < kOwners; ++i) {
        auto* ticker = platform::GameObject::Create("ticker")->AddComponent<Ticker>();
        // 100,000 / 1,000 gives 100 routines on each owner.
        for (int r = 0; r < kRoutines / kOwners; ++r) ticker->StartRoutine(ticker->Tick());
    }
    // One untimed frame keeps first-frame work out of the figures.
    platform::Frame::Run(1.0f / 60.0f);
    for (auto _ : state) platform::Frame::Run(1.0f / 60.0f);
    state.counters["routines"] = static_cast<double>(world.Routines().Count());
    // The rate is routines times iterations over time, and kInvert turns it into time per routine:
    // a 1 ms frame shows as 10 ns.
    state.counters["per_resume"] = benchmark::Counter(
        kRoutines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    platform::Engine::Reset();
}
BENCHMARK(BM_ResumeFrameWaitingRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
