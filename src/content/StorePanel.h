#pragma once
// The coin store's panel, for whichever screen offers the store (the main menu's store
// button): a card over the dimmed screen with the coin balance, one button per item on sale
// and a "Close" button.
//
// BuildStorePanel builds the panel on `canvas`, hidden, and binds it to the persistent store,
// making the store (with the game's catalogue and purchase handler) the first time. Build it
// after the rest of the screen, so it draws over it; the screen must have loaded the save
// (its start-up handshake has). Call it once per scene: coming back to a screen builds a new
// panel, which the store then uses. When `openButton` is given, it opens the store with time
// running; otherwise bind the screen's button to TMB_StoreManager::Instance->OpenStore(false).

namespace platform {
class Button;
class GameObject;
class Transform;
}  // namespace platform

namespace content {

platform::GameObject* BuildStorePanel(platform::Transform* canvas,
                                      platform::Button* openButton = nullptr);

}  // namespace content
