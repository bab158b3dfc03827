// The loading screen on a small screen of its own, loading small target scenes: when the
// target shows, how the bar runs, the icon mode, the music switch, the long frame and the
// ads it asks for and takes down.

#include <gtest/gtest.h>

#include <string>

#include "VantorInteractive/FadeSystem/FadeSystem.h"
#include "VantorInteractive/Tamber/TMB_LoadingScreen.h"
#include "VantorInteractive/Tamber/TMB_SFXController.h"
#include "platform/core/LogCapture.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/services/AdNetwork.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "support/KitFixture.h"
#include "support/StartedAdwright.h"

namespace VantorInteractive::Tamber::Controllers {
namespace {

using Generic::GameManager;
using Generic::Scenes;
using LoadingTypes = TMB_LoadingScreen::LoadingTypes;
using platform::GameObject;
using platform::SceneManager;

// Each test loads a hand-built loading screen at once, names the target through GameManager, then
// steps frame by frame and reads the screen's public fields. The screen goes away with its scene,
// so finding none is how the tests know that the switch has happened. Step counts take 60 frames
// to the second, so 1200 steps are 20 seconds. Each target builds one named object that proves its
// builder ran. MainMenu is left out of the list on purpose for the test of a target that cannot be
// loaded.
constexpr const char* kTargets[] = {"GamePlay", "PlayerSelection"};

class LoadingScreenTest : public support::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        SceneManager::RegisterScene("LoadingScreen", [](platform::Scene) { BuildScreen(); });
        // The lambda keeps a copy of the pointer, which stays valid after the loop because it
        // points to a string literal.
        for (const char* name : kTargets)
            SceneManager::RegisterScene(name, [name](platform::Scene) {
                GameObject::Create(std::string(name) + " content");
            });
    }
    // The scenes go before the base fixture does, the reverse of SetUp. Both loops walk kTargets,
    // so a target added there is registered and removed alike.
    void TearDown() override {
        SceneManager::UnregisterScene("LoadingScreen");
        for (const char* name : kTargets) SceneManager::UnregisterScene(name);
        KitTest::TearDown();
    }

    // A canvas with the bar (frame and fill) and the icon, and the screen bound to them.
    static void BuildScreen() {
        GameObject* canvas = GameObject::CreateUI("Canvas");
        platform::UiBuilder::MakeCanvas(*canvas, platform::Canvas::kLandscape, 0);
        platform::UiBuilder ui(canvas->transform());
        GameObject* bar = ui.AddNode("Bar", {.size = {600, 30}});
        platform::Image* fill = platform::UiBuilder(bar->transform())
                                    .AddPanel("Fill", {.size = {600, 30}}, {1, 1, 1, 1});
        fill->SetType(platform::ImageType::Filled);
        // The component exists before its fields are bound, so the screen can count on the bar,
        // fill and icon only from its first frame on.
        auto* screen = GameObject::Create("LoadingScreen")->AddComponent<TMB_LoadingScreen>();
        screen->LoadingBar = bar;
        screen->LoadingBarFill = fill;
        screen->LoadingIcon = ui.AddNode("Icon", {.size = {80, 80}});
    }

    // Opens the loading screen towards `target`; `configure` sets the screen up before its
    // first frame.
    template <class F>
    void Open(Scenes target, F configure) {
        // The scene has to be built by the time this returns, since Screen() looks it up two lines
        // below. A failed assertion leaves only Open, not the calling test.
        ASSERT_TRUE(platform::World::Instance().LoadSceneNow("LoadingScreen"));
        GameManager::Instance().NextSceneToLoad = target;
        configure(Screen());
    }
    void Open(Scenes target) {
        Open(target, [](TMB_LoadingScreen&) {});
    }

    // Dereferences what it finds, so call it only while the screen exists. After a step that may
    // have switched scenes, ask OnTheScreen() first.
    static TMB_LoadingScreen& Screen() {
        return *GameObject::FindObjectOfType<TMB_LoadingScreen>(true);
    }
    static bool OnTheScreen() { return GameObject::FindObjectOfType<TMB_LoadingScreen>(true); }
    static std::string ActiveScene() { return SceneManager::GetActiveScene().name(); }

    // Steps until the loading screen is gone, at most `seconds`; the time it went.
    double StepUntilReplaced(double seconds = 20.0) {
        // Running out of time is not reported here, so callers check the active scene afterwards.
        for (int i = 0; i < seconds * 60 && OnTheScreen(); ++i) Step();
        return platform::Time::TimeAsDouble();
    }
    // Steps until the screen has started activating, at most 20 seconds.
    void StepUntilActivating() {
        for (int i = 0; i < 1200 && !Screen().LevelLoadComplete; ++i) Step();
        ASSERT_TRUE(Screen().LevelLoadComplete);
    }
};

