#pragma once
// A kit world drawn by the real renderer into a 1280×720 SDL window: SDL's dummy video driver
// unless the run names another (as RunUnderXvfb does). The pictures a test takes go to the
// folder its shots variable names, else to a temporary one.
//
// RunUnderXvfb runs tests of this same program again under xvfb-run, so the same frames are
// drawn by a real X server.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>

#include "desktop/Renderer.h"
#include "desktop/Window.h"
#include "platform/io/Storage.h"
#include "platform/ui/Canvas.h"
#include "support/KitFixture.h"
#include "support/TempFolder.h"

namespace desktop::test {

class WindowedKitTest : public support::KitTest {
protected:
    explicit WindowedKitTest(const char* shotsVariable) : shotsVariable_(shotsVariable) {}

    void SetUp() override {
        KitTest::SetUp();
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = Window::Open({.width = 1280, .height = 720});
        ASSERT_TRUE(window_);
        renderer_ = Renderer::ForWindow(window_->handle(), false);
        ASSERT_TRUE(renderer_);
        const glm::ivec2 output = renderer_->OutputSize();
        platform::Canvas::SetScreenSize(output.x, output.y);
        const char* folder = std::getenv(shotsVariable_);
        shots_ = folder && *folder ? std::filesystem::path(folder) : temp_.Path();
    }
    void TearDown() override {
        renderer_.reset();
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        KitTest::TearDown();
    }

    platform::TempFolder temp_;
    std::filesystem::path shots_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;

private:
    const char* shotsVariable_;
};

inline bool HaveXvfbRun() {
    return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}

struct XvfbRun {
    int status = -1;
    std::string log;
};

// Runs the tests `filter` selects in this program under xvfb-run with the software renderer,
// their pictures written to `folder` through `shotsVariable`, the log to folder/run.log.
// Parallel test processes start their search for a free display from numbers of their own
// (`firstServer` plus a share of the process id), so they do not race for one.
inline XvfbRun RunUnderXvfb(const std::string& filter, const char* shotsVariable,
                            const std::filesystem::path& folder, int firstServer,
                            int seconds = 120) {
    const int server = firstServer + static_cast<int>(::getpid() % 4000) * 8;
    // X client libraries keep memory LeakSanitizer cannot tell from ours (see EndToEndTest).
    const std::string command =
        "timeout " + std::to_string(seconds) +
        " env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR SDL_VIDEODRIVER=x11 "
        "SDL_RENDER_DRIVER=software SDL_RENDER_BATCHING=1 ASAN_OPTIONS=detect_leaks=0 " +
        std::string(shotsVariable) + "='" + folder.string() + "' xvfb-run -a -n " +
        std::to_string(server) + " -s '-screen 0 1280x720x24' /proc/" + std::to_string(::getpid()) +
        "/exe --gtest_filter=" + filter + " > '" + (folder / "run.log").string() + "' 2>&1";
    XvfbRun run;
    run.status = std::system(command.c_str());
    if (auto log = platform::Storage::ReadText(folder / "run.log")) run.log = *log;
    return run;
}

}  // namespace desktop::test
