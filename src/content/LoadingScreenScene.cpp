/*
 * Builds the loading screen in code: a canvas with a barred backdrop, title, heading and tip, plus
 * a progress bar and a ring of dots. Registration only hands over the builder; the heading and tip
 * are picked when it runs. The builder creates the TMB_LoadingScreen component before the two
 * indicators, because their helpers store pointers to the new objects in it.
 */
#include "content/LoadingScreenScene.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "VantorInteractive/Tamber/GameManager.h"
#include "VantorInteractive/Tamber/TMB_LoadingScreen.h"
#include "content/ControlPrompt.h"
#include "content/DiscSprite.h"
#include "content/LoadingSpinner.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace content {
namespace {

using platform::GameObject;
using platform::Image;
using platform::UiBuilder;
using VantorInteractive::Tamber::Controllers::TMB_LoadingScreen;
using VantorInteractive::Tamber::Generic::GameManager;
using VantorInteractive::Tamber::Generic::GameMode;
using VantorInteractive::Tamber::Generic::Scenes;

constexpr glm::vec4 kBackground{0.05f, 0.06f, 0.08f, 1.0f};
constexpr glm::vec4 kBars{0.13f, 0.14f, 0.17f, 1.0f};
constexpr glm::vec4 kBand{0.03f, 0.035f, 0.05f, 0.92f};
constexpr glm::vec4 kAccent{1.0f, 0.78f, 0.30f, 1.0f};
constexpr glm::vec4 kCaption{0.70f, 0.74f, 0.80f, 1.0f};
constexpr glm::vec4 kTrack{0.14f, 0.16f, 0.20f, 1.0f};
constexpr glm::vec4 kFrame{0.30f, 0.33f, 0.38f, 1.0f};

// Bottom-anchored: the bar and the icon share one place under the tip.
constexpr glm::vec2 kIndicatorAt{0.0f, 190.0f};
constexpr glm::vec2 kBarSize{680.0f, 22.0f};
constexpr int kSpinnerDots = 10;
constexpr float kSpinnerRadius = 34.0f;

constexpr std::array<const char*, 5> kTips = {
    "Green marks on the floor show where to go next; amber ones where to press {act}.",
    "Count every prisoner at the counter before the roll-call clock runs out.",
    "Pills, knives and phones have no place in a parcel. Take them out.",
    "Press {pause} to pause the day whenever you need a break.",
    "An overtime pass from the store buys 30 more seconds on a task's clock.",
};

// A new tip each time the screen is shown; no draw from the game's generator, so a seeded
// run plays the same whether or not it passes through here.
const char* NextTip() {
    // Counts calls for the life of the process, so the tips go in order and the sixth call returns
    // to the first.
    static std::size_t shown = 0;
    return kTips[shown++ % kTips.size()];
}

// Read once while the scene is built, so NextSceneToLoad and CurrentGameMode must be set before
// then; a later change does not alter the label.
std::string Heading() {
    const GameManager& session = GameManager::Instance();
    if (session.NextSceneToLoad != Scenes::GamePlay) return "Loading";
    return session.CurrentGameMode == GameMode::SurvivalMode ? "Survival shift"
                                                             : "Reporting for duty";
}

// The cell bars behind everything: uprights across the whole screen between two rails, and
// a dark band over them where the title sits.
void AddBars(UiBuilder& ui) {
    // Dividing by 14 puts the 15 uprights at anchors from 0 to 1, with one on each screen edge and
    // bar 7 at the centre.
    for (int i = 0; i < 15; ++i)
        ui.AddPanel("Bar" + std::to_string(i), {.anchor = {i / 14.0f, 0.5f}, .size = {14, 2000}},
                    kBars)
            ->SetRaycastTarget(false);
    for (float y : {0.12f, 0.88f})
        ui.AddPanel("Rail", {.anchor = {0.5f, y}, .size = {4000, 18}}, kBars)
            ->SetRaycastTarget(false);
    ui.AddPanel("TitleBand", {.position = {0, 75}, .size = {4000, 230}}, kBand)
        ->SetRaycastTarget(false);
    // Reaches from 65 to 235 above the bottom edge if pivots are centred, enough to back both the
    // tip (75 to 145) and the 88-unit icon (146 to 234).
    ui.AddPanel("IndicatorBand",
                {.anchor = {0.5f, 0.0f}, .position = {0, 150}, .size = {4000, 170}}, kBand)
        ->SetRaycastTarget(false);
}

// Stacks three panels in drawing order: the frame, 8 units larger so that 4 show on each side,
// then the track, then the fill. The fill has the track's full size and is cut horizontally by its
// fill amount, so progress needs no resizing.
GameObject* AddBar(UiBuilder& ui, TMB_LoadingScreen& screen) {
    GameObject* bar = ui.AddNode(
        "LoadingBar",
        {.anchor = {0.5f, 0.0f}, .position = kIndicatorAt, .size = kBarSize + glm::vec2(8.0f)});
    UiBuilder in(bar->transform());
    in.AddPanel("Frame", {.size = kBarSize + glm::vec2(8.0f)}, kFrame);
    in.AddPanel("Track", {.size = kBarSize}, kTrack);
    Image* fill = in.AddPanel("Fill", {.size = kBarSize}, kAccent);
    fill->SetType(platform::ImageType::Filled);
    fill->SetFillMethod(platform::FillMethod::Horizontal);
    screen.LoadingBar = bar;
    screen.LoadingBarFill = fill;
    return bar;
}

GameObject* AddIcon(UiBuilder& ui, TMB_LoadingScreen& screen) {
    // 88 units for a radius of 34. The 14-unit dots reach 41 from the centre, which leaves 3 spare
    // on each side.
    const float side = 2.0f * kSpinnerRadius + 20.0f;
    GameObject* icon = ui.AddNode(
        "LoadingIcon", {.anchor = {0.5f, 0.0f}, .position = kIndicatorAt, .size = {side, side}});
    auto* spinner = icon->AddComponent<LoadingSpinner>();
    UiBuilder in(icon->transform());
    for (int i = 0; i < kSpinnerDots; ++i) {
        // Sine for x and cosine for y start the ring at the top and run it clockwise in 36-degree
        // steps: dot 0 is at (0, 34), dot 5 at (0, -34). The spinner's list keeps this order.
        const float angle = 6.2831853f * static_cast<float>(i) / kSpinnerDots;
        Image* dot = in.AddPanel(
            "Dot" + std::to_string(i),
            {.position = {kSpinnerRadius * std::sin(angle), kSpinnerRadius * std::cos(angle)},
             .size = {14, 14}},
            kAccent);
        dot->SetSprite(DiscSprite());
        spinner->dots.push_back(dot);
    }
    screen.LoadingIcon = icon;
    return icon;
}

// Creation order matters here, as later siblings draw over earlier ones: background, bars and
// bands, then the text and indicators.
void BuildLoadingScreen(platform::Scene) {
    GameObject* root = GameObject::CreateUI("LoadingScreenCanvas");
    UiBuilder::MakeCanvas(*root, platform::Canvas::kLandscape, 0);
    UiBuilder ui(root->transform());
    Image* background = ui.AddPanel("Background", {}, kBackground);
    UiBuilder::Stretch(*background->gameObject()->MakeRectTransform());
    AddBars(ui);

    ui.AddLabel("Title", {.position = {0, 110}, .size = {1000, 96}}, "CELLBLOCK SHIFT", 76);
    ui.AddLabel("Heading", {.position = {0, 25}, .size = {900, 48}}, Heading(), 32, kAccent);
    platform::Text* tip =
        ui.AddLabel("Tip", {.anchor = {0.5f, 0.0f}, .position = {0, 110}, .size = {1000, 70}},
                    std::string("Tip: ") + NextTip(), 22, kCaption);
    tip->SetWrap(true);
    // The tip is stored with its {act} or {pause} marker still in the text, so this component
    // belongs on the same object as the label.
    tip->gameObject()->AddComponent<ControlPrompt>();

    auto* screen = GameObject::Create("LoadingScreen")->AddComponent<TMB_LoadingScreen>();
    AddBar(ui, *screen);
    AddIcon(ui, *screen);
}

}  // namespace

void RegisterLoadingScreenScene() {
    platform::SceneManager::RegisterScene(kLoadingScreenScene, BuildLoadingScreen);
}

}  // namespace content
