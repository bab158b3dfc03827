// One frame of the day as the window runs it: Frame::Run of the GamePlay scene (the bot
// playing, so guards walk and the HUD ticks) with the window's RenderStep in it (the debug
// overlay's Collect and the renderer's draw), then the present, in a 1280×720 window with
// vsync off so the work itself is timed. Once with SDL's default renderer and once with
// SDL_RENDER_DRIVER=software.
//
// Needs a display: run it under `xvfb-run -a` on a machine without one. Without any, each
// benchmark is skipped with a message.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>

#include "content/GamePlayScene.h"
#include "desktop/DesktopApp.h"
#include "desktop/RenderStep.h"
#include "desktop/Renderer.h"
#include "desktop/Window.h"
#include "platform/app/Engine.h"
#include "platform/app/Frame.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120;  // the day under way, every text texture made

void BM_GamePlayFrame(benchmark::State& state, bool software) {
    if (!desktop::DesktopApp::DisplayAvailable()) {
        state.SkipWithError(
            "no display (DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER): run "
            "under xvfb-run -a");
        return;
    }
    platform::Log::SetStandardErrorEnabled(false);
    if (software) {
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_BATCHING, "1", SDL_HINT_OVERRIDE);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError((std::string("SDL has no video: ") + SDL_GetError()).c_str());
        return;
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("cellblock-frame-bench-" + std::to_string(getpid()));
    platform::RunOptions options;
    options.dataDir = data.string();
    options.seed = 1;
    if (platform::Engine::Start(options)) {
        content::RegisterGamePlayScene();
        content::SetGamePlayLaunch({1, false, content::Autoplay::Play});
        platform::World& world = platform::World::Instance();
        auto window = desktop::Window::Open({});
        auto renderer = window ? desktop::Renderer::ForWindow(window->handle(), false) : nullptr;
        if (renderer && world.LoadSceneNow(content::kGamePlayScene)) {
            glm::ivec2 output = renderer->OutputSize();
            platform::Canvas::SetScreenSize(output.x, output.y);
            desktop::RenderStep draw(*renderer, nullptr);
            auto frame = [&] {
                platform::Frame::Run(kStep);
                renderer->Present();
            };
            for (int i = 0; i < kWarmUpFrames; ++i) frame();
            const std::size_t redraws = renderer->StaticArt().Redraws();
            for (auto _ : state) frame();
            state.counters["draw_calls"] = static_cast<double>(renderer->LastDrawCalls());
            // The floors' and walls' picture drawn again while timed: 0 unless the view zoomed.
            state.counters["static_redraws"] =
                static_cast<double>(renderer->StaticArt().Redraws() - redraws);
        } else {
            state.SkipWithError("no window, renderer or scene");
        }
        renderer.reset();
        window.reset();
        platform::Canvas::ResetScreenSize();
        platform::Engine::Stop();
    } else {
        state.SkipWithError("the engine cannot start");
    }
    SDL_Quit();
    std::filesystem::remove_all(data);
}

BENCHMARK_CAPTURE(BM_GamePlayFrame, default_renderer, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_GamePlayFrame, software_renderer, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->UseRealTime();

}  // namespace
