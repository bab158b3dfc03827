#include "content/SplashScreenScene.h"

#include "VantorInteractive/Tamber/TMBSettings.h"
#include "VantorInteractive/Tamber/TMB_Initializer.h"
#include "VantorInteractive/Tamber/TMB_SFXController.h"
#include "VantorInteractive/Tamber/TMB_SplashScreen.h"
#include "content/NotificationManagerSetup.h"
#include "content/PanelStyle.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"

namespace content {
namespace {

using platform::GameObject;
using platform::UiBuilder;
using VantorInteractive::Tamber::Controllers::TMB_Initializer;
using VantorInteractive::Tamber::Controllers::TMB_SFXController;
using VantorInteractive::Tamber::Controllers::TMB_SplashScreen;
using VantorInteractive::Tamber::Settings::TMBSettings;

constexpr glm::vec4 kBackdrop{0.05f, 0.07f, 0.10f, 1.0f};
constexpr glm::vec4 kMuted{0.62f, 0.68f, 0.76f, 1.0f};

// The brand's logo when it ships one; without it the splash shows the names alone.
platform::Image* AddBrandLogo(UiBuilder& ui) {
    platform::Image* logo =
        ui.AddPanel("BrandLogo", {.position = {0, 110}, .size = {220, 220}}, {1, 1, 1, 1});
    logo->SetRaycastTarget(false);
    logo->SetPreserveAspect(true);
    // The image is returned in both cases. Without a texture its object is only switched off, so
    // the caller still has a valid pointer and no blank white square shows.
    if (auto texture = TMBSettings::GetBrandLogo())
        logo->SetSprite({"BrandLogo", std::move(texture)});
    else
        logo->gameObject()->SetActive(false);
    return logo;
}

void BuildSplash(platform::Scene) {
    // First, so the one audio player of the run exists before the splash starts.
    TMB_SFXController::RegisterTemplate();
    platform::Instantiate(*platform::Template::Find(TMB_SFXController::kTemplatePath));

    GameObject* canvasRoot = GameObject::Create("SplashCanvas");
    UiBuilder::MakeCanvas(*canvasRoot, platform::Canvas::kLandscape, 10);
    UiBuilder ui(canvasRoot->transform());
    AddBackdrop(ui, kBackdrop);
    platform::Image* logo = AddBrandLogo(ui);
    ui.AddLabel("Title", {.position = {0, -60}, .size = {900, 80}},
                std::string(platform::Application::ProductName()), 64);
    ui.AddLabel("Tagline", {.position = {0, -120}, .size = {900, 40}},
                "A prison guard's day of duty", 26, kMuted);

    auto* splash = GameObject::Create("SplashScreen")->AddComponent<TMB_SplashScreen>();
    splash->NextScene = VantorInteractive::Tamber::Generic::Scenes::MainMenu;
    splash->WaitTime = 3.0f;
    splash->BrandLogo = logo;

    // The server sync runs on through the menus; a second visit's copy steps aside.
    GameObject::Create("Initializer")->AddComponent<TMB_Initializer>();

    // The reminder lives on an object of its own that outlasts the splash.
    AddNotificationManager(*GameObject::Create("NotificationManager"));
}

}  // namespace

void RegisterSplashScreenScene() {
    platform::SceneManager::RegisterScene(kSplashScreenScene, BuildSplash);
}

}  // namespace content
