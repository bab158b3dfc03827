// The main menu controller in a small menu scene of its own: which buttons it shows, where
// its play buttons go, its panels, sounds, rating, sharing texts, the progress reset and the
// ads it asks for.

#include "VantorInteractive/Tamber/TMB_MainMenu.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "VantorInteractive/Adwright/AW_PrivacyConsent.h"
#include "VantorInteractive/Adwright/Adwright.h"
#include "VantorInteractive/FadeSystem/FadeSystem.h"
#include "VantorInteractive/Tamber/TMB_SFXController.h"
#include "VantorInteractive/Tamber/TMB_SaveSystem.h"
#include "platform/app/Application.h"
#include "platform/core/LogCapture.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/NativeAlert.h"
#include "platform/services/NativeReview.h"
#include "support/KitFixture.h"
#include "support/StartedAdwright.h"

namespace VantorInteractive::Tamber::Controllers {
namespace {

using Generic::GameManager;
using Generic::GameMode;
using Generic::SaveData;
using Generic::Scenes;
using Generic::TMB_SaveSystem;
using platform::GameObject;
using platform::Ref;
using Settings::TMBSettings;
using Shared::Platforms;

class MainMenuTest : public support::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        platform::SceneManager::RegisterScene("MainMenu", [this](platform::Scene) { Build(); });
        for (const char* name : {"LevelSelection", "LoadingScreen", "GamePlay"})
            platform::SceneManager::RegisterScene(
                name, [this, name](platform::Scene) { built.push_back(name); });
    }
    // The builders capture this fixture, so none of them may stay registered after it is gone.
    void TearDown() override {
        for (const char* name : {"MainMenu", "LevelSelection", "LoadingScreen", "GamePlay"})
            platform::SceneManager::UnregisterScene(name);
        KitTest::TearDown();
    }

    void Build() {
        auto* menu = GameObject::Create("MainMenu")->AddComponent<TMB_MainMenu>();
        menu->NextScene = Scenes::LevelSelection;
        menu->EnableLoadingScreen = enableLoadingScreen;
        menu->EnableIconAd = iconAd;
        menu->EnableVideoAd = videoAd;
        MainMenu_UI& ui = menu->MainMenuUI;
        for (Ref<GameObject>* button : {&ui.SurvivalButton, &ui.RateUs, &ui.MoreGames, &ui.Reset,
                                        &ui.GameStore, &ui.Facebook, &ui.Youtube, &ui.Instagram})
            *button = GameObject::Create("Button");
        menu->SettingsScreen = GameObject::Create("SettingsScreen");
        menu->ExitScreen = GameObject::Create("ExitScreen");
        menu->ExitScreen->SetActive(false);
        ui.ExitScreen = menu->ExitScreen;
    }

    // Tests that do not call this run the menu without an audio player. Call it before OpenMenu
    // when the music or the clicks matter, since the menu starts its loop while opening.
    void AddAudioPlayer() {
        TMB_SFXController::RegisterTemplate();
        platform::Instantiate(*platform::Template::Find(TMB_SFXController::kTemplatePath));
        ASSERT_TRUE(TMB_SFXController::Instance);
    }

    void OpenMenu() {
        ASSERT_TRUE(platform::World::Instance().LoadSceneNow("MainMenu"));
        Step();
    }

    // Steps until the fade has covered the screen and the next scene is open.
    void FinishTransition() {
        // Gives up after 120 frames, two seconds. The loop ends as soon as built has an entry, so
        // built must be empty beforehand or no frame is stepped at all.
        for (int i = 0; i < 120 && built.empty(); ++i) Step();
    }

