#pragma once
// The main menu's button objects. The menu hides the rate, more-games, reset and social
// buttons by the project settings; the others are only arranged by the scene.

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace VantorInteractive::Tamber::Controllers {

struct MainMenu_UI {
    platform::Ref<platform::GameObject> SurvivalButton;
    platform::Ref<platform::GameObject> ExitScreen;
    platform::Ref<platform::GameObject> RateUs;
    platform::Ref<platform::GameObject> MoreGames;
    platform::Ref<platform::GameObject> Reset;
    platform::Ref<platform::GameObject> GameStore;
    platform::Ref<platform::GameObject> Facebook;
    platform::Ref<platform::GameObject> Youtube;
    platform::Ref<platform::GameObject> Instagram;
};

}  // namespace VantorInteractive::Tamber::Controllers
