// The task panels built on the gameplay test prison and worked the way the player and the bot
// do: by clicking controls by name through the pointer path.

#include "content/TaskPanels.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "gameplay/BoxCheckingTaskController.h"
#include "gameplay/BoxITemsController.h"
#include "gameplay/GameplayFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiQuery.h"

namespace {

using gameplay_test::TaskTypes;
using platform::Button;
using platform::GameObject;
using platform::Ref;
using platform::UiQuery;

// Turns a missing object into an exception, which gtest reports as a failure of the running test.
// Unlike a fatal ASSERT it works in helpers that return a value.
template <class T>
T& Must(T* object) {
    if (!object) throw std::logic_error("missing scene piece");
    return *object;
}

// Any object below `root` by name, shown or not.
GameObject* Named(GameObject& root, const std::string& name) {
    // The root itself is tried first, then each child's whole subtree in order, so with repeated
    // names the first in that order wins.
    if (root.name() == name) return &root;
    for (std::size_t i = 0; i < root.childCount(); ++i)
        if (GameObject* found = Named(*root.GetChild(i), name)) return found;
    return nullptr;
}

std::string TextOf(GameObject& root, const std::string& name) {
    return Must(Must(Named(root, name)).GetComponent<platform::Text>()).text();
}

// Child 0 of a tile is its picture and child 1 the item's number as text. The number is read even
// though that child is inactive; stoi throws if the text is no number.
int ItemOf(const GameObject& button) {
    return std::stoi(Must(button.GetChild(1)->GetComponent<platform::Text>()).text());
}

// The live item buttons of one grid ("Parcel" or "Removed") of a view.
std::vector<GameObject*> ItemButtons(GameObject& view, const char* grid) {
    GameObject& holder = Must(Named(view, grid));
    std::vector<GameObject*> buttons;
    // Destroy only marks an object at first, so tiles already on their way out may still hang
    // under the grid and must not be clicked or counted.
    for (std::size_t i = 0; i < holder.childCount(); ++i)
        if (!holder.GetChild(i)->IsDestroyRequested()) buttons.push_back(holder.GetChild(i));
    return buttons;
}

// Gives a copy of the numbers, so a caller can move items while looping over them although each
// move changes the tiles.
std::vector<int> ItemsIn(GameObject& view, const char* grid) {
    std::vector<int> items;
    for (GameObject* button : ItemButtons(view, grid)) items.push_back(ItemOf(*button));
    return items;
}

// A test sets BeforePanels if it needs extra controls, then calls LoadPanels, which builds the
// prison and its panels together. The item helpers work on a view that is already open.
class TaskPanelsTest : public gameplay_test::GameplayTest {
protected:
    content::TaskPanelButtons Buttons;
    // Extra set-up on the canvas before the panels are built on it.
    std::function<void(TMB_GameController&, GameObject&)> BeforePanels;

    static GameObject& CanvasOf(TMB_GameController& gc) {
        return *gc.Interface.BriefingText->transform()->parent()->gameObject();
    }

    void LoadPanels(platform::Template task = {}) {
        // Must be set before LoadPrison, which uses it. BeforePanels goes first, so its controls
        // are on the canvas before the panels and lie under them; an empty template adds no task.
        Configure = [this, task](TMB_GameController& gc) {
            if (BeforePanels) BeforePanels(gc, CanvasOf(gc));
            Buttons = content::BuildTaskPanels(gc, CanvasOf(gc));
            if (task) gc.SchedulerInstance->RandomTasksList.push_back(task);
        };
        LoadPrison();
        Resume();
    }

