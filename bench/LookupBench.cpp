// Lookups by type on game objects: GetComponent hits and misses on an object with six
// components (its Transform and five more), GetComponents, a subtree search and a world search.
// The types sit two levels below Component, as game components usually do, since the cost of
// a dynamic_cast grows with the hierarchy it walks.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {

struct Behaviour : platform::Component {};
struct Body : Behaviour {};
struct Health : Behaviour {};
struct Motor : Behaviour {};
struct Brain : Behaviour {};
struct Voice : Behaviour {};
struct Absent : Behaviour {};  // on no object
struct Guard : Brain {};       // found through its base

class LookupFixture : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        platform::Log::SetStandardErrorEnabled(false);
        platform::Engine::Reset();
        actor = MakeActor(nullptr);
        root = platform::GameObject::Create("crowd");
        for (int i = 0; i < kCrowd; ++i) MakeActor(root->transform());
    }
    void TearDown(const benchmark::State&) override { platform::Engine::Reset(); }

    static constexpr int kCrowd = 200;
    platform::GameObject* actor = nullptr;
    platform::GameObject* root = nullptr;

private:
    static platform::GameObject* MakeActor(platform::Transform* parent) {
        platform::GameObject* o = platform::GameObject::Create("actor", parent);
        o->AddComponent<Body>();
        o->AddComponent<Health>();
        o->AddComponent<Motor>();
        o->AddComponent<Guard>();
        o->AddComponent<Voice>();
        return o;
    }
};

BENCHMARK_F(LookupFixture, GetComponentFirstHit)(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(actor->GetComponent<Body>());
}

BENCHMARK_F(LookupFixture, GetComponentLastHit)(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(actor->GetComponent<Voice>());
}

BENCHMARK_F(LookupFixture, GetComponentByBase)(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(actor->GetComponent<Brain>());
}

BENCHMARK_F(LookupFixture, GetComponentMiss)(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(actor->GetComponent<Absent>());
}

// Five lookups in turn, one more than an object keeps answers for.
BENCHMARK_F(LookupFixture, GetComponentFiveTypes)(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(actor->GetComponent<Body>());
        benchmark::DoNotOptimize(actor->GetComponent<Health>());
        benchmark::DoNotOptimize(actor->GetComponent<Motor>());
        benchmark::DoNotOptimize(actor->GetComponent<Absent>());
        benchmark::DoNotOptimize(actor->GetComponent<Voice>());
    }
}

BENCHMARK_F(LookupFixture, GetComponents)(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(actor->GetComponents<Behaviour>());
}

BENCHMARK_F(LookupFixture, GetComponentsInChildren)(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(root->GetComponentsInChildren<Motor>());
    state.counters["objects"] = kCrowd + 1;
}

BENCHMARK_F(LookupFixture, FindObjectsOfType)(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(platform::GameObject::FindObjectsOfType<Guard>());
    state.counters["objects"] = kCrowd + 2;
}

}  // namespace
