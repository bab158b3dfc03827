// What the keyboard's focus costs a frame on the real gameplay screen: once the keys have been
// used, the renderer asks UiNavigation for the focus every frame, which looks for the screen's
// focus candidates (a walk of the canvases' controls and a raycast per navigable one). Measured
// while the day is played (the HUD's buttons are not navigable: nothing is found) and with the
// pause card up (its three buttons are).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "content/GamePlayScene.h"
#include "gameplay/TMB_GameController.h"
#include "platform/app/Engine.h"
#include "platform/app/Frame.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/UiNavigation.h"
#include "platform/ui/UiQuery.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The gameplay scene past its briefing, with the keys in use; false when it cannot be had.
bool StartTheDay(const std::filesystem::path& data) {
    platform::RunOptions options;
    options.dataDir = data.string();
    options.seed = 1;
    if (!platform::Engine::Start(options)) return false;
    platform::Log::SetStandardErrorEnabled(false);
    content::RegisterGamePlayScene();
    content::SetGamePlayLaunch({1, false, content::Autoplay::Off});
    if (!platform::World::Instance().LoadSceneNow(content::kGamePlayScene)) return false;
    platform::Frame::Run(kStep);
    if (!platform::UiQuery::Click("BriefOkButton")) return false;
    for (int i = 0; i < 30; ++i) platform::Frame::Run(kStep);
    platform::UiNavigation::Navigate(platform::NavigationIntent::Down);
    return true;
}

void FocusEachFrame(benchmark::State& state, bool paused) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("cellblock-ui-bench-" + std::to_string(getpid()));
    if (!StartTheDay(data)) {
        state.SkipWithError("the gameplay scene cannot be started");
        return;
    }
    if (paused) TMB_GameController::Current()->PauseGame();
    for (auto _ : state) benchmark::DoNotOptimize(platform::UiNavigation::Focused());
    state.counters["candidates"] = static_cast<double>(platform::UiNavigation::Candidates().size());
    platform::Engine::Stop();
    std::filesystem::remove_all(data);
}

void BM_FocusDuringPlay(benchmark::State& state) {
    FocusEachFrame(state, false);
}
void BM_FocusOnThePauseCard(benchmark::State& state) {
    FocusEachFrame(state, true);
}

}  // namespace

BENCHMARK(BM_FocusDuringPlay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FocusOnThePauseCard)->Unit(benchmark::kMicrosecond);
