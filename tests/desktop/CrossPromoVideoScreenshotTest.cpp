// The cross-promotion's video formats really play in the window: two pictures of the scene
// "CrossPromoDemo" a second apart differ inside the video.
// The creatives come from the real kit-server program with its demo data on 127.0.0.1.

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "VantorInteractive/Adwright/VantorAds/VantorAdsInterstitialVideo.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsNativeVideo.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsVideo.h"
#include "VantorInteractive/Shared/EnumNames.h"
#include "VantorInteractive/Tamber/TMBServerSettings.h"
#include "content/CrossPromoDemo.h"
#include "content/CrossPromoDemoScene.h"
#include "desktop/Renderer.h"
#include "desktop/Screenshot.h"
#include "desktop/Window.h"
#include "desktop/WindowedKitTest.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/io/Storage.h"
#include "platform/render/Texture.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "server/support/KitServerProcess.h"
#include "support/KitFixture.h"
#include "support/TempFolder.h"

namespace desktop::test {
namespace {

using VantorInteractive::Shared::AdTypes;
namespace VA = VantorInteractive::VantorAds;

// Pixels of the screen rectangle whose colour moved by more than a little between two shots.
int ChangedPixels(const platform::Texture& a, const platform::Texture& b, platform::Rect r) {
    int changed = 0;
    // The rectangle is drawn in by 2 pixels on each side, so its edges don't count as movement: x
    // 100 with width 300 compares columns 102 to 397. The loops also clamp it to the first
    // picture's size, so both pictures must be equally large.
    const int x0 = static_cast<int>(r.x) + 2, y0 = static_cast<int>(r.y) + 2;
    const int x1 = static_cast<int>(r.x + r.width) - 2, y1 = static_cast<int>(r.y + r.height) - 2;
    for (int y = std::max(0, y0); y < std::min(a.Height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(a.Width(), x1); ++x) {
            auto p = a.PixelAt(x, y);
            auto q = b.PixelAt(x, y);
            int d = 0;
            // Sums the change over the first three channels and leaves the fourth out. A change of
            // 8 in each gives 24 and is still ignored; 9, 8 and 8 give 25 and count.
            for (int i = 0; i < 3; ++i) d += std::abs(int(p[i]) - int(q[i]));
            if (d > 24) ++changed;
        }
    return changed;
}

class CrossPromoVideoScreenshotTest : public WindowedKitTest {
protected:
    CrossPromoVideoScreenshotTest() : WindowedKitTest("CELLBLOCK_VIDEO_SHOTS") {}
    void SetUp() override {
        WindowedKitTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // server would be started on a half-made fixture.
        if (HasFatalFailure()) return;
        // This is a static setting shared by all players, so TearDown has to turn it off again.
        platform::VideoPlayer::SetLockstep(true);
        // Port 0 lets the system pick a free port, which Port() then gives back, so runs side by
        // side don't collide. The server's data lives in the test's temporary folder.
        server_ = std::make_unique<KitServerProcess>(
            KIT_SERVER_PROGRAM,
            std::vector<std::string>{"--demo", "--data", (temp_.Path() / "server").string(),
                                     "--port", "0", "--rate-limit", "0"});
        // Must come after the server has started, because the address needs its port, and before
        // the scene is loaded, so that the demo asks the right server.
        ASSERT_EQ(VantorInteractive::Tamber::Settings::TMBServerSettings::PointAt(
                      "http://127.0.0.1:" + std::to_string(server_->Port())),
                  "");
        content::RegisterCrossPromoDemoScene();
    }
    void TearDown() override {
        // TearDown runs even when SetUp stopped early, so the scene may not have been registered
        // at this point.
        platform::SceneManager::UnregisterScene(content::kCrossPromoDemoScene);
        platform::VideoPlayer::SetLockstep(false);
        WindowedKitTest::TearDown();
    }

    // Returns null when the saved file can't be read or decoded, so callers must check.
    std::shared_ptr<platform::Texture> Shoot(const std::string& name) {
        // The picture is saved between drawing and presenting, because SDL doesn't promise what
        // the back buffer holds after a present.
        renderer_->DrawFrame();
        const std::filesystem::path file = temp_.Path() / name;
        EXPECT_TRUE(Screenshot::Save(renderer_->handle(), file.string()));
        renderer_->Present();
        auto bytes = platform::Storage::ReadBytes(file);
        return bytes ? platform::Texture::Decode(*bytes) : nullptr;
    }

    // A member of the derived class goes before those of its base, so the process object is gone
    // before the temporary folder with its data.
    std::unique_ptr<KitServerProcess> server_;
};

// The video surface of the format's live view, or null.
platform::RawImage* VideoSurface(AdTypes format) {
    // The plain video view keeps its surface beside its player, which may be null, while the other
    // two hold it among their Components. Null therefore means either no live view or a view
    // without a surface.
    switch (format) {
        case AdTypes::VIDEO:
            if (auto* v = platform::GameObject::FindObjectOfType<VA::VantorAdsVideo>())
                return v->player ? v->player->GetComponent<platform::RawImage>() : nullptr;
            return nullptr;
        case AdTypes::INTERSTITIALVIDEO:
            if (auto* v = platform::GameObject::FindObjectOfType<VA::VantorAdsInterstitialVideo>())
                return v->Components.AdImage.Get();
            return nullptr;
        case AdTypes::NATIVEVIDEO:
            if (auto* v = platform::GameObject::FindObjectOfType<VA::VantorAdsNativeVideo>())
                return v->Components.AdImage.Get();
            return nullptr;
        default:
            return nullptr;
    }
}

TEST_F(CrossPromoVideoScreenshotTest, TheVideoFormatsVisiblyPlay) {
    ASSERT_TRUE(platform::World::Instance().LoadSceneNow(content::kCrossPromoDemoScene));
    auto* demo = platform::GameObject::FindObjectOfType<content::CrossPromoDemo>();
    ASSERT_NE(demo, nullptr);
    for (AdTypes format : {AdTypes::VIDEO, AdTypes::INTERSTITIALVIDEO, AdTypes::NATIVEVIDEO}) {
        const std::string name(VantorInteractive::Shared::NameOf(format));
        // Only the last entry is looked at, so an earlier showing of the same format is not
        // enough.
        auto shown = [&] { return !demo->shown.empty() && demo->shown.back() == format; };
        // Bounded; each frame leaves the loopback downloads a moment to move.
        for (int frame = 0; frame < 20000 && !shown(); ++frame) {
            Step();
            // 20000 waits of 300 microseconds give a format at least six seconds to arrive before
            // the loop gives up.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        ASSERT_TRUE(shown()) << name << " never came";
        // Past the loader, well inside the first video.
        Step(45);
        platform::RawImage* surface = VideoSurface(format);
        ASSERT_NE(surface, nullptr) << name;
        // Measured once and used for both pictures, so the surface has to stay in place between
        // them.
        const platform::Rect rect = surface->rectTransform()->WorldRect();
        // A collapsed surface would bring the threshold below close to 0, where a few stray pixels
        // could pass for a playing video.
        ASSERT_GT(rect.width * rect.height, 10000.0f) << name;
        auto first = Shoot(name + "-a.png");
        Step(60);  // one second
        auto second = Shoot(name + "-b.png");
        ASSERT_TRUE(first && second) << name;
        const int area = static_cast<int>(rect.width * rect.height);
        // More than a fiftieth of the area must change: a surface of 400 by 300 has 120000 pixels
        // and needs over 2400.
        EXPECT_GT(ChangedPixels(*first, *second, rect), area / 50)
            << name << ": the picture inside the video did not move";
    }
}

}  // namespace
}  // namespace desktop::test
