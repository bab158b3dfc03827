// The floor's labels as a player sees them in the window while the bot plays a day of the busy
// tasks (a new prisoner at the intake desk, a search, a riot): on every frame drawn no label
// covers another, by the renderer's own record of where it set them. The run is made in a real
// window on whatever video driver the test has (SDL's display-less one by default) and once
// more under Xvfb, in a run of this same program, when xvfb-run is installed.
//
// With CELLBLOCK_LABEL_SHOTS set to a folder, pictures of the busiest frames are written there,
// else into a temporary folder.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <SDL.h>

#include "content/GamePlayScene.h"
#include "content/ReceiveTaskSteps.h"
#include "content/TaskTemplates.h"
#include "desktop/Renderer.h"
#include "desktop/Screenshot.h"
#include "desktop/Window.h"
#include "desktop/WindowedKitTest.h"
#include "gameplay/TMB_GameController.h"
#include "gameplay/TaskScheduler.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/io/Storage.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "support/KitFixture.h"
#include "support/TempFolder.h"

namespace desktop::test {
namespace {

bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

std::string Describe(const Renderer::DrawnLabel& label) {
    std::ostringstream out;
    out << '"' << label.text << "\" at " << label.rect.x << ", " << label.rect.y << " ("
        << label.rect.width << " x " << label.rect.height << ")";
    return out.str();
}

class FloorLabelScreenshotTest : public WindowedKitTest {
protected:
    FloorLabelScreenshotTest() : WindowedKitTest("CELLBLOCK_LABEL_SHOTS") {}
    void TearDown() override {
        content::SetGamePlayLaunch({});
        WindowedKitTest::TearDown();
    }
};

TEST_F(FloorLabelScreenshotTest, NoFloorLabelCoversAnotherWhileTheBusyTasksArePlayed) {
    platform::Random::InitState(5);
    content::SetGamePlayLaunch({1, false, content::Autoplay::Play});
    content::RegisterGamePlayScene();
    ASSERT_TRUE(platform::World::Instance().LoadSceneNow(content::kGamePlayScene));
    Step();
    TMB_GameController::Current()->SchedulerInstance->RandomTasksList = {
        content::ReceiveTaskSteps::MakeTemplate(), content::SearchTaskTemplate(),
        content::RiotTaskTemplate()};

    std::size_t most = 0;
    int shots = 0;
    // Two minutes of the day, a frame drawn every tenth step.
    for (int frame = 0; frame < 120 * 60; ++frame) {
        Step();
        if (frame % 10 != 0) continue;
        renderer_->DrawFrame();
        const auto& labels = renderer_->LastLabels();
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                ASSERT_FALSE(Overlap(labels[i].rect, labels[j].rect))
                    << "frame " << frame << ": " << Describe(labels[i]) << " covers "
                    << Describe(labels[j]);
        // A picture each time the floor is busier than it has been.
        if (labels.size() > most) {
            most = labels.size();
            const std::string name = "floor-labels-" + std::to_string(++shots) + ".png";
            ASSERT_TRUE(Screenshot::Save(renderer_->handle(), (shots_ / name).string()));
        }
        renderer_->Present();
    }
    // The run must have met a crowd for the check to mean anything.
    EXPECT_GE(most, 4u);
}

// The same run from a real X server: this program runs the test above under xvfb-run.
TEST(FloorLabelScreenshotXvfbTest, UnderXvfbNoFloorLabelCoversAnother) {
    if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
    platform::TempFolder folder;
    const XvfbRun run = RunUnderXvfb("FloorLabelScreenshotTest.*", "CELLBLOCK_LABEL_SHOTS",
                                     folder.Path(), 304, 300);
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_NE(run.log.find("[  PASSED  ] 1 test"), std::string::npos) << run.log;
    auto first = platform::Storage::ReadBytes(folder / "floor-labels-1.png");
    ASSERT_TRUE(first) << "no picture of the floor";
    std::shared_ptr<platform::Texture> image = platform::Texture::Decode(*first);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 1280);
    EXPECT_EQ(image->Height(), 720);
}

}  // namespace
}  // namespace desktop::test