    // Clicks the button of `item` in a grid of the view; the grid is laid out on the frame
    // after it changes.
    static void ClickItem(GameObject& view, const char* grid, int item) {
        for (GameObject* button : ItemButtons(view, grid))
            if (ItemOf(*button) == item) {
                EXPECT_EQ(button->name(), "ItemButton");
                ASSERT_TRUE(UiQuery::Click(button->GetComponent<Button>())) << item;
                return;
            }
        FAIL() << "no button for item " << item << " in " << grid;
    }
    // The action button works on the selected tile, so the selection comes first. The closing step
    // lets the grids be laid out again, without which the next lookup could read old tiles.
    void MoveItem(GameObject& view, const char* grid, int item, const std::string& action) {
        ClickItem(view, grid, item);
        ASSERT_TRUE(UiQuery::Click(action)) << action;
        Step();
    }
};

TEST_F(TaskPanelsTest, PanelsStartHiddenAndEachTaskShowsItsOwn) {
    LoadPanels();
    Step();
    // Pairs each controller reference with the name its panel should have, so two references wired
    // the wrong way round show up.
    const std::vector<std::pair<Ref<GameObject>, std::string>> panels = {
        {GC().AttandanceUI, "AttendancePanel"},  {GC().RecPrsnrUI, "ReceivePrisonerPanel"},
        {GC().PresonerFileObj, "PrisonerFile"},  {GC().PresonerBoxObj, "BelongingsView"},
        {GC().BoxCheckUI, "ParcelPanel"},        {GC().PickUpBoxBtn, "PickUpBoxButton"},
        {GC().SrchPrisonerUI, "SearchPanel"},    {GC().StopRiotUI, "RiotPanel"},
        {GC().Stamps.at(0), "AdmittedStamp"},    {GC().BoxItemsObj.at(0), "ParcelView0"},
        {GC().BoxItemsObj.at(1), "ParcelView1"}, {GC().BoxItemsObj.at(2), "ParcelView2"},
        {GC().BoxItemsObj.at(3), "ParcelView3"},
    };
    for (const auto& [panel, name] : panels) {
        ASSERT_TRUE(panel) << name;
        EXPECT_EQ(panel->name(), name);
        EXPECT_FALSE(panel->activeSelf()) << name;
    }
    EXPECT_EQ(GC().BoxItemsObj.size(), 4u);
    EXPECT_EQ(GC().StampBtns.at(0)->name(), "StampButton");
    EXPECT_EQ(GC().StoppedPrsnrBG->parent(), GC().StopRiotUI.Get());

    const std::pair<TaskTypes, Ref<GameObject>> byTask[] = {
        {TaskTypes::PrisonerAttandanceTask, GC().AttandanceUI},
        {TaskTypes::ReceiveNewPrisonerTask, GC().RecPrsnrUI},
        {TaskTypes::BoxCheckingTask, GC().BoxCheckUI},
        {TaskTypes::SearchPrisonerTask, GC().SrchPrisonerUI},
        {TaskTypes::StopRiotTask, GC().StopRiotUI}};
    // Of the thirteen objects only the task's own panel may be on, so the file, the stamp and the
    // parcel views must stay off too. Each panel is hidden again, or it would break the next
    // round's check.
    for (const auto& [task, panel] : byTask) {
        GC().SetCurrentTaskUI(task, true);
        for (const auto& [other, name] : panels)
            EXPECT_EQ(other->activeSelf(), other == panel) << name;
        GC().SetCurrentTaskUI(task, false);
    }

    // The counters the task controllers drive, found by the names the bot reads.
    GC().UpdateAttandanceUI(8, true);
    // The flag chooses the number: true above wrote the total of 8, false writes the 3 counted.
    GC().UpdateAttandanceUI(3, false);
    GC().SetStpdPrsnrsCount(1, 4);
    EXPECT_EQ(TextOf(*GC().AttandanceUI, "CountedPrisoners"), "3");
    EXPECT_EQ(TextOf(*GC().AttandanceUI, "TotalPrisoners"), "8");
    EXPECT_EQ(TextOf(*GC().StopRiotUI, "StoppedRioters"), "1");
    EXPECT_EQ(TextOf(*GC().StopRiotUI, "TotalRioters"), "4");
}

// A parcel task of four parcels, each opened in its own view on the table.
platform::Template ParcelTask() {
    // Builds a pile of four parcels and four inactive ones on the shelf. The triggers are bare
    // objects, since the test calls the task's methods itself instead of walking into them.
    return platform::Template("ParcelTask", [](GameObject& root) {
        auto* task = root.AddComponent<BoxCheckingTaskController>();
        task->TaskStatement = "Check the parcels.";
        task->BoxesToCheck = GameObject::Create("Pile", root.transform())->transform();
        task->CheckedBoxes = GameObject::Create("Shelf", root.transform())->transform();
        for (int i = 0; i < 4; ++i) {
            GameObject::Create("Parcel", task->BoxesToCheck.Get());
            GameObject::Create("Parcel", task->CheckedBoxes.Get())->SetActive(false);
        }
        task->BoxToTableTrigger = GameObject::Create("ToTable", root.transform());
        task->PickUpBoxTrigger = GameObject::Create("PickUp", root.transform());
        task->BoxToShelfTrigger = GameObject::Create("ToShelf", root.transform());
        task->TableBoxRef = GameObject::Create("TableParcel", root.transform());
    });
}

TEST_F(TaskPanelsTest, ClickingThroughEachParcelViewRecordsItsVerdict) {
    // What the test does with a parcel before checking it. The verdict must follow what is left
    // inside, not whether something was ever taken out.
    enum class Work { TakeContrabandOut, LeaveContraband, TakeOutAndPutBack, EmptyTheParcel };
    // One case per view, so a button wired to the wrong view shows as a wrong entry.
    const std::pair<Work, int> cases[] = {{Work::TakeContrabandOut, 0},
                                          {Work::LeaveContraband, 1},
                                          {Work::TakeOutAndPutBack, 1},
                                          {Work::EmptyTheParcel, 0}};
    LoadPanels(ParcelTask());
    GC().SchedulerInstance->TotalTaskCount = 1;
    GC().SchedulerInstance->SetRandomTask();
    Step();
    GC().HideLevelBrief();
    auto& task =
        Must(GC().SchedulerInstance->CrntRandmTaskRef->GetComponent<BoxCheckingTaskController>());
    EXPECT_TRUE(Shown(GC().BoxCheckUI));

    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        // Each round keeps this order: these two calls open the view, the check records the
        // verdict, the parcel is picked up and SetBoxOn ends the round. The assertion below holds
        // the task to opening view i in round i.
        task.SetBoxOff();
        task.SetBoxUIActive();
        GameObject& view = *GC().BoxItemsObj[static_cast<std::size_t>(i)];
        ASSERT_TRUE(view.activeSelf());
        auto& parcel = Must(view.GetComponent<BoxITemsController>());
        if (!BoxITemsController::contain_odd(parcel.CrntBoxItems)) {
            // The field takes the item number plus one, so item 1 is given as 2.
            parcel.RmvItemIndx = 1 + 1;  // slip item 1 in: every case needs contraband
            parcel.RestoreItem();
        }
        Step();
        for (GameObject* button : ItemButtons(view, "Parcel")) {
            EXPECT_EQ(Must(button->GetChild(0)->GetComponent<platform::Image>()).sprite().name,
                      BoxITemsController::ItemPicturePath(ItemOf(*button)));
            // The tile keeps its item's number for the panel, but a bare index tells the
            // player nothing and is not drawn.
            EXPECT_FALSE(button->GetChild(1)->activeInHierarchy());
        }

        const Work work = cases[i].first;
        // A forbidden item is taken out unless it is to be left; an allowed one only when the
        // parcel is to be emptied. With one of each inside, TakeContrabandOut and
        // TakeOutAndPutBack move the forbidden one, LeaveContraband neither and EmptyTheParcel
        // both.
        for (int item : ItemsIn(view, "Parcel"))
            if (BoxITemsController::IsForbidden(item) ? work != Work::LeaveContraband
                                                      : work == Work::EmptyTheParcel)
                MoveItem(view, "Parcel", item, "RemoveItemButton" + n);
        // Here the allowed items go instead, so the parcel still holds contraband although its
        // contents were changed.
        if (work == Work::LeaveContraband) {
            for (int item : ItemsIn(view, "Parcel"))
                if (!BoxITemsController::IsForbidden(item))
                    MoveItem(view, "Parcel", item, "RemoveItemButton" + n);
        }
        if (work == Work::TakeOutAndPutBack) {
            // Only forbidden items were taken out in this case, so whichever one goes back puts
            // contraband in the parcel again.
            const std::vector<int> removed = ItemsIn(view, "Removed");
            ASSERT_FALSE(removed.empty());
            MoveItem(view, "Removed", removed.front(), "RestoreItemButton" + n);
        }
        ASSERT_TRUE(UiQuery::Click("ParcelCheckButton" + n));
        // Entry i is 1 when contraband was still inside at the check and 0 when none was.
        EXPECT_EQ(task.BoxContianDrugs[static_cast<std::size_t>(i)], cases[i].second)
            << "parcel " << i << " holds " << ::testing::PrintToString(parcel.CrntBoxItems);
        EXPECT_FALSE(view.activeSelf()) << "the check closes the view";

        task.SetPickUpBoxBtnState(true);
        ASSERT_TRUE(UiQuery::Click("PickUpBoxButton"));
        EXPECT_FALSE(Shown(GC().PickUpBoxBtn));
        EXPECT_FALSE(task.CheckboxOneTime) << "the button picks the parcel up";
        task.SetBoxOn();
    }
    // Parcels 1 and 2 were passed with contraband, and the emptied parcel 3 after them must not
    // clear the flag.
    EXPECT_TRUE(task.containdrugs);
}

