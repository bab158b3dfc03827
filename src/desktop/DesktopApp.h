#pragma once
// The windowed run: SDL, the window, the renderer, sound and input, and the real-clock loop.
//
// Each frame (RunLoop on the real clock; with --fast on the virtual clock, a fixed step and no
// wait, as headless): wait for the frame's time (sleeping, at Application::TargetFrameRate) →
// pump SDL events into input → Frame::Run, whose Render step
// (RenderStep) hands the debug overlay its pointer, runs DebugGui::Collect and draws, before
// the frame's destroy queue and scene change → once Frame::Run has returned, take the
// screenshots now due → present. So the picture is the frame's state, and only presenting it
// (and reading it back) waits for the frame to end.
// Screenshots (`--screenshot FILE --at S`) are taken after the first frame at or past S
// seconds of unscaled game time since the run started, before that frame is presented (with
// --fast that is the same frame on any machine). They
// do not end the run: --seconds or --frames does (or the game quitting, or the window
// closing). When screenshots are asked for, SDL_RENDER_DRIVER=software and
// SDL_RENDER_BATCHING=1 are used unless the environment says otherwise, so the pictures are
// the same from machine to machine. Sound opens once the first frame is on screen.

#include <cstddef>
#include <memory>

#include "platform/app/CommandLine.h"
#include "platform/app/RunLoop.h"

namespace desktop {

class InputPump;
class Renderer;
class RenderStep;
class Window;

class DesktopApp {
public:
    explicit DesktopApp(platform::RunOptions options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // A display to open a window on: DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER is set.
    static bool DisplayAvailable();

    // Loads and starts SDL and opens the window, renderer and input; false (logged, naming
    // the library when SDL itself cannot be loaded) when there is no window to be had.
    bool Open();
    platform::RunSummary Run();

    Renderer* renderer() const { return renderer_.get(); }
    Window* window() const { return window_.get(); }

private:
    void BeforeFrame(const platform::RunProgress& progress);
    std::unique_ptr<platform::FrameClock> MakeClock() const;
    // `clock` is the real clock to keep at the game's target rate, or null on the virtual one.
    void AfterFrame(const platform::RunProgress& progress, platform::RealClock* clock);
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
    std::unique_ptr<RenderStep> renderStep_;  // draws with renderer_ and pump_: goes first
    std::size_t nextShot_ = 0;
};

}  // namespace desktop
