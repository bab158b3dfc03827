/*
 * Builds the day selection screen in code and hands its parts to a TMB_LevelSelection component.
 * BuildLevelSelection lays out the canvas from back to front, and the helpers for the grid and the
 * info card return the objects that component needs. Only when all of them exist is the component
 * created, its fields filled and the Back and Continue clicks bound to it. The day buttons leave
 * here alike and without numbers; the component tells them apart later.
 */
#include "content/LevelSelectionScene.h"

#include <string>
#include <vector>

#include "VantorInteractive/Tamber/TMB_LevelSelection.h"
#include "content/LockMark.h"
#include "content/PanelStyle.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/BackButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DefaultFocus.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace content {
namespace {

using platform::GameObject;
using platform::UiBuilder;
using VantorInteractive::Tamber::Controllers::TMB_LevelSelection;
using VantorInteractive::Tamber::Generic::Scenes;

// DayTexts holds one entry per day, so a change here needs the same change there.
constexpr int kDays = 10;
constexpr int kColumns = 5;
constexpr float kCell = 136.0f;
constexpr float kGap = 28.0f;

// Used for both the camera and the backdrop, so the canvas shows no edge against the bars beside
// it.
constexpr glm::vec4 kBackground{0.09f, 0.11f, 0.15f, 1.0f};
constexpr glm::vec4 kHeader{0.12f, 0.15f, 0.21f, 1.0f};
constexpr glm::vec4 kCaption{0.70f, 0.74f, 0.80f, 1.0f};
constexpr glm::vec4 kDayFace{0.18f, 0.36f, 0.58f, 1.0f};
constexpr glm::vec4 kQuiet{0.26f, 0.29f, 0.35f, 1.0f};

// What each day holds, as the task schedule and the roster make it.
const std::vector<std::string>& DayTexts() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. Entry 0 is day 1.
    static const std::vector<std::string> texts = {
        "Day 1 - A quiet first shift: sign in at the attendance machine, handle one task, "
        "then sign out.",
        "Day 2 - One task again. Learn the way round the block: the cells, the intake desk "
        "and the parcel pile.",
        "Day 3 - Two tasks on the list. When one is done the next follows a few seconds later.",
        "Day 4 - Two tasks. Parcels keep coming in: check every one for contraband.",
        "Day 5 - Two tasks, and Sergeant Brandt joins the roster from today.",
        "Day 6 - From today, two to five tasks a shift: roll calls, new arrivals, the odd riot.",
        "Day 7 - Two to five tasks. If a prisoner slips away, search the rooms until you "
        "find them.",
        "Day 8 - Two to five tasks. The block is restless: keep your guard up.",
        "Day 9 - Two to five tasks. The warden is watching how quickly you work.",
        "Day 10 - The last day of your probation. Get through it and the block is yours.",
    };
    return texts;
}

// The strip hangs from the top edge: 132 high and centred 66 below it, it ends flush with the top
// of the canvas.
void BuildHeader(UiBuilder& ui) {
    ui.AddPanel("Header", {.anchor = {0.5f, 1}, .position = {0, -66}, .size = {1280, 132}}, kHeader)
        ->SetRaycastTarget(false);
    ui.AddLabel("Title", {.anchor = {0.5f, 1}, .position = {0, -50}, .size = {900, 60}},
                "Choose your day", 46);
    ui.AddLabel("Subtitle", {.anchor = {0.5f, 1}, .position = {0, -100}, .size = {900, 32}},
                "Finish a day to unlock the next one.", 22, kCaption);
}

// A day's button: "DAY" over the number the screen writes in, and a padlock while locked.
void AddDayButton(UiBuilder& grid) {
    platform::Button* button = grid.AddButton("Day", {.size = {kCell, kCell}}, "", kDayFace);
    // Fetched before the caption is added: at this point the button's own label is the only text
    // below it, so the search cannot return "DAY" instead of the number.
    platform::Text* number = button->GetComponentInChildren<platform::Text>(true);
    number->SetFontSize(56);
    UiBuilder(button->transform())
        .AddLabel("Caption", {.position = {0, 46}, .size = {kCell, 26}}, "DAY", 18, kCaption);
    // 52 high and centred 6 below the middle, the padlock reaches from -32 to 20 and stays clear
    // of the caption, which starts at 33.
    LockMark::AddTo(*button->gameObject(), 52.0f, {0, -6});
}

