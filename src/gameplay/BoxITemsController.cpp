/*
 * Fills a parcel with random items, shows each as a button in one of two grids, and lets the
 * player move items between them before a verdict is taken. CrntBoxItems and RemovedItems hold the
 * item numbers, while the buttons mirror them and carry the number in their label, which a click
 * reads back. Selecting records the item, its button and a highlight; moving uses that record and
 * then clears it. The check calls pass the parcel's verdict to the game controller and hide the
 * panel but leave both lists filled, so ResetUI has to run before the next SetBoxItems.
 */
#include "gameplay/BoxITemsController.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cstddef>

#include "gameplay/TMB_GameController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/io/Resources.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// File names of the shipped pictures, by item number: harmless things at even numbers,
// contraband at odd ones (see tools/make_item_pictures.cpp, which draws them).
constexpr std::array<const char*, BoxITemsController::kItemCount> kPictureNames{
    "00_Bread",      "01_Pills",     "02_Apple", "03_Syringe", "04_Book",  "05_Knife",
    "06_Toothbrush", "07_PowderBag", "08_Soap",  "09_Phone",   "10_Socks", "11_Pistol"};

TMB_GameController* Controller() {
    return TMB_GameController::CurrentFor("Parcel view");
}

bool Contains(const std::vector<std::int32_t>& list, std::int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Removes at most one entry, and does nothing when the value is absent.
void EraseFirst(std::vector<std::int32_t>& list, std::int32_t value) {
    auto found = std::find(list.begin(), list.end(), value);
    if (found != list.end()) list.erase(found);
}

// The item number a button shows in its label (child 1), or -1 when it holds none.
std::int32_t ItemNumberOf(const platform::GameObject& button) {
    platform::Text* label =
        button.childCount() > 1 ? button.GetChild(1)->GetComponent<platform::Text>() : nullptr;
    if (!label) return -1;
    const std::string& digits = label->text();
    std::int32_t number = -1;
    // The whole label must be a number: "7" gives 7, while "7a", an empty label and "-3" all give
    // -1.
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() || number < 0) return -1;
    return number;
}

void SetParentKeepingLayout(platform::GameObject& child, platform::Transform* parent) {
    if (auto* rect = dynamic_cast<platform::RectTransform*>(child.transform()))
        rect->SetParent(parent, false);
    else
        child.transform()->SetParent(parent, false);
}
}  // namespace

std::string BoxITemsController::ItemPicturePath(std::int32_t item) {
    // The number is used as an array index, and the assert disappears in NDEBUG builds, so callers
    // must stay within 0 to 11.
    assert(item >= 0 && item < kItemCount);
    return std::string("Items/") + kPictureNames[static_cast<std::size_t>(item)];
}

