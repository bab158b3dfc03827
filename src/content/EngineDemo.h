#pragma once
// A small scene that exercises the engine headless until the game's own scenes exist: a guard
// walks a patrol square, a bell rings on a repeating call, a routine counts down the shift and
// switches to a closing scene, which reports and quits. In a window it shows a prison yard
// from above (cells, a prisoner, the walking guard) and a panel with the shift's time left and
// a button that logs when clicked.

namespace content {

inline constexpr const char* kEngineDemoScene = "EngineDemo";
inline constexpr const char* kEngineDemoEndScene = "EngineDemoEnd";

void RegisterEngineDemo();

}  // namespace content
