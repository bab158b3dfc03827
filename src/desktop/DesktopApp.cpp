#include "desktop/DesktopApp.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include <SDL.h>

#include "desktop/AlertOverlay.h"
#include "desktop/InputPump.h"
#include "desktop/RenderStep.h"
#include "desktop/Renderer.h"
#include "desktop/ReviewPromptOverlay.h"
#include "desktop/Screenshot.h"
#include "desktop/SdlAudioDevice.h"
#include "desktop/SdlLibrary.h"
#include "desktop/ShareSheetOverlay.h"
#include "desktop/TestAdBannerStrip.h"
#include "desktop/TestAdOverlay.h"
#include "desktop/Window.h"
#include "platform/app/Application.h"
#include "platform/app/FrameClock.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/services/NativeShare.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace desktop {
namespace {

bool CopyToSystemClipboard(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    platform::Log::Warning(std::string("The clipboard cannot be set: ") + SDL_GetError());
    return false;
}

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Hints at normal priority lose to the environment, which is what "unless the user set
// them" needs.
void PreferStablePixels() {
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_NORMAL);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_BATCHING, "1", SDL_HINT_NORMAL);
}

}  // namespace

DesktopApp::DesktopApp(platform::RunOptions options) : options_(std::move(options)) {
    std::stable_sort(options_.screenshots.begin(), options_.screenshots.end(),
                     [](const auto& a, const auto& b) { return a.atSeconds < b.atSeconds; });
}

DesktopApp::~DesktopApp() {
    Close();
}

bool DesktopApp::DisplayAvailable() {
    return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER");
}

bool DesktopApp::Open() {
    if (!SdlLibrary::Get()) {
        platform::Log::Error("SDL cannot be loaded: " + SdlLibrary::LoadError());
        return false;
    }
    if (!options_.screenshots.empty()) PreferStablePixels();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        platform::Log::Error(std::string("SDL cannot start: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    // Controllers are a bonus: a machine without joystick support still plays by keyboard.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        platform::Log::Info(std::string("No game controllers: ") + SDL_GetError());
    WindowConfig config;
    if (options_.window) {
        config.width = options_.window->width;
        config.height = options_.window->height;
    }
    config.fullscreen = options_.fullscreen;
    window_ = Window::Open(config);
    if (!window_) return false;
    renderer_ = Renderer::ForWindow(window_->handle(), /*vsync=*/true);
    if (!renderer_) return false;
    glm::ivec2 output = renderer_->OutputSize();
    platform::Canvas::SetScreenSize(output.x, output.y);
    pump_ = std::make_unique<InputPump>(renderer_->handle());
    pump_->SetFullscreenToggle([this] { window_->ToggleFullscreen(); });
    renderStep_ = std::make_unique<RenderStep>(*renderer_, pump_.get());
    ReviewPromptOverlay::Create();
    ShareSheetOverlay::Create();
    AlertOverlay::Create();
    TestAdBannerStrip::Create();
    TestAdOverlay::Create();
    platform::NativeShare::SetClipboard(CopyToSystemClipboard);
    return true;
}

// Once the first frame is on screen and the run goes on, not in Open: finding no sound card can
// take longer than the rest of start-up together (every audio driver is tried in turn), and one
// silent frame costs nothing.
void DesktopApp::OpenSound() {
    if (soundOpen_) return;
    platform::AudioEngine::SetDevice(SdlAudioDevice::Open());
    soundOpen_ = true;
}

void DesktopApp::Close() {
    renderStep_.reset();
    pump_.reset();
    // The window's clipboard goes with SDL.
    if (sdlStarted_) platform::NativeShare::SetClipboard({});
    if (renderer_ || window_) {
        // Sound must stop before SDL does; the engine goes back to its silent device.
        platform::AudioEngine::SetDevice(nullptr);
        soundOpen_ = false;
        platform::Canvas::ResetScreenSize();
        platform::EventSystem::Reset();
        platform::Input::Reset();
    }
    renderer_.reset();
    window_.reset();
    if (sdlStarted_) SDL_Quit();
    sdlStarted_ = false;
}

// With --fast the window steps the virtual clock as fast as it draws, as a headless run does,
// so a screenshot at S seconds shows the same frame on any machine.
std::unique_ptr<platform::FrameClock> DesktopApp::MakeClock() const {
    const int rate = platform::Application::TargetFrameRate();
    if (options_.fast)
        return std::make_unique<platform::VirtualClock>(
            1.0f / static_cast<float>(rate > 0 ? rate : 60),
            platform::VirtualClock::Pacing::AsFastAsPossible);
    return std::make_unique<platform::RealClock>(rate);
}

platform::RunSummary DesktopApp::Run() {
    std::unique_ptr<platform::FrameClock> clock = MakeClock();
    auto* real = dynamic_cast<platform::RealClock*>(clock.get());
    platform::RunHooks hooks;
    hooks.beforeFrame = [this](const platform::RunProgress& progress) { BeforeFrame(progress); };
    hooks.afterFrame = [this, real](const platform::RunProgress& progress) {
        AfterFrame(progress, real);
    };
    platform::RunSummary summary =
        platform::RunLoop::Run(*clock, {options_.frames, options_.seconds}, hooks);
    ReportMissedScreenshots(summary.unscaledSeconds);
    return summary;
}

void DesktopApp::BeforeFrame(const platform::RunProgress& progress) {
    if (progress.frames > 0) OpenSound();
    pump_->Pump();
}

void DesktopApp::AfterFrame(const platform::RunProgress& progress, platform::RealClock* clock) {
    TakeDueScreenshots(progress.unscaledSeconds);
    renderer_->Present();
    // The moment start-up ends, for whoever times it (the start-up benchmark does).
    if (progress.frames == 1) platform::Log::Info("First frame presented");
    // The game may have changed its target during the frame; the next wait follows it.
    if (clock) clock->SetTargetFrameRate(platform::Application::TargetFrameRate());
}

void DesktopApp::TakeDueScreenshots(double elapsed) {
    while (nextShot_ < options_.screenshots.size() &&
           elapsed >= options_.screenshots[nextShot_].atSeconds - 1e-9) {
        Screenshot::Save(renderer_->handle(), options_.screenshots[nextShot_].file);
        ++nextShot_;
    }
}

void DesktopApp::ReportMissedScreenshots(double elapsed) const {
    for (std::size_t i = nextShot_; i < options_.screenshots.size(); ++i)
        platform::Log::Warning("Screenshot '" + options_.screenshots[i].file + "' at " +
                               std::to_string(options_.screenshots[i].atSeconds) +
                               " s was not taken: the run ended after " + std::to_string(elapsed) +
                               " s");
}

}  // namespace desktop
