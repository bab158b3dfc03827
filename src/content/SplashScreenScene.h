#pragma once
// The splash scene "SplashScreen", the game's first: the audio player that lives on through
// the run, the brand's logo and the game's name, the kit server sync that lives on through the
// menus, and the controller that starts the kit and fades to the main menu after its wait.

namespace content {

inline constexpr const char* kSplashScreenScene = "SplashScreen";

void RegisterSplashScreenScene();

}  // namespace content
