/*
 * Sells the listed items for saved coins, in two stages split by a native alert. A button press
 * checks the balance and shows a prompt whose callback carries the item's index, identifier and
 * currency; the answer restores these into the temp fields and runs the purchase, which checks the
 * balance again. Payment, the purchase event and the save follow in that order. The callbacks
 * identify items by index, so the list must keep its order between binding the buttons and
 * answering a prompt.
 */
#include "VantorInteractive/Tamber/TMB_StoreManager.h"

#include <cassert>
#include <utility>

#include "VantorInteractive/Shared/EnumNames.h"
#include "VantorInteractive/Tamber/GameManager.h"
#include "VantorInteractive/Tamber/SaveData.h"
#include "VantorInteractive/Tamber/TMBSettings.h"
#include "VantorInteractive/Tamber/TMB_SFXController.h"
#include "VantorInteractive/Tamber/TMB_SaveSystem.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/services/NativeAlert.h"
#include "platform/ui/Image.h"

namespace VantorInteractive::Tamber::Controllers {
namespace {

using Generic::GameManager;
using Generic::SaveData;
using Generic::SoundType;
using Settings::TMBSettings;

std::string CurrencyName(Generic::CurrencyTypes currency) {
    return std::string(Shared::NameOf(currency));
}

void PlayEffect(SoundType sound) {
    if (GameManager::Instance().IsSFXControllerAvailable())
        TMB_SFXController::Instance->PlaySingleSFX(sound);
}

// Null means either that the child is missing or that it has no T; the caller then skips that one
// part and still sets up the rest of the button.
template <class T>
T* ChildOf(platform::Button& button, const char* name) {
    platform::Transform* child = button.transform()->Find(name);
    T* found = child ? child->GetComponent<T>() : nullptr;
    if (!found)
        platform::Log::Warning("Store item button '" + button.gameObject()->name() +
                               "' has no child '" + name + "'");
    return found;
}

}  // namespace

void TMB_StoreManager::Awake() {
    if (Instance && Instance.Get() != this) {
        platform::Object::DestroyImmediate(gameObject());
        return;
    }
    Instance = this;
    platform::DontDestroyOnLoad(gameObject());
}

void TMB_StoreManager::Initialize() {
    if (StorePanel) StorePanel->SetActive(false);
    UpdateCoins();
    for (std::size_t i = 0; i < VirtualItems.size(); ++i) BindButton(static_cast<int>(i));
}

void TMB_StoreManager::BindButton(int id) {
    const Generic::VirtualItem& item = VirtualItems[static_cast<std::size_t>(id)];
    assert(item.Price >= 0 && "a store item's price is never negative");
    platform::Button* button = item.ItemButton.Get();
    if (!button) {
        platform::Log::Warning("Store item '" + item.Name + "' has no button");
        return;
    }
    if (auto* name = ChildOf<platform::Text>(*button, "Name")) name->SetText(item.Name);
    if (auto* price = ChildOf<platform::Text>(*button, "Price"))
        price->SetText(std::to_string(item.Price));
    if (auto* icon = ChildOf<platform::Image>(*button, "Icon")) icon->SetSprite(item.Icon);
    // Initialize() may run again on the same buttons; without this, each run would add a listener
    // and one press would queue several prompts. It also drops listeners that other code added
    // from script.
    button->onClick().RemoveAllListeners();
    // The buttons may outlive the store in a test's teardown; the handle reads null then.
    platform::Ref<TMB_StoreManager> store = this;
    button->onClick().AddListener([store, id] {
        if (store) store->QueuePurchaseVirtualItem(id);
    });
}

void TMB_StoreManager::OpenStore(bool StopTime) {
    UpdateCoins();
    if (StorePanel)
        StorePanel->SetActive(true);
    else
        platform::Log::Warning("The store has no panel in this scene");
    ButtonPressed();
    if (StopTime) platform::Time::SetTimeScale(TMBSettings::GetPauseTimeScale());
}

void TMB_StoreManager::CloseStore() {
    UpdateCoins();
    if (StorePanel) StorePanel->SetActive(false);
    platform::Time::SetTimeScale(TMBSettings::GetDefaultTimeScale());
    ButtonPressed();
}

void TMB_StoreManager::UpdateCoins() {
    if (Coins && SaveData::Instance) Coins->SetText(std::to_string(SaveData::Instance->Coins));
}

void TMB_StoreManager::ButtonPressed() {
    PlayEffect(SoundType::ButtonPressed);
}

bool TMB_StoreManager::HasItem(int id) const {
    // With three items, ids 0 to 2 pass, while -1 and 3 are logged and refused, so callers can
    // index the list right after this check.
    if (id >= 0 && static_cast<std::size_t>(id) < VirtualItems.size()) return true;
    platform::Log::Error("The store has no item " + std::to_string(id));
    return false;
}

// An exact balance is enough: 50 coins buy an item priced 50 and leave 0. A missing save record
// counts as too little, which is why the purchase can use the record without its own null test.
bool TMB_StoreManager::CurrencyCheck(int amount, CurrencyTypes currency) const {
    return currency == CurrencyTypes::Coins && SaveData::Instance &&
           SaveData::Instance->Coins >= amount;
}

void TMB_StoreManager::ShowNotEnough(CurrencyTypes currency) {
    ShowDismissPrompt("Cannot Purchase", "You don't have enough " + CurrencyName(currency) + ".");
}

void TMB_StoreManager::QueuePurchaseVirtualItem(int id) {
    if (!HasItem(id)) return;
    const Generic::VirtualItem& item = VirtualItems[static_cast<std::size_t>(id)];
    if (!CurrencyCheck(item.Price, item.Currency)) {
        ShowNotEnough(item.Currency);
        return;
    }
    // Set before the prompt is shown, because ShowItemPurchasePrompt() takes the index from this
    // field and not from an argument.
    tempID = id;
    ShowItemPurchasePrompt(item.Name, std::to_string(item.Price), item.Identifier, item.Currency);
}

void TMB_StoreManager::ShowItemPurchasePrompt(std::string itemName, std::string itemPrice,
                                              std::string identifier, CurrencyTypes currency) {
    // Copied here, since the identifier itself is moved into the callback below.
    tempIdentifer = identifier;
    tempCurrency = currency;
    std::string message =
        "Do you want to buy " + itemName + " for " + itemPrice + " " + CurrencyName(currency) + "?";
    // Alerts queue: another item pressed before this one is answered moves the temp fields on.
    // The answer buys the item this dialog named, so it brings them back first.
    platform::Ref<TMB_StoreManager> store = this;
    const int id = tempID;
    platform::NativeAlert::Show(
        "Confirm your purchase", std::move(message), {"Purchase", "Cancel"},
        [store, id, identifier = std::move(identifier), currency](int button) {
            // The number is the position in the label list above, so 0 is "Purchase"; reordering
            // the labels would change what this test accepts.
            if (button != 0 || !store) return;
            // If item 0 and then item 1 were pressed, tempID holds 1 when the first alert is
            // answered; this puts 0 back so the right price is taken.
            store->tempID = id;
            store->tempIdentifer = identifier;
            store->tempCurrency = currency;
            store->PurchaseVirtualItem();
        });
}

void TMB_StoreManager::PurchaseVirtualItem() {
    // The identifier is empty until a first prompt has been shown, so a call before that does
    // nothing.
    if (!tempIdentifer || !HasItem(tempID)) return;
    // Copied: the purchase handlers may change the list.
    const Generic::VirtualItem item = VirtualItems[static_cast<std::size_t>(tempID)];
    // Copied as well, because a purchase handler that opens another prompt would overwrite the
    // field.
    const std::string identifier = *tempIdentifer;
    // The balance may have dropped since the dialog was shown (two confirmations queued);
    // a negative balance is progress no play makes, and the next load would reset the save.
    if (!CurrencyCheck(item.Price, item.Currency)) {
        // With 100 coins and two queued confirmations at 60 each, the first leaves 40 and the
        // second ends here with nothing taken.
        ShowNotEnough(item.Currency);
        return;
    }
    // Taken before the event, so handlers see the balance after payment, and coins they grant are
    // added to it.
    SaveData::Instance->Coins -= item.Price;
    if (identifier == "onehundred_bullets") platform::Log::Info("One Hundred Bullets");
    OnVirtualItemPurchased.Invoke(identifier);
    PlayEffect(SoundType::VirtualItemPurchased);
    // The result does not affect the sale: if the write fails, the payment and whatever the
    // handlers granted stay in the record in memory.
    Generic::TMB_SaveSystem::SaveProgress();
    ShowDismissPrompt("Item Purchased", item.Name + " Added to Your Inventory !");
    // Refreshed after the handlers have run, so the text includes any change they made to the
    // coins.
    UpdateCoins();
}

void TMB_StoreManager::ShowDismissPrompt(std::string title, std::string message) {
    platform::NativeAlert::Show(std::move(title), std::move(message), {"Ok"});
}

}  // namespace VantorInteractive::Tamber::Controllers
