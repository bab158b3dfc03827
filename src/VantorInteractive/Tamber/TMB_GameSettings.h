#pragma once
// The settings panel: two sliders that preview the music and effects levels live, then either
// store them in the save file or fall back to the stored values. Used by the main menu and the
// gameplay screen through the template at kTemplatePath.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"

namespace VantorInteractive::Tamber::Controllers {

class TMB_GameSettings : public platform::Component {
public:
    static constexpr const char* kTemplatePath = "VantorInteractive/Tamber/SettingsPanel";
    // Registers the panel template (idempotent).
    static void RegisterTemplate();

    platform::Ref<platform::Slider> MusicSlider;
    platform::Ref<platform::Slider> SFXSlider;

    void Awake() override;
    // Each time the panel becomes active it shows the stored values.
    void OnEnable() override { LoadStoredValues(); }
    void OnDestroy() override;

    void LoadStoredValues();
    void SetMusicVolume();
    void SetSFXVolume();
    void SaveSettings();
    void DiscardSettings();

private:
    platform::Connection musicChanged_;
    platform::Connection sfxChanged_;
};

}  // namespace VantorInteractive::Tamber::Controllers
