// The splash controller in a small splash scene of its own: the kit's start, the player list,
// the volumes and the hand-over to the next scene on the real-time clock.

#include "VantorInteractive/Tamber/TMB_SplashScreen.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "VantorInteractive/FadeSystem/FadeSystem.h"
#include "VantorInteractive/Tamber/TMB_SFXController.h"
#include "VantorInteractive/Tamber/TMB_SaveSystem.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "support/KitFixture.h"

namespace VantorInteractive::Tamber::Controllers {
namespace {

using Generic::GameManager;
using Generic::PlayerData;
using Generic::SaveData;
using Generic::Scenes;
using Generic::TMB_SaveSystem;
using Settings::TMBSettings;

class SplashScreenTest : public support::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        platform::SceneManager::RegisterScene("SplashScreen", [this](platform::Scene) {
            if (withAudio) {
                TMB_SFXController::RegisterTemplate();
                platform::Instantiate(*platform::Template::Find(TMB_SFXController::kTemplatePath));
            }
            auto* splash =
                platform::GameObject::Create("SplashScreen")->AddComponent<TMB_SplashScreen>();
            splash->NextScene = Scenes::MainMenu;
        });
        platform::SceneManager::RegisterScene("MainMenu", [](platform::Scene) {});
    }
    void TearDown() override {
        platform::SceneManager::UnregisterScene("SplashScreen");
        platform::SceneManager::UnregisterScene("MainMenu");
        platform::Application::SetTargetFrameRate(60);
        KitTest::TearDown();
    }

    // A save file from an earlier run, holding these characters.
    static void WriteSave(std::vector<PlayerData> players, float musicVolume = 1.0f) {
        SaveData::Instance = std::make_unique<SaveData>();
        SaveData::Instance->PlayersData = std::move(players);
        SaveData::Instance->MusicVolume = musicVolume;
        ASSERT_TRUE(TMB_SaveSystem::SaveProgress());
        SaveData::Instance.reset();
    }

    void StartSplash() {
        ASSERT_TRUE(platform::World::Instance().LoadSceneNow("SplashScreen"));
        Step();
    }

    static std::vector<bool> Unlocked(const std::vector<PlayerData>& players) {
        std::vector<bool> flags;
        for (const PlayerData& p : players) flags.push_back(p.isUnlocked);
        return flags;
    }

    static std::vector<bool> UnlockedInFile() {
        auto text = platform::Storage::ReadText(TMB_SaveSystem::GetSavePath());
        std::vector<bool> flags;
        if (!text) return flags;
        const nlohmann::json file = nlohmann::json::parse(*text);
        for (const auto& entry : file.at("PlayersData"))
            flags.push_back(entry.at("isUnlocked").get<bool>());
        return flags;
    }

    static std::string ActiveScene() { return platform::SceneManager::GetActiveScene().name(); }

    bool withAudio = true;
};

// One entry per character in memory and in the file; an earlier list is only ever extended.
TEST_F(SplashScreenTest, PadsThePlayerListAndSavesIt) {
    using Players = std::vector<PlayerData>;
    const PlayerData on(true), off(false);
    struct Case {
        const char* what;
        std::optional<Players> saved;  // none: the first start, with no file
        int totalPlayers;
        std::vector<bool> expected;
    };
    const Case cases[] = {
        {"first start with three characters", std::nullopt, 3, {true, false, false}},
        {"a save with no entries", Players{}, 3, {true, false, false}},
        {"a save from a build with fewer characters", Players{on, on}, 3, {true, true, false}},
        {"its first entry is not unlocked again", Players{off}, 2, {false, false}},
        {"five entries and three characters keep all five",
         Players{on, off, on, on, off},
         3,
         {true, false, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Engine::Reset();
        GameManager::ResetForTests();
        SaveData::Instance.reset();
        TMB_SaveSystem::DeleteProgress();
        if (c.saved) WriteSave(*c.saved);
        TMBSettings::Instance().TotalPlayers = c.totalPlayers;
        StartSplash();
        ASSERT_TRUE(SaveData::Instance);
        EXPECT_EQ(Unlocked(SaveData::Instance->PlayersData), c.expected);
        EXPECT_EQ(UnlockedInFile(), c.expected);
    }
}

// The kit starts with the splash: the session, its one fade system, the save file and the
// frame rate; the set-up leaves no handler behind.
TEST_F(SplashScreenTest, StartsTheKit) {
    platform::Application::SetTargetFrameRate(30);
    StartSplash();
    EXPECT_EQ(platform::Application::TargetFrameRate(), 60);
    EXPECT_TRUE(FadeSystem::Instance);
    EXPECT_EQ(platform::GameObject::FindObjectsOfType<FadeSystem>().size(), 1u);
    EXPECT_TRUE(platform::Storage::FileExists(TMB_SaveSystem::GetSavePath()));
    EXPECT_FALSE(GameManager::Instance().OnGameInitialized.HasListeners());
}

// The wait counts real time, so a game left paused (time scale 0.01) still moves on; the
// next scene opens behind the fade and the session records where the run came from.
TEST_F(SplashScreenTest, WaitsItsTimeInRealTimeThenFadesToTheNextScene) {
    platform::Time::SetTimeScale(0.01f);
    StartSplash();
    Step(170);  // 2.85 s in
    EXPECT_EQ(ActiveScene(), "SplashScreen");
    EXPECT_FALSE(FadeSystem::Instance->SceneName.has_value()) << "no fade before the wait ends";
    Step(15);
    EXPECT_EQ(FadeSystem::Instance->SceneName, "MainMenu");
    EXPECT_EQ(GameManager::Instance().SessionStartScene, Scenes::SplashScreen);
    for (int i = 0; i < 120 && ActiveScene() != "MainMenu"; ++i) Step();
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_TRUE(TMB_SFXController::Instance) << "the audio player lives on";
}

TEST_F(SplashScreenTest, AppliesTheSavedVolumesAndPlaysItsJingle) {
    WriteSave({}, 0.3f);
    platform::AudioMixer::Main().SetFloat("MusicVolume", 1.0f);
    StartSplash();
    float music = 0.0f;
    ASSERT_TRUE(platform::AudioMixer::Main().GetFloat("MusicVolume", music));
    EXPECT_FLOAT_EQ(music, 0.3f);
    const TMB_SFXController& audio = *TMB_SFXController::Instance;
    EXPECT_EQ(audio.SFXAudioSource->clip(), audio.SplashScreen);
    EXPECT_TRUE(audio.SFXAudioSource->isPlaying());
}

// A splash scene set up without the audio player says so and starts the game all the same.
TEST_F(SplashScreenTest, WithoutAnAudioPlayerItSaysSoAndStillStarts) {
    withAudio = false;
    platform::ScopedLogCapture log;
    StartSplash();
    EXPECT_TRUE(log->Contains("The splash scene has no audio player"));
    EXPECT_EQ(Unlocked(SaveData::Instance->PlayersData), (std::vector<bool>{true, false, false}));
    for (int i = 0; i < 300 && ActiveScene() != "MainMenu"; ++i) Step();
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

}  // namespace
}  // namespace VantorInteractive::Tamber::Controllers
