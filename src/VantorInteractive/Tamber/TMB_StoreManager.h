#pragma once
// The coin store: a panel with one button per item on sale and the saved coin balance.
// Pressing an item asks the player to confirm through the native alert, takes the price from
// the saved coins, saves, and confirms with a second alert.
//
// Native alerts queue, so a second item can be pressed before the first confirmation is
// answered: each confirmation buys the item it named, and only while the balance still covers
// it, so coins never go below zero (a save with a negative balance would be reset on load).
//
// The store does not know what an item does. A purchase raises OnVirtualItemPurchased with
// the item's identifier just before it is saved, so whatever the game grants for it is saved
// together with the coins it cost.
//
// One instance lives on a persistent object for the whole run; a later one destroys its
// object at once. Its panel, coin text and item buttons belong to the scene that shows the
// store: a scene that shows it binds its own and calls Initialize() once they are set.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "VantorInteractive/Tamber/GenericEnums.h"
#include "VantorInteractive/Tamber/VirtualItem.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace VantorInteractive::Tamber::Controllers {

class TMB_StoreManager : public platform::Component {
public:
    using CurrencyTypes = Generic::CurrencyTypes;

    static inline platform::Ref<TMB_StoreManager> Instance;

    // In display order.
    std::vector<Generic::VirtualItem> VirtualItems;
    platform::Ref<platform::GameObject> StorePanel;
    platform::Ref<platform::Text> Coins;
    // The item being bought: its index in VirtualItems, identifier and currency. They keep
    // their values after a purchase or a cancel.
    std::int32_t tempID = 0;
    std::optional<std::string> tempIdentifer;
    CurrencyTypes tempCurrency = CurrencyTypes::Coins;

    // The identifier of an item just paid for, before the save that records the purchase.
    platform::Event<std::string> OnVirtualItemPurchased;

    // A later duplicate destroys its object at once; the first one survives scene changes.
    void Awake() override;

    // Hides the panel and sets up each item's button; run once the scene's items are bound.
    void Initialize();
    // For the store's open button; StopTime slows the game to the pause time scale.
    void OpenStore(bool StopTime);
    // For the store's close button; always puts the default time scale back.
    void CloseStore();
    void UpdateCoins();
    void ButtonPressed();

    void QueuePurchaseVirtualItem(int id);
    // Only coins can be spent here, and only as many as the save holds.
    bool CurrencyCheck(int amount, CurrencyTypes currency) const;
    void ShowItemPurchasePrompt(std::string itemName, std::string itemPrice, std::string identifier,
                                CurrencyTypes currency);
    // Run by the confirmation's "Purchase" button.
    void PurchaseVirtualItem();
    // A native alert with one cancel button "Ok".
    void ShowDismissPrompt(std::string title, std::string message);

private:
    bool HasItem(int id) const;
    void ShowNotEnough(CurrencyTypes currency);
    void BindButton(int id);
};

}  // namespace VantorInteractive::Tamber::Controllers