    static TMB_MainMenu& Menu() { return *GameObject::FindObjectOfType<TMB_MainMenu>(); }
    // A missing object counts as not shown, so a check for true also proves that the reference is
    // set.
    static bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }
    static std::string ActiveScene() { return platform::SceneManager::GetActiveScene().name(); }

    // Steps `seconds` of unscaled time, which the test ad network answers in.
    void StepRealSeconds(double seconds) {
        const double end = platform::Time::UnscaledTimeAsDouble() + seconds;
        while (platform::Time::UnscaledTimeAsDouble() < end) Step();
    }

    std::vector<std::string> built;
    bool enableLoadingScreen = false;
    bool iconAd = true;
    bool videoAd = true;
};

// A link the server has not filled in names "Not" ("Not Fetched"); the test is case-sensitive
// and matches anywhere in the link.
TEST_F(MainMenuTest, SocialButtonsShowOnlyWithTheirLinks) {
    struct Case {
        const char* facebook;
        const char* youtube;
        const char* instagram;
        bool facebookShown, youtubeShown, instagramShown;
    };
    // The third row covers the edges of the match: "not fetched" in lower case does not contain
    // "Not", so that button shows, while the path "/Notes" does contain it, so a working link is
    // hidden.
    const Case cases[] = {
        {"https://f.example/q", "https://y.example/q", "Not Fetched", true, true, false},
        {"Not Fetched", "Not Fetched", "Not Fetched", false, false, false},
        {"not fetched", "https://y.example/Notes", "https://i.example/q", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.instagram);
        TMBSettings& settings = TMBSettings::Instance();
        settings.SocialMedia_Facebook = c.facebook;
        settings.SocialMedia_Youtube = c.youtube;
        settings.SocialMedia_Instagram = c.instagram;
        // Opened again for each case because the buttons are decided while the menu opens; the
        // settings must be in place by then.
        OpenMenu();
        const MainMenu_UI& ui = Menu().MainMenuUI;
        EXPECT_EQ(Shown(ui.Facebook), c.facebookShown);
        EXPECT_EQ(Shown(ui.Youtube), c.youtubeShown);
        EXPECT_EQ(Shown(ui.Instagram), c.instagramShown);
        EXPECT_TRUE(Shown(ui.RateUs) && Shown(ui.MoreGames)) << "a Google build rates and links";
    }
}

