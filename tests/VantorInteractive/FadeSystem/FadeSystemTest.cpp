/*
 * Drives the fade system frame by frame through whole transitions and watches the overlay's alpha,
 * the active scene and the fader's state. LoadScene starts a fade-out, the scene switches once the
 * screen is covered, and a fade-in uncovers it again. The fixture registers two empty scenes and
 * lets the game manager create the fader, which the tests then reach through FadeSystem::Instance.
 */
#include <gtest/gtest.h>

#include "VantorInteractive/FadeSystem/FadeSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "support/KitFixture.h"

namespace VantorInteractive::Tamber::Controllers {
namespace {

class FadeSystemTest : public support::KitTest {
protected:
    // The order matters: the kit's world comes first, then the scene names, as MainMenu must be
    // registered before it is loaded.
    void SetUp() override {
        KitTest::SetUp();
        for (const char* name : {"MainMenu", "LevelSelection"})
            platform::SceneManager::RegisterScene(name, [](platform::Scene) {});
        platform::World::Instance().LoadSceneNow("MainMenu");
        Generic::GameManager::Instance();  // creates the fade system
    }
    void TearDown() override {
        platform::SceneManager::UnregisterScene("MainMenu");
        platform::SceneManager::UnregisterScene("LevelSelection");
        KitTest::TearDown();
    }
    static FadeSystem& Fade() { return *FadeSystem::Instance; }
    // 0 means that the scene is fully visible, 1 that it is fully covered.
    static float OverlayAlpha() {
        return Fade().GetComponentInChildren<platform::CanvasGroup>()->alpha();
    }
    // Runs until the scene is covered and uncovered again, at most ten seconds of frames.
    void RunFade() { Step(600); }
};

TEST_F(FadeSystemTest, OneFaderSurvivesAndADuplicateRemovesItself) {
    ASSERT_TRUE(FadeSystem::Instance);
    EXPECT_EQ(Fade().gameObject()->scene().name(), "DontDestroyOnLoad");
    ASSERT_TRUE(Fade().fadeAnim);
    EXPECT_EQ(Fade().fadeAnim->currentStateName(), "Idle");
    // The Ref turns false once its object is destroyed, which is how the test sees the duplicate
    // go.
    platform::Ref<platform::GameObject> second = platform::GameObject::Create("FadeSystem 2");
    second->AddComponent<FadeSystem>();
    EXPECT_FALSE(second);
    EXPECT_EQ(platform::GameObject::FindObjectsOfType<FadeSystem>().size(), 1u);
    EXPECT_TRUE(Fade().fadeAnim) << "the first instance keeps its fader";
}

TEST_F(FadeSystemTest, ATransitionCoversTheScreenSwitchesAndUncovers) {
    std::vector<std::string> changes;
    // Connected after SetUp has loaded MainMenu, so only switches made by the test are recorded.
    platform::SceneManager::activeSceneChanged().Connect(
        [&](platform::Scene, platform::Scene to) { changes.push_back(to.name()); });
    Fade().LoadScene("LevelSelection");
    Step(1);
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name(), "MainMenu")
        << "the fade-out plays first";
    EXPECT_TRUE(Fade().SceneName.has_value());
    float peak = 0.0f;
    // Stops at the frame in which the scene changes, so peak covers only the time up to the
    // switch. The bound of 600 frames makes a fade that never ends fail instead of hang.
    for (int i = 0; i < 600 && changes.empty(); ++i) {
        Step();
        peak = std::max(peak, OverlayAlpha());
    }
    EXPECT_FLOAT_EQ(peak, 1.0f) << "the scene switches only once the screen is covered";
    EXPECT_EQ(changes, std::vector<std::string>{"LevelSelection"});
    RunFade();
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0.0f);
    EXPECT_FALSE(Fade().SceneName.has_value());
    EXPECT_FALSE(Fade().OnSceneLoaded.HasListeners());
}

TEST_F(FadeSystemTest, WithoutANameItFadesOutAndInAndKeepsTheScene) {
    int ends = 0;
    Fade().OnSceneLoaded.Connect([&] { ++ends; });
    Fade().LoadScene();
    RunFade();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name(), "MainMenu");
    EXPECT_EQ(Fade().fadeAnim->currentStateName(), "Idle");
}

// The second call arrives two frames into the first fade and replaces the scene name, so "Other"
// is never loaded. Each call adds a handler, and both must be gone at the end.
TEST_F(FadeSystemTest, TwoCallsBeforeTheFadeEndsLoadTheLaterSceneOnce) {
    std::vector<std::string> changes;
    platform::SceneManager::activeSceneChanged().Connect(
        [&](platform::Scene, platform::Scene to) { changes.push_back(to.name()); });
    platform::SceneManager::RegisterScene("Other", [](platform::Scene) {});
    Fade().LoadScene("Other");
    Step(2);
    Fade().LoadScene("LevelSelection");
    RunFade();
    EXPECT_EQ(changes, std::vector<std::string>{"LevelSelection"});
    EXPECT_FALSE(Fade().OnSceneLoaded.HasListeners()) << "both handlers were removed";
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0.0f) << "and the screen ends uncovered";
    platform::SceneManager::UnregisterScene("Other");
}

// At this scale ten seconds of frames advance scaled time by only 0.1 seconds, so the switch shows
// that the fade runs on unscaled time.
TEST_F(FadeSystemTest, FadesKeepTheirPaceWhileTheGameIsPaused) {
    platform::Time::SetTimeScale(0.01f);
    Fade().LoadScene("LevelSelection");
    RunFade();
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name(), "LevelSelection");
}

// While the fade runs the overlay is the graphic hit, which keeps clicks from the scene below;
// afterwards the same point hits nothing.
TEST_F(FadeSystemTest, TheOverlayTakesThePointerDuringAFade) {
    Fade().LoadScene();
    Step(5);
    platform::UiHit hit = platform::EventSystem::Raycast({640, 360});
    ASSERT_TRUE(hit.graphic);
    EXPECT_EQ(hit.graphic->gameObject()->name(), "Overlay");
    RunFade();
    EXPECT_FALSE(platform::EventSystem::Raycast({640, 360}).graphic);
}

}  // namespace
}  // namespace VantorInteractive::Tamber::Controllers
