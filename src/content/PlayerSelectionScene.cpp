/*
 * Builds the guard selection screen: a world stage with one model per guard, and a canvas of cards
 * and buttons over it. The Build functions fill a shared Selection_UI with the widgets the screen
 * has to change, and BuildPlayerSelection passes it to TMB_PlayerSelection together with the
 * roster entries. Widgets and models must therefore exist before the screen component, and the
 * buttons are connected after it. Texts that depend on the chosen guard or the save start as "0"
 * or empty here.
 */
#include "content/PlayerSelectionScene.h"

#include <cstddef>
#include <string>
#include <vector>

#include "VantorInteractive/Tamber/TMB_PlayerSelection.h"
#include "content/CanvasMatchedCamera.h"
#include "content/Characters.h"
#include "content/GuardRoster.h"
#include "content/LockMark.h"
#include "content/PanelStyle.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/WorldShape.h"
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

using platform::GameObject;
using platform::TextAnchor;
using platform::UiBuilder;
using VantorInteractive::Tamber::Controllers::PlayerAttributes;
using VantorInteractive::Tamber::Controllers::Selection_UI;
using VantorInteractive::Tamber::Controllers::TMB_PlayerSelection;
using VantorInteractive::Tamber::Generic::Scenes;

constexpr glm::vec4 kBackground{0.09f, 0.11f, 0.15f, 1.0f};
constexpr glm::vec4 kHeader{0.12f, 0.15f, 0.21f, 1.0f};
constexpr glm::vec4 kCaption{0.70f, 0.74f, 0.80f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.82f, 0.30f, 1.0f};
constexpr glm::vec4 kQuiet{0.26f, 0.29f, 0.35f, 1.0f};
constexpr glm::vec4 kBuy{0.72f, 0.52f, 0.12f, 1.0f};
constexpr glm::vec4 kLockPanel{0.28f, 0.20f, 0.08f, 0.96f};
constexpr glm::vec4 kBarTrack{0.04f, 0.05f, 0.07f, 1.0f};
constexpr glm::vec4 kBarFill{0.30f, 0.72f, 0.46f, 1.0f};

// World units from the stage's centre to the canvas's top edge: the guard stands large in the
// middle of the screen, between the two paging buttons.
constexpr float kStageView = 2.6f;

// The guard stands on a lit disc in the middle of the world, which the camera centres on the
// canvas's centre, between the paging buttons.
void BuildStage(platform::Canvas& canvas) {
    platform::RenderSettings::Reset();  // the colours as the roster gives them
    GameObject* eye = GameObject::Create("StageCamera");
    auto* camera = eye->AddComponent<platform::Camera>();
    camera->SetOrthographicSize(kStageView);
    camera->SetBackgroundColor(kBackground);
    // Takes the same view size as the camera above; the two must stay equal for the stage to keep
    // its scale.
    eye->AddComponent<CanvasMatchedCamera>(&canvas, kStageView);
    // The rim is 2.0 across and the stage 1.7, which leaves a ring 0.15 wide showing around it.
    const struct {
        const char* name;
        float size;
        glm::vec4 color;
    } rings[] = {{"StageRim", 2.0f, {0.15f, 0.17f, 0.22f, 1}},
                 {"Stage", 1.7f, {0.22f, 0.25f, 0.32f, 1}}};
    for (const auto& ring : rings) {
        auto* disc = GameObject::Create(ring.name)->AddComponent<platform::WorldShape>();
        disc->SetKind(platform::ShapeKind::Disc);
        disc->SetSize({ring.size, ring.size});
        disc->SetColor(ring.color);
        disc->SetDrawLayer(1);
    }
}

// The models stand in the world rather than under the canvas. Names count from 1, so index 0
// becomes "GuardModel1".
GameObject* BuildModel(std::size_t index, const GuardProfile& guard) {
    GameObject* model = GameObject::Create("GuardModel" + std::to_string(index + 1));
    DressGuard(*model, guard);
    return model;
}

void BuildHeader(UiBuilder& ui) {
    // The band is placed by its centre: 66 is half of its height of 132, so its top meets the
    // canvas's upper edge.
    ui.AddPanel("Header", {.anchor = {0.5f, 1}, .position = {0, -66}, .size = {1280, 132}}, kHeader)
        ->SetRaycastTarget(false);
    ui.AddLabel("Title", {.anchor = {0.5f, 1}, .position = {0, -50}, .size = {900, 60}},
                "Choose your guard", 46);
    ui.AddLabel("Subtitle", {.anchor = {0.5f, 1}, .position = {0, -100}, .size = {900, 32}},
                "Page through the roster and pick who walks the block today.", 22, kCaption);
}

