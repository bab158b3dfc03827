/*
 * Drives the game controller's panels in a loaded prison and checks what each does to the shared
 * clock, session state, music and banner. Save data, the audio player and the ad wrapper go in
 * before LoadPrison, because the scene picks them up while it is built. Time scale is the common
 * signal: 0.01 means held, 1.0 means running. Delays are proved by stepping frames to just before
 * and just after the expected moment.
 */
#include <gtest/gtest.h>

#include "VantorInteractive/Tamber/TMB_SaveSystem.h"
#include "gameplay/GameplayFixture.h"
#include "platform/core/LogCapture.h"
#include "platform/services/AdNetwork.h"
#include "support/StartedAdwright.h"

namespace gameplay_test {
namespace {

using VantorInteractive::Tamber::Controllers::TMB_SFXController;

class ControllerPanelsTest : public GameplayTest {};

TEST_F(ControllerPanelsTest, ClosingTheFirstBriefingStartsTheTutorialOnceInMemoryOnly) {
    SetSavedLevel(1);
    SaveData::Instance->PlayTutorial = true;
    Configure = [](TMB_GameController& gc) {
        gc.TutrlRef = platform::GameObject::Create("Tutorial")->AddComponent<GameTutorial>();
    };
    LoadPrison();
    Step();
    GC().HideLevelBrief();
    EXPECT_TRUE(GC().TutrlRef->Started());
    EXPECT_FALSE(SaveData::Instance->PlayTutorial);
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.0f);

    // A fresh SaveData drops the in-memory change, so the value read next shows that closing the
    // briefing did not write the cleared flag.
    SaveData::Instance = std::make_unique<SaveData>();
    VantorInteractive::Tamber::Generic::TMB_SaveSystem::LoadProgress();
    EXPECT_TRUE(SaveData::Instance->PlayTutorial) << "the flag reaches the file with a later save";
}

TEST_F(ControllerPanelsTest, SettingsPauseTheMusicAndTheGame) {
    AddAudioPlayer();
    LoadPrison();
    Resume();
    platform::AudioSource& music = *TMB_SFXController::Instance->BGAudioSource;
    // An assertion, since the later check for silence proves nothing unless the music was playing
    // first.
    ASSERT_TRUE(music.isPlaying()) << "the scene keeps the menu music going";
    GC().OpenSettings();
    EXPECT_TRUE(Shown(GC().Interface.SettingsScreen));
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 0.01f);
    EXPECT_EQ(Session().CurrentGameState, GameState::GamePaused);
    GC().CloseSettings();
    EXPECT_FALSE(Shown(GC().Interface.SettingsScreen));
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.0f);
}

TEST_F(ControllerPanelsTest, APanelBoundToSetpanelstateHidesTwoSecondsLater) {
    LoadPrison();
    Resume();
    platform::Ref<platform::GameObject> panel = GC().Interface.DayCounter;
    GC().Setpanelstate(panel);
    // At 60 frames a second this is 110 frames, about 1.83 s; the 20 frames after it reach 130,
    // about 2.17 s, so the two checks bracket the 2 s mark.
    Step(60 * 2 - 10);
    EXPECT_TRUE(Shown(panel));
    Step(20);
    EXPECT_FALSE(Shown(panel));
}

// Pausing asks for the pause placement and puts the menus' banner up over the pause screen;
// resuming takes it down again.
TEST_F(ControllerPanelsTest, PauseAsksItsPlacementAndShowsTheBannerResumeHidesIt) {
    support::StartAdwright();
    LoadPrison();
    Resume();
    // Set-up took the banner down and loads a fresh one, hidden, for the pause screen.
    const double loaded = platform::Time::UnscaledTimeAsDouble() + 1.0;
    while (platform::Time::UnscaledTimeAsDouble() < loaded) Step();
    ASSERT_TRUE(platform::AdNetwork::Banner().loaded);
    ASSERT_FALSE(platform::AdNetwork::Banner().visible);
    // Capture starts after set-up, which hides a banner of its own, so the counts of one below
    // belong to the pause and the resume alone.
    platform::ScopedLogCapture log;

    GC().PauseGame();
    EXPECT_EQ(support::LogLines(log, support::ShowAdvertisementLine(
                                         VantorInteractive::Shared::PlacementNames::PauseScreen)),
              1);
    EXPECT_EQ(
        support::LogLines(log, "Tamber: Show Banner Called ----------> Placement Name : MainMenu"),
        1);
    EXPECT_TRUE(platform::AdNetwork::Banner().visible);
    EXPECT_TRUE(Shown(GC().Interface.PauseScreen));

    GC().ResumeGame();
    EXPECT_EQ(support::LogLines(log, "Tamber: Hide Banner Called ---------->"), 1);
    EXPECT_FALSE(platform::AdNetwork::Banner().visible);
    EXPECT_FALSE(Shown(GC().Interface.PauseScreen));
}

}  // namespace
}  // namespace gameplay_test
