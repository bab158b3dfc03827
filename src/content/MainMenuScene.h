#pragma once
// The main menu scene "MainMenu": play the days (on to the level selection) or the survival
// shift, the settings and exit panels, sharing, rating, more games, the coin store, the
// social links and, in testing builds, the progress reset.

namespace content {

inline constexpr const char* kMainMenuScene = "MainMenu";

void RegisterMainMenuScene();

}  // namespace content
