// The coin store on a small panel of its own: what pressing an item asks, what buying and
// cancelling do to the coins and the save file, the time scale, the sounds and TMB_Demo.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "VantorInteractive/Tamber/TMB_Demo.h"
#include "VantorInteractive/Tamber/TMB_SFXController.h"
#include "VantorInteractive/Tamber/TMB_SaveSystem.h"
#include "VantorInteractive/Tamber/TMB_StoreManager.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/io/Json.h"
#include "platform/services/NativeAlert.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiQuery.h"
#include "support/KitFixture.h"

namespace VantorInteractive::Tamber::Controllers {
namespace {

using Generic::CurrencyTypes;
using Generic::SaveData;
using Generic::TMB_SaveSystem;
using Generic::VirtualItem;
using platform::GameObject;
using platform::NativeAlert;

// A copy of one alert's texts. Equality compares title, message and the button labels in their
// order, so a test can check a whole alert at once, and the stream operator below lets a failed
// comparison print it readably.
struct Dialog {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    bool operator==(const Dialog&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Dialog& d) {
    out << "'" << d.title << "' / '" << d.message << "' [";
    for (const std::string& b : d.buttons) out << " " << b;
    return out << " ]";
}

// A child element of an item button; the test fails loudly without it.
template <class T>
T& Part(const platform::Button& button, const char* name) {
    platform::Transform* child = button.transform()->Find(name);
    // A missing child and a child without a T both end in null here and throw. The caller gets a
    // reference it need not check.
    T* part = child ? child->GetComponent<T>() : nullptr;
    if (!part) throw std::logic_error(std::string("the button has no ") + name);
    return *part;
}

// The refusal for an item priced in Coins. The last word of the message follows the item's
// currency, so the badge priced in Other gets a different text and cannot be compared with this.
const Dialog kNotEnoughCoins{"Cannot Purchase", "You don't have enough Coins.", {"Ok"}};

VirtualItem Item(const char* name, const char* identifier, int price,
                 CurrencyTypes currency = CurrencyTypes::Coins) {
    VirtualItem item;
    item.Name = name;
    item.Identifier = identifier;
    item.Price = price;
    item.Currency = currency;
    item.Icon.name = std::string("Icons/") + identifier;
    return item;
}

// The prices are set around a balance of 100: Overtime at 100 can just be bought, Big Pack at 101
// is one coin too dear, Gold Badge needs another currency, and Ammo at 10 leaves change. Changing
// the balance or a price shifts the expected results of several tests.
class StoreManagerTest : public support::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        Generic::GameManager::Instance().InitializeGame();  // loads (creates) the save
        SaveData::Instance->Coins = 100;
        // Saving here makes the file agree with memory at 100 coins, so a later difference between
        // the two shows whether the store saved.
        TMB_SaveSystem::SaveProgress();
        store_ = GameObject::Create("Store")->AddComponent<TMB_StoreManager>();
        // The items must be in place before BuildPanel, which makes one button for each and stores
        // its pointer in the item. Replacing the list afterwards would lose those pointers.
        store_->VirtualItems = {Item("Overtime", "extra_time", 100),
                                Item("Big Pack", "big_pack", 101),
                                Item("Gold Badge", "gold_badge", 1, CurrencyTypes::Other),
                                Item("Ammo", "onehundred_bullets", 10)};
        BuildPanel();
        purchased_ = store_->OnVirtualItemPurchased.Connect(
            [this](const std::string& identifier) { bought_.push_back(identifier); });
    }

