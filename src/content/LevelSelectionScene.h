#pragma once
// The level selection scene "LevelSelection": one button per day of duty in a grid, the days
// not reached yet locked, the chosen day framed and described below the grid. Continue goes
// straight on to the player selection; Back returns to the main menu.
//
// Object names (tests and the bot find controls by them): the day buttons are named "1" to
// "10" by the screen, under "LevelsPanel"; "LevelHighlight" frames the chosen one; the day's
// text is "LevelInfoText" in "LevelInfoPanel"; "ContinueButton" and "BackButton" leave.

namespace content {

inline constexpr const char* kLevelSelectionScene = "LevelSelection";

void RegisterLevelSelectionScene();

}  // namespace content
