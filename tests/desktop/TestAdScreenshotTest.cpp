// Pictures of the test ads as a player sees them in the window: the interstitial over the day,
// its close control up, and a standard banner at the foot of the day. The shots are taken
// from a real window on whatever video driver the run has (SDL's display-less one by default)
// and once more under Xvfb, in a run of this same program, when xvfb-run is installed.
//
// With CELLBLOCK_AD_SHOTS set to a folder the shots are written there (docs/screenshots keeps
// the Xvfb ones), else into a temporary folder.

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>

#include "VantorInteractive/Adwright/AWSettings.h"
#include "VantorInteractive/Adwright/Adwright.h"
#include "content/GamePlayScene.h"
#include "desktop/Renderer.h"
#include "desktop/Screenshot.h"
#include "desktop/TestAdBannerStrip.h"
#include "desktop/TestAdOverlay.h"
#include "desktop/Window.h"
#include "desktop/WindowedKitTest.h"
#include "platform/core/World.h"
#include "platform/io/Storage.h"
#include "platform/render/Texture.h"
#include "platform/services/AdNetwork.h"
#include "platform/ui/Canvas.h"
#include "support/KitFixture.h"
#include "support/StartedAdwright.h"
#include "support/TempFolder.h"

namespace desktop::test {
namespace {

using platform::AdNetwork;
using platform::Texture;
using Rgb = std::array<int, 3>;

constexpr const char* kInterstitialShot = "16-test-interstitial.png";
constexpr const char* kBannerShot = "17-test-banner.png";

Rgb At(const Texture& image, int x, int y) {
    auto p = image.PixelAt(x, y);
    return {p[0], p[1], p[2]};
}

bool Near(Rgb a, Rgb b, int tolerance = 3) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}

// Pixels in a rectangle that `matches` picks.
template <class Match>
int Count(const Texture& image, int x0, int y0, int x1, int y1, Match matches) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (matches(At(image, x, y))) ++count;
    return count;
}

bool White(Rgb p) {
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}

std::shared_ptr<Texture> Load(const std::filesystem::path& file) {
    auto bytes = platform::Storage::ReadBytes(file);
    if (!bytes) {
        ADD_FAILURE() << "no picture at " << file;
        return nullptr;
    }
    return Texture::Decode(*bytes);
}

class TestAdScreenshotTest : public WindowedKitTest {
protected:
    TestAdScreenshotTest() : WindowedKitTest("CELLBLOCK_AD_SHOTS") {}

    void StepSeconds(double seconds) { Step(static_cast<int>(std::ceil(seconds / kStep))); }
    void Shoot(const char* name) {
        renderer_->DrawFrame();
        ASSERT_TRUE(Screenshot::Save(renderer_->handle(), (shots_ / name).string()));
        renderer_->Present();
    }
};

TEST_F(TestAdScreenshotTest, TheInterstitialCoversTheDayAndTheBannerSitsAtItsFoot) {
    TestAdBannerStrip::Create();
    TestAdOverlay::Create();
    // The wrapper as after a good start-up, with a standard banner at the foot, so the ads come
    // the way the game's do.
    VantorInteractive::Adwright::AWSettings::Instance().BannerSize =
        VantorInteractive::Adwright::BannerSizes::BANNER;
    VantorInteractive::Adwright::AWSettings::Instance().BannerPosition =
        platform::AdBannerPosition::BOTTOM;
    VantorInteractive::Adwright::Adwright& ads = *support::StartAdwright();
    // The day as the bot plays it: the briefing closed, the guard on his way to sign in.
    content::SetGamePlayLaunch({1, false, content::Autoplay::Play});
    content::RegisterGamePlayScene();
    ASSERT_TRUE(platform::World::Instance().LoadSceneNow(content::kGamePlayScene));
    StepSeconds(4.5);
    ASSERT_TRUE(ads.isBannerLoaded);
    ads.ShowBanner();
    Step();
    ASSERT_TRUE(AdNetwork::Banner().visible);
    Shoot(kBannerShot);

    ads.HideBanner();  // the game takes its banner down under its full-screen ads
    ASSERT_TRUE(ads.ShowInterstitial());
    // The frame its close control comes up in: in the next one the bot clicks it.
    for (int frame = 0; frame < 600 && !AdNetwork::IsCloseAvailable(); ++frame) Step();
    ASSERT_NE(AdNetwork::ShownAd(), nullptr);
    Shoot(kInterstitialShot);
    content::SetGamePlayLaunch({});

    auto banner = Load(shots_ / kBannerShot);
    ASSERT_TRUE(banner);
    ASSERT_EQ(banner->Width(), 1280);
    ASSERT_EQ(banner->Height(), 720);
    const Rgb paper{247, 245, 237};
    EXPECT_TRUE(Near(At(*banner, 600, 715), paper)) << "the strip at the foot, centred";
    EXPECT_FALSE(Near(At(*banner, 600, 660), paper)) << "the day above it";
    EXPECT_FALSE(Near(At(*banner, 470, 700), paper)) << "and beside it";
    EXPECT_GT(Count(*banner, 480, 670, 800, 720, [](Rgb p) { return p[0] < 90 && p[2] < 120; }),
              150)
        << "its label is set";
    EXPECT_GT(Count(*banner, 0, 0, 1280, 650,
                    [](Rgb p) {
                        return !Near(p, {247, 245, 237});
                    }),
              700000)
        << "the rest is the day";

    auto ad = Load(shots_ / kInterstitialShot);
    ASSERT_TRUE(ad);
    const Rgb navy{23, 28, 56}, band{33, 41, 79};
    EXPECT_TRUE(Near(At(*ad, 1, 1), navy)) << "the creative reaches every corner";
    EXPECT_TRUE(Near(At(*ad, 1278, 300), navy));
    EXPECT_TRUE(Near(At(*ad, 1, 718), band));
    EXPECT_TRUE(Near(At(*ad, 1278, 718), band));
    EXPECT_GT(Count(*ad, 30, 30, 160, 70, [](Rgb p) { return p[0] > 240 && p[2] < 110; }), 3000)
        << "the amber 'Test ad' tag in the top-left corner";
    EXPECT_GT(Count(*ad, 570, 210, 1230, 290, White), 2000) << "the creative's name";
    EXPECT_GT(Count(*ad, 1188, 28, 1252, 92, White), 60) << "the × in the top-right corner";
    EXPECT_GT(Count(*ad, 1080, 40, 1185, 80, White), 200) << "with its caption";
    EXPECT_GT(Count(*ad, 100, 150, 600, 550, [](Rgb p) { return p[0] > 230 && p[1] < 130; }), 20000)
        << "the coral ring of its picture";
}

// The same pictures from a real X server: this program runs the test above under xvfb-run.
TEST(TestAdScreenshotXvfbTest, UnderXvfbTheSameShotsAreTaken) {
    if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
    platform::TempFolder folder;
    const XvfbRun run =
        RunUnderXvfb("TestAdScreenshotTest.*", "CELLBLOCK_AD_SHOTS", folder.Path(), 300);
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_NE(run.log.find("[  PASSED  ] 1 test"), std::string::npos) << run.log;
    for (const char* name : {kInterstitialShot, kBannerShot}) {
        auto image = Load(folder / name);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->Width(), 1280);
        EXPECT_EQ(image->Height(), 720);
    }
}

}  // namespace
}  // namespace desktop::test
