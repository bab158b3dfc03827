// The game's own splash, main menu and gameplay scenes on the virtual clock, worked through
// their buttons by the pointer path: the start of the scene flow and the way back to the menu.

#include <gmock/gmock.h>

#include <string>

#include "VantorInteractive/Adwright/AW_PrivacyConsent.h"
#include "VantorInteractive/Adwright/Adwright.h"
#include "VantorInteractive/FadeSystem/FadeSystem.h"
#include "VantorInteractive/Tamber/TMB_Initializer.h"
#include "VantorInteractive/Tamber/TMB_SFXController.h"
#include "VantorInteractive/Tamber/TMB_SaveSystem.h"
#include "content/GamePlayScene.h"
#include "content/MainMenuScene.h"
#include "content/ProgressSummary.h"
#include "content/SplashScreenScene.h"
#include "gameplay/TMB_GameController.h"
#include "platform/app/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiNavigation.h"
#include "platform/ui/UiQuery.h"
#include "support/KitFixture.h"

namespace {

using VantorInteractive::Tamber::Controllers::FadeSystem;
using VantorInteractive::Tamber::Controllers::TMB_Initializer;
using VantorInteractive::Tamber::Controllers::TMB_SFXController;
using VantorInteractive::Tamber::Generic::GameManager;
using VantorInteractive::Tamber::Generic::SaveData;
using VantorInteractive::Tamber::Generic::Scenes;
using VantorInteractive::Tamber::Generic::TMB_SaveSystem;

class ShellFlowTest : public support::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        content::SetGamePlayLaunch({});
        content::RegisterSplashScreenScene();
        content::RegisterMainMenuScene();
        content::RegisterGamePlayScene();
        // Built by the level selection's own work; here it only needs to open.
        platform::SceneManager::RegisterScene("LevelSelection", [](platform::Scene) {});
    }
    void TearDown() override {
        platform::SceneManager::UnregisterScene("LevelSelection");
        KitTest::TearDown();
    }

    static std::string ActiveScene() { return platform::SceneManager::GetActiveScene().name(); }

    // Steps until `scene` is open, at most `seconds` of frames; true when it is.
    bool StepUntilScene(const std::string& scene, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && ActiveScene() != scene; ++i) Step();
        return ActiveScene() == scene;
    }

    void OpenMenu() {
        ASSERT_TRUE(platform::World::Instance().LoadSceneNow(content::kMainMenuScene));
        Step();
    }

    static bool Shown(const char* name) {
        platform::GameObject* object = platform::GameObject::Find(name);
        return object && object->activeInHierarchy();
    }

    static std::string Progress() {
        platform::GameObject* line = platform::GameObject::Find("ProgressSummary");
        platform::Text* text = line ? line->GetComponent<platform::Text>() : nullptr;
        return text ? text->text() : "no progress line";
    }
};

TEST_F(ShellFlowTest, TheSplashFadesToTheMainMenuOnTheVirtualClock) {
    platform::ScopedLogCapture log;
    ASSERT_TRUE(platform::World::Instance().LoadSceneNow(content::kSplashScreenScene));
    Step(174);  // 2.9 s
    EXPECT_EQ(ActiveScene(), "SplashScreen") << "the splash stays its three seconds";
    ASSERT_TRUE(StepUntilScene("MainMenu", 2.0f)) << "and the fade takes well under two more";
    EXPECT_EQ(GameManager::Instance().SessionStartScene, Scenes::SplashScreen);
    EXPECT_TRUE(log->Contains("Scene loaded: SplashScreen"));
    EXPECT_TRUE(log->Contains("Scene loaded: MainMenu"));
    Step(60);
    // The run's one audio player, fade system and server sync came along; the menu loop plays.
    EXPECT_EQ(platform::GameObject::FindObjectsOfType<TMB_SFXController>().size(), 1u);
    EXPECT_EQ(platform::GameObject::FindObjectsOfType<FadeSystem>().size(), 1u);
    EXPECT_EQ(platform::GameObject::FindObjectsOfType<TMB_Initializer>().size(), 1u);
    const TMB_SFXController& audio = *TMB_SFXController::Instance;
    EXPECT_EQ(audio.BGAudioSource->clip(), audio.MenusMusic);
    EXPECT_TRUE(audio.BGAudioSource->isPlaying());
    // The save has one entry per character, and the menu takes a click once the fade is over.
    EXPECT_EQ(SaveData::Instance->PlayersData.size(), 3u);
    EXPECT_TRUE(platform::UiQuery::Click("PlayButton"));
    EXPECT_TRUE(StepUntilScene("LevelSelection", 2.0f));
}

TEST_F(ShellFlowTest, SurvivalOpensTheDayInSurvivalMode) {
    OpenMenu();
    ASSERT_TRUE(platform::UiQuery::Click("SurvivalButton"));
    ASSERT_TRUE(StepUntilScene("GamePlay", 2.0f));
    Step();
    TMB_GameController* gc = TMB_GameController::Current();
    ASSERT_NE(gc, nullptr);
    EXPECT_TRUE(gc->IsSurvivalMode());
    EXPECT_EQ(GameManager::Instance().SessionStartScene, Scenes::MainMenu);
}

