// The game's store panel on a menu-like screen, worked through the pointer path as a player
// does: opening it, buying each item on sale, closing it, and coming back to a new screen.

#include "content/StorePanel.h"

#include <gtest/gtest.h>

#include <string>

#include "VantorInteractive/Tamber/TMB_SaveSystem.h"
#include "VantorInteractive/Tamber/TMB_StoreManager.h"
#include "content/StoreCatalogue.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/io/Json.h"
#include "platform/services/NativeAlert.h"
#include "platform/ui/BackButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiQuery.h"
#include "support/KitFixture.h"

namespace {

using platform::GameObject;
using platform::NativeAlert;
using platform::UiQuery;
using VantorInteractive::Tamber::Controllers::TMB_StoreManager;
using VantorInteractive::Tamber::Generic::GameManager;
using VantorInteractive::Tamber::Generic::SaveData;
using VantorInteractive::Tamber::Generic::TMB_SaveSystem;

// Buys from the store panel by clicks on two small screens that share one builder, and checks the
// panel's texts and the save file afterwards. The two names let a test leave one screen for
// another that builds a panel of its own, while the store manager carries on. A purchase runs from
// the item button through a confirming alert and a receipt alert. Coins are set in the save before
// each purchase, so the expected balance is exact.
constexpr const char* kScreens[] = {"Menu", "OtherMenu"};

// A screen with a store button and the store panel built over it, as the main menu has.
void BuildScreen(platform::Scene) {
    // The canvas is made first because the button and the panel both hang from its transform.
    GameObject* canvas = GameObject::CreateUI("Canvas");
    platform::UiBuilder::MakeCanvas(*canvas, platform::Canvas::kLandscape, 0);
    platform::Button* open = platform::UiBuilder(canvas->transform())
                                 .AddButton("StoreButton", {.position = {0, -300}}, "Store");
    // The button is handed over so that the panel can open from it; the tests open the store by
    // clicking it.
    content::BuildStorePanel(canvas->transform(), open);
}

class StorePanelTest : public support::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // Both names are registered before the load, which looks the scene up by name.
        for (const char* name : kScreens) platform::SceneManager::RegisterScene(name, BuildScreen);
        ASSERT_TRUE(platform::World::Instance().LoadSceneNow("Menu"));
        GameManager::Instance().InitializeGame();
        Step();
    }
    void TearDown() override {
        // The registrations are not tied to the fixture object, so they are taken back here,
        // before the base class tears down.
        for (const char* name : kScreens) platform::SceneManager::UnregisterScene(name);
        KitTest::TearDown();
    }

    // Saves as well, so the file and memory agree on the balance before a purchase. An inventory
    // changed just before is written out with it.
    static void SetCoins(int coins) {
        SaveData::Instance->Coins = coins;
        TMB_SaveSystem::SaveProgress();
    }
    // Presses the item and confirms, as a player buying it does.
    static void Buy(const std::string& identifier) {
        // Two alerts follow one another, and both are answered; a receipt left open would still be
        // the current alert at the next purchase. A failed ASSERT leaves this helper but not the
        // test that called it.
        ASSERT_TRUE(UiQuery::Click("Item_" + identifier));
        ASSERT_TRUE(NativeAlert::Current());
        ASSERT_EQ(NativeAlert::Current()->title, "Confirm your purchase");
        NativeAlert::Answer(0);
        ASSERT_TRUE(NativeAlert::Current());
        EXPECT_EQ(NativeAlert::Current()->title, "Item Purchased");
        NativeAlert::Answer(0);
    }
    // Reads the balance and items back from disk, which shows that a purchase was saved and not
    // merely held in memory.
    static SaveData SavedFile() {
        SaveData saved;
        platform::FromJsonOverwrite(*platform::Storage::ReadText(TMB_SaveSystem::GetSavePath()),
                                    saved);
        return saved;
    }
    // The path is relative to the store panel. A missing object or text gives a marker such as
    // "<no Card/Balance/Coins>", so the comparison fails with the path in its message instead of
    // following a null pointer.
    static std::string TextOf(const char* path) {
        platform::Transform* t = TMB_StoreManager::Instance->StorePanel->transform()->Find(path);
        auto* text = t ? t->GetComponent<platform::Text>() : nullptr;
        return text ? text->text() : "<no " + std::string(path) + ">";
    }
    // Asks the manager for its panel on each call, so after a change of screen this looks at the
    // new one.
    static bool PanelShown() { return TMB_StoreManager::Instance->StorePanel->activeInHierarchy(); }
};

