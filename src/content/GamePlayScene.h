#pragma once
// The gameplay scene "GamePlay": the day of duty. Its controller, panels, players, level
// entries and task schedule; the prison around them grows with the guard tasks.

namespace content {

inline constexpr const char* kGamePlayScene = "GamePlay";

// Registers the scene and the task templates it places.
void RegisterGamePlayScene();

}  // namespace content
