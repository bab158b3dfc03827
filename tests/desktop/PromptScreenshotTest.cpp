// The day's prompts as the window draws them: the sign-in mark names the key of the device the
// player last used, and the on-screen buttons are drawn only for touch. The frames come from a
// real window on whatever video driver the run has (SDL's display-less one by default) and
// once more under Xvfb, in a run of this same program, when xvfb-run is installed. What was
// drawn is read from the renderer's record of the strings it set; the shots are kept in
// CELLBLOCK_PROMPT_SHOTS when that names a folder.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "VantorInteractive/Tamber/SaveData.h"
#include "content/AttendanceMachine.h"
#include "content/GamePlayScene.h"
#include "desktop/InputPump.h"
#include "desktop/Renderer.h"
#include "desktop/Screenshot.h"
#include "desktop/Window.h"
#include "desktop/WindowedKitTest.h"
#include "gameplay/TMB_GameController.h"
#include "gameplay/TaskScheduler.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/io/Storage.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiQuery.h"
#include "support/KitFixture.h"
#include "support/TempFolder.h"

namespace desktop::test {
namespace {

using platform::ControllerLayout;
using platform::Input;
using platform::InputDevice;

class PromptScreenshotTest : public WindowedKitTest {
protected:
    PromptScreenshotTest() : WindowedKitTest("CELLBLOCK_PROMPT_SHOTS") {}
    void SetUp() override {
        WindowedKitTest::SetUp();
        if (HasFatalFailure()) return;
        pump_ = std::make_unique<InputPump>(renderer_->handle());
        renderer_->RecordDrawnTexts(true);
    }
    void TearDown() override {
        pump_.reset();
        WindowedKitTest::TearDown();
    }

    static TMB_GameController& GC() { return *TMB_GameController::Current(); }
    static bool Shown(const platform::Ref<platform::GameObject>& o) {
        return o && o->activeInHierarchy();
    }
    template <class F>
    bool StepUntil(F condition, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep) && !condition(); ++i) Step();
        return condition();
    }
    static bool StationPlaced() {
        auto& task = GC().SchedulerInstance->CrntSchdTaskRef;
        return task && task->GetComponent<content::AttendanceMachine>();
    }

    // Draws the frame, keeps its picture, and gives the strings it set.
    std::vector<std::string> Shoot(const std::string& name) {
        renderer_->DrawFrame();
        EXPECT_TRUE(Screenshot::Save(renderer_->handle(), (shots_ / name).string()));
        renderer_->Present();
        return renderer_->DrawnTexts();
    }

    std::unique_ptr<InputPump> pump_;
};

SDL_Event KeyPress(SDL_Scancode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event ControllerPress() {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_Y;  // bound to nothing: only the hand counts
    e.cbutton.state = SDL_PRESSED;
    return e;
}

SDL_Event FingerDown() {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.x = 0.02f;
    e.tfinger.y = 0.5f;
    return e;
}

bool Drawn(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(PromptScreenshotTest, TheSignInMarkNamesTheKeyOfTheDeviceInUse) {
    content::SetGamePlayLaunch({});
    content::RegisterGamePlayScene();
    ASSERT_TRUE(platform::World::Instance().LoadSceneNow(content::kGamePlayScene));
    Step();
    VantorInteractive::Tamber::Generic::SaveData::Instance->PlayTutorial = false;
    // The day's briefing, then the station's own: the sign-in mark is on the floor after them.
    for (int brief = 0; brief < 2; ++brief) {
        if (!StepUntil([] { return Shown(GC().Interface.LevelBrief); }, brief == 0 ? 5.0f : 3.0f))
            break;
        ASSERT_TRUE(platform::UiQuery::Click("BriefOkButton"));
        Step();
    }
    ASSERT_TRUE(StepUntil(StationPlaced, 10.0f));

    struct Case {
        const char* shot;
        std::function<void()> use;
        const char* mark;
        bool touchButtons;
    };
    const Case cases[] = {
        {"prompt-keyboard.png", [&] { pump_->Handle(KeyPress(SDL_SCANCODE_Q)); },
         "Sign in: press [E]", false},
        {"prompt-controller.png", [&] { pump_->Handle(ControllerPress()); }, "Sign in: press [A]",
         false},
        // No PlayStation pad in a test run: its layout is set as the pump would set it.
        {"prompt-playstation.png",
         [] { Input::SetDevice(InputDevice::Controller, ControllerLayout::PlayStation); },
         "Sign in: press [\u00d7]", false},
        {"prompt-touch.png", [&] { pump_->Handle(FingerDown()); }, "Sign in: press [A]", true},
        {"prompt-keyboard-again.png", [&] { pump_->Handle(KeyPress(SDL_SCANCODE_Q)); },
         "Sign in: press [E]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        c.use();
        Step(2);
        const std::vector<std::string> texts = Shoot(c.shot);
        EXPECT_TRUE(Drawn(texts, c.mark)) << "the mark says what to press";
        for (const char* wrong : {"Sign in: press [E]", "Sign in: press [A]",
                                  "Sign in: press [\u00d7]", "Sign in: press A"})
            EXPECT_EQ(Drawn(texts, wrong), std::string(wrong) == c.mark) << wrong;
        EXPECT_EQ(Drawn(texts, "Punch"), c.touchButtons) << "the on-screen punch";
        EXPECT_TRUE(std::filesystem::exists(shots_ / c.shot));
    }
    content::SetGamePlayLaunch({});
}

// The same frames from a real X server: this program runs the test above under xvfb-run.
TEST(PromptScreenshotXvfbTest, UnderXvfbThePromptsAreTheSame) {
    if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
    platform::TempFolder folder;
    const XvfbRun run =
        RunUnderXvfb("PromptScreenshotTest.*", "CELLBLOCK_PROMPT_SHOTS", folder.Path(), 304);
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_NE(run.log.find("[  PASSED  ] 1 test"), std::string::npos) << run.log;
    auto shot = platform::Storage::ReadBytes(folder / "prompt-keyboard.png");
    ASSERT_TRUE(shot);
    auto image = platform::Texture::Decode(*shot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 1280);
    EXPECT_EQ(image->Height(), 720);
}

}  // namespace
}  // namespace desktop::test
