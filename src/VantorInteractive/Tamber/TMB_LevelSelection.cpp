/*
 * Turns the buttons under LevelsPanel into a level picker and hands the picked level on through
 * GameManager::CurrentLevel. Waking subscribes the set-up and starts the session, whose event
 * builds the button list, binds the clicks and makes a first selection. From then on a click takes
 * the same path as that first selection: it stores the level, updates the description if enabled,
 * and goes over the buttons again for locks and highlight. Levels count from 1 and button indices
 * from 0, so the methods convert between them.
 */
#include "VantorInteractive/Tamber/TMB_LevelSelection.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <string>

#include "VantorInteractive/Adwright/AdsManager.h"
#include "VantorInteractive/Shared/EnumNames.h"
#include "VantorInteractive/Shared/SharedUtils.h"
#include "VantorInteractive/Tamber/GameManager.h"
#include "VantorInteractive/Tamber/SaveData.h"
#include "VantorInteractive/Tamber/TMBSettings.h"
#include "VantorInteractive/Tamber/TMB_ScreenNavigation.h"
#include "platform/ui/RectTransform.h"

namespace VantorInteractive::Tamber::Controllers {

using Generic::GameManager;
using Generic::SaveData;
using Generic::SoundType;
using Settings::TMBSettings;

namespace {
// The highest unlocked level; the session's start-up has loaded the save before any level
// is shown.
int SavedLevel() {
    assert(SaveData::Instance && "levels are shown only after GameManager::InitializeGame");
    return SaveData::Instance->Level;
}
}  // namespace

void TMB_LevelSelection::Awake() {
    // Subscribing has to come first: InitializeGame raises the event during the call, and a later
    // listener would miss it and leave the buttons unbound.
    GameManager::Instance().OnGameInitialized.AddListener(
        this, &TMB_LevelSelection::InitializeController);
    GameManager::Instance().InitializeGame();
    Adwright::AdsManager::ShowAds(Shared::PlacementNames::LevelSelection);
}

void TMB_LevelSelection::Start() {
    TMB_ScreenNavigation::PlayMenuMusic();
    Adwright::AdsManager::SceneLoadEvent(std::string(Shared::NameOf(CurrentScene)));
}

// The set-up has run by now (InitializeGame raises its event at once) and unsubscribed itself,
// so only the level buttons still hold handlers into this screen.
void TMB_LevelSelection::OnDestroy() {
    for (platform::Connection& handler : buttonHandlers_) handler.Disconnect();
}

void TMB_LevelSelection::InitializeController() {
    GameManager::Instance().OnGameInitialized.RemoveListener(
        this, &TMB_LevelSelection::InitializeController);
    // The frame stays hidden until SetSelectedLevel puts it on an unlocked button.
    if (HighlightState) HighlightState->SetActive(false);
    if (InfoPanel) InfoPanel->SetActive(EnableLevelInfo);
    InitializeLevels();
}

void TMB_LevelSelection::InitializeLevels() {
    LevelButtons.clear();
    // Dropping the old handlers lets this run again without a click being handled twice.
    for (platform::Connection& handler : buttonHandlers_) handler.Disconnect();
    buttonHandlers_.clear();
    // The buttons are numbered in the order a reader meets them in the layout; the names
    // make that order visible in the hierarchy, and LevelButtons already holds it.
    if (LevelsPanel) {
        int k = 1;
        for (platform::Button* button : LevelsPanel->GetComponentsInChildren<platform::Button>()) {
            button->gameObject()->SetName(std::to_string(k++));
            LevelButtons.emplace_back(button);
        }
    }
    for (std::size_t i = 0; i < LevelButtons.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        BindLevelButton(*LevelButtons[i], level);
        // SwitchLevelState leaves the selected button's interactable flag alone, so stepping
        // through the levels enables each unlocked button while another one is selected. The
        // levels stored on the way are provisional; the selection after the loop replaces them.
        SelectLevel(level);
    }
    const int playable = TMBSettings::GetPlayableLevels();
    // With locking on, a save at 4 and 6 playable levels selects level 4; a save at 9 is capped to
    // 6.
    SelectLevel(TMBSettings::GetLockLevels() ? std::min(SavedLevel(), playable) : 1);
}

void TMB_LevelSelection::BindLevelButton(platform::Button& button, int level) {
    if (platform::Text* label = button.GetComponentInChildren<platform::Text>(true)) {
        if (EnableDynamicLabels) label->SetText(std::to_string(level));
        label->gameObject()->SetActive(EnableDynamicLabels);
    }
    buttonHandlers_.push_back(button.onClick().AddListener([this, level] { SelectLevel(level); }));
    // Bound to the player present now, as the screen hears the click only when it has one.
    if (TMB_ScreenNavigation::Audio()) {
        // The handler holds its own reference and tests it on each click, since the player may be
        // gone by then.
        platform::Ref<TMB_SFXController> audio = TMB_SFXController::Instance;
        buttonHandlers_.push_back(button.onClick().AddListener([audio] {
            if (audio) audio->PlaySingleSFX(SoundType::ButtonPressed);
        }));
    }
}

void TMB_LevelSelection::SelectLevel(int Level) {
    GameManager::Instance().CurrentLevel = Level;
    if (EnableLevelInfo) ShowLevelInfo(Level);
    SwitchLevelState(Level);
}

void TMB_LevelSelection::ShowLevelInfo(int Level) {
    // A list shorter than the playable levels shows no description at all, and the warning repeats
    // with every selection, including those made during set-up.
    if (static_cast<int>(LevelInfo.size()) < TMBSettings::GetPlayableLevels()) {
        Shared::SharedUtils::ShowWarning_TMB(kTooFewTexts);
        return;
    }
    const int index = Level - 1;
    if (InfoText && index >= 0 && index < static_cast<int>(LevelInfo.size()))
        InfoText->SetText(LevelInfo[static_cast<std::size_t>(index)]);
}

bool TMB_LevelSelection::IsLevelLocked(int index) const {
    // With locking on, a save at 4 leaves index 3 (level 4) open and locks index 4. With locking
    // off the save is not read.
    const bool beyondSave = TMBSettings::GetLockLevels() && index >= SavedLevel();
    return beyondSave || index >= TMBSettings::GetPlayableLevels();
}

void TMB_LevelSelection::SwitchLevelState(int Level) {
    for (std::size_t i = 0; i < LevelButtons.size(); ++i) {
        platform::Button* button = LevelButtons[i].Get();
        if (!button) continue;
        const int index = static_cast<int>(i);
        // The lock test comes before the selection test, so selecting a locked level leaves the
        // highlight where it was.
        if (IsLevelLocked(index)) {
            button->SetInteractable(false);
            if (auto* label = button->GetComponentInChildren<platform::Text>(true))
                label->gameObject()->SetActive(false);
        } else if (index == Level - 1) {
            SetSelectedLevel(index);
        } else {
            button->SetInteractable(true);
        }
    }
}

void TMB_LevelSelection::SetSelectedLevel(int index) {
    if (!HighlightState || index < 0 || index >= static_cast<int>(LevelButtons.size()) ||
        !LevelButtons[static_cast<std::size_t>(index)])
        return;
    HighlightState->SetActive(true);
    auto* frame = HighlightState->MakeRectTransform();
    // One frame serves all buttons, so moving it under the new button also takes it off the old
    // one.
    frame->SetParent(LevelButtons[static_cast<std::size_t>(index)]->transform(), false);
    frame->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The anchors stretch the frame to the button's edges and the offsets push it outwards: a
    // margin of 8 makes it 116 by 116 around a 100 by 100 button.
    frame->SetOffsetMin({-HighlightOffset, -HighlightOffset});
    frame->SetOffsetMax({HighlightOffset, HighlightOffset});
}

void TMB_LevelSelection::NextButton() {
    if (StartLoadNextScene) return;
    // Both exits share this flag and no method here clears it, so a press of back after next does
    // nothing either.
    StartLoadNextScene = true;
    GameManager::Instance().SessionStartScene = CurrentScene;
    ButtonPressed();
    TMB_ScreenNavigation::LoadVia(EnableLoadingScreen, NextScene);
}

void TMB_LevelSelection::BackButton() {
    if (StartLoadNextScene) return;
    ButtonPressed();
    StartLoadNextScene = true;
    // Going back ignores EnableLoadingScreen and leaves SessionStartScene as it was.
    TMB_ScreenNavigation::LoadScene(PreviousScene);
}

void TMB_LevelSelection::ButtonPressed() {
    TMB_ScreenNavigation::PlaySound(SoundType::ButtonPressed);
}

}  // namespace VantorInteractive::Tamber::Controllers
