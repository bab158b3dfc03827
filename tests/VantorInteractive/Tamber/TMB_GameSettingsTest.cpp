/*
 * Checks a settings panel whose sliders change the mixer at once but reach the save record and its
 * file only through the save button. The fixture creates the save first, then the audio player,
 * then the panel, so the panel has stored values to show. Each test moves a slider and clicks a
 * button by name, then compares the mixer, the record in memory or the text of the file.
 */
#include <gtest/gtest.h>

#include "VantorInteractive/Tamber/TMB_GameSettings.h"
#include "VantorInteractive/Tamber/TMB_SFXController.h"
#include "VantorInteractive/Tamber/TMB_SaveSystem.h"
#include "platform/core/Template.h"
#include "platform/ui/UiQuery.h"
#include "support/KitFixture.h"

namespace VantorInteractive::Tamber::Controllers {
namespace {

class GameSettingsTest : public support::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        Generic::GameManager::Instance().InitializeGame();  // loads (creates) the save
        TMB_SFXController::RegisterTemplate();
        TMB_GameSettings::RegisterTemplate();
        platform::Instantiate(*platform::Template::Find(TMB_SFXController::kTemplatePath));
        TMB_SFXController::Instance->Initialize();
        panel_ = platform::Instantiate(*platform::Template::Find(TMB_GameSettings::kTemplatePath))
                     ->GetComponent<TMB_GameSettings>();
    }
    static float Mixer(const char* name) {
        // Starts outside the 0 to 1 range the tests use, so a value that GetFloat leaves untouched
        // cannot match an expectation.
        float v = -1;
        platform::AudioMixer::Main().GetFloat(name, v);
        return v;
    }
    static std::string SavedFile() {
        // Dereferenced without a check, so the file must exist; InitializeGame in SetUp creates
        // it.
        return *platform::Storage::ReadText(Generic::TMB_SaveSystem::GetSavePath());
    }
    TMB_GameSettings* panel_ = nullptr;
};

TEST_F(GameSettingsTest, PreviewThenDiscardKeepsTheSaveAndRestoresTheMixer) {
    std::string before = SavedFile();
    panel_->MusicSlider->SetValue(0.2f);
    EXPECT_FLOAT_EQ(Mixer("MusicVolume"), 0.2f) << "the change is heard at once";
    EXPECT_FLOAT_EQ(Generic::SaveData::Instance->MusicVolume, 1.0f) << "but not stored";
    ASSERT_TRUE(platform::UiQuery::Click("DiscardButton"));
    EXPECT_FALSE(panel_->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Mixer("MusicVolume"), 1.0f);
    EXPECT_FLOAT_EQ(panel_->MusicSlider->value(), 1.0f);
    EXPECT_EQ(SavedFile(), before);
}

TEST_F(GameSettingsTest, SaveStoresTheSliderValuesAndRewritesTheFile) {
    panel_->SFXSlider->SetValue(0.3f);
    ASSERT_TRUE(platform::UiQuery::Click("SaveButton"));
    EXPECT_FLOAT_EQ(Generic::SaveData::Instance->SFXVolume, 0.3f);
    EXPECT_NE(SavedFile().find("\"SFXVolume\": 0.3"), std::string::npos);
    EXPECT_FALSE(panel_->gameObject()->activeSelf());

    // Shown again, the panel reads the stored values.
    Generic::SaveData::Instance->MusicVolume = 0.7f;
    // The 0.7 went into the record only, not the file, so seeing it on the slider proves that the
    // panel reads memory when shown.
    panel_->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(panel_->MusicSlider->value(), 0.7f);
    EXPECT_FLOAT_EQ(panel_->SFXSlider->value(), 0.3f);
}

TEST_F(GameSettingsTest, WorksWithoutAnAudioPlayer) {
    // Removed before the slider moves, so both the preview and the save run without a player.
    platform::Object::DestroyImmediate(TMB_SFXController::Instance->gameObject());
    panel_->MusicSlider->SetValue(0.4f);
    ASSERT_TRUE(platform::UiQuery::Click("SaveButton"));
    EXPECT_FLOAT_EQ(Generic::SaveData::Instance->MusicVolume, 0.4f);
}

}  // namespace
}  // namespace VantorInteractive::Tamber::Controllers