    // The panel as a scene sets it up: the coin text and one button per item, each with the
    // children the store fills.
    void BuildPanel() {
        GameObject* canvas = GameObject::CreateUI("Canvas");
        platform::UiBuilder::MakeCanvas(*canvas, platform::Canvas::kLandscape, 0);
        platform::UiBuilder ui(canvas->transform());
        platform::Image* panel = ui.AddPanel("StorePanel", {.size = {1200, 600}}, {0, 0, 0, 1});
        platform::UiBuilder in(panel->transform());
        store_->StorePanel = panel->gameObject();
        store_->Coins = in.AddLabel("Coins", {.position = {0, 250}, .size = {200, 40}}, "");
        // Centres fall at -450, -150, 150 and 450. With faces 260 wide, that leaves a gap of 40
        // between neighbours, so no two buttons overlap.
        for (std::size_t i = 0; i < store_->VirtualItems.size(); ++i) {
            platform::Image* face = in.AddPanel(
                "Item" + std::to_string(i),
                {.position = {-450.0f + 300.0f * i, 0}, .size = {260, 300}}, {0.2f, 0.2f, 0.2f, 1});
            auto* button = face->gameObject()->AddComponent<platform::Button>();
            platform::UiBuilder parts(face->transform());
            parts.AddLabel("Name", {.position = {0, 60}, .size = {240, 40}}, "");
            parts.AddLabel("Price", {.position = {0, -60}, .size = {240, 40}}, "");
            // The icon lies over the button's face, so it is kept from being a pointer target
            // itself.
            parts.AddPanel("Icon", {.size = {64, 64}}, {1, 1, 1, 1})->SetRaycastTarget(false);
            store_->VirtualItems[i].ItemButton = button;
        }
        // Runs last because it fills the labels, icons and coin text made above, and hides the
        // panel.
        store_->Initialize();
    }

    // Clicks by the name BuildPanel gave the face, so Press(3) goes to "Item3", the Ammo button.
    static bool Press(int item) { return platform::UiQuery::Click("Item" + std::to_string(item)); }
    // Returns a copy, which stays valid after the alert has been answered, or nullopt when no
    // alert is showing.
    static std::optional<Dialog> Showing() {
        const platform::AlertDialog* alert = NativeAlert::Current();
        if (!alert) return std::nullopt;
        return Dialog{alert->title, alert->message, alert->buttons};
    }
    // Answers the alert showing with the button labelled `label`.
    static void Answer(const std::string& label) {
        // Turns the label into the index the alert expects: "Cancel" in {"Purchase", "Cancel"}
        // becomes 1. A failure here leaves only this helper, and the calling test runs on.
        const platform::AlertDialog* alert = NativeAlert::Current();
        ASSERT_TRUE(alert) << "no alert to answer with " << label;
        for (std::size_t i = 0; i < alert->buttons.size(); ++i)
            if (alert->buttons[i] == label) return NativeAlert::Answer(static_cast<int>(i));
        FAIL() << "'" << alert->title << "' has no button " << label;
    }
    static SaveData SavedFile() {
        // Reads into a record of its own, so the file can be compared with SaveData::Instance
        // without changing the session.
        SaveData saved;
        platform::FromJsonOverwrite(
            platform::Storage::ReadText(TMB_SaveSystem::GetSavePath()).value_or(""), saved);
        return saved;
    }
    static std::string CoinText() { return TMB_StoreManager::Instance->Coins->text(); }