// Returns a builder on the card, so callers give positions from the card's centre, not the
// screen's. The heading takes the space from 95 to 135 above that centre; contents belong below
// it.
UiBuilder SideCard(UiBuilder& ui, const char* name, float x, const char* heading) {
    platform::Image* card = ui.AddPanel(name, {.position = {x, -10}, .size = {300, 300}}, kCard);
    card->SetRaycastTarget(false);
    UiBuilder in(card->transform());
    in.AddLabel("Heading", {.position = {0, 115}, .size = {260, 40}}, heading, 28, kCaption);
    return in;
}

void BuildCoinsCard(UiBuilder& ui, Selection_UI& face) {
    UiBuilder in = SideCard(ui, "CoinsCard", -470, "Your coins");
    // The label is stored in `face` so that the screen can write the real amount.
    face.CoinsAmount =
        in.AddLabel("CoinsAmountText", {.position = {0, 40}, .size = {260, 80}}, "0", 64, kGold);
    platform::Text* hint =
        in.AddLabel("CoinsHint", {.position = {0, -75}, .size = {250, 100}},
                    "Finish days to earn coins, then spend them to hire new guards.", 20, kCaption);
    hint->SetWrap(true);
}

void BuildAttributesCard(UiBuilder& ui, Selection_UI& face) {
    UiBuilder in = SideCard(ui, "AttributesCard", 470, "Attributes");
    for (std::size_t k = 0; k < kGuardAttributeNames.size(); ++k) {
        // Rows are 72 apart: the first three have y at 55, -17 and -89. A fourth would be at -161,
        // past the card's lower edge at -150, so more attributes need a taller card or closer
        // rows.
        const float y = 55.0f - 72.0f * static_cast<float>(k);
        in.AddLabel("AttributeName" + std::to_string(k),
                    {.position = {0, y + 16}, .size = {240, 28}}, kGuardAttributeNames[k], 22,
                    {1, 1, 1, 1}, TextAnchor::MiddleLeft);
        platform::Image* track =
            in.AddPanel("AttributeBar" + std::to_string(k),
                        {.position = {0, y - 14}, .size = {240, 20}}, kBarTrack);
        track->SetRaycastTarget(false);
        // The fill is 6 units smaller than its track each way, which leaves a dark border of 3 all
        // round.
        platform::Image* fill =
            UiBuilder(track->transform())
                .AddPanel("AttributeFill" + std::to_string(k), {.size = {234, 14}}, kBarFill);
        fill->SetRaycastTarget(false);
        // A filled image shows a share of its width by its fill amount, so the bar can change
        // without being resized.
        fill->SetType(platform::ImageType::Filled);
        fill->SetFillMethod(platform::FillMethod::Horizontal);
        // Bars are stored in the order of kGuardAttributeNames. Entry copies a guard's values in
        // roster order, so bar k, name k and value k must mean the same attribute.
        face.AtrributeFillBars.emplace_back(fill);
    }
}

void BuildLockPanel(UiBuilder& ui, Selection_UI& face) {
    platform::Image* panel =
        ui.AddPanel("PlayerInfoPanel", {.position = {0, -200}, .size = {460, 64}}, kLockPanel);
    panel->SetRaycastTarget(false);
    // The padlock spans -214 to -178 and the text beside it -166 to 214, so both fit in the
    // panel's 460 without touching.
    LockMark::BuildPadlock(panel->transform(), 36.0f, {-196, 0});
    face.PlayerInfoText =
        UiBuilder(panel->transform())
            .AddLabel("PlayerInfoText", {.position = {24, 0}, .size = {380, 58}}, "", 20);
    face.PlayerInfoText->SetWrap(true);
    face.PlayerInfoObject = panel->gameObject();
    // Stays hidden until the screen, which gets the object through `face`, has a reason to show
    // it.
    panel->gameObject()->SetActive(false);
}

// "Hire for <amount> coins": the screen writes the amount.
void BuildPurchaseButton(UiBuilder& ui, Selection_UI& face) {
    // The button's own text is empty because three labels make up the sentence, so the amount can
    // be rewritten alone.
    platform::Button* buy = ui.AddButton(
        "PurchaseButton", {.anchor = {0.5f, 0}, .position = {0, 60}, .size = {300, 60}}, "", kBuy);
    UiBuilder in(buy->transform());
    in.AddLabel("HireFor", {.position = {-64, 0}, .size = {120, 50}}, "Hire for", 24, {1, 1, 1, 1},
                TextAnchor::MiddleRight);
    // The three labels meet edge to edge: "Hire for" ends at -4, the amount runs from there to 72,
    // and "coins" follows. A wider amount box needs the others moved.
    face.PurchaseAmount_Virtual =
        in.AddLabel("PurchaseAmount", {.position = {34, 0}, .size = {76, 50}}, "0", 26);
    in.AddLabel("CoinsWord", {.position = {112, 0}, .size = {80, 50}}, "coins", 24, {1, 1, 1, 1},
                TextAnchor::MiddleLeft);
    face.PurchaseButton_Virtual = buy;
    buy->gameObject()->SetActive(false);
}

