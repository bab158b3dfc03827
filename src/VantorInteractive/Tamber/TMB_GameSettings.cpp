/*
 * Builds the settings panel as a template and runs its two volume sliders. Moving a slider
 * previews the level in the running audio at once, while the stored level changes only on Save.
 * Becoming active copies SaveData into the sliders, Save copies the sliders into SaveData and
 * writes it out, and Discard puts the stored levels back. Both buttons hide the panel instead of
 * destroying it, so the next activation starts from the stored values again.
 */
#include "VantorInteractive/Tamber/TMB_GameSettings.h"

#include "VantorInteractive/Tamber/GameManager.h"
#include "VantorInteractive/Tamber/SaveData.h"
#include "VantorInteractive/Tamber/TMB_SFXController.h"
#include "VantorInteractive/Tamber/TMB_SaveSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/ui/BackButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"

namespace VantorInteractive::Tamber::Controllers {
namespace {

using Generic::GameManager;
using Generic::SaveData;

// Centred card over a dimmed backdrop that takes every click outside the card.
void BuildPanel(platform::GameObject& root) {
    platform::UiBuilder::MakeCanvas(root, platform::Canvas::kLandscape, 500);
    platform::UiBuilder ui(root.transform());
    platform::Image* dim = ui.AddPanel("Backdrop", {}, {0.0f, 0.0f, 0.0f, 0.6f});
    platform::UiBuilder::Stretch(*dim->gameObject()->MakeRectTransform());
    platform::Image* card = ui.AddPanel("Card", {.size = {560, 400}}, {0.09f, 0.11f, 0.15f, 1.0f});

    // This second builder is rooted in the card, so the controls below become its children and are
    // placed relative to it, not to the canvas.
    platform::UiBuilder in(card->transform());
    in.AddLabel("Title", {.position = {0, 150}, .size = {500, 56}}, "Settings", 36);
    in.AddLabel("MusicLabel", {.position = {-150, 60}, .size = {180, 40}}, "Music", 26);
    in.AddLabel("SFXLabel", {.position = {-150, -20}, .size = {180, 40}}, "Effects", 26);
    // Shorter than the card allows, so each slider's value fits on the card beside it.
    platform::Slider* music =
        in.AddSlider("MusicSlider", {.position = {40, 60}, .size = {250, 28}}, 0, 1, 1);
    platform::Slider* sfx =
        in.AddSlider("SFXSlider", {.position = {40, -20}, .size = {250, 28}}, 0, 1, 1);
    platform::Button* save =
        in.AddButton("SaveButton", {.position = {-110, -140}, .size = {180, 56}}, "Save");
    platform::Button* discard =
        in.AddButton("DiscardButton", {.position = {110, -140}, .size = {180, 56}}, "Discard",
                     {0.35f, 0.20f, 0.20f, 1.0f});
    // Escape and a controller's B leave the panel as Discard does.
    discard->gameObject()->AddComponent<platform::BackButton>();

    // The component sits on the panel's root, so the SetActive(false) in its two button handlers
    // hides backdrop and card together.
    auto* settings = root.AddComponent<TMB_GameSettings>();
    settings->MusicSlider = music;
    settings->SFXSlider = sfx;
    save->onClick().AddListener(settings, &TMB_GameSettings::SaveSettings);
    discard->onClick().AddListener(settings, &TMB_GameSettings::DiscardSettings);
}

// Null when the game manager reports no sound controller, so callers must test the result. It is
// looked up on each use, not cached, so a controller that appears or goes away later is noticed.
TMB_SFXController* Audio() {
    return GameManager::Instance().IsSFXControllerAvailable() ? TMB_SFXController::Instance.Get()
                                                              : nullptr;
}

}  // namespace

void TMB_GameSettings::RegisterTemplate() {
    // A template already registered at this path is kept, so both screens that use the panel can
    // call this without agreeing on who goes first.
    if (!platform::Template::Find(kTemplatePath))
        platform::Template::Register(kTemplatePath,
                                     platform::Template("SettingsPanel", BuildPanel));
}

// Subscribes to whichever sliders are set at this moment; one assigned afterwards gets no live
// preview. The callbacks ignore the value passed to them because the setters read the slider
// themselves, which also lets those be called directly.
void TMB_GameSettings::Awake() {
    if (MusicSlider)
        musicChanged_ =
            MusicSlider->onValueChanged().AddListener([this](float) { SetMusicVolume(); });
    if (SFXSlider)
        sfxChanged_ = SFXSlider->onValueChanged().AddListener([this](float) { SetSFXVolume(); });
}

// The callbacks captured a raw `this`, so they must be cut before the component goes, or a slider
// that outlives it would call into a dead object.
void TMB_GameSettings::OnDestroy() {
    musicChanged_.Disconnect();
    sfxChanged_.Disconnect();
}

// With no save data the sliders stay as they are.
void TMB_GameSettings::LoadStoredValues() {
    if (!SaveData::Instance) return;
    // Showing the stored values is not a change to preview.
    if (MusicSlider) MusicSlider->SetValueWithoutNotify(SaveData::Instance->MusicVolume);
    if (SFXSlider) SFXSlider->SetValueWithoutNotify(SaveData::Instance->SFXVolume);
}

void TMB_GameSettings::SetMusicVolume() {
    if (auto* audio = Audio(); audio && MusicSlider) audio->SetMusicVolume(MusicSlider->value());
}

void TMB_GameSettings::SetSFXVolume() {
    if (auto* audio = Audio(); audio && SFXSlider) audio->SetSFXVolume(SFXSlider->value());
}

void TMB_GameSettings::SaveSettings() {
    // Without save data nothing is stored, yet the panel still closes. The audio needs no call
    // here, since the preview has already applied the slider levels. Both levels are set before
    // SaveProgress so that one save carries the pair.
    if (SaveData::Instance) {
        if (MusicSlider) SaveData::Instance->MusicVolume = MusicSlider->value();
        if (SFXSlider) SaveData::Instance->SFXVolume = SFXSlider->value();
        Generic::TMB_SaveSystem::SaveProgress();
    }
    gameObject()->SetActive(false);
}

void TMB_GameSettings::DiscardSettings() {
    // Resetting the sliders does not notify, so the preview does not run and the audio has to be
    // reset by its own call. With 0.8 stored and the slider dragged to 0.3, this line returns the
    // slider to 0.8 while the sound would otherwise stay at 0.3.
    LoadStoredValues();
    if (auto* audio = Audio()) audio->LoadDefaultVolumes();
    gameObject()->SetActive(false);
}

}  // namespace VantorInteractive::Tamber::Controllers
