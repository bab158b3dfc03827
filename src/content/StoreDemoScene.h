#pragma once
// The scene "StoreDemo": the coin store on its own, for trying it out and for pictures. It
// loads the save through the screen start-up handshake, opens the store at once, and keeps a
// button (through TMB_Demo) that opens it again after it is closed.

namespace content {

inline constexpr const char* kStoreDemoScene = "StoreDemo";

void RegisterStoreDemoScene();

}  // namespace content