TEST_F(LoadingScreenTest, TheTargetShowsOnlyAfterTheDelayTheBarsRunAndOneSecond) {
    Open(Scenes::PlayerSelection);
    // -1 marks a moment not seen yet. If the load never starts, the check below compares -1 with
    // 2.999 and fails; if activation is never seen, -1 cannot exceed loadStarted + 1 either.
    double loadStarted = -1.0;
    double activated = -1.0;
    float lastFill = 0.0f;
    while (OnTheScreen() && platform::Time::TimeAsDouble() < 20.0) {
        Step();
        // The step may just have replaced the scene, and Screen() would then dereference null.
        if (!OnTheScreen()) break;
        TMB_LoadingScreen& screen = Screen();
        const double now = platform::Time::TimeAsDouble();
        if (loadStarted < 0 && screen.Async) loadStarted = now;
        if (activated < 0 && screen.LevelLoadComplete) {
            activated = now;
            EXPECT_GE(screen.Fill(), 0.98f) << "activation waits for a (nearly) full bar";
            EXPECT_TRUE(FadeSystem::Instance->OnSceneLoaded.HasListeners())
                << "the screen fades out and in over the switch";
        }
        EXPECT_GE(screen.Fill(), lastFill) << "the bar never runs back, at " << now << " s";
        // Only below 0.8 is the fill held to the load's progress: a fill of 0.5 needs a progress
        // of at least 0.5. From 0.8 up the bar may run ahead to the 0.98 that activation needs.
        if (screen.Fill() < 0.8f && screen.Async) {
            EXPECT_LE(screen.Fill(), screen.Async->progress()) << "it follows the progress";
        }
        lastFill = screen.Fill();
        EXPECT_EQ(ActiveScene(), "LoadingScreen");
    }
    const double replaced = platform::Time::TimeAsDouble();
    EXPECT_EQ(ActiveScene(), "PlayerSelection");
    EXPECT_TRUE(GameObject::Find("PlayerSelection content"));
    // The clock is a sum of frame times, so the frame at 3 seconds may read slightly less; the
    // tolerance accepts 2.999.
    EXPECT_GE(loadStarted, 3.0 - 1e-3) << "nothing is loaded during the delay";
    EXPECT_GT(activated, loadStarted + 1.0) << "the bar takes its time to fill";
    EXPECT_GE(replaced - activated, 1.0) << "one second between the fade and the switch";
}

TEST_F(LoadingScreenTest, EitherIndicatorShowsAndTheHiddenFillStillActivates) {
    const struct {
        LoadingTypes type;
        bool barShown;
        bool iconShown;
    } cases[] = {{LoadingTypes::Bar, true, false}, {LoadingTypes::Icon, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type == LoadingTypes::Bar ? "bar" : "icon");
        Open(Scenes::PlayerSelection, [&](TMB_LoadingScreen& screen) {
            screen.LoadingType = c.type;
            // Both objects start in the opposite state, so the checks pass only if the screen
            // itself sets each of them on its first frame.
            screen.LoadingBar->SetActive(!c.barShown);
            screen.LoadingIcon->SetActive(!c.iconShown);
        });
        Step();
        TMB_LoadingScreen& screen = Screen();
        EXPECT_EQ(screen.LoadingBar->activeSelf(), c.barShown);
        EXPECT_EQ(screen.LoadingIcon->activeSelf(), c.iconShown);
        EXPECT_FLOAT_EQ(screen.LoadingBarFill->fillAmount(), 0.0f);
        // Four seconds lie past the 3-second delay but before the switch, which comes more than
        // two seconds after the load starts. The `screen` reference is therefore still valid on
        // the next line.
        Step(60 * 4);
        EXPECT_GT(screen.LoadingBarFill->fillAmount(), 0.0f) << "the fill advances either way";
        StepUntilReplaced();
        EXPECT_EQ(ActiveScene(), "PlayerSelection");
    }
}

