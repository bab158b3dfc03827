// Raising an event with ten handlers: member pairs and lambdas.

#include <benchmark/benchmark.h>

#include "platform/core/Event.h"

namespace {

struct Listener {
    long sum = 0;
    void OnValue(int v) { sum += v; }
};

// Each Invoke calls ten small member functions through object and member pairs, so the time is
// nearly all dispatch.
void BM_RaiseEventTenMemberHandlers(benchmark::State& state) {
    platform::Event<int> event;
    Listener listeners[10];
    for (auto& l : listeners) event.AddListener(&l, &Listener::OnValue);
    int v = 0;
    for (auto _ : state) event.Invoke(++v);
    // Marks the first listener's sum as used.
    benchmark::DoNotOptimize(listeners[0].sum);
}
BENCHMARK(BM_RaiseEventTenMemberHandlers);

void BM_RaiseEventTenLambdas(benchmark::State& state) {
    platform::Event<int> event;
    long sum = 0;
    // Holds the ten connections until the function ends, so they outlive the timed loop.
    std::vector<platform::Connection> connections;
    for (int i = 0; i < 10; ++i) connections.push_back(event.Connect([&sum](int v) { sum += v; }));
    int v = 0;
    for (auto _ : state) event.Invoke(++v);
    // Makes the shared sum count as used.
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RaiseEventTenLambdas);

}  // namespace
