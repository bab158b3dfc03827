#pragma once
// The player selection screen: pages through the playable characters (name, model, attribute
// bars, the coin balance), unlocks a locked one by coins, and plays with the one shown, handed
// on as GameManager::CurrentPlayer (from 1).
//
// Unlock rule, applied only while the settings lock players: a character of purchase type
// None is always open, LevelBased from SaveData::Level >= LevelRequired on, VirtualItem once
// bought (its SaveData::PlayersData entry, one per character in this screen's order).
//
// The screen opens on the first character whatever was played before. A purchase is final at
// once: coins and the unlocked flag are in the save file before the screen refreshes. The
// first press of play or back is the only one that leaves the screen.
//
// Whatever reaches the operations (a button, a key, another screen), a locked character is
// never played, an unlocked one never charged for, and paging stops at the first and last
// character.

#include <cstdint>
#include <string>
#include <vector>

#include "VantorInteractive/Tamber/GenericEnums.h"
#include "VantorInteractive/Tamber/PlayerAttributes.h"
#include "VantorInteractive/Tamber/Selection_UI.h"
#include "platform/core/Component.h"

namespace VantorInteractive::Tamber::Controllers {

class TMB_PlayerSelection : public platform::Component {
public:
    Generic::Scenes PreviousScene = Generic::Scenes::LevelSelection;
    Generic::Scenes NextScene = Generic::Scenes::GamePlay;
    bool EnableLoadingScreen = true;
    Selection_UI SelectionUI;
    std::vector<PlayerAttributes> Players;  // in display order
    std::int32_t currentPlayer = 0;
    bool StartLoadNextScene = false;
    Generic::Scenes CurrentScene = Generic::Scenes::PlayerSelection;

    static constexpr const char* kPurchaseFailedTitle = "Purchase Failed";
    static constexpr const char* kPlayerUnlockedTitle = "Player Unlocked";
    static constexpr const char* kOk = "Ok";

    void Awake() override;
    void Start() override;

    void InitializeController();
    // Refreshes what another screen may have changed meanwhile (the coin balance).
    void InitializeScene();
    void UpdateCoinsAmount();
    void InitializePlayers();
    void GetPlayerInfo();
    void SetSelectionButtonsState();
    void SelectPrevious();
    void SelectNext();
    bool IsPlayerUnlocked() const;
    void PurchasePlayer(Generic::ItemPurchaseTypes purchaseType);
    void NextButton();
    void BackButton();
    void LoadPreviousScene();
    void ButtonPressed();

private:
    const PlayerAttributes* Shown() const;
    void ShowModel(std::size_t index);
    void FillAttributeBars(const PlayerAttributes& player);
    void ShowLockState(const PlayerAttributes& player);
    void BuyShownPlayer(const PlayerAttributes& player);
    // The purchase button's handler, bound as (this, member) so a destroyed screen is skipped.
    void PurchaseVirtualItem();
};

}  // namespace VantorInteractive::Tamber::Controllers