// Follows the lock on handing in: shut on a fresh file, open after the stamp, shut again after the
// reset.
TEST_F(TaskPanelsTest, StampingTheFileUnlocksHandingItIn) {
    LoadPanels();
    ASSERT_NE(Buttons.submitFile, nullptr);
    EXPECT_EQ(Buttons.submitFile->name(), "SubmitFileButton");
    GC().ActivateTaskUI(0);
    Step();
    ASSERT_TRUE(Shown(GC().PresonerFileObj));
    for (const char* field : {"PrisonerName", "PrisonerNumber", "PrisonerOffence", "PrisonerCell"})
        EXPECT_FALSE(TextOf(*GC().PresonerFileObj, field).empty()) << field;
    EXPECT_FALSE(Shown(GC().Stamps[0]));
    EXPECT_FALSE(UiQuery::Click("SubmitFileButton")) << "an unstamped file cannot be handed in";

    ASSERT_TRUE(UiQuery::Click("StampButton"));
    EXPECT_TRUE(Shown(GC().Stamps[0]));
    EXPECT_FALSE(Shown(GC().StampBtns[0]));
    EXPECT_TRUE(Buttons.submitFile->IsInteractable());
    EXPECT_TRUE(UiQuery::Click("SubmitFileButton"));

    GC().ResetRecvTaskUI();  // the receive task's clean-up
    Step();
    EXPECT_FALSE(Shown(GC().Stamps[0]));
    EXPECT_TRUE(Shown(GC().StampBtns[0]));
    EXPECT_FALSE(Buttons.submitFile->IsInteractable()) << "the next prisoner's file is unstamped";

    ASSERT_TRUE(UiQuery::Click("CloseFileButton"));
    EXPECT_FALSE(Shown(GC().PresonerFileObj));
}

