/*
 * Builds the coin store's card on a screen's canvas and binds it to the run's one store.
 * BuildStorePanel fetches or makes the store, lays out the balance, item buttons and close button,
 * and puts the new widgets into the store's fields before it calls Initialize. A purchase goes
 * from the store's event through GrantStoreItem into the save, where StoreShelf reads it back for
 * the owned counts. The open and close handlers look the store up when pressed instead of keeping
 * a pointer.
 */
#include "content/StorePanel.h"

#include <cstddef>
#include <string>
#include <vector>

#include "VantorInteractive/Tamber/SaveData.h"
#include "VantorInteractive/Tamber/TMB_StoreManager.h"
#include "content/DiscSprite.h"
#include "content/PanelStyle.h"
#include "content/StoreCatalogue.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/BackButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace content {
namespace {

using platform::Button;
using platform::GameObject;
using platform::Image;
using platform::Ref;
using platform::Text;
using platform::TextAnchor;
using platform::UiBuilder;
using VantorInteractive::Tamber::Controllers::TMB_StoreManager;
using VantorInteractive::Tamber::Generic::SaveData;
using VantorInteractive::Tamber::Generic::VirtualItem;

// Three items take 3 * 290 + 2 * 30 = 930 of the card's 980 units. A fourth would need 1250, so a
// longer catalogue calls for new sizes here.
constexpr glm::vec2 kCardSize{980.0f, 600.0f};
constexpr glm::vec2 kItemSize{290.0f, 380.0f};
constexpr float kItemGap = 30.0f;
constexpr glm::vec4 kItemFace{0.15f, 0.18f, 0.24f, 1.0f};
constexpr glm::vec4 kIconWell{0.09f, 0.11f, 0.15f, 1.0f};
constexpr glm::vec4 kCoin{1.0f, 0.80f, 0.22f, 1.0f};
constexpr glm::vec4 kCaption{0.70f, 0.74f, 0.80f, 1.0f};
constexpr glm::vec4 kOwned{0.55f, 0.90f, 0.62f, 1.0f};

// Picks the wording by count: with passes, 0 gives "You have no passes", 1 gives "You have 1 pass"
// and 3 gives "You have 3 passes".
std::string HeldText(const StoreGrant& grant, int held) {
    if (held == 0) return std::string("You have no ") + grant.many;
    return "You have " + std::to_string(held) + " " + (held == 1 ? grant.one : grant.many);
}

// How many of what an item gives the player holds, under each item: the store itself only
// knows prices, so a purchase shows here once the save has it.
class StoreShelf : public platform::Component {
public:
    // Ties a label to the grant whose inventory entry it counts. The pass and the pack fill the
    // same entry, so their two lines show the same number.
    struct Line {
        StoreGrant grant;
        Ref<Text> text;
    };
    std::vector<Line> lines;

