// One frame of a riot: characters chasing, circling and striking two guards, in a cell block
// of walls and props. Per-frame work should grow linearly with the characters: each one meets
// only its neighbours and the walls near its path.

#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/app/Engine.h"
#include "platform/app/Frame.h"
#include "platform/character/AIController.h"
#include "platform/character/CharacterMotor.h"
#include "platform/character/Health.h"
#include "platform/character/MeleeManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"

namespace {

using namespace platform;

void BuildBlock(int characters) {
    Engine::Reset();
    for (int i = 0; i < 40; ++i) {  // cell walls on a ring
        GameObject* wall = GameObject::Create("Wall");
        const float a = static_cast<float>(i) * 0.157f;
        wall->transform()->SetPosition({20 * std::cos(a), 1, 20 * std::sin(a)});
        wall->AddComponent<BoxCollider>()->SetSize({1, 2, 3});
    }
    for (int i = 0; i < 300; ++i) GameObject::Create("Prop");  // scenery the sweeps walk past
    for (int i = 0; i < characters; ++i) {
        GameObject* o = GameObject::Create("Rioter");
        o->SetTag("Enemy");
        o->transform()->SetPosition(
            {static_cast<float>(i % 10) - 5, 0, static_cast<float>(i / 10)});
        o->AddComponent<CharacterMotor>()->SetKeepsApart(true);  // they jostle, as in a riot
        auto* ai = o->AddComponent<AIController>(static_cast<std::uint64_t>(i));
        ai->SetDetectionRadius(30);
        ai->SetDistanceToLoseTarget(40);
        ai->SetStrafeDistance(3);
        ai->SetAttackDistance(1);
        ai->melee()->SetDamage(0.01f);
    }
    for (int i = 0; i < 2; ++i) {
        GameObject* guard = GameObject::Create("Guard");
        guard->SetTag("Player");
        guard->transform()->SetPosition({static_cast<float>(i) * 4 - 2, 0, 2});
        guard->AddComponent<Health>(1e9f);
    }
}

void BM_RiotFrame(benchmark::State& state) {
    Log::SetStandardErrorEnabled(false);
    BuildBlock(static_cast<int>(state.range(0)));
    for (auto _ : state) Frame::Run(1.0f / 60.0f);
    Engine::Reset();
}
BENCHMARK(BM_RiotFrame)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
