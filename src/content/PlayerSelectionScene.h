#pragma once
// The player selection scene "PlayerSelection": the guards of the roster one at a time, drawn
// as the prison draws them, with their attribute bars, the coin balance, the lock text and
// the purchase of a guard bought with coins. Play goes through the loading screen to the
// day; Back returns to the level selection (to the main menu in survival).
//
// Object names: "PreviousPlayerButton", "NextPlayerButton", "PlayButton", "PurchaseButton"
// (amount "PurchaseAmount"), "BackButton"; texts "PlayerNameText", "CoinsAmountText", the
// lock panel "PlayerInfoPanel" with "PlayerInfoText"; bars "AttributeFill0".."AttributeFill2";
// the models "GuardModel1".."GuardModel3" in the world.

namespace content {

inline constexpr const char* kPlayerSelectionScene = "PlayerSelection";

void RegisterPlayerSelectionScene();

}  // namespace content