TEST_F(MainMenuTest, ThePlatformAndTheStageHideTheirButtons) {
    struct Case {
        Platforms platform;
        Settings::Stage stage;
        bool storeLinksShown, resetShown;
    };
    // Two separate rules are mixed here. The platform decides the store links, which only UDP
    // lacks, and the stage decides the reset button, which only TESTING shows.
    const Case cases[] = {
        {Platforms::Google, Settings::Stage::TESTING, true, true},
        {Platforms::Apple, Settings::Stage::PRODUCTION, true, false},
        {Platforms::Amazon, Settings::Stage::TESTING, true, true},
        {Platforms::UDP, Settings::Stage::PRODUCTION, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        TMBSettings::Instance().Platform = c.platform;
        TMBSettings::Instance().ProjectStage = c.stage;
        OpenMenu();
        const MainMenu_UI& ui = Menu().MainMenuUI;
        EXPECT_EQ(Shown(ui.RateUs), c.storeLinksShown);
        EXPECT_EQ(Shown(ui.MoreGames), c.storeLinksShown);
        EXPECT_EQ(Shown(ui.Reset), c.resetShown);
        EXPECT_TRUE(Shown(ui.SurvivalButton) && Shown(ui.GameStore)) << "arranged by the scene";
    }
}

TEST_F(MainMenuTest, ThePanelsStartClosedAndOpenAndCloseAtWill) {
    OpenMenu();
    TMB_MainMenu& menu = Menu();
    EXPECT_FALSE(Shown(menu.SettingsScreen));
    EXPECT_FALSE(Shown(menu.ExitScreen));
    // The second round shows that a closed panel can be opened again.
    for (int round = 0; round < 2; ++round) {
        menu.OpenSettingsScreen();
        EXPECT_TRUE(Shown(menu.SettingsScreen));
        menu.CloseSettingsScreen();
        EXPECT_FALSE(Shown(menu.SettingsScreen));
        menu.OpenExitScreen();
        EXPECT_TRUE(Shown(menu.ExitScreen));
        menu.CloseExitScreen();
        EXPECT_FALSE(Shown(menu.ExitScreen));
    }
    EXPECT_FALSE(platform::Application::QuitRequested());
    // Only a request is recorded, so the test carries on and can read it.
    menu.ExitGame();
    EXPECT_TRUE(platform::Application::QuitRequested());
}

// A double click on play starts one fade: a second would add a second handler to it.
TEST_F(MainMenuTest, TheFirstPlayPressIsTheOnlyOne) {
    OpenMenu();
    Menu().PlayLevelsMode();
    Menu().PlayLevelsMode();
    // A different mode pressed late must not win either: the mode checked below is still
    // LevelMode, from the first press.
    Menu().PlaySurvivalMode();
    EXPECT_TRUE(Menu().StartLoadNextScene);
    // Counted before any frame is stepped, while the handler is still waiting for the fade to
    // cover the screen.
    EXPECT_EQ(FadeSystem::Instance->OnSceneLoaded.ListenerCount(), 1u);
    EXPECT_EQ(GameManager::Instance().CurrentGameMode, GameMode::LevelMode);
    EXPECT_EQ(GameManager::Instance().SessionStartScene, Scenes::MainMenu);
    FinishTransition();
    EXPECT_THAT(built, ::testing::ElementsAre("LevelSelection"));
}

// Where each play button goes, straight or through the loading screen.
TEST_F(MainMenuTest, ThePlayButtonsGoToTheirScenes) {
    struct Case {
        bool loadingScreen;
        GameMode mode;
        const char* opened;
        Scenes nextSceneToLoad;  // what the loading screen is to load
    };
    // Without the loading screen NextSceneToLoad keeps its reset value, SplashScreen, and the
    // scene opens directly. With it, the real destination is stored there and LoadingScreen opens
    // instead.
    const Case cases[] = {
        {false, GameMode::LevelMode, "LevelSelection", Scenes::SplashScreen},
        {false, GameMode::SurvivalMode, "GamePlay", Scenes::SplashScreen},
        {true, GameMode::LevelMode, "LoadingScreen", Scenes::LevelSelection},
        {true, GameMode::SurvivalMode, "LoadingScreen", Scenes::GamePlay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        // Each case needs a fresh start: a transition left over from the last one could still run,
        // and a filled built would make FinishTransition return at once.
        platform::Engine::Reset();
        GameManager::ResetForTests();
        built.clear();
        enableLoadingScreen = c.loadingScreen;
        OpenMenu();
        if (c.mode == GameMode::LevelMode)
            Menu().PlayLevelsMode();
        else
            Menu().PlaySurvivalMode();
        EXPECT_EQ(GameManager::Instance().CurrentGameMode, c.mode);
        // Checked before the fade is stepped, so the destination must be stored by the press
        // itself.
        EXPECT_EQ(GameManager::Instance().NextSceneToLoad, c.nextSceneToLoad);
        FinishTransition();
        EXPECT_THAT(built, ::testing::ElementsAre(c.opened));
    }
}

// The first visit of a run shows no full-screen ad; a menu without its placement only warns.
TEST_F(MainMenuTest, TheFirstVisitWithItsPlacementEndsTheFirstLaunch) {
    OpenMenu();
    EXPECT_FALSE(GameManager::Instance().FirstLaunch);

    // The first opening has already cleared FirstLaunch, so the second half needs a new engine and
    // game manager to see whether it stays set.
    platform::Engine::Reset();
    GameManager::ResetForTests();
    // An empty set of placements takes MainMenu's away. It has to be replaced before the menu
    // opens, which is when the placement is looked up.
    TMBSettings::OverridePlacements({});
    platform::ScopedLogCapture log;
    OpenMenu();
    EXPECT_TRUE(log->Contains("Tamber: Placement not defined for MainMenu in TMBSettings !"));
    EXPECT_TRUE(GameManager::Instance().FirstLaunch) << "no placement, no first visit counted";
}

// A testing build's reset leaves level 1 and no coins, in memory and in the file, and the
// menu where it is.
TEST_F(MainMenuTest, ResetStartsAFreshSaveWithoutLeavingTheMenu) {
    OpenMenu();
    // Values unlike those of a fresh save, written to the file as well, so the reset has something
    // to undo in both places.
    SaveData::Instance->Level = 6;
    SaveData::Instance->Coins = 340;
    SaveData::Instance->PlayTutorial = false;
    ASSERT_TRUE(TMB_SaveSystem::SaveProgress());
    // Started after the save above, so the message found below can only come from the reset.
    platform::ScopedLogCapture log;
    Menu().ResetGame();
    // Checked again because the reset may replace the record; the old pointer is not relied on.
    ASSERT_TRUE(SaveData::Instance);
    EXPECT_EQ(SaveData::Instance->Level, 1);
    EXPECT_EQ(SaveData::Instance->Coins, 0);
    EXPECT_TRUE(SaveData::Instance->PlayTutorial);
    EXPECT_TRUE(SaveData::Instance->PlayersData.empty()) << "the next splash rebuilds the list";
    auto text = platform::Storage::ReadText(TMB_SaveSystem::GetSavePath());
    ASSERT_TRUE(text);
    auto file = nlohmann::json::parse(*text);
    EXPECT_EQ(file.at("Level"), 1);
    EXPECT_EQ(file.at("Coins"), 0);
    EXPECT_TRUE(
        log->Contains("Game save file successfully created at: " + TMB_SaveSystem::GetSavePath()));
    // The same two seconds that FinishTransition allows a scene change, so a transition started by
    // the reset would have shown up in built.
    Step(120);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_TRUE(built.empty());
}

// Rating asks the store's own prompt where there is one, at once and without a click sound.
TEST_F(MainMenuTest, RatingAsksTheReviewPromptOnStoresThatHaveOne) {
    struct Case {
        Platforms platform;
        std::size_t requests;
    };
    const Case cases[] = {
        {Platforms::Google, 1}, {Platforms::Apple, 1}, {Platforms::Amazon, 0}, {Platforms::UDP, 0}};
    OpenMenu();
    for (const Case& c : cases) {
        // Clears the requests of the previous case, so each platform is counted alone.
        platform::NativeReview::Reset();
        // Changed while the menu stays open, so the test relies on RateGame reading the platform
        // at the moment of the call.
        TMBSettings::Instance().Platform = c.platform;
        Menu().RateGame();
        EXPECT_EQ(platform::NativeReview::Requests().size(), c.requests)
            << static_cast<int>(c.platform);
    }
}

TEST_F(MainMenuTest, SharingOffersTheGameAndThanksForACompletedShare) {
    // The sharing functions are static and need no menu, so no scene is opened here. The text is
    // compared exactly, including the line break and the space after it.
    EXPECT_EQ(TMB_MainMenu::ShareText(), "Cellblock Shift\n Get this game now , It is awesome !");
    TMB_MainMenu::ShowShareThanks();
    const platform::AlertDialog* alert = platform::NativeAlert::Current();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title, "Share Successfull");
    EXPECT_EQ(alert->message, "Thank you for sharing our game.");
    EXPECT_THAT(alert->buttons, ::testing::ElementsAre("Ok"));
}

// The click sound goes with the play and panel buttons only.
TEST_F(MainMenuTest, TheClickSoundFollowsTheButtonsThatHaveOne) {
    AddAudioPlayer();
    OpenMenu();
    TMB_SFXController& audio = *TMB_SFXController::Instance;
    struct Case {
        const char* operation;
        void (TMB_MainMenu::*call)();
        bool click;
    };
    // The order matters for the last two rows. PlayLevelsMode starts the transition, so
    // PlaySurvivalMode is then ignored as a choice but must still click. No frame is stepped in
    // the loop, so the menu stays in place throughout.
    const Case cases[] = {
        {"OpenSettingsScreen", &TMB_MainMenu::OpenSettingsScreen, true},
        {"CloseSettingsScreen", &TMB_MainMenu::CloseSettingsScreen, true},
        {"OpenExitScreen", &TMB_MainMenu::OpenExitScreen, true},
        {"CloseExitScreen", &TMB_MainMenu::CloseExitScreen, true},
        {"RateGame", &TMB_MainMenu::RateGame, false},
        {"ResetGame", &TMB_MainMenu::ResetGame, false},
        {"ExitGame", &TMB_MainMenu::ExitGame, false},
        {"PlayLevelsMode", &TMB_MainMenu::PlayLevelsMode, true},
        {"PlaySurvivalMode (ignored after play, still heard)", &TMB_MainMenu::PlaySurvivalMode,
         true},
    };
    for (const Case& c : cases) {
        audio.SFXAudioSource->Stop();
        // Removing the clip as well as stopping the source keeps the sound of an earlier row from
        // satisfying the check of a later one.
        audio.SFXAudioSource->SetClip(nullptr);
        (Menu().*c.call)();
        EXPECT_EQ(audio.SFXAudioSource->isPlaying(), c.click) << c.operation;
        if (c.click) {
            EXPECT_EQ(audio.SFXAudioSource->clip(), audio.ButtonPress) << c.operation;
        }
    }
}

// The menu loop plays on from the splash, and a day left from its pause screen (music
// paused) comes back to it playing.
TEST_F(MainMenuTest, TheMenuMusicPlaysAndAPausedLoopResumes) {
    AddAudioPlayer();
    TMB_SFXController& audio = *TMB_SFXController::Instance;
    OpenMenu();
    EXPECT_EQ(audio.BGAudioSource->clip(), audio.MenusMusic);
    EXPECT_TRUE(audio.BGAudioSource->isPlaying());
    // Leaves the loop paused and then opens the menu a second time. The test keeps using the same
    // audio reference, so it depends on the player outliving the scene load.
    audio.PauseMusicLoop();
    OpenMenu();
    EXPECT_TRUE(audio.BGAudioSource->isPlaying());
    EXPECT_EQ(audio.BGAudioSource->clip(), audio.MenusMusic);
}

// What the menu asks of the ad gate on opening: a full-screen ad on later visits only, the
// placement's banner, and the cross-promotion icon and video by its own switches, which do
// not depend on the placement.
TEST_F(MainMenuTest, OpeningAsksTheFullScreenAdOnLaterVisitsTheBannerAndTheCrossPromotion) {
    struct Case {
        const char* what;
        bool placementDefined;
        bool firstLaunch;
        bool iconAd, videoAd;
        int fullScreen, banner, icon, video;
    };
    const Case cases[] = {
        {"first visit", true, true, true, true, 0, 1, 1, 1},
        {"later visit", true, false, true, true, 1, 1, 1, 1},
        {"no placement", false, false, true, true, 0, 0, 1, 1},
        {"no placement, first visit", false, true, true, true, 0, 0, 1, 1},
        {"icon off", true, false, false, true, 1, 1, 0, 1},
        {"video off", true, false, true, false, 1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        support::StartAdwright();
        if (!c.placementDefined) TMBSettings::OverridePlacements({});
        GameManager::Instance().FirstLaunch = c.firstLaunch;
        iconAd = c.iconAd;
        videoAd = c.videoAd;
        platform::ScopedLogCapture log;
        OpenMenu();
        EXPECT_EQ(support::LogLines(
                      log, support::ShowAdvertisementLine(Shared::PlacementNames::MainMenu)),
                  c.fullScreen);
        EXPECT_EQ(support::LogLines(
                      log, "Tamber: Show Banner Called ----------> Placement Name : MainMenu"),
                  c.banner);
        EXPECT_EQ(support::LogLines(log, "Tamber: Show Crosspromo Icon Called ---------->"),
                  c.icon);
        EXPECT_EQ(support::LogLines(log, "Tamber: Show Crosspromo Video Called ---------->"),
                  c.video);
        EXPECT_EQ(
            support::LogLines(log, "Tamber: Placement not defined for MainMenu in TMBSettings !"),
            c.placementDefined ? 0 : 1);
        // Only a visit that found its placement counts as the first one.
        EXPECT_EQ(GameManager::Instance().FirstLaunch, c.firstLaunch && !c.placementDefined);
    }
}

// With a banner and an interstitial loaded, the first visit puts up the banner alone; coming
// back to the menu brings the full-screen ad as well.
TEST_F(MainMenuTest, TheFirstVisitShowsTheBannerAndALaterOneTheInterstitialToo) {
    VantorInteractive::Adwright::Adwright* wrapper = support::StartAdwright();
    wrapper->RequestBanner();
    wrapper->RequestInterstitial();
    StepRealSeconds(1.0);
    ASSERT_TRUE(platform::AdNetwork::IsInterstitialReady());

    OpenMenu();
    EXPECT_TRUE(platform::AdNetwork::Banner().visible);
    EXPECT_EQ(platform::AdNetwork::ShownAd(), nullptr);

    OpenMenu();
    ASSERT_NE(platform::AdNetwork::ShownAd(), nullptr);
    EXPECT_EQ(platform::AdNetwork::ShownAd()->creative, platform::AdNetwork::kInterstitialCreative);
    EXPECT_TRUE(platform::AdNetwork::Banner().visible);
}

// The icon and the video belong to the menu: leaving it for the next screen takes them away,
// and the scene event of opening it reaches the analytics.
TEST_F(MainMenuTest, OpeningReportsTheSceneAndLeavingHidesTheCrossPromotion) {
    support::StartAdwright();
    OpenMenu();
    EXPECT_THAT(support::QueuedProgressions(), ::testing::ElementsAre("Start:MainMenu"));
    platform::ScopedLogCapture log;
    Menu().PlayLevelsMode();
    EXPECT_EQ(support::LogLines(log, "Tamber: Hide Crosspromo Icon Called ---------->"), 0)
        << "still on the menu while the fade runs";
    FinishTransition();
    ASSERT_THAT(built, ::testing::ElementsAre("LevelSelection"));
    Step();
    EXPECT_EQ(support::LogLines(log, "Tamber: Hide Crosspromo Icon Called ---------->"), 1);
    EXPECT_EQ(support::LogLines(log, "Tamber: Hide Crosspromo Video Called ---------->"), 1);
}

// The privacy button brings the consent dialogue of the wrapper's privacy step back up; with
// no wrapper there is nothing to show, and the press is harmless.
TEST_F(MainMenuTest, ThePrivacyButtonShowsTheConsentDialogue) {
    OpenMenu();
    auto& wrapper = *VantorInteractive::Adwright::Adwright::Instance;
    wrapper.Initialize();
    ASSERT_TRUE(wrapper._Privacy);
    // The region lookup ends with the dialogue made; outside the EEA it stays hidden.
    wrapper._Privacy->InitializeConsent();
    ASSERT_TRUE(wrapper._Privacy->ConsentDialogue);
    EXPECT_FALSE(wrapper._Privacy->IsConsentShown());

    Menu().PrivacyDialogue();
    EXPECT_TRUE(wrapper._Privacy->IsConsentShown());
    EXPECT_TRUE(wrapper._Privacy->ConsentDialogue->activeSelf());

    platform::Object::DestroyImmediate(wrapper.gameObject());
    ASSERT_FALSE(VantorInteractive::Adwright::Adwright::Instance);
    Menu().PrivacyDialogue();
}

}  // namespace
}  // namespace VantorInteractive::Tamber::Controllers
