// The scene "CrossPromoDemo" against the real kit-server program with its demo data on
// 127.0.0.1: the seven formats come on screen one after another in their order.

#include "content/CrossPromoDemoScene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "VantorInteractive/Adwright/Adwright.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsBanner.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsIcon.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsInterstitial.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsInterstitialVideo.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsNative.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsNativeVideo.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsVideo.h"
#include "VantorInteractive/Shared/EnumNames.h"
#include "VantorInteractive/Tamber/GameManager.h"
#include "VantorInteractive/Tamber/TMBServerSettings.h"
#include "VantorInteractive/Tamber/TMB_LoadingScreen.h"
#include "content/CrossPromoDemo.h"
#include "content/LoadingScreenScene.h"
#include "content/MainMenuScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/services/VideoPlayer.h"
#include "server/support/KitServerProcess.h"
#include "support/KitFixture.h"
#include "support/TempFolder.h"

namespace content::test {
namespace {

using VantorInteractive::Shared::AdTypes;
namespace VA = VantorInteractive::VantorAds;

// Each instantiation has the plain signature bool(), which lets the table in FormatsOnScreen hold
// one function pointer per view type.
template <class View>
bool OnScreen() {
    return !platform::GameObject::FindObjectsOfType<View>().empty();
}

// Which format's view is on screen, or none.
std::vector<AdTypes> FormatsOnScreen() {
    struct Entry {
        AdTypes format;
        bool (*live)();
    };
    static const Entry entries[] = {
        {AdTypes::ICON, OnScreen<VA::VantorAdsIcon>},
        {AdTypes::BANNER, OnScreen<VA::VantorAdsBanner>},
        {AdTypes::INTERSTITIAL, OnScreen<VA::VantorAdsInterstitial>},
        {AdTypes::VIDEO, OnScreen<VA::VantorAdsVideo>},
        {AdTypes::INTERSTITIALVIDEO, OnScreen<VA::VantorAdsInterstitialVideo>},
        {AdTypes::NATIVE, OnScreen<VA::VantorAdsNative>},
        {AdTypes::NATIVEVIDEO, OnScreen<VA::VantorAdsNativeVideo>},
    };
    // The result follows the table's order, not the order of showing, and holds every format
    // found. Two views alive at once give two entries, so comparing with a one-element list also
    // proves that the format is alone.
    std::vector<AdTypes> live;
    for (const Entry& e : entries)
        if (e.live()) live.push_back(e.format);
    return live;
}

class CrossPromoDemoSceneTest : public support::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        platform::VideoPlayer::SetLockstep(true);
        // Port 0 leaves the choice of a free port to the system, so the address below has to be
        // built from server_->Port() once the process exists.
        server_ = std::make_unique<KitServerProcess>(
            KIT_SERVER_PROGRAM,
            std::vector<std::string>{"--demo", "--data", (folder_.Path() / "server").string(),
                                     "--port", "0", "--rate-limit", "0"});
        // PointAt answers with a string, and an empty one is taken as success. A failure here
        // leaves SetUp before the scene is registered; the test body is then skipped, but TearDown
        // still runs.
        ASSERT_EQ(VantorInteractive::Tamber::Settings::TMBServerSettings::PointAt(
                      "http://127.0.0.1:" + std::to_string(server_->Port())),
                  "");
        RegisterCrossPromoDemoScene();
    }
    void TearDown() override {
        platform::SceneManager::UnregisterScene(kCrossPromoDemoScene);
        platform::SceneManager::UnregisterScene(kCrossPromoDemoOverMainMenuScene);
        platform::SceneManager::UnregisterScene(kCrossPromoDemoOverLoadingScreenScene);
        // The loading screen and main menu are registered in the body of the second test, yet
        // their names are taken out after either test, so nothing registered there carries over to
        // the next one.
        platform::SceneManager::UnregisterScene(kLoadingScreenScene);
        platform::SceneManager::UnregisterScene(kMainMenuScene);
        platform::VideoPlayer::SetLockstep(false);
        KitTest::TearDown();
    }