TEST_F(StorePanelTest, TheStoreButtonOpensItAPackGivesThreePassesAndCloseLeaves) {
    // Enough for the pack at 250 with 10 left over, the balance expected after the purchase.
    SetCoins(260);
    EXPECT_FALSE(PanelShown());
    ASSERT_TRUE(UiQuery::Click("StoreButton"));
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(TextOf("Card/Balance/Coins"), "260");
    EXPECT_EQ(TextOf("Card/Items/Item_extra_time_pack/Price"), "250");
    Step();
    // The owned line is read after a frame, whereas the balance and price above are read straight
    // after the click.
    EXPECT_EQ(TextOf("Card/Items/Item_extra_time/Owned"), "You have no passes");

    Buy(content::kOvertimePack);
    Step();
    EXPECT_EQ(TextOf("Card/Balance/Coins"), "10");
    // The pack is stored as three single passes, not as an item of its own, so the pass row and
    // the pack row below show the same count.
    EXPECT_EQ(SavedFile().ItemCount(content::kOvertimePass), 3);
    EXPECT_EQ(TextOf("Card/Items/Item_extra_time/Owned"), "You have 3 passes");
    EXPECT_EQ(TextOf("Card/Items/Item_extra_time_pack/Owned"), "You have 3 passes");

    platform::Button* close = UiQuery::FindButton("CloseStoreButton");
    ASSERT_TRUE(close);
    // Checks that the component is there; the panel is closed by the click that follows.
    EXPECT_TRUE(close->GetComponent<platform::BackButton>()) << "Escape closes the store";
    ASSERT_TRUE(UiQuery::Click(close));
    EXPECT_FALSE(PanelShown());
}

TEST_F(StorePanelTest, EachItemOnSaleGivesWhatItsDescriptionPromises) {
    const struct {
        const char* identifier;
        const char* held;
        int count;
    } cases[] = {{content::kOvertimePass, content::kOvertimePass, 1},
                 {content::kOvertimePack, content::kOvertimePass, content::kPassesInPack},
                 {content::kRiotHelmet, content::kRiotHelmet, 1}};
    // An item put on sale without a row in the table fails here instead of going untested.
    ASSERT_EQ(TMB_StoreManager::Instance->VirtualItems.size(), std::size(cases));
    ASSERT_TRUE(UiQuery::Click("StoreButton"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        // Without this the counts would add up: the pass from the first row and the pack's three
        // would make 4 where 3 is expected.
        SaveData::Instance->Inventory.clear();
        // Stays at -1 if the identifier is not on sale, and the assertion below then stops the
        // test before a purchase is tried.
        int price = -1;
        for (const auto& item : TMB_StoreManager::Instance->VirtualItems)
            if (item.Identifier == c.identifier) price = item.Price;
        ASSERT_GT(price, 0);
        // The balance is exactly the price, so ending at 0 shows that the full price was taken
        // once.
        SetCoins(price);
        Buy(c.identifier);
        EXPECT_EQ(SavedFile().Coins, 0);
        EXPECT_EQ(SavedFile().ItemCount(c.held), c.count);
    }
}

TEST_F(StorePanelTest, TheStoreOutlivesTheScreenAndServesTheNextOnesPanel) {
    SetCoins(300);
    // Kept to compare identity: the manager found after the scene change must be this same object,
    // not a new one of the same type.
    TMB_StoreManager* store = TMB_StoreManager::Instance.Get();
    ASSERT_TRUE(store);
    platform::SceneManager::LoadScene("OtherMenu");
    // LoadScene is followed by frames, unlike LoadSceneNow in SetUp; the name check below makes
    // sure the change has happened.
    Step(2);
    ASSERT_EQ(platform::SceneManager::GetActiveScene().name(), "OtherMenu");
    EXPECT_EQ(TMB_StoreManager::Instance.Get(), store) << "one store for the whole run";
    EXPECT_EQ(GameObject::FindObjectsOfType<TMB_StoreManager>().size(), 1u);
    ASSERT_TRUE(UiQuery::Click("StoreButton"));
    EXPECT_TRUE(PanelShown()) << "the new screen's panel";
    // The purchase works on the new panel with the coins set on the old screen: 300 less 150 for
    // the helmet leaves the 150 read below.
    Buy(content::kRiotHelmet);
    EXPECT_EQ(SavedFile().ItemCount(content::kRiotHelmet), 1);
    EXPECT_EQ(TextOf("Card/Balance/Coins"), "150");
}

}  // namespace