void BuildCentre(UiBuilder& ui, Selection_UI& face) {
    face.PlayerName =
        ui.AddLabel("PlayerNameText", {.position = {0, 176}, .size = {560, 56}}, "", 40);
    face.PreviousPlayer = ui.AddButton("PreviousPlayerButton",
                                       {.position = {-230, 0}, .size = {84, 120}}, "<", kPlain);
    face.NextPlayer =
        ui.AddButton("NextPlayerButton", {.position = {230, 0}, .size = {84, 120}}, ">", kPlain);
    // The arrows are plain buttons whose text is enlarged afterwards. The search includes inactive
    // children, and its result is used without a null test, so AddButton must have given each one
    // a text.
    for (platform::Button* arrow : {face.PreviousPlayer.Get(), face.NextPlayer.Get()})
        arrow->GetComponentInChildren<platform::Text>(true)->SetFontSize(48);
    BuildLockPanel(ui, face);
    BuildPurchaseButton(ui, face);
}

struct Exits {
    platform::Button* back;
    platform::Button* play;
};

// Both buttons keep 30 units from their corner: Back is 200 wide and centred 130 from the left,
// Play 240 wide and centred 150 from the right. Back has no place in `face`, so the pair is
// returned for connecting once the screen exists.
Exits BuildExits(UiBuilder& ui, Selection_UI& face) {
    platform::Button* back = ui.AddButton(
        "BackButton", {.anchor = {0, 0}, .position = {130, 60}, .size = {200, 60}}, "Back", kQuiet);
    back->gameObject()->AddComponent<platform::BackButton>();
    platform::Button* play = ui.AddButton(
        "PlayButton", {.anchor = {1, 0}, .position = {-150, 60}, .size = {240, 60}}, "Play", kGood);
    face.PlayLevel = play;
    play->gameObject()->AddComponent<platform::DefaultFocus>();
    return {back, play};
}

// Joins a guard's roster data with the model built for it, which the entry refers to rather than
// creates.
PlayerAttributes Entry(const GuardProfile& guard, GameObject* model) {
    PlayerAttributes player;
    player.PlayerName = guard.name;
    player.PlayerObject = model;
    player.PlayerInfo = guard.lockedInfo;
    player.Attributes.assign(guard.attributes.begin(), guard.attributes.end());
    player.PurchaseType = guard.purchase;
    player.VirtualItemPrice = guard.price;
    player.LevelRequired = guard.levelRequired;
    return player;
}

void BuildPlayerSelection(platform::Scene) {
    GameObject* canvasRoot = GameObject::Create("PlayerSelectionCanvas");
    platform::Canvas* canvas = UiBuilder::MakeCanvas(*canvasRoot, platform::Canvas::kLandscape, 10);
    BuildStage(*canvas);
    std::vector<PlayerAttributes> players;
    // Model, entry and roster share one index, so the screen's list keeps the roster's order.
    for (std::size_t i = 0; i < GuardRoster().size(); ++i)
        players.push_back(Entry(GuardRoster()[i], BuildModel(i, GuardRoster()[i])));
    UiBuilder ui(canvasRoot->transform());
    Selection_UI face;
    BuildHeader(ui);
    BuildCoinsCard(ui, face);
    BuildAttributesCard(ui, face);
    BuildCentre(ui, face);
    Exits exits = BuildExits(ui, face);

    // After the canvas and the models, which the screen shows and fills when it wakes.
    auto* screen = GameObject::Create("PlayerSelection")->AddComponent<TMB_PlayerSelection>();
    screen->PreviousScene = Scenes::LevelSelection;
    screen->NextScene = Scenes::GamePlay;
    screen->EnableLoadingScreen = true;
    screen->Players = std::move(players);
    // Assigns the finished set of widgets; a field of `face` set after this line would not reach
    // the screen.
    screen->SelectionUI = face;
    // Connected last because each listener needs the screen object to call.
    face.PreviousPlayer->onClick().AddListener(screen, &TMB_PlayerSelection::SelectPrevious);
    face.NextPlayer->onClick().AddListener(screen, &TMB_PlayerSelection::SelectNext);
    exits.play->onClick().AddListener(screen, &TMB_PlayerSelection::NextButton);
    exits.back->onClick().AddListener(screen, &TMB_PlayerSelection::BackButton);
}

}  // namespace

// Has to run before anything opens the scene by this name; the objects themselves are made by the
// builder function.
void RegisterPlayerSelectionScene() {
    platform::SceneManager::RegisterScene(kPlayerSelectionScene, BuildPlayerSelection);
}

}  // namespace content