GameObject* BuildGrid(UiBuilder& ui) {
    // Gaps lie only between cells, hence one fewer than the columns: 5 * 136 + 4 * 28 = 792.
    const float width = kColumns * kCell + (kColumns - 1) * kGap;
    // Rounds up so that a part-filled row still counts: 10 days give 14 / 5 = 2 rows, 11 would
    // give 15 / 5 = 3.
    const int rows = (kDays + kColumns - 1) / kColumns;
    const float height = rows * kCell + (rows - 1) * kGap;
    // Two rows are 300 high, so around y = 44 the grid runs from 194 down to -106. The info card's
    // top is at -158; a third row would run into it.
    GameObject* panel = ui.AddNode("LevelsPanel", {.position = {0, 44}, .size = {width, height}});
    auto* layout = panel->AddComponent<platform::GridLayoutGroup>();
    layout->SetCellSize({kCell, kCell});
    layout->SetSpacing({kGap, kGap});
    layout->SetConstraint(platform::GridConstraint::FixedColumnCount, kColumns);
    UiBuilder grid(panel->transform());
    for (int day = 1; day <= kDays; ++day) AddDayButton(grid);
    // Run once the last button is in, so every cell has its place before the screen component is
    // created.
    layout->Layout();
    return panel;
}

struct InfoCard {
    GameObject* panel;
    platform::Text* text;
};

InfoCard BuildInfo(UiBuilder& ui) {
    platform::Image* card =
        ui.AddPanel("LevelInfoPanel", {.position = {0, -206}, .size = {816, 96}}, kCard);
    card->SetRaycastTarget(false);
    // The text box leaves 20 units free at each side of the card and 6 above and below; wrapping
    // keeps the longer day texts inside it.
    platform::Text* text =
        UiBuilder(card->transform()).AddLabel("LevelInfoText", {.size = {776, 84}}, "", 24);
    text->SetWrap(true);
    return {card->gameObject(), text};
}

void BuildLevelSelection(platform::Scene) {
    // Nothing in the world: the camera only fills the bars a window of another shape leaves
    // beside the canvas with the screen's own colour.
    GameObject::Create("Camera")->AddComponent<platform::Camera>()->SetBackgroundColor(kBackground);
    GameObject* canvasRoot = GameObject::Create("LevelSelectionCanvas");
    UiBuilder::MakeCanvas(*canvasRoot, platform::Canvas::kLandscape, 10);
    UiBuilder ui(canvasRoot->transform());
    // Added before everything else on the canvas, so it lies behind the rest. It gets no size of
    // its own; the stretch makes it fill the canvas.
    platform::Image* backdrop = ui.AddPanel("Backdrop", {}, kBackground);
    UiBuilder::Stretch(*backdrop->gameObject()->MakeRectTransform());
    BuildHeader(ui);
    GameObject* levels = BuildGrid(ui);
    InfoCard info = BuildInfo(ui);
    // A child of the canvas and not of the grid panel, where the layout group would take it for
    // one more cell. Added after the grid, it draws over the buttons.
    GameObject* highlight = AddSelectionFrame(canvasRoot->transform(), "LevelHighlight", 5.0f);
    platform::Button* back = ui.AddButton(
        "BackButton", {.anchor = {0, 0}, .position = {130, 60}, .size = {200, 60}}, "Back", kQuiet);
    back->gameObject()->AddComponent<platform::BackButton>();
    platform::Button* next = ui.AddButton(
        "ContinueButton", {.anchor = {1, 0}, .position = {-150, 60}, .size = {240, 60}}, "Continue",
        kGood);
    // The keys start on the way forward: the day the screen opens on is already chosen.
    next->gameObject()->AddComponent<platform::DefaultFocus>();

    // After the canvas, so the buttons are awake in the layout when the screen collects them.
    auto* screen = GameObject::Create("LevelSelection")->AddComponent<TMB_LevelSelection>();
    screen->PreviousScene = Scenes::MainMenu;
    screen->NextScene = Scenes::PlayerSelection;
    // The loading screen comes once, before the day; between the two menus it would only
    // make the player wait.
    screen->EnableLoadingScreen = false;
    // The frame's edges are 5 thick: 10 leaves a 5 unit gap between it and the button.
    screen->HighlightOffset = 10.0f;
    screen->EnableDynamicLabels = true;
    screen->EnableLevelInfo = true;
    screen->LevelInfo = DayTexts();
    screen->LevelsPanel = levels;
    screen->HighlightState = highlight;
    screen->InfoPanel = info.panel;
    screen->InfoText = info.text;
    // Both clicks go to the component, so they are bound only now that it exists.
    back->onClick().AddListener(screen, &TMB_LevelSelection::BackButton);
    next->onClick().AddListener(screen, &TMB_LevelSelection::NextButton);
}

}  // namespace

// MenuBot compares the active scene's name with the same constant, so a new name belongs in the
// header and nowhere else.
void RegisterLevelSelectionScene() {
    platform::SceneManager::RegisterScene(kLevelSelectionScene, BuildLevelSelection);
}

}  // namespace content
