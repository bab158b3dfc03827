// The real "LoadingScreen" scene taking the session to the real "GamePlay" scene, in level
// mode and in survival mode, as the menus send it there.

#include "content/LoadingScreenScene.h"

#include <gtest/gtest.h>

#include <string>

#include "VantorInteractive/Tamber/TMB_LoadingScreen.h"
#include "content/GamePlayScene.h"
#include "gameplay/TMB_GameController.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "support/KitFixture.h"

namespace {

using platform::GameObject;
using VantorInteractive::Tamber::Controllers::TMB_LoadingScreen;
using VantorInteractive::Tamber::Generic::GameManager;
using VantorInteractive::Tamber::Generic::GameMode;
using VantorInteractive::Tamber::Generic::Scenes;

// Registers both real scenes, because the loading screen opens GamePlay through the scene manager
// and needs it there. The test fills in the session, loads the screen, reads its heading and steps
// until the day is up.
class LoadingScreenSceneTest : public support::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        content::RegisterGamePlayScene();
        content::RegisterLoadingScreenScene();
    }
    // A missing object or text component gives a placeholder, so the comparison fails with a
    // readable value instead of following a null pointer.
    static std::string Heading() {
        GameObject* heading = GameObject::Find("Heading");
        auto* text = heading ? heading->GetComponent<platform::Text>() : nullptr;
        return text ? text->text() : "<no heading>";
    }
};

TEST_F(LoadingScreenSceneTest, TheScreenTakesTheSessionIntoTheDayInEitherMode) {
    const struct {
        GameMode mode;
        const char* heading;
        bool survival;
    } cases[] = {{GameMode::LevelMode, "Reporting for duty", false},
                 {GameMode::SurvivalMode, "Survival shift", true}};
    // Both modes run in one test with no reset between them, so the second pass starts from the
    // day the first one opened. That is why each pass writes the time scale and session fields
    // again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        // As the main menu leaves it before opening the loading screen; the day before left
        // the game paused behind its briefing.
        platform::Time::SetTimeScale(1.0f);
        GameManager& session = GameManager::Instance();
        session.SessionStartScene = Scenes::MainMenu;
        session.CurrentGameMode = c.mode;
        session.NextSceneToLoad = Scenes::GamePlay;
        // The session must be complete before this load, since the heading checked one frame later
        // depends on the mode.
        ASSERT_TRUE(platform::World::Instance().LoadSceneNow(content::kLoadingScreenScene));
        Step();
        EXPECT_EQ(Heading(), c.heading);
        EXPECT_TRUE(GameObject::Find("LoadingBar")) << "the bar is the indicator shown";
        EXPECT_FALSE(GameObject::Find("LoadingIcon"));
        // Waits until the loading screen component is gone, at most 900 frames, or 15 seconds at
        // 60 a second. Running out of frames is not reported here; the scene name check below
        // catches it.
        for (int i = 0; i < 60 * 15 && GameObject::FindObjectOfType<TMB_LoadingScreen>(true); ++i)
            Step();
        ASSERT_EQ(platform::SceneManager::GetActiveScene().name(), content::kGamePlayScene);
        Step();
        TMB_GameController* gc = TMB_GameController::Current();
        ASSERT_TRUE(gc);
        EXPECT_EQ(gc->IsSurvivalMode(), c.survival);
        if (c.survival) {
            EXPECT_TRUE(gc->IsInvoking(&TMB_GameController::GameTimer))
                << "the survival shift's clock is armed";
        }
    }
}

}  // namespace
