#pragma once
// The scene "LoadingScreen": the game's title over the cell bars, a line saying where the
// load goes, a tip, and the loading bar (or the spinning icon) of TMB_LoadingScreen, which
// loads the scene GameManager::NextSceneToLoad names.

namespace content {

inline constexpr const char* kLoadingScreenScene = "LoadingScreen";

void RegisterLoadingScreenScene();

}  // namespace content
