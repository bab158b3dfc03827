#pragma once
// What the store's items put on the gameplay HUD: the overtime button under the countdown and
// the riot helmet's note over the health bar, with the components that drive them.

namespace platform {
class GameObject;
}

namespace content {

// `canvasRoot` is the HUD's canvas; `controller` the object of the gameplay controller.
void BuildStoreGearHud(platform::GameObject& canvasRoot, platform::GameObject& controller);

}  // namespace content