    TMB_StoreManager* store_ = nullptr;
    std::vector<std::string> bought_;
    platform::Connection purchased_;
};

TEST_F(StoreManagerTest, InitializeLabelsTheButtonsHidesThePanelAndShowsTheBalance) {
    EXPECT_FALSE(store_->StorePanel->activeSelf());
    EXPECT_EQ(CoinText(), "100");
    const platform::Button& button = *store_->VirtualItems[1].ItemButton;
    EXPECT_EQ(Part<platform::Text>(button, "Name").text(), "Big Pack");
    EXPECT_EQ(Part<platform::Text>(button, "Price").text(), "101");
    EXPECT_EQ(Part<platform::Image>(button, "Icon").sprite().name, "Icons/big_pack");

    // Set up again (a second scene's panel), each button still asks once.
    store_->Initialize();
    // Initialize has hidden the panel again, so it must be opened before a press. Passing false
    // leaves the time scale alone.
    store_->OpenStore(false);
    ASSERT_TRUE(Press(0));
    // A listener added twice would queue two alerts for this one press.
    EXPECT_EQ(NativeAlert::Pending(), 1u);
}

TEST_F(StoreManagerTest, WhatPressingAnItemAsks) {
    const struct {
        int item;
        Dialog asked;
    } cases[] = {
        {0,
         {"Confirm your purchase",
          "Do you want to buy Overtime for 100 Coins?",
          {"Purchase", "Cancel"}}},
        {1, kNotEnoughCoins},
        {2, {"Cannot Purchase", "You don't have enough Other.", {"Ok"}}},
    };
    store_->OpenStore(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(Press(c.item));
        EXPECT_EQ(Showing(), c.asked);
        // The last button is "Cancel" on a confirmation and "Ok" on a refusal, so no case buys
        // anything and the queue is empty for the next one.
        Answer(c.asked.buttons.back());
        EXPECT_EQ(NativeAlert::Pending(), 0u);
        EXPECT_EQ(SaveData::Instance->Coins, 100) << "asking changes nothing";
    }
    EXPECT_TRUE(bought_.empty());
}

TEST_F(StoreManagerTest, BuyingForTheWholeBalanceLeavesNoCoinsShownAndSaved) {
    store_->OpenStore(false);
    ASSERT_TRUE(Press(0));
    Answer("Purchase");
    // No frame is stepped after the answer: the charge, the save, the event and the next alert all
    // happen within that call.
    EXPECT_EQ(SaveData::Instance->Coins, 0);
    EXPECT_EQ(SavedFile().Coins, 0);
    EXPECT_EQ(CoinText(), "0");
    EXPECT_EQ(bought_, std::vector<std::string>{"extra_time"});
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(Showing(), (Dialog{"Item Purchased", "Overtime Added to Your Inventory !", {"Ok"}}));
    Answer("Ok");
    EXPECT_EQ(store_->tempID, 0);
    EXPECT_EQ(store_->tempIdentifer, "extra_time");

    ASSERT_TRUE(Press(0));
    EXPECT_EQ(Showing(), kNotEnoughCoins) << "a second one is no longer affordable";
}

TEST_F(StoreManagerTest, WhatThePurchaseHandlerGrantsIsSavedWithTheCoins) {
    // This handler joins the one connected in SetUp. The item it adds can reach the file only if
    // the store saves after raising the event; saving first would write 90 coins and no item.
    store_->OnVirtualItemPurchased.Connect(
        [](const std::string& identifier) { SaveData::Instance->AddItem(identifier); });
    store_->OpenStore(false);
    ASSERT_TRUE(Press(3));
    Answer("Purchase");
    const SaveData saved = SavedFile();
    EXPECT_EQ(saved.Coins, 90);
    EXPECT_EQ(saved.ItemCount("onehundred_bullets"), 1);
}

TEST_F(StoreManagerTest, CancelKeepsTheCoinsAndDoesNotSave) {
    // A change in memory that only a save would put in the file.
    SaveData::Instance->Level = 5;
    store_->OpenStore(false);
    ASSERT_TRUE(Press(0));
    Answer("Cancel");
    EXPECT_EQ(SaveData::Instance->Coins, 100);
    // The file still holds the level from SetUp's save; any save since then would have written 5.
    EXPECT_EQ(SavedFile().Level, 1) << "nothing was saved";
    EXPECT_EQ(NativeAlert::Pending(), 0u);
    EXPECT_TRUE(bought_.empty());
    EXPECT_EQ(store_->tempIdentifer, "extra_time") << "the last item asked about stays";
}

// Alerts queue: a second item pressed before the first confirmation is answered.
TEST_F(StoreManagerTest, TwoQueuedConfirmationsBuyWhatEachNamedAndNeverOverspend) {
    store_->OpenStore(false);
    ASSERT_TRUE(Press(0));
    // Ammo passes the first check because asking about Overtime has taken nothing yet: the balance
    // is still 100. This press also makes Ammo the last item asked about, so each confirmation has
    // to remember its own item.
    ASSERT_TRUE(Press(3));
    ASSERT_EQ(NativeAlert::Pending(), 2u);
    Answer("Purchase");  // "Overtime", though "Ammo" was asked about last
    EXPECT_EQ(bought_, std::vector<std::string>{"extra_time"});
    EXPECT_EQ(SaveData::Instance->Coins, 0);
    EXPECT_EQ(Showing()->message, "Do you want to buy Ammo for 10 Coins?");
    Answer("Purchase");
    EXPECT_EQ(SaveData::Instance->Coins, 0) << "the balance is checked again";
    EXPECT_EQ(bought_.size(), 1u);
    // New alerts go to the back of the queue. "Item Purchased" was added behind Ammo's
    // confirmation, and the refusal of Ammo (0 coins against 10) behind that, so they appear in
    // this order.
    EXPECT_EQ(Showing()->title, "Item Purchased");
    Answer("Ok");
    EXPECT_EQ(Showing(), kNotEnoughCoins);
    EXPECT_EQ(SavedFile().Coins, 0);
}

TEST_F(StoreManagerTest, TheOneHundredBulletsHookLogsItsLine) {
    platform::ScopedLogCapture log;
    store_->OpenStore(false);
    ASSERT_TRUE(Press(3));
    // Asking must not log the line; only the completed purchase does.
    EXPECT_FALSE(log->Contains("One Hundred Bullets"));
    Answer("Purchase");
    EXPECT_TRUE(log->Contains("One Hundred Bullets"));
}

TEST_F(StoreManagerTest, OpeningMayPauseAndClosingAlwaysRestoresTheDefaultTimeScale) {
    const struct {
        bool stopTime;
        float whileOpen;
    } cases[] = {{true, 0.01f}, {false, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stopTime);
        // Starting at 0.5 tells the outcomes apart: opening without a pause must leave 0.5, and
        // closing must set 1 rather than go back to the earlier value.
        platform::Time::SetTimeScale(0.5f);
        store_->OpenStore(c.stopTime);
        EXPECT_TRUE(store_->StorePanel->activeSelf());
        EXPECT_FLOAT_EQ(platform::Time::TimeScale(), c.whileOpen);
        store_->CloseStore();
        EXPECT_FALSE(store_->StorePanel->activeSelf());
        EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.0f);
    }
}

