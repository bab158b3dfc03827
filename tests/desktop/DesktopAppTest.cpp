#include "desktop/DesktopApp.h"

#include <gtest/gtest.h>

#include "DesktopFixture.h"
#include "platform/app/Application.h"

namespace desktop::test {
namespace {

class DesktopAppTest : public DesktopTest {
protected:
    void TearDown() override {
        platform::Application::SetTargetFrameRate(savedRate_);
        DesktopTest::TearDown();
    }

    // A window of `frames` frames with the given options, opened and closed.
    static platform::RunSummary RunWindow(platform::RunOptions options, long frames) {
        options.window = platform::WindowSize{320, 200};
        options.frames = frames;
        DesktopApp app(options);
        if (!app.Open()) {
            ADD_FAILURE() << "no window";
            return {};
        }
        return app.Run();
    }

    int savedRate_ = platform::Application::TargetFrameRate();
};

// On the wall clock a shot "at 4.5 s" is whatever frame the machine had reached by then; with
// --fast the window takes the same fixed steps as a headless run, however long it draws.
TEST_F(DesktopAppTest, WithFastTheWindowStepsTheVirtualClock) {
    platform::Application::SetTargetFrameRate(4);  // a step of 0.25 s, exact in binary
    platform::RunOptions options;
    options.fast = true;
    platform::RunSummary summary = RunWindow(options, 3);
    EXPECT_EQ(summary.frames, 3u);
    EXPECT_DOUBLE_EQ(summary.unscaledSeconds, 0.75);
}

}  // namespace
}  // namespace desktop::test
