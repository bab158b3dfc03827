#pragma once
// One parcel opened on screen: a grid of item buttons drawn at random, and a grid of the items
// the guard took out. The guard selects an item in either grid and moves it across with the
// remove and put-back buttons; the check buttons report whether a forbidden item is still in
// the parcel. The parcel task uses one view per parcel, the receive-prisoner task one for the
// new prisoner's belongings.
//
// An item's number is its position in Items. Forbidden items sit at the odd positions, so the
// verdict is a parity test and the pictures decide what the player sees as contraband.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"

class BoxITemsController : public platform::Component {
public:
    // Item numbers are drawn from 0 .. kItemCount - 1.
    static constexpr std::int32_t kItemCount = 12;
    static constexpr std::int32_t kMinItems = 3;
    static constexpr std::int32_t kMaxItems = 5;

    // Index = item number; at least kItemCount entries. A shorter list is a configuration
    // fault: it is reported once, and the view then fills no parcel.
    std::vector<platform::Sprite> Items;
    // Child 0 carries an Image (the picture), child 1 a Text (the item number in decimal); the
    // root carries the Button.
    platform::Template BoxItemsBtnTemplate;
    platform::Ref<platform::Transform> BoxItemsBtnHolder;
    platform::Ref<platform::Transform> RemovedItemsBtnHolder;
    // Content's own; no operation here reads it.
    platform::Ref<platform::GameObject> PickUpBoxBtn;
    std::vector<std::int32_t> CrntBoxItems;
    std::vector<std::int32_t> RemovedItems;
    // Selected item number + 1; 0 = nothing selected.
    std::int32_t SlctdItemIndx = 0;
    std::int32_t RmvItemIndx = 0;
    std::int32_t TempItemIndex = 0;
    platform::Ref<platform::GameObject> CrnBoxBtnRef;
    platform::Ref<platform::GameObject> CrnRmvBtnRef;
    platform::Ref<platform::GameObject> BoxItemsHiglight;
    platform::Ref<platform::GameObject> RmvdItemsHighlight;

    void Start() override;

    // The shipped item pictures under resources/Items, in item-number order. A picture that
    // does not load is an empty sprite (the button shows its plain face) and one warning.
    static std::vector<platform::Sprite> LoadItemPictures();
    // Resource path of the shipped picture of an item number.
    static std::string ItemPicturePath(std::int32_t item);
    // The rule every check uses: odd item numbers are forbidden.
    static bool IsForbidden(std::int32_t item) { return item % 2 != 0; }
    static bool contain_odd(const std::vector<std::int32_t>& list);
    // The first forbidden item of `list`, or -1.
    static std::int32_t FirstForbidden(const std::vector<std::int32_t>& list);
    // The item's name as the player reads it ("Powder bag").
    static std::string ItemName(std::int32_t item);

    // Adds 3 to 5 distinct items to the parcel. It does not empty the parcel: ResetUI does.
    void SetBoxItems();
    // An item number not yet in the parcel (also kept in TempItemIndex); -1 when every item
    // number is already in it.
    std::int32_t RandomItemIndexGenerator();
    void SetBoxItemIndex(platform::GameObject* button);
    void SetRemovedItemIndex(platform::GameObject* button);
    void Removeitem();
    void RestoreItem();
    // The parcel task's check: stores the parcel's verdict in the task, then closes the view.
    void CheckDrugsCall(platform::GameObject* panel);
    // The receive-prisoner task's check: sets that task's verdict, then closes the view.
    void CheckforDrugs(platform::GameObject* panel);
    void SetHighlightStates();
    void ResetUI();
    void DestroyButtons(platform::Transform* parent);

private:
    enum class Grid { Parcel, Removed };

    platform::GameObject* CreateItemButton(std::int32_t item, Grid grid);
    void Select(platform::GameObject* button, Grid grid);
    // Moves the selected item of `from` into the other grid.
    void MoveSelected(Grid from);
    void ParkHighlight(const platform::Ref<platform::GameObject>& highlight);
    void CloseAfterCheck(platform::GameObject* panel);
    // False with a short picture list, which is reported the first time it is seen.
    bool HasEveryPicture();

    bool pictureFaultReported_ = false;
};