TEST_F(StoreManagerTest, WithTheAudioPlayerButtonsAndPurchasesAreHeard) {
    TMB_SFXController::RegisterTemplate();
    // The template has to be registered before Find can return it, and the instance has to exist
    // before audio is bound to it.
    platform::Instantiate(*platform::Template::Find(TMB_SFXController::kTemplatePath));
    TMB_SFXController& audio = *TMB_SFXController::Instance;
    store_->OpenStore(false);
    EXPECT_EQ(audio.SFXAudioSource->clip(), audio.ButtonPress);
    ASSERT_TRUE(Press(0));
    Answer("Purchase");
    // The source holds one clip at a time, so the purchase sound must have replaced the button
    // sound.
    EXPECT_EQ(audio.SFXAudioSource->clip(), audio.VirtualItemPurchase);
    EXPECT_TRUE(audio.SFXAudioSource->isPlaying());
}

TEST_F(StoreManagerTest, ASecondStoreRemovesItself) {
    platform::Ref<GameObject> second = GameObject::Create("Store 2");
    second->AddComponent<TMB_StoreManager>();
    // The Ref turns false once its object is destroyed, where a plain pointer would dangle. No
    // frame is stepped, so the second store must go at once.
    EXPECT_FALSE(second);
    EXPECT_EQ(TMB_StoreManager::Instance.Get(), store_);
    EXPECT_EQ(store_->gameObject()->scene().name(), "DontDestroyOnLoad");
}

TEST_F(StoreManagerTest, TheDemoOpensTheStoreWithTimeRunning) {
    auto* demo = GameObject::Create("Demo")->AddComponent<TMB_Demo>();
    platform::Time::SetTimeScale(1.0f);
    demo->OpenStore();
    EXPECT_TRUE(store_->StorePanel->activeSelf());
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.0f);

    // Destroyed at once rather than at the end of a frame, so the demo finds no store on the next
    // call. From here on store_ points to a dead object and must not be used.
    platform::Object::DestroyImmediate(store_->gameObject());
    platform::ScopedLogCapture log;
    demo->OpenStore();
    // The text must match the logged message letter for letter, spelling included.
    EXPECT_TRUE(log->Contains("StoreManager Instace not found !"));
}

}  // namespace
}  // namespace VantorInteractive::Tamber::Controllers