// Every way out of a day (here the pause screen's) returns to the main menu.
TEST_F(ShellFlowTest, LeavingADayReturnsToTheMainMenu) {
    SaveData::Instance = std::make_unique<SaveData>();
    SaveData::Instance->PlayTutorial = false;
    ASSERT_TRUE(platform::World::Instance().LoadSceneNow(content::kGamePlayScene));
    Step();
    ASSERT_TRUE(platform::UiQuery::Click("BriefOkButton"));
    Step();
    ASSERT_TRUE(platform::UiQuery::Click("PauseButton"));
    Step();
    ASSERT_TRUE(platform::UiQuery::Click("PauseQuitButton"));
    EXPECT_TRUE(StepUntilScene("MainMenu", 3.0f));
}

TEST_F(ShellFlowTest, TheExitPanelAsksBeforeQuitting) {
    OpenMenu();
    EXPECT_FALSE(Shown("ExitScreen"));
    ASSERT_TRUE(platform::UiQuery::Click("ExitButton"));
    EXPECT_TRUE(Shown("ExitScreen"));
    ASSERT_TRUE(platform::UiQuery::Click("StayButton"));
    EXPECT_FALSE(Shown("ExitScreen"));
    EXPECT_FALSE(platform::Application::QuitRequested());
    ASSERT_TRUE(platform::UiQuery::Click("ExitButton"));
    ASSERT_TRUE(platform::UiQuery::Click("ExitGameButton"));
    EXPECT_TRUE(platform::Application::QuitRequested());
}

// The first key shows the focus on each screen's safe, forward choice, never on a corner's
// "Reset progress" or on the exit card's "Exit".
TEST_F(ShellFlowTest, TheKeysStartOnPlayAndTheExitCardOnStay) {
    using platform::NavigationIntent;
    using platform::UiNavigation;
    OpenMenu();
    ASSERT_TRUE(UiNavigation::Navigate(NavigationIntent::Down));
    ASSERT_NE(UiNavigation::Focused(), nullptr);
    EXPECT_EQ(UiNavigation::Focused()->gameObject()->name(), "PlayButton");
    ASSERT_TRUE(UiNavigation::Navigate(NavigationIntent::Cancel));
    Step();
    EXPECT_TRUE(Shown("ExitScreen"));
    ASSERT_NE(UiNavigation::Focused(), nullptr);
    EXPECT_EQ(UiNavigation::Focused()->gameObject()->name(), "StayButton");
    ASSERT_TRUE(UiNavigation::Navigate(NavigationIntent::Submit));
    EXPECT_FALSE(Shown("ExitScreen"));
    EXPECT_FALSE(platform::Application::QuitRequested());
}

TEST_F(ShellFlowTest, BothButtonsOfTheSettingsPanelCloseIt) {
    OpenMenu();
    for (const char* close : {"DiscardButton", "SaveButton"}) {
        EXPECT_FALSE(Shown("SettingsScreen"));
        ASSERT_TRUE(platform::UiQuery::Click("SettingsButton"));
        EXPECT_TRUE(Shown("SettingsScreen"));
        ASSERT_TRUE(platform::UiQuery::Click(close));
        EXPECT_FALSE(Shown("SettingsScreen")) << close;
    }
}

// The corner's "Privacy" brings back the consent dialogue the ads' privacy step made, over the
// menu, for the player to change the answer.
TEST_F(ShellFlowTest, ThePrivacyButtonBringsTheConsentDialogueBack) {
    OpenMenu();
    ASSERT_TRUE(Shown("PrivacyButton"));
    auto& wrapper = *VantorInteractive::Adwright::Adwright::Instance;
    wrapper.Initialize();
    wrapper._Privacy->InitializeConsent();  // as when the region lookup ends outside the EEA
    ASSERT_TRUE(wrapper._Privacy->ConsentDialogue);
    ASSERT_FALSE(wrapper._Privacy->ConsentDialogue->activeInHierarchy());
    ASSERT_TRUE(platform::UiQuery::Click("PrivacyButton"));
    EXPECT_TRUE(wrapper._Privacy->ConsentDialogue->activeInHierarchy());
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

// The progress line follows the save, so a tester's reset shows on the menu at once.
TEST_F(ShellFlowTest, TheResetShowsOnTheMenuAtOnce) {
    SaveData::Instance = std::make_unique<SaveData>();
    SaveData::Instance->Level = 4;
    SaveData::Instance->Coins = 90;
    ASSERT_TRUE(TMB_SaveSystem::SaveProgress());
    OpenMenu();
    EXPECT_EQ(Progress(), "Day 4 of 10 unlocked \u00b7 90 coins");
    ASSERT_TRUE(platform::UiQuery::Click("ResetButton"));
    Step();
    EXPECT_EQ(Progress(), "Day 1 of 10 unlocked \u00b7 0 coins");
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST(ProgressSummary, ReadsTheDayAndTheCoins) {
    struct Case {
        int level, coins, days;
        const char* expected;
    };
    const Case cases[] = {
        {1, 1, 10, "Day 1 of 10 unlocked \u00b7 1 coin"},
        {11, 2500, 10, "Day 10 of 10 unlocked \u00b7 2500 coins"},  // every day won
        {3, 0, 5, "Day 3 of 5 unlocked \u00b7 0 coins"},
    };
    for (const Case& c : cases) {
        SaveData save;
        save.Level = c.level;
        save.Coins = c.coins;
        EXPECT_EQ(content::ProgressSummary::Describe(save, c.days), c.expected);
    }
}

}  // namespace
