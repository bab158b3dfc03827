/*
 * Runs the character selection screen around one index, currentPlayer: paging and purchases change
 * state first and then redraw everything from that index through GetPlayerInfo. Setup hangs on the
 * session's start-up event, since balance, lock state and purchases all read the save record,
 * which must exist by then. A purchase changes the record in memory, then saves, then refreshes
 * the screen. Play and back share the StartLoadNextScene flag, so whichever is accepted first
 * blocks the other.
 */
#include "VantorInteractive/Tamber/TMB_PlayerSelection.h"

#include <cassert>
#include <string>

#include "VantorInteractive/Adwright/AdsManager.h"
#include "VantorInteractive/Shared/EnumNames.h"
#include "VantorInteractive/Tamber/GameManager.h"
#include "VantorInteractive/Tamber/SaveData.h"
#include "VantorInteractive/Tamber/TMBSettings.h"
#include "VantorInteractive/Tamber/TMB_SaveSystem.h"
#include "VantorInteractive/Tamber/TMB_ScreenNavigation.h"
#include "platform/core/Log.h"
#include "platform/services/NativeAlert.h"

namespace VantorInteractive::Tamber::Controllers {

using Generic::GameManager;
using Generic::GameMode;
using Generic::ItemPurchaseTypes;
using Generic::PlayerData;
using Generic::SaveData;
using Generic::Scenes;
using Generic::SoundType;
using Generic::TMB_SaveSystem;
using Settings::TMBSettings;

namespace {

// The check is an assert, which is compiled out under NDEBUG, so callers must keep to the order:
// no use before the save record exists.
SaveData& Save() {
    assert(SaveData::Instance && "players are shown only after GameManager::InitializeGame");
    return *SaveData::Instance;
}

// An unassigned reference is skipped here and in the two helpers below, so a screen built without
// some of its widgets still runs.
void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetClickable(const platform::Ref<platform::Button>& button, bool clickable) {
    if (button) button->SetInteractable(clickable);
}

void SetText(const platform::Ref<platform::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

void TMB_PlayerSelection::Awake() {
    // Registered before InitializeGame is called, so an event raised inside that call already
    // finds this listener.
    GameManager::Instance().OnGameInitialized.AddListener(
        this, &TMB_PlayerSelection::InitializeController);
    GameManager::Instance().InitializeGame();
    Adwright::AdsManager::ShowAds(Shared::PlacementNames::PlayerSelection);
}

void TMB_PlayerSelection::Start() {
    TMB_ScreenNavigation::PlayMenuMusic();
    Adwright::AdsManager::SceneLoadEvent(std::string(Shared::NameOf(CurrentScene)));
}

void TMB_PlayerSelection::InitializeController() {
    // Removed on the first call, so a later raise of the event does not run the setup again on
    // this screen.
    GameManager::Instance().OnGameInitialized.RemoveListener(
        this, &TMB_PlayerSelection::InitializeController);
    CurrentScene = Scenes::PlayerSelection;
    UpdateCoinsAmount();
    InitializePlayers();
    GetPlayerInfo();
}

void TMB_PlayerSelection::InitializeScene() {
    UpdateCoinsAmount();
}

void TMB_PlayerSelection::UpdateCoinsAmount() {
    SetText(SelectionUI.CoinsAmount, std::to_string(Save().Coins));
}

// One save entry per character, as the splash screen makes them: a first start opens the
// first character only; characters added since come locked; entries are never dropped, so a
// save from a build with more characters keeps what was bought there.
void TMB_PlayerSelection::InitializePlayers() {
    const auto count = static_cast<std::int32_t>(Players.size());
    TMBSettings::SetTotalPlayers(count);
    std::vector<PlayerData>& entries = Save().PlayersData;
    // With three characters an empty list becomes open, locked, locked, and the loop below adds
    // nothing; a list of two only gains one locked entry.
    if (entries.empty())
        for (std::int32_t i = 0; i < count; ++i) entries.emplace_back(i == 0);
    while (static_cast<std::int32_t>(entries.size()) < count) entries.emplace_back(false);
    TMB_SaveSystem::SaveProgress();
}

// Gives null for an index outside the list, including index 0 of an empty list. The negative test
// comes before the cast, which would turn -1 into a huge unsigned index. The pointer goes into
// Players, so it must not be kept across a change to that vector.
const PlayerAttributes* TMB_PlayerSelection::Shown() const {
    if (currentPlayer < 0 || currentPlayer >= static_cast<std::int32_t>(Players.size()))
        return nullptr;
    return &Players[static_cast<std::size_t>(currentPlayer)];
}

void TMB_PlayerSelection::GetPlayerInfo() {
    const PlayerAttributes* player = Shown();
    if (!player) {
        platform::Log::Error("Player # " + std::to_string(currentPlayer + 1) +
                             " has not been assigned to the player selection !");
        return;
    }
    ShowModel(static_cast<std::size_t>(currentPlayer));
    SetText(SelectionUI.PlayerName, player->PlayerName);
    FillAttributeBars(*player);
    // Hidden on every redraw, because ShowLockState only ever turns the button on; otherwise it
    // would stay visible after paging from a purchasable character to an open one.
    if (SelectionUI.PurchaseButton_Virtual)
        SelectionUI.PurchaseButton_Virtual->gameObject()->SetActive(false);
    ShowLockState(*player);
    SetSelectionButtonsState();
}

void TMB_PlayerSelection::ShowModel(std::size_t index) {
    // Walks the whole list rather than just the previous model, so exactly the chosen one ends up
    // active whatever the scene had switched on.
    for (std::size_t i = 0; i < Players.size(); ++i) SetShown(Players[i].PlayerObject, i == index);
}

void TMB_PlayerSelection::FillAttributeBars(const PlayerAttributes& player) {
    const auto& bars = SelectionUI.AtrributeFillBars;
    if (bars.size() != player.Attributes.size()) {
        // Always written: a screen built with the wrong bar count is the developer's to fix.
        platform::Log::Error("Quanitity of UI attribute fillbars and Player # " +
                             std::to_string(currentPlayer + 1) + " atrributes do not match !");
        // Only the bars are skipped and keep their earlier fill; the caller still goes on to the
        // lock state and paging buttons.
        return;
    }
    // Attributes count as percentages: 75 fills a bar to 0.75.
    for (std::size_t k = 0; k < bars.size(); ++k)
        if (bars[k]) bars[k]->SetFillAmount(static_cast<float>(player.Attributes[k]) / 100.0f);
}

// With the lock off every character plays, so the lock text and the purchase stay hidden.
void TMB_PlayerSelection::ShowLockState(const PlayerAttributes& player) {
    const bool locked = TMBSettings::GetLockPlayers() && !IsPlayerUnlocked();
    SetShown(SelectionUI.PlayerInfoObject, locked);
    if (locked) SetText(SelectionUI.PlayerInfoText, player.PlayerInfo);
    SetClickable(SelectionUI.PlayLevel, !locked);
    platform::Button* purchase = SelectionUI.PurchaseButton_Virtual.Get();
    if (!locked || player.PurchaseType != ItemPurchaseTypes::VirtualItem || !purchase) return;
    // This runs on each redraw of a purchasable character, so old bindings are cleared first; two
    // of them would run the purchase twice per click, showing the refusal alert twice when coins
    // are short.
    purchase->onClick().RemoveAllListeners();
    purchase->onClick().AddListener(this, &TMB_PlayerSelection::PurchaseVirtualItem);
    purchase->gameObject()->SetActive(true);
    SetText(SelectionUI.PurchaseAmount_Virtual, std::to_string(player.VirtualItemPrice));
}

void TMB_PlayerSelection::SetSelectionButtonsState() {
    // The cast to a signed type comes before the subtraction, so an empty list gives -1 instead of
    // wrapping. With a single character last is 0 and both buttons are off.
    const auto last = static_cast<std::int32_t>(Players.size()) - 1;
    SetClickable(SelectionUI.PreviousPlayer, currentPlayer > 0);
    SetClickable(SelectionUI.NextPlayer, currentPlayer < last);
}

// At either end there is nowhere to page to; the buttons say so by not being clickable, and
// a call from elsewhere (a key) changes nothing either.
void TMB_PlayerSelection::SelectPrevious() {
    if (currentPlayer <= 0) return;
    ButtonPressed();
    --currentPlayer;
    GetPlayerInfo();
}

void TMB_PlayerSelection::SelectNext() {
    if (currentPlayer >= static_cast<std::int32_t>(Players.size()) - 1) return;
    ButtonPressed();
    ++currentPlayer;
    GetPlayerInfo();
}

// Judges the shown character by its purchase type alone; whether locking is enabled at all is left
// to the callers, which combine this with GetLockPlayers.
bool TMB_PlayerSelection::IsPlayerUnlocked() const {
    const PlayerAttributes* player = Shown();
    if (!player) return false;
    switch (player->PurchaseType) {
        case ItemPurchaseTypes::None:
            return true;
        case ItemPurchaseTypes::LevelBased:
            return Save().Level >= player->LevelRequired;
        case ItemPurchaseTypes::VirtualItem: {
            const auto& entries = Save().PlayersData;
            const auto index = static_cast<std::size_t>(currentPlayer);
            // A character without a save entry counts as locked, and the size test keeps the read
            // inside the list.
            return index < entries.size() && entries[index].isUnlocked;
        }
    }
    return false;
}

// Only VirtualItem can change the record; other types just save and refresh. The save follows the
// whole purchase, so the coins taken and the unlocked flag go out in the same write.
void TMB_PlayerSelection::PurchasePlayer(ItemPurchaseTypes purchaseType) {
    if (purchaseType == ItemPurchaseTypes::VirtualItem)
        if (const PlayerAttributes* player = Shown()) BuyShownPlayer(*player);
    TMB_SaveSystem::SaveProgress();
    UpdateCoinsAmount();
    GetPlayerInfo();
}

void TMB_PlayerSelection::PurchaseVirtualItem() {
    PurchasePlayer(ItemPurchaseTypes::VirtualItem);
}

void TMB_PlayerSelection::BuyShownPlayer(const PlayerAttributes& player) {
    // An open character is never charged for again, however the purchase was reached.
    if (IsPlayerUnlocked()) return;
    SaveData& save = Save();
    const std::int32_t price = player.VirtualItemPrice;
    // A balance equal to the price is enough: 100 coins buy an item of 100 and leave 0. A refusal
    // returns before anything in the record changes.
    if (save.Coins < price) {
        platform::NativeAlert::Show(
            kPurchaseFailedTitle, "You need " + std::to_string(price) + " coins to buy this item.",
            {kOk});
        return;
    }
    save.Coins -= price;
    const auto index = static_cast<std::size_t>(currentPlayer);
    // Grows the list so the index below is valid: for index 3 and two entries it becomes four
    // long.
    if (save.PlayersData.size() <= index) save.PlayersData.resize(index + 1);
    save.PlayersData[index].isUnlocked = true;
    TMB_ScreenNavigation::PlaySound(SoundType::VirtualItemPurchased);
    platform::NativeAlert::Show(kPlayerUnlockedTitle,
                                "You have unlocked " + player.PlayerName + ".", {kOk});
}

void TMB_PlayerSelection::NextButton() {
    if (StartLoadNextScene) return;
    // Play is not clickable on a locked character; a press from elsewhere must not start a
    // day with one either.
    if (TMBSettings::GetLockPlayers() && !IsPlayerUnlocked()) {
        platform::Log::Warning("Player # " + std::to_string(currentPlayer + 1) +
                               " is locked and cannot be played");
        return;
    }
    ButtonPressed();
    // Set only after the lock check, so a refused press leaves both play and back usable.
    StartLoadNextScene = true;
    GameManager& session = GameManager::Instance();
    // The list index counts from 0 and the session from 1, so the third character, index 2, is
    // handed on as 3. The session fields are filled before the scene change is requested.
    session.CurrentPlayer = currentPlayer + 1;
    session.SessionStartScene = CurrentScene;
    TMB_ScreenNavigation::LoadVia(EnableLoadingScreen, NextScene);
}

void TMB_PlayerSelection::BackButton() {
    if (StartLoadNextScene) return;
    ButtonPressed();
    StartLoadNextScene = true;
    LoadPreviousScene();
}

void TMB_PlayerSelection::LoadPreviousScene() {
    // Only level mode returns to PreviousScene; any other mode goes back to the main menu.
    const bool levels = GameManager::Instance().CurrentGameMode == GameMode::LevelMode;
    TMB_ScreenNavigation::LoadScene(levels ? PreviousScene : Scenes::MainMenu);
}

void TMB_PlayerSelection::ButtonPressed() {
    TMB_ScreenNavigation::PlaySound(SoundType::ButtonPressed);
}

}  // namespace VantorInteractive::Tamber::Controllers
