#pragma once
// The level selection screen: one button per level under LevelsPanel, numbered in layout
// order, the levels not unlocked yet locked, the chosen one framed by HighlightState and,
// optionally, described in InfoPanel. The choice goes on as GameManager::CurrentLevel.
//
// Lock rule: the button at index i (level i + 1) is locked when the settings lock levels and
// i >= SaveData::Level (the highest unlocked level), or when i >= PlayableLevels; so buttons
// past the playable levels are always locked.
//
// Set-up runs once, through the session's start-up handshake, when the component wakes with
// its scene; the scene sets the fields before that. The first press of next or back is the
// only one that leaves the screen.

#include <string>
#include <vector>

#include "VantorInteractive/Tamber/GenericEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace VantorInteractive::Tamber::Controllers {

class TMB_LevelSelection : public platform::Component {
public:
    Generic::Scenes PreviousScene = Generic::Scenes::MainMenu;
    Generic::Scenes NextScene = Generic::Scenes::PlayerSelection;
    bool EnableLoadingScreen = true;
    // Margin of the highlight frame around the chosen button, in canvas units.
    float HighlightOffset = 8.0f;
    bool EnableDynamicLabels = true;
    bool EnableLevelInfo = false;
    std::vector<std::string> LevelInfo;  // index 0 for level 1
    platform::Ref<platform::GameObject> LevelsPanel;
    platform::Ref<platform::GameObject> HighlightState;
    platform::Ref<platform::GameObject> InfoPanel;
    platform::Ref<platform::Text> InfoText;
    bool StartLoadNextScene = false;
    Generic::Scenes CurrentScene = Generic::Scenes::LevelSelection;
    std::vector<platform::Ref<platform::Button>> LevelButtons;  // index 0 for level 1

    static constexpr const char* kTooFewTexts =
        "LevelInfo text string must be equal to the number of levels defined.";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitializeController();
    void InitializeLevels();
    void SelectLevel(int Level);
    void SwitchLevelState(int Level);
    void SetSelectedLevel(int index);
    void NextButton();
    void BackButton();
    void ButtonPressed();

    bool IsLevelLocked(int index) const;

private:
    void BindLevelButton(platform::Button& button, int level);
    void ShowLevelInfo(int Level);

    std::vector<platform::Connection> buttonHandlers_;
};

}  // namespace VantorInteractive::Tamber::Controllers
