#include "content/CrossPromoDemoScene.h"

#include "VantorInteractive/Tamber/TMB_LoadingScreen.h"
#include "content/CrossPromoDemo.h"
#include "content/LoadingScreenScene.h"
#include "content/MainMenuScene.h"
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
using platform::UiBuilder;

// The caption naming the format on screen, above the game's own screens.
void AddDemo(glm::vec2 captionAt) {
    GameObject* root = GameObject::CreateUI("CrossPromoDemoCaption");
    UiBuilder::MakeCanvas(*root, platform::Canvas::kLandscape, 1);
    UiBuilder ui(root->transform());
    platform::Image* strip =
        ui.AddPanel("Strip", {.anchor = {0.5f, 1.0f}, .position = captionAt, .size = {520, 44}},
                    {0.0f, 0.0f, 0.0f, 0.55f});
    strip->SetRaycastTarget(false);
    UiBuilder inside(strip->transform());
    platform::Text* caption =
        inside.AddLabel("Caption", {.size = {500, 40}}, "", 24, {0.92f, 0.94f, 0.98f, 1.0f});
    caption->SetRaycastTarget(false);
    auto* demo = GameObject::Create("CrossPromoDemo")->AddComponent<CrossPromoDemo>();
    demo->Caption = caption;
}

// A quiet backdrop of its own.
void BuildCrossPromoDemo(platform::Scene) {
    GameObject* root = GameObject::CreateUI("CrossPromoDemoCanvas");
    UiBuilder::MakeCanvas(*root, platform::Canvas::kLandscape, 0);
    UiBuilder ui(root->transform());
    platform::Image* background = ui.AddPanel("Background", {}, {0.13f, 0.17f, 0.23f, 1});
    UiBuilder::Stretch(*background->gameObject()->MakeRectTransform());
    ui.AddLabel("Title", {.anchor = {0.5f, 1.0f}, .position = {0, -60}, .size = {900, 70}},
                "Cellblock Shift", 52);
    AddDemo({0, -120});
}

// The same over one of the game's screens, built by that screen's own scene code.
template <const char* const* Backdrop>
void BuildOver(platform::Scene scene) {
    if (const platform::SceneBuilder* build = platform::SceneManager::FindBuilder(*Backdrop))
        (*build)(scene);
    AddDemo({0, -30});
}

constexpr const char* kMainMenu = kMainMenuScene;
constexpr const char* kLoadingScreen = kLoadingScreenScene;

// The loading screen moves on to its next scene after a few seconds; held at its start it
// stays up, its icon turning, for as long as the formats are shown over it.
void BuildOverHeldLoadingScreen(platform::Scene scene) {
    BuildOver<&kLoadingScreen>(scene);
    using VantorInteractive::Tamber::Controllers::TMB_LoadingScreen;
    for (GameObject* root : scene.GetRootGameObjects())
        for (TMB_LoadingScreen* screen : root->GetComponentsInChildren<TMB_LoadingScreen>(true))
            screen->DelayTime = 1.0e9f;
}

}  // namespace

void RegisterCrossPromoDemoScene() {
    platform::SceneManager::RegisterScene(kCrossPromoDemoScene, BuildCrossPromoDemo);
    platform::SceneManager::RegisterScene(kCrossPromoDemoOverMainMenuScene, BuildOver<&kMainMenu>);
    platform::SceneManager::RegisterScene(kCrossPromoDemoOverLoadingScreenScene,
                                          BuildOverHeldLoadingScreen);
}

}  // namespace content