    // Members are destroyed in reverse order, so the folder must stay declared before server_: the
    // server process object goes first, and only then the folder that holds its data.
    platform::TempFolder folder_;
    std::unique_ptr<KitServerProcess> server_;
};

TEST_F(CrossPromoDemoSceneTest, ShowsTheSevenFormatsOneAfterAnotherInTheirOrder) {
    ASSERT_TRUE(platform::World::Instance().LoadSceneNow(kCrossPromoDemoScene));
    auto* demo = platform::GameObject::FindObjectOfType<CrossPromoDemo>();
    ASSERT_NE(demo, nullptr);
    const std::vector<AdTypes>& order = CrossPromoDemoOrder();
    // What was on screen right after each show, alone apart from the format before it (its
    // view goes at the end of the frame).
    std::vector<std::vector<AdTypes>> seen;
    // The limit of 180 unscaled seconds ends the loop if the cycle stalls, so the test fails on
    // the comparison of shown with order instead of hanging.
    const double end = platform::Time::UnscaledTimeAsDouble() + 180.0;
    while (demo->shown.size() < order.size() && platform::Time::UnscaledTimeAsDouble() < end) {
        // The count is taken before the step so that growth during it marks a new show. One
        // snapshot is kept per growth: if a single step added two formats, or the extra step below
        // added one, seen would end up shorter than order and the size check would fail.
        const std::size_t before = demo->shown.size();
        Step(1);
        // The server is a separate process and needs real time to answer, which stepping frames
        // alone does not give it.
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        if (demo->shown.size() > before) {
            Step(1);
            seen.push_back(FormatsOnScreen());
        }
    }
    ASSERT_EQ(demo->shown, order);
    // This has to be a fatal check, because the loop below reads seen[i] for every index of order.
    ASSERT_EQ(seen.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(seen[i], std::vector<AdTypes>{order[i]})
            << "after showing " << VantorInteractive::Shared::NameOf(order[i]);
    // Caption is dereferenced on the next line, so a null one must stop the test here.
    ASSERT_NE(demo->Caption.Get(), nullptr);
    EXPECT_EQ(demo->Caption->text(), "Native video  (7 of 7)");
}

// Over the loading screen, which would move on to its next scene after a few seconds: held,
// it stays up for the whole cycle.
TEST_F(CrossPromoDemoSceneTest, OverTheLoadingScreenTheScreenHoldsForTheWholeCycle) {
    // The base SetUp registers only the demo, so this test adds the loading screen and the menu
    // itself, before the load.
    RegisterLoadingScreenScene();
    RegisterMainMenuScene();
    // Where a loading screen that was let go would take the player.
    VantorInteractive::Tamber::Generic::GameManager::Instance().NextSceneToLoad =
        VantorInteractive::Tamber::Generic::Scenes::MainMenu;
    ASSERT_TRUE(platform::World::Instance().LoadSceneNow(kCrossPromoDemoOverLoadingScreenScene));
    auto* demo = platform::GameObject::FindObjectOfType<CrossPromoDemo>();
    ASSERT_NE(demo, nullptr);
    const double end = platform::Time::UnscaledTimeAsDouble() + 180.0;
    // Only the count of shows matters here; what is on screen after each one is left to the test
    // above.
    while (demo->shown.size() < CrossPromoDemoOrder().size() &&
           platform::Time::UnscaledTimeAsDouble() < end) {
        Step(1);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    EXPECT_EQ(demo->shown, CrossPromoDemoOrder());
    // The active scene still being the combined one shows that no move to the main menu took
    // place, and the single TMB_LoadingScreen below shows that the screen was neither removed nor
    // doubled.
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name(),
              kCrossPromoDemoOverLoadingScreenScene);
    EXPECT_EQ(platform::GameObject::FindObjectsOfType<
                  VantorInteractive::Tamber::Controllers::TMB_LoadingScreen>()
                  .size(),
              1u);
}

}  // namespace
}  // namespace content::test