// Tests the stacking by what a click can reach, as a covered control refuses it. From below
// upwards the order is HUD, file, belongings, with the pause card above the file.
TEST_F(TaskPanelsTest, BelongingsOpenOverTheFileAndModalsSitBetweenHudAndOverlays) {
    // A HUD control under the counter and hint cards, and one on the pause card.
    BeforePanels = [](TMB_GameController& gc, GameObject& canvas) {
        platform::UiBuilder(canvas.transform())
            .AddButton("HudProbe", {.anchor = {0, 1}, .position = {150, -116}}, "probe");
        platform::UiBuilder(gc.Interface.PauseScreen->transform())
            .AddButton("PauseProbe", {}, "pause probe");
    };
    LoadPanels();
    GC().SetCurrentTaskUI(TaskTypes::PrisonerAttandanceTask, true);
    GC().SetCurrentTaskUI(TaskTypes::ReceiveNewPrisonerTask, true);
    EXPECT_TRUE(UiQuery::Click("HudProbe")) << "HUD cards let clicks through";

    GC().SetBoxItems();
    EXPECT_FALSE(UiQuery::Click("CheckBelongingsButton")) << "the file is not shown yet";
    GC().ActivateTaskUI(0);
    ASSERT_TRUE(UiQuery::Click("CheckBelongingsButton"));
    GameObject& belongings = *GC().PresonerBoxObj;
    ASSERT_TRUE(belongings.activeSelf());
    EXPECT_FALSE(UiQuery::Click("StampButton")) << "the belongings cover the file";
    EXPECT_FALSE(UiQuery::Click("HudProbe"));
    // The tiles must be laid out before an item can be read; front also needs at least one item in
    // the belongings.
    Step();
    const int item = ItemsIn(belongings, "Parcel").front();
    MoveItem(belongings, "Parcel", item, "RemoveBelongingButton");
    EXPECT_EQ(ItemsIn(belongings, "Removed"), std::vector<int>{item});
    MoveItem(belongings, "Removed", item, "RestoreBelongingButton");
    EXPECT_TRUE(ItemsIn(belongings, "Removed").empty());
    ASSERT_TRUE(UiQuery::Click("BelongingsCheckButton"));
    EXPECT_FALSE(belongings.activeSelf());
    EXPECT_TRUE(UiQuery::Click("StampButton")) << "back to the file";

    GC().Interface.PauseScreen->SetActive(true);
    EXPECT_TRUE(UiQuery::Click("PauseProbe")) << "the pause card sits above the file";
}

