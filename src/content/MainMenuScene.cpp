/*
 * Assembles the main menu in code when its scene is opened. BuildMainMenu creates a canvas and a
 * TMB_MainMenu controller, then passes both through the Build helpers, which add widgets, bind
 * clicks to the controller's methods and store the objects it refers to in its fields. The
 * controller must therefore exist before any helper runs. The order of the helpers is also the
 * drawing order, so panels that cover the menu are built after what they cover.
 */
#include "content/MainMenuScene.h"

#include <string>

#include "VantorInteractive/Tamber/TMB_GameSettings.h"
#include "VantorInteractive/Tamber/TMB_MainMenu.h"
#include "content/PanelStyle.h"
#include "content/ProgressSummary.h"
#include "content/StorePanel.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/ui/BackButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DefaultFocus.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace content {
namespace {

using platform::Button;
using platform::GameObject;
using platform::UiBuilder;
using VantorInteractive::Tamber::Controllers::TMB_GameSettings;
using VantorInteractive::Tamber::Controllers::TMB_MainMenu;
using VantorInteractive::Tamber::Generic::Scenes;

constexpr glm::vec4 kBackdrop{0.06f, 0.08f, 0.11f, 1.0f};
constexpr glm::vec4 kBars{0.15f, 0.18f, 0.23f, 1.0f};
constexpr glm::vec4 kMuted{0.62f, 0.68f, 0.76f, 1.0f};
constexpr glm::vec4 kQuiet{0.20f, 0.24f, 0.31f, 1.0f};
constexpr glm::vec4 kStore{0.72f, 0.52f, 0.14f, 1.0f};

// Connects a click to a controller method and returns the same button, so that creating, binding
// and storing a button can be one expression.
template <class F>
Button* Bind(Button* button, TMB_MainMenu* menu, F operation) {
    button->onClick().AddListener(menu, operation);
    return button;
}

// Relies on the button's text being a child named "Label" that carries a Text; without such a
// child the size is left as it was.
void SetLabelSize(Button& button, int fontSize) {
    if (platform::Transform* label = button.transform()->Find("Label"))
        label->GetComponent<platform::Text>()->SetFontSize(fontSize);
}

// Cell bars behind the title, the block the player is about to walk; they run on into the
// margins of a wider window.
void AddBars(UiBuilder& ui) {
    // Widened by the factor AddBackdrop uses, so the rails grow along with the backdrop when
    // kBackdropReach changes.
    constexpr float kReach = 1280.0f * kBackdropReach;
    constexpr int kCount = 48;
    GameObject* bars =
        ui.AddNode("Bars", {.anchor = {0.5f, 1.0f}, .position = {0, -130}, .size = {kReach, 260}});
    UiBuilder in(bars->transform());
    in.AddPanel("Rail", {.position = {0, 118}, .size = {kReach, 12}}, kBars)
        ->SetRaycastTarget(false);
    in.AddPanel("Floor", {.position = {0, -118}, .size = {kReach, 12}}, kBars)
        ->SetRaycastTarget(false);
    // The added 40 is half a step and keeps the row symmetrical: with 48 bars the centres run from
    // -1880 to 1880, and the middle two sit at -40 and 40. An odd kCount would shift the row, as
    // kCount / 2 is an integer division.
    for (int i = 0; i < kCount; ++i)
        in.AddPanel("Bar" + std::to_string(i),
                    {.position = {80.0f * (i - kCount / 2) + 40.0f, 0}, .size = {14, 236}}, kBars)
            ->SetRaycastTarget(false);
}

// The plate has the same anchor and position as the bars, so the title sits centred on them; its
// backing hides the bars behind the text because it is built later.
void BuildTitle(UiBuilder& ui) {
    GameObject* plate = ui.AddNode(
        "TitlePlate", {.anchor = {0.5f, 1.0f}, .position = {0, -130}, .size = {760, 150}});
    UiBuilder in(plate->transform());
    in.AddPanel("Backing", {.size = {760, 150}}, kCard)->SetRaycastTarget(false);
    in.AddLabel("Title", {.position = {0, 22}, .size = {720, 80}},
                std::string(platform::Application::ProductName()), 66);
    in.AddLabel("Tagline", {.position = {0, -42}, .size = {720, 36}},
                "Keep the block running, one day of duty at a time", 22, kMuted);
}

// The column of the main choices, under the title; returns the store's button.
Button* BuildChoices(TMB_MainMenu& menu, UiBuilder& ui) {
    // MenuBot finds this button by the name "PlayButton", so a new name has to be changed there
    // too.
    Button* play =
        Bind(ui.AddButton("PlayButton", {.position = {0, 30}, .size = {400, 84}}, "Play", kGood),
             &menu, &TMB_MainMenu::PlayLevelsMode);
    SetLabelSize(*play, 36);
    // The keys start on Play, not on the top-left corner's "Reset progress".
    play->gameObject()->AddComponent<platform::DefaultFocus>();
    Button* survival =
        Bind(ui.AddButton("SurvivalButton", {.position = {0, -60}, .size = {400, 64}}, "Survival",
                          kPlain),
             &menu, &TMB_MainMenu::PlaySurvivalMode);
    SetLabelSize(*survival, 28);
    menu.MainMenuUI.SurvivalButton = survival->gameObject();
    Bind(ui.AddButton("SettingsButton", {.position = {-102, -140}, .size = {196, 56}}, "Settings",
                      kQuiet),
         &menu, &TMB_MainMenu::OpenSettingsScreen);
    // Not bound to the controller like its neighbours: the button is returned, and BuildMainMenu
    // passes it to BuildStorePanel. With Settings it fills the width of Play: the two span -200 to
    // -4 and 4 to 200, leaving a gap of 8.
    Button* store = ui.AddButton("GameStoreButton", {.position = {102, -140}, .size = {196, 56}},
                                 "Coin store", kStore);
    menu.MainMenuUI.GameStore = store->gameObject();
    platform::Text* progress =
        ui.AddLabel("ProgressSummary", {.position = {0, -214}, .size = {600, 36}}, "", 22, kMuted);
    // The label is created empty and handed to ProgressSummary as the text it works on.
    progress->gameObject()->AddComponent<ProgressSummary>()->label = progress;
    return store;
}

// Along the bottom: sharing and the store pages on the left, the social links on the right.
void BuildLinks(TMB_MainMenu& menu, UiBuilder& ui) {
    // Both groups step by 190 for buttons 180 wide, which leaves gaps of 10 and a margin of 20 at
    // the window's edge. The right group mirrors the left with negative positions from the other
    // corner. Share is the one button here whose object is not stored in MainMenuUI.
    Bind(ui.AddButton("ShareButton", {.anchor = {0, 0}, .position = {110, 50}, .size = {180, 52}},
                      "Share", kQuiet),
         &menu, &TMB_MainMenu::ShareGame);
    Button* rate = Bind(
        ui.AddButton("RateUsButton", {.anchor = {0, 0}, .position = {300, 50}, .size = {180, 52}},
                     "Rate us", kQuiet),
        &menu, &TMB_MainMenu::RateGame);
    menu.MainMenuUI.RateUs = rate->gameObject();
    menu.MainMenuUI.MoreGames =
        Bind(ui.AddButton("MoreGamesButton",
                          {.anchor = {0, 0}, .position = {490, 50}, .size = {180, 52}},
                          "More games", kQuiet),
             &menu, &TMB_MainMenu::OpenMoreGames)
            ->gameObject();
    menu.MainMenuUI.Facebook =
        Bind(ui.AddButton("FacebookButton",
                          {.anchor = {1, 0}, .position = {-490, 50}, .size = {180, 52}}, "Facebook",
                          {0.23f, 0.35f, 0.60f, 1}),
             &menu, &TMB_MainMenu::Facebook)
            ->gameObject();
    menu.MainMenuUI.Youtube =
        Bind(ui.AddButton("YoutubeButton",
                          {.anchor = {1, 0}, .position = {-300, 50}, .size = {180, 52}}, "YouTube",
                          {0.66f, 0.16f, 0.16f, 1}),
             &menu, &TMB_MainMenu::Youtube)
            ->gameObject();
    menu.MainMenuUI.Instagram =
        Bind(ui.AddButton("InstagramButton",
                          {.anchor = {1, 0}, .position = {-110, 50}, .size = {180, 52}},
                          "Instagram", {0.58f, 0.24f, 0.52f, 1}),
             &menu, &TMB_MainMenu::Instagram)
            ->gameObject();
}

// The corners: leaving the game top right (Escape asks the same) with the privacy choices
// under it, away from the title; the testers' reset top left.
void BuildCorners(TMB_MainMenu& menu, UiBuilder& ui) {
    Button* exit = Bind(
        ui.AddButton("ExitButton", {.anchor = {1, 1}, .position = {-80, -44}, .size = {128, 52}},
                     "Exit", kBad),
        &menu, &TMB_MainMenu::OpenExitScreen);
    // Escape presses this button, which opens the exit question and does not quit by itself.
    exit->gameObject()->AddComponent<platform::BackButton>();
    Bind(ui.AddButton("PrivacyButton",
                      {.anchor = {1, 1}, .position = {-80, -104}, .size = {128, 52}}, "Privacy",
                      kQuiet),
         &menu, &TMB_MainMenu::PrivacyDialogue);
    Button* reset = Bind(
        ui.AddButton("ResetButton", {.anchor = {0, 1}, .position = {120, -44}, .size = {208, 52}},
                     "Reset progress", {0.40f, 0.24f, 0.22f, 1}),
        &menu, &TMB_MainMenu::ResetGame);
    SetLabelSize(*reset, 20);
    menu.MainMenuUI.Reset = reset->gameObject();
}

// Builds the question that stands between the Exit button and quitting. Only "Exit" on this card
// calls ExitGame; "Stay" closes the card and is also what Escape presses here, so a second Escape
// goes back to the menu.
void BuildExitScreen(TMB_MainMenu& menu, UiBuilder& ui) {
    ModalCard card = AddModalCard(ui, "ExitScreen", {520, 280});
    UiBuilder& in = card.inside;
    in.AddLabel("Title", {.position = {0, 80}, .size = {480, 56}}, "Leave the block?", 36);
    in.AddLabel("Message", {.position = {0, 25}, .size = {480, 40}}, "Your progress is saved.", 22,
                kMuted);
    Bind(in.AddButton("ExitGameButton", {.position = {-110, -70}, .size = {190, 60}}, "Exit", kBad),
         &menu, &TMB_MainMenu::ExitGame);
    GameObject* stay = Bind(in.AddButton("StayButton", {.position = {110, -70}, .size = {190, 60}},
                                         "Stay", kPlain),
                            &menu, &TMB_MainMenu::CloseExitScreen)
                           ->gameObject();
    stay->AddComponent<platform::BackButton>();
    // Enter after Escape must not quit: the keys start on the safe answer.
    stay->AddComponent<platform::DefaultFocus>();
    // Hidden once its content is complete. Both controller fields below refer to this one root, so
    // they must be changed together if the panel is ever replaced.
    card.root->SetActive(false);
    menu.ExitScreen = card.root;
    menu.MainMenuUI.ExitScreen = card.root;
}

// The shared settings panel; either of its buttons closes it the menu's way, with the click.
void BuildSettings(TMB_MainMenu& menu, GameObject& canvasRoot) {
    // Must come before the lookup: the result of Find is dereferenced unchecked on the next
    // statement.
    TMB_GameSettings::RegisterTemplate();
    GameObject* settings = platform::Instantiate(
        *platform::Template::Find(TMB_GameSettings::kTemplatePath), canvasRoot.transform());
    settings->SetName("SettingsScreen");
    // Placed inside the menu's canvas, the panel's root must fill it for its dim layer to
    // cover the menu.
    UiBuilder::Stretch(*settings->MakeRectTransform());
    // The paths depend on the names inside the settings template. One that is not found is skipped
    // silently, and that button would then no longer call CloseSettingsScreen, so a renaming in
    // the template must be repeated here.
    for (const char* name : {"Card/SaveButton", "Card/DiscardButton"})
        if (platform::Transform* t = settings->transform()->Find(name))
            t->GetComponent<Button>()->onClick().AddListener(&menu,
                                                             &TMB_MainMenu::CloseSettingsScreen);
    // Escape acts as Discard, not as Save.
    if (platform::Transform* discard = settings->transform()->Find("Card/DiscardButton"))
        discard->gameObject()->AddComponent<platform::BackButton>();
    menu.SettingsScreen = settings;
}

void BuildMainMenu(platform::Scene) {
    GameObject* canvasRoot = GameObject::Create("MainMenuCanvas");
    UiBuilder::MakeCanvas(*canvasRoot, platform::Canvas::kLandscape, 10);
    UiBuilder ui(canvasRoot->transform());
    AddBackdrop(ui, kBackdrop);

    auto* menu = GameObject::Create("MainMenu")->AddComponent<TMB_MainMenu>();
    // Set after AddComponent has returned, and Awake runs inside that call, so the controller's
    // Awake cannot count on these values.
    menu->NextScene = Scenes::LevelSelection;
    menu->SurvivalModeScene = Scenes::GamePlay;
    menu->EnableLoadingScreen = false;
    menu->CurrentScene = Scenes::MainMenu;

    // From here on later siblings cover earlier ones: the title goes over the bars, and the exit
    // and settings panels over the menu's buttons.
    AddBars(ui);
    BuildTitle(ui);
    Button* store = BuildChoices(*menu, ui);
    BuildLinks(*menu, ui);
    BuildCorners(*menu, ui);
    BuildExitScreen(*menu, ui);
    BuildSettings(*menu, *canvasRoot);
    // Last, so the store's card draws over everything else on the menu.
    BuildStorePanel(canvasRoot->transform(), store);
}

}  // namespace

// Only hands over the builder; no object is created until the scene is opened. MenuBot compares
// the active scene's name with the same constant.
void RegisterMainMenuScene() {
    platform::SceneManager::RegisterScene(kMainMenuScene, BuildMainMenu);
}

}  // namespace content