    // Reads the counts afresh on each call, so nothing has to tell the shelf about a purchase.
    // Without a save the lines show zero, and a label that is gone is skipped.
    void LateUpdate() override {
        const SaveData* save = SaveData::Instance.get();
        for (Line& line : lines) {
            if (!line.text) continue;
            const int held = save ? save->ItemCount(line.grant.inventoryItem) : 0;
            line.text->SetText(HeldText(line.grant, held));
        }
    }
};

// The run's store, made on first use. Made while a scene is being built, it wakes (and
// becomes the instance, and persistent) only when that scene starts, so it is handed back
// here rather than looked up.
TMB_StoreManager& TheStore() {
    // Instance is set only once the store has woken. A second call while the same scene is being
    // built would not find the first store and would make another.
    if (TMB_StoreManager::Instance) return *TMB_StoreManager::Instance;
    auto* store = GameObject::Create("StoreManager")->AddComponent<TMB_StoreManager>();
    store->VirtualItems = StoreCatalogue();
    // The store's one handler, for the whole run: it lives as long as the store.
    store->OnVirtualItemPurchased.Connect(
        [](const std::string& identifier) { GrantStoreItem(identifier); });
    return *store;
}

GameObject* AddCoinBalance(UiBuilder& card, TMB_StoreManager& store) {
    GameObject* balance = card.AddNode("Balance", {.position = {360, 250}, .size = {200, 52}});
    UiBuilder in(balance->transform());
    in.AddPanel("Backing", {.size = {200, 52}}, kIconWell)->SetRaycastTarget(false);
    Image* coin = in.AddPanel("Coin", {.position = {-66, 0}, .size = {34, 34}}, kCoin);
    coin->SetSprite(DiscSprite());
    coin->SetRaycastTarget(false);
    // Coins now points at this scene's label; each newly built panel replaces the one before.
    store.Coins = in.AddLabel("Coins", {.position = {22, 0}, .size = {130, 48}}, "0", 30,
                              {1, 1, 1, 1}, TextAnchor::MiddleLeft);
    return balance;
}

// One item: its picture, name, what it does, how many the player has and its price. The
// store fills "Name", "Price" and "Icon"; the rest is the game's.
Button* AddItemButton(UiBuilder& row, const VirtualItem& item, float x, StoreShelf& shelf) {
    Image* face =
        row.AddPanel("Item_" + item.Identifier, {.position = {x, 0}, .size = kItemSize}, kItemFace);
    // The button sits on the face itself, and the pictures laid over it ignore raycasts so that a
    // tap on them still reaches it.
    auto* button = face->gameObject()->AddComponent<Button>();
    UiBuilder in(face->transform());
    in.AddPanel("IconWell", {.position = {0, 100}, .size = {150, 150}}, kIconWell)
        ->SetRaycastTarget(false);
    Image* icon = in.AddPanel("Icon", {.position = {0, 100}, .size = {128, 128}}, {1, 1, 1, 1});
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    in.AddLabel("Name", {.position = {0, -2}, .size = {270, 36}}, "", 27);
    Text* description = in.AddLabel("Description", {.position = {0, -56}, .size = {260, 62}},
                                    item.Description, 19, kCaption);
    description->SetWrap(true);
    Text* owned = in.AddLabel("Owned", {.position = {0, -106}, .size = {260, 28}}, "", 19, kOwned);
    Image* coin = in.AddPanel("Coin", {.position = {-42, -152}, .size = {28, 28}}, kCoin);
    coin->SetSprite(DiscSprite());
    coin->SetRaycastTarget(false);
    in.AddLabel("Price", {.position = {32, -152}, .size = {100, 40}}, "", 30, kCoin,
                TextAnchor::MiddleLeft);
    const StoreGrant grant = GrantOf(item.Identifier);
    // An item without a grant gets no line and its label stays empty. This also keeps a null entry
    // name from reaching ItemCount.
    if (grant.inventoryItem) shelf.lines.push_back({grant, owned});
    return button;
}

void AddItems(UiBuilder& card, TMB_StoreManager& store, StoreShelf& shelf) {
    GameObject* row =
        card.AddNode("Items", {.position = {0, -10}, .size = {kCardSize.x, kItemSize.y}});
    UiBuilder in(row->transform());
    const float count = static_cast<float>(store.VirtualItems.size());
    // Centres the row on zero. With three items the step is 290 + 30 = 320, so first is -(3 - 1) *
    // 320 / 2 = -320 and the items land at -320, 0 and 320.
    const float first = -(count - 1.0f) * (kItemSize.x + kItemGap) / 2.0f;
    for (std::size_t i = 0; i < store.VirtualItems.size(); ++i) {
        // Taken by reference, so the button is stored in the store's own list and not in a copy.
        VirtualItem& item = store.VirtualItems[i];
        item.ItemButton = AddItemButton(
            in, item, first + static_cast<float>(i) * (kItemSize.x + kItemGap), shelf);
    }
}

void AddCloseButton(UiBuilder& card) {
    Button* close =
        card.AddButton("CloseStoreButton", {.position = {0, -252}, .size = {220, 56}}, "Close");
    close->gameObject()->AddComponent<platform::BackButton>();
    close->onClick().AddListener([] {
        if (TMB_StoreManager::Instance) TMB_StoreManager::Instance->CloseStore();
    });
}

}  // namespace

GameObject* BuildStorePanel(platform::Transform* canvas, Button* openButton) {
    TMB_StoreManager& store = TheStore();
    UiBuilder ui(canvas);
    ModalCard modal = AddModalCard(ui, "StorePanel", kCardSize);
    UiBuilder& card = modal.inside;
    card.AddLabel("Title", {.position = {-250, 250}, .size = {400, 56}}, "Guard Store", 40,
                  {1, 1, 1, 1}, TextAnchor::MiddleLeft);
    card.AddLabel("Subtitle", {.position = {-250, 212}, .size = {400, 30}},
                  "Spend the coins you earn on shift", 20, kCaption, TextAnchor::MiddleLeft);
    AddCoinBalance(card, store);
    auto* shelf = modal.root->AddComponent<StoreShelf>();
    AddItems(card, store, *shelf);
    AddCloseButton(card);

    store.StorePanel = modal.root;
    // Comes after the panel, balance label and item buttons are set, so the store starts on this
    // scene's widgets and not on those of an earlier scene.
    store.Initialize();
    if (openButton)
        openButton->onClick().AddListener([] {
            if (TMB_StoreManager::Instance) TMB_StoreManager::Instance->OpenStore(false);
        });
    return modal.root;
}

}  // namespace content
