#pragma once
// The gameplay scene "GamePlay": the day of duty. Its controller, panels, players, level
// entries and task schedule; the prison around them grows with the guard tasks.

#include <optional>

#include "content/Autoplay.h"

namespace content {

inline constexpr const char* kGamePlayScene = "GamePlay";

// How a run starts the day when the scene opens directly (no menus before it).
struct GamePlayLaunch {
    std::optional<int> level;  // the day to start at; none: the save's
    bool survival = false;
    Autoplay autoplay = Autoplay::Off;  // how the bot plays the day
};
void SetGamePlayLaunch(const GamePlayLaunch& launch);

// Registers the scene and the task templates it places.
void RegisterGamePlayScene();

}  // namespace content