TEST_F(LoadingScreenTest, OnlyALoadOfTheGameplaySwitchesToTheGameplayMusic) {
    // The template must be registered before Find can return it, and the instance made from it
    // sets TMB_SFXController::Instance.
    TMB_SFXController::RegisterTemplate();
    platform::Instantiate(*platform::Template::Find(TMB_SFXController::kTemplatePath));
    TMB_SFXController& audio = *TMB_SFXController::Instance;
    const struct {
        Scenes target;
        const char* name;
        bool gameplayMusic;
    } cases[] = {{Scenes::GamePlay, "GamePlay", true},
                 {Scenes::PlayerSelection, "PlayerSelection", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The gameplay round ends with other music and Initialized false. Restarting the menu loop
        // gives each round the same start, as one audio player serves both.
        audio.StopMusicLoop();
        audio.PlayMusicLoop(Generic::SoundType::MenusMusic);
        Open(c.target);
        StepUntilReplaced();
        Step(90);  // the cross-fade's two halves
        EXPECT_EQ(ActiveScene(), c.name);
        EXPECT_EQ(audio.BGAudioSource->clip(),
                  c.gameplayMusic ? audio.GamePlayMusic : audio.MenusMusic);
        EXPECT_EQ(audio.Initialized, !c.gameplayMusic) << "the menu music is no longer running";
    }
}

TEST_F(LoadingScreenTest, ALongFrameTakesTheBarToFullAndStillActivates) {
    Open(Scenes::PlayerSelection);
    for (int i = 0; i < 1200 && Screen().Fill() < 0.8f; ++i) Step();
    ASSERT_GE(Screen().Fill(), 0.8f);
    ASSERT_FALSE(Screen().LevelLoadComplete);
    // One frame of half a second, as long as thirty ordinary ones, must carry the bar from about
    // 0.8 to its end and activate within that same frame.
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(Screen().Fill(), 1.0f) << "the bar stops at full";
    EXPECT_TRUE(Screen().LevelLoadComplete);
    StepUntilReplaced();
    EXPECT_EQ(ActiveScene(), "PlayerSelection");
}

TEST_F(LoadingScreenTest, ATargetThatIsNoSceneIsReportedAndTheScreenStays) {
    platform::ScopedLogCapture log;
    Open(Scenes::MainMenu);
    // Six seconds reach well past the 3-second delay, so the load has been tried and refused by
    // then.
    Step(60 * 6);
    EXPECT_EQ(ActiveScene(), "LoadingScreen");
    EXPECT_TRUE(log->Contains("The loading screen cannot load 'MainMenu'"));
    EXPECT_FALSE(Screen().LevelLoadComplete);
}

// On its first frame the screen asks for its placement and a native cross-promotion ad; the
// banner the menus put up stays over the loading bar until the level is activated, and is
// taken down before the loaded scene replaces the screen.
TEST_F(LoadingScreenTest, StartingAsksItsAdsAndActivationTakesTheBannerDownFirst) {
    GameManager::Instance();  // the session comes first, as in the game
    VantorInteractive::Adwright::Adwright* wrapper = support::StartAdwright();
    wrapper->RequestBanner();
    // The test ad network answers in unscaled time, so the wait for the banner to load is measured
    // on that clock.
    const double loaded = platform::Time::UnscaledTimeAsDouble() + 1.0;
    while (platform::Time::UnscaledTimeAsDouble() < loaded) Step();
    wrapper->ShowBanner();  // as the menus leave it
    ASSERT_TRUE(platform::AdNetwork::Banner().visible);
    // Capturing starts after the banner is set up, so the counts below cover only what the loading
    // screen asks for.
    platform::ScopedLogCapture log;

    Open(Scenes::PlayerSelection);
    EXPECT_EQ(support::LogLines(
                  log, support::ShowAdvertisementLine(Shared::PlacementNames::LoadingScreen)),
              0)
        << "asked when the screen starts, not when it is made";
    Step();
    EXPECT_EQ(support::LogLines(
                  log, support::ShowAdvertisementLine(Shared::PlacementNames::LoadingScreen)),
              1);
    EXPECT_EQ(support::LogLines(log, "Tamber: Show Crosspromo NativeAd Called ---------->"), 1);

    for (int i = 0; i < 1200 && !Screen().LevelLoadComplete; ++i) {
        // Checked before each step, so the banner is still up in the last frame before activation
        // and may vanish only in the activating one.
        ASSERT_TRUE(platform::AdNetwork::Banner().visible) << "frame " << i;
        Step();
    }
    ASSERT_TRUE(Screen().LevelLoadComplete);
    EXPECT_EQ(support::LogLines(log, "Tamber: Hide Banner Called ---------->"), 1);
    EXPECT_FALSE(platform::AdNetwork::Banner().visible);
    // The loading screen is still active here, which proves that the banner went down before the
    // switch and not through it.
    EXPECT_EQ(ActiveScene(), "LoadingScreen");
    StepUntilReplaced();
    EXPECT_EQ(ActiveScene(), "PlayerSelection");
    EXPECT_FALSE(platform::AdNetwork::Banner().visible);
}

}  // namespace
}  // namespace VantorInteractive::Tamber::Controllers