std::vector<platform::Sprite> BoxITemsController::LoadItemPictures() {
    std::vector<platform::Sprite> pictures;
    pictures.reserve(kItemCount);
    for (std::int32_t item = 0; item < kItemCount; ++item) {
        platform::Sprite picture{ItemPicturePath(item), nullptr};
        picture.texture = platform::Resources::Load<platform::Texture>(picture.name);
        // The entry is added even when its texture did not load; skipping it would shift every
        // later picture onto the wrong item number.
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

std::int32_t BoxITemsController::FirstForbidden(const std::vector<std::int32_t>& list) {
    // List order decides, not the lowest number: {4, 7, 1} gives 7. As item numbers start at 0, -1
    // cannot be mistaken for an item.
    auto found = std::find_if(list.begin(), list.end(), IsForbidden);
    return found == list.end() ? -1 : *found;
}

std::string BoxITemsController::ItemName(std::int32_t item) {
    assert(item >= 0 && item < kItemCount);
    static constexpr std::array<const char*, kItemCount> kNames{
        "Bread",      "Pills",      "Apple", "Syringe", "Book",  "Knife",
        "Toothbrush", "Powder bag", "Soap",  "Phone",   "Socks", "Pistol"};
    return kNames[static_cast<std::size_t>(item)];
}

bool BoxITemsController::contain_odd(const std::vector<std::int32_t>& list) {
    // An empty list gives false, so a parcel with everything taken out passes.
    return std::any_of(list.begin(), list.end(), IsForbidden);
}

void BoxITemsController::Start() {
    // The result is dropped on purpose; the call is made here for its error log.
    HasEveryPicture();
}

bool BoxITemsController::HasEveryPicture() {
    if (Items.size() >= static_cast<std::size_t>(kItemCount)) return true;
    // A hidden view may be filled before it ever starts: report whichever comes first.
    if (!pictureFaultReported_)
        platform::Log::Error("Parcel view '" + gameObject()->name() + "' has " +
                             std::to_string(Items.size()) + " item pictures, needs " +
                             std::to_string(kItemCount));
    pictureFaultReported_ = true;
    return false;
}

void BoxITemsController::SetBoxItems() {
    // Without every picture the player could not tell contraband from harmless items.
    if (!HasEveryPicture()) return;
    // The upper bound is exclusive, hence the + 1 to make five items possible.
    const std::int32_t count = platform::Random::Range(kMinItems, kMaxItems + 1);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t item = RandomItemIndexGenerator();
        // Reached when earlier fills have used up all twelve numbers. With ten items already
        // present, two more are added, the third draw gives -1, and those two stay in the parcel.
        if (item < 0) {
            platform::Log::Error("Parcel view filled again before it was reset");
            return;
        }
        // Recorded before the next draw, which consults this list to keep the items distinct.
        CrntBoxItems.push_back(item);
        CreateItemButton(item, Grid::Parcel);
    }
}

std::int32_t BoxITemsController::RandomItemIndexGenerator() {
    // Drawing again until the number is new would never end with every number taken.
    bool anyFree = false;
    for (std::int32_t item = 0; item < kItemCount && !anyFree; ++item)
        anyFree = !Contains(CrntBoxItems, item);
    // This return leaves TempItemIndex at the last number drawn successfully.
    if (!anyFree) return -1;
    std::int32_t item = 0;
    do {
        item = platform::Random::Range(0, kItemCount);
    } while (Contains(CrntBoxItems, item));
    TempItemIndex = item;
    return item;
}

platform::GameObject* BoxITemsController::CreateItemButton(std::int32_t item, Grid grid) {
    platform::Transform* holder =
        (grid == Grid::Parcel ? BoxItemsBtnHolder : RemovedItemsBtnHolder).Get();
    if (!BoxItemsBtnTemplate || !holder) {
        platform::Log::Error("Parcel view has no item button template or grid assigned !");
        return nullptr;
    }
    platform::GameObject* button = platform::Instantiate(BoxItemsBtnTemplate, holder);
    // Such a button stays in the grid, but without picture, label or click handler.
    if (button->childCount() < 2) {
        platform::Log::Error("Parcel item button needs an image and a label as children");
        return button;
    }
    if (auto* picture = button->GetChild(0)->GetComponent<platform::Image>()) {
        if (static_cast<std::size_t>(item) < Items.size())
            picture->SetSprite(Items[static_cast<std::size_t>(item)]);
        else
            platform::Log::Warning("Parcel view has no picture for item " + std::to_string(item));
    }
    // This label is also data: ItemNumberOf parses it on a click, so any text other than the plain
    // decimal number would make the button unselectable.
    if (auto* label = button->GetChild(1)->GetComponent<platform::Text>())
        label->SetText(std::to_string(item));
    if (auto* control = button->GetComponent<platform::Button>()) {
        // The buttons may outlive the view in content's hierarchy: check it on every click.
        platform::Ref<BoxITemsController> self(this);
        platform::Ref<platform::GameObject> clicked(button);
        // The grid is fixed when the listener is made. That holds because a moved item gets a new
        // button in the other grid instead of having its old one reparented.
        control->onClick().AddListener([self, clicked, grid] {
            if (!self || !clicked) return;
            if (grid == Grid::Parcel)
                self->SetBoxItemIndex(clicked.Get());
            else
                self->SetRemovedItemIndex(clicked.Get());
        });
    }
    return button;
}

void BoxITemsController::SetBoxItemIndex(platform::GameObject* button) {
    Select(button, Grid::Parcel);
}

void BoxITemsController::SetRemovedItemIndex(platform::GameObject* button) {
    Select(button, Grid::Removed);
}

void BoxITemsController::Select(platform::GameObject* button, Grid grid) {
    assert(button);
    const std::int32_t item = ItemNumberOf(*button);
    if (item < 0) {
        platform::Log::Warning("Parcel item button '" + button->name() + "' holds no item number");
        return;
    }
    const bool parcel = grid == Grid::Parcel;
    (parcel ? CrnBoxBtnRef : CrnRmvBtnRef) = button;
    (parcel ? SlctdItemIndx : RmvItemIndx) = item + 1;
    // The selection is already stored by now, so a view without a highlight object can still move
    // items.
    platform::GameObject* highlight = (parcel ? BoxItemsHiglight : RmvdItemsHighlight).Get();
    if (!highlight) return;
    highlight->SetActive(true);
    SetParentKeepingLayout(*highlight, button->transform());
    // Stretched over the button with no offsets, the frame follows the button's size.
    if (auto* frame = dynamic_cast<platform::RectTransform*>(highlight->transform())) {
        frame->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        frame->SetSizeDelta({0.0f, 0.0f});
        frame->SetAnchoredPosition({0.0f, 0.0f});
    }
}

void BoxITemsController::Removeitem() {
    MoveSelected(Grid::Parcel);
}

void BoxITemsController::RestoreItem() {
    MoveSelected(Grid::Removed);
}

// Moves one item by building a new button in the target grid and destroying the old one. With
// parcel {4, 7, 2} and item 7 selected, SlctdItemIndx is 8; afterwards the parcel is {4, 2}, the
// removed list gains 7 and the selection is 0.
void BoxITemsController::MoveSelected(Grid from) {
    const bool parcel = from == Grid::Parcel;
    // A reference, so that the reset at the end clears the member itself; a second press without a
    // new selection then returns at once.
    std::int32_t& selected = parcel ? SlctdItemIndx : RmvItemIndx;
    if (selected <= 0) return;
    const std::int32_t item = selected - 1;
    CreateItemButton(item, parcel ? Grid::Removed : Grid::Parcel);
    (parcel ? RemovedItems : CrntBoxItems).push_back(item);
    EraseFirst(parcel ? CrntBoxItems : RemovedItems, item);
    // The highlight is a child of the selected button, so it has to be moved out before that
    // button is destroyed, or it would go with it.
    ParkHighlight(parcel ? BoxItemsHiglight : RmvdItemsHighlight);
    platform::Ref<platform::GameObject>& button = parcel ? CrnBoxBtnRef : CrnRmvBtnRef;
    if (button) platform::Object::Destroy(button.Get());
    button = nullptr;
    selected = 0;
}

void BoxITemsController::ParkHighlight(const platform::Ref<platform::GameObject>& highlight) {
    if (!highlight) return;
    // The view's own transform is the resting place, outside both grids' buttons.
    SetParentKeepingLayout(*highlight, transform());
    highlight->SetActive(false);
}

void BoxITemsController::CheckDrugsCall(platform::GameObject* panel) {
    // Without a controller no verdict is reported, yet the view still closes.
    if (TMB_GameController* gc = Controller()) {
        gc->NoteContraband(FirstForbidden(CrntBoxItems));
        gc->SetBoxDrugResult(contain_odd(CrntBoxItems));
    }
    CloseAfterCheck(panel);
}

void BoxITemsController::CheckforDrugs(platform::GameObject* panel) {
    if (TMB_GameController* gc = Controller()) {
        gc->NoteContraband(FirstForbidden(CrntBoxItems));
        // The one difference from CheckDrugsCall: the verdict goes to SetTaskResult rather than
        // SetBoxDrugResult.
        gc->SetTaskResult(contain_odd(CrntBoxItems));
    }
    CloseAfterCheck(panel);
}

void BoxITemsController::CloseAfterCheck(platform::GameObject* panel) {
    // Drops both selections, so a reopened panel starts with nothing highlighted or ready to move.
    SetHighlightStates();
    if (panel) panel->SetActive(false);
}

void BoxITemsController::SetHighlightStates() {
    ParkHighlight(BoxItemsHiglight);
    ParkHighlight(RmvdItemsHighlight);
    SlctdItemIndx = 0;
    RmvItemIndx = 0;
    CrnBoxBtnRef = nullptr;
    CrnRmvBtnRef = nullptr;
}

void BoxITemsController::ResetUI() {
    // The frames may sit on buttons about to go, and a selection must not outlive its button.
    SetHighlightStates();
    DestroyButtons(BoxItemsBtnHolder.Get());
    DestroyButtons(RemovedItemsBtnHolder.Get());
    // The next fill draws only numbers missing from this list, so clearing it makes all twelve
    // available again.
    CrntBoxItems.clear();
    RemovedItems.clear();
    TempItemIndex = 0;
}

// Destroys every child of the grid, whatever it is, but keeps the grid itself for the next fill. A
// highlight still attached to a button would be lost, so ResetUI parks both first.
void BoxITemsController::DestroyButtons(platform::Transform* parent) {
    if (!parent) return;
    for (std::size_t i = 0; i < parent->childCount(); ++i)
        platform::Object::Destroy(parent->GetChild(i)->gameObject());
}