TEST_F(TaskPanelsTest, TheFileKeepsItsPrisonerForTheWholeTask) {
    LoadPanels();
    // Joins the four fields into one key. The bar keeps neighbouring fields from running together,
    // so ab with c differs from a with bc.
    auto record = [] {
        std::string all;
        for (const char* f : {"PrisonerName", "PrisonerNumber", "PrisonerOffence", "PrisonerCell"})
            all += TextOf(*GC().PresonerFileObj, f) + "|";
        return all;
    };
    std::set<std::string> prisoners;
    for (int task = 0; task < 12; ++task) {
        // A new object stands for a new task. While this reference stays the same, closing and
        // reopening the file must show the same prisoner.
        GC().SchedulerInstance->CrntRandmTaskRef = GameObject::Create("ReceiveTask");
        GC().ActivateTaskUI(0);
        const std::string first = record();
        ASSERT_TRUE(UiQuery::Click("CloseFileButton"));
        GC().ActivateTaskUI(0);
        EXPECT_EQ(record(), first) << "reopened within the task";
        GC().PresonerFileObj->SetActive(false);
        // Destroy is deferred, so a frame passes before the next round makes its own task.
        platform::Object::Destroy(GC().SchedulerInstance->CrntRandmTaskRef.Get());
        Step();
        prisoners.insert(first);
    }
    // Draws may repeat, so twelve tasks need not give twelve prisoners; more than one is enough to
    // show that the file does not stay with the first.
    EXPECT_GT(prisoners.size(), 1u) << "each task draws its prisoner";
}

}  // namespace
