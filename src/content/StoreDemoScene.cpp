/*
 * Builds a small scene around the coin store: a canvas with background, title and button, a screen
 * object with two components, and the store panel over them. StoreDemoScreen starts the session in
 * Awake and opens the store in Start, through the same TMB_Demo method that the button calls.
 */
#include "content/StoreDemoScene.h"

#include "VantorInteractive/Tamber/GameManager.h"
#include "VantorInteractive/Tamber/TMB_Demo.h"
#include "content/PanelStyle.h"
#include "content/StorePanel.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"

namespace content {
namespace {

using platform::GameObject;
using platform::UiBuilder;
using VantorInteractive::Tamber::Controllers::TMB_Demo;
using VantorInteractive::Tamber::Generic::GameManager;

// Loads the save as every screen does, then shows the store.
class StoreDemoScreen : public platform::Component {
public:
    void Awake() override {
        GameManager& session = GameManager::Instance();
        // The listener goes on before InitializeGame, so it is in place even if the event fires
        // during that call.
        session.OnGameInitialized.AddListener(this, &StoreDemoScreen::InitializeController);
        session.InitializeGame();
    }
    // Its one job is to take the listener off again, so a later session start-up does not call
    // this screen.
    void InitializeController() {
        GameManager::Instance().OnGameInitialized.RemoveListener(
            this, &StoreDemoScreen::InitializeController);
    }
    // Needs a TMB_Demo on the same object; BuildStoreDemo adds that one first.
    void Start() override { GetComponent<TMB_Demo>()->OpenStore(); }
};

void BuildStoreDemo(platform::Scene) {
    GameObject* root = GameObject::CreateUI("StoreDemoCanvas");
    UiBuilder::MakeCanvas(*root, platform::Canvas::kLandscape, 0);
    UiBuilder ui(root->transform());
    platform::Image* background = ui.AddPanel("Background", {}, {0.07f, 0.09f, 0.12f, 1});
    UiBuilder::Stretch(*background->gameObject()->MakeRectTransform());
    ui.AddLabel("Title", {.position = {0, 120}, .size = {900, 80}}, "Store demo", 56);

    GameObject* screen = GameObject::Create("StoreDemo");
    auto* demo = screen->AddComponent<TMB_Demo>();
    platform::Button* open = ui.AddButton(
        "OpenStoreButton", {.position = {0, 0}, .size = {260, 64}}, "Open store", kGood);
    open->onClick().AddListener(demo, &TMB_Demo::OpenStore);
    screen->AddComponent<StoreDemoScreen>();
    BuildStorePanel(root->transform());
}

}  // namespace

void RegisterStoreDemoScene() {
    platform::SceneManager::RegisterScene(kStoreDemoScene, BuildStoreDemo);
}

}  // namespace content
