#pragma once
// The windowed run: SDL, the window, the renderer, sound and input, and the frame loop.
//
// Each frame: wait for the frame's time (on the real clock, sleeping at
// Application::TargetFrameRate; with --fast no wait and a fixed step on the virtual clock, as
// headless) → pump SDL events into input → World::RunFrame → the debug overlay's pointer and
// Collect → draw → take the screenshots now due → present.
// Screenshots (`--screenshot FILE --at S`) are taken after the first frame at or past S
// seconds of unscaled game time since the run started, before that frame is presented; with
// --fast that is the same frame on any machine. They do not end the run: --seconds or
// --frames does (or the game quitting, or the window closing). When screenshots are asked
// for, SDL_RENDER_DRIVER=software and SDL_RENDER_BATCHING=1 are used unless the environment
// says otherwise, so the pictures are the same from machine to machine. Sound opens once the
// first frame is on screen.

#include <cstddef>
#include <memory>
#include <optional>

#include "platform/app/CommandLine.h"
#include "platform/app/FrameClock.h"
#include "platform/app/HeadlessRunner.h"

namespace desktop {

class InputPump;
class Renderer;
class Window;

class DesktopApp {
public:
    explicit DesktopApp(platform::RunOptions options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // A display to open a window on: DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER is set.
    static bool DisplayAvailable();

    // Starts SDL and opens the window, renderer and input; false (logged) when there
    // is no window to be had.
    bool Open();
    platform::RunSummary Run();

    Renderer* renderer() const { return renderer_.get(); }
    Window* window() const { return window_.get(); }

private:
    void StartClock();
    float NextStep();
    void TakeDueScreenshots(double elapsed);
    void ReportMissedScreenshots(double elapsed) const;
    void OpenSound();
    void Close();

    platform::RunOptions options_;
    bool sdlStarted_ = false;
    bool soundOpen_ = false;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<InputPump> pump_;
    std::optional<platform::RealClock> realClock_;
    std::optional<platform::VirtualClock> virtualClock_;
    std::size_t nextShot_ = 0;
};

}  // namespace desktop
