// Per-frame Update dispatch over 100,000 components of three types, against the plainest loop
// that does the same work: a vector of owning base pointers and a virtual call each.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/app/Frame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

constexpr int kComponents = 100000;

// The same three bodies for both sides, so only the dispatch differs.
struct Work {
    static void A(long& n) { n += 1; }
    static void B(long& n) { n ^= 3; }
    static void C(long& n) { n = n * 3 + 1; }
};

struct Walker : platform::Component {
    long n = 0;
    void Update() override { Work::A(n); }
};
struct Watcher : platform::Component {
    long n = 0;
    void Update() override { Work::B(n); }
};
struct Counter : platform::Component {
    long n = 0;
    void Update() override { Work::C(n); }
};

struct Base {
    virtual ~Base() = default;
    virtual void Update() = 0;
    long n = 0;
};
struct PlainA : Base {
    void Update() override { Work::A(n); }
};
struct PlainB : Base {
    void Update() override { Work::B(n); }
};
struct PlainC : Base {
    void Update() override { Work::C(n); }
};

// One object per three components, one of each type, as a scene of small actors would be.
void BM_EngineUpdateDispatch(benchmark::State& state) {
    platform::Log::SetStandardErrorEnabled(false);
    auto& world = platform::World::Instance();
    platform::Engine::Reset();
    for (int i = 0; i < kComponents / 3 + 1; ++i) {
        platform::GameObject* o = platform::GameObject::Create("actor");
        o->AddComponent<Walker>();
        o->AddComponent<Watcher>();
        o->AddComponent<Counter>();
    }
    platform::Frame::Run(1.0f / 60.0f);  // runs Start once, so the timed frames are pure Update
    for (auto _ : state) platform::Frame::Run(1.0f / 60.0f);
    state.counters["components"] = static_cast<double>(world.UpdateListSize());
    state.counters["per_component"] = benchmark::Counter(
        static_cast<double>(world.UpdateListSize()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    platform::Engine::Reset();
}
BENCHMARK(BM_EngineUpdateDispatch)->Unit(benchmark::kMicrosecond);

void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Base>> items;
    for (int i = 0; i < kComponents / 3 + 1; ++i) {
        items.push_back(std::make_unique<PlainA>());
        items.push_back(std::make_unique<PlainB>());
        items.push_back(std::make_unique<PlainC>());
    }
    for (auto _ : state) {
        for (auto& item : items) item->Update();
        benchmark::ClobberMemory();
    }
    state.counters["components"] = static_cast<double>(items.size());
    state.counters["per_component"] = benchmark::Counter(
        static_cast<double>(items.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
