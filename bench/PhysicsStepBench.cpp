// One physics step in a cell block: long corridor walls, cell walls, zones on the floor, and
// characters (balls) walking through them. Resting walls and zones should cost next to
// nothing, so a step grows with the characters that move, not with the level.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace platform;

void Wall(glm::vec3 at, glm::vec3 size, bool trigger) {
    GameObject* o = GameObject::Create("Wall");
    o->transform()->SetPosition(at);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
}

std::vector<Transform*> BuildBlock(int characters) {
    Engine::Reset();
    for (int i = 0; i < 6; ++i) {  // corridors the length of the block
        Wall({0, 1, -30.0f + 12.0f * i}, {80, 2, 0.3f}, false);
        Wall({-40.0f + 16.0f * i, 1, 0}, {0.3f, 2, 60}, false);
    }
    for (int x = 0; x < 20; ++x) {  // cells, each with a zone on its floor
        for (int z = 0; z < 10; ++z) {
            const glm::vec3 at{-38.0f + 4.0f * x, 1, -28.0f + 6.0f * z};
            Wall(at + glm::vec3(2, 0, 0), {0.2f, 2, 3}, false);
            Wall(at + glm::vec3(0, -0.5f, 0), {3, 1, 3}, true);
        }
    }
    std::vector<Transform*> walkers;
    for (int i = 0; i < characters; ++i) {
        GameObject* o = GameObject::Create("Walker");
        o->transform()->SetPosition(
            {static_cast<float>(i % 40) * 2 - 40, 0.5f, static_cast<float>(i / 40) * 3 - 30});
        o->AddComponent<SphereCollider>()->SetRadius(0.35f);
        walkers.push_back(o->transform());
    }
    Physics::Step();
    return walkers;
}

void BM_PhysicsStep(benchmark::State& state) {
    Log::SetStandardErrorEnabled(false);
    const std::vector<Transform*> walkers = BuildBlock(static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(++frame) * (1.0f / 60.0f);
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            const float phase = t + static_cast<float>(i);
            walkers[i]->Translate({0.05f * std::cos(phase), 0, 0.05f * std::sin(phase)},
                                  Space::World);
        }
        Physics::Step();
    }
    state.counters["pairs"] = static_cast<double>(Physics::PairCount());
    Engine::Reset();
}

}  // namespace

BENCHMARK(BM_PhysicsStep)->Arg(0)->Arg(50)->Arg(200)->Arg(800);
