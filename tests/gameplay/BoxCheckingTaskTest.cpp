/*
 * Exercises the parcel check at two levels: a parcel view alone, then a whole task driven through
 * the prison scene. View tests move item buttons between the parcel grid and the removed grid and
 * compare the item lists, button labels and selection frames after each move. Task tests take a
 * parcel from the pile, open its view, check it, pick it up and shelve it, and shelving the last
 * one brings the verdict on them all. Selections are stored as item number plus one, so zero means
 * nothing is selected. Destroyed buttons stay in their grid until the next Step, so child counts
 * are read after one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <tuple>

#include "gameplay/BoxCheckingTaskController.h"
#include "gameplay/BoxITemsController.h"
#include "gameplay/GameplayFixture.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Random.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace gameplay_test {
namespace {

using platform::GameObject;
using platform::Ref;

// The scene pieces these tests reach are all built by them: a missing one ends the test.
template <class T>
T& Must(T* object) {
    // Throwing works in helpers that return a value or a reference, where the ASSERT macros cannot
    // be used because they return void.
    if (!object) throw std::logic_error("missing scene piece");
    return *object;
}

// Relies on the child order set in ItemButton: the picture is child 0 and the number is child 1.
// Swapping those two lines there breaks every label lookup here.
const std::string& LabelOf(const GameObject& button) {
    return Must(button.GetChild(1)->GetComponent<platform::Text>()).text();
}

// An item button as content builds it: the button on the root, picture and number below.
platform::Template ItemButton() {
    return platform::Template("ItemButton", [](GameObject& root) {
        root.MakeRectTransform();
        root.AddComponent<platform::Image>();
        root.AddComponent<platform::Button>();
        GameObject::CreateUI("Picture", root.transform())->AddComponent<platform::Image>();
        GameObject::CreateUI("Number", root.transform())->AddComponent<platform::Text>();
    });
}

// A parcel view under the canvas, with its two grids and selection frames.
BoxITemsController* MakeView(const std::string& name, platform::Transform* canvas) {
    // The frames start hidden under the view's root, which is also where the tests expect them
    // back once a selection ends.
    GameObject* root = GameObject::CreateUI(name, canvas);
    auto* view = root->AddComponent<BoxITemsController>();
    view->Items = BoxITemsController::LoadItemPictures();
    view->BoxItemsBtnTemplate = ItemButton();
    view->BoxItemsBtnHolder = GameObject::CreateUI("ParcelGrid", root->transform())->transform();
    view->RemovedItemsBtnHolder =
        GameObject::CreateUI("RemovedGrid", root->transform())->transform();
    // Takes the address of both frame members so that the loop assigns the view's own fields and
    // not copies of them.
    for (auto* frame : {&view->BoxItemsHiglight, &view->RmvdItemsHighlight}) {
        *frame = GameObject::CreateUI("Frame", root->transform());
        (*frame)->SetActive(false);
    }
    return view;
}

// The item numbers the buttons of a grid show, skipping buttons on their way out.
std::vector<int> Labels(const platform::Transform& grid) {
    // Works straight after a move, without a Step, because buttons already marked for destruction
    // are left out. A label that is not a number makes stoi throw and ends the test.
    std::vector<int> numbers;
    for (std::size_t i = 0; i < grid.childCount(); ++i) {
        GameObject* button = grid.GetChild(i)->gameObject();
        if (button->IsDestroyRequested()) continue;
        numbers.push_back(std::stoi(LabelOf(*button)));
    }
    // Sorted so that a comparison does not depend on the order in which buttons were added, which
    // changes when an item is taken out and put back.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Returns null when no live button shows the item, so a button that is being destroyed is not
// mistaken for its replacement with the same number.
GameObject* ButtonFor(const platform::Transform& grid, int item) {
    for (std::size_t i = 0; i < grid.childCount(); ++i) {
        GameObject* button = grid.GetChild(i)->gameObject();
        if (!button->IsDestroyRequested() && LabelOf(*button) == std::to_string(item))
            return button;
    }
    return nullptr;
}

// Takes the list by value, so sorting leaves the controller's own order alone, and returns plain
// ints that compare directly with Labels.
std::vector<int> Sorted(std::vector<std::int32_t> list) {
    std::sort(list.begin(), list.end());
    return {list.begin(), list.end()};
}

// Holds one parcel view on the prison's canvas, with no parcel task set up, so the tests call the
// view's methods directly.
class ParcelViewTest : public GameplayTest {
protected:
    BoxITemsController* View = nullptr;

    void SetUp() override {
        GameplayTest::SetUp();
        LoadPrison();
        View = MakeView("ParcelView", Must(GameObject::Find("Canvas")).transform());
    }

    // Puts the given items into the parcel the way the put-back button does.
    void PutInParcel(std::initializer_list<int> items) {
        for (int item : items) {
            // The selection is the item number plus one: item 0 is selected as 1, which keeps 0
            // free for no selection. No button is clicked, and the item need not be in the removed
            // list first.
            View->RmvItemIndx = item + 1;
            View->RestoreItem();
        }
    }
    void Click(const platform::Transform& grid, int item) {
        GameObject* button = ButtonFor(grid, item);
        // A failed ASSERT leaves this helper but not the test that called it; the failure is
        // recorded and the test carries on without the click.
        ASSERT_NE(button, nullptr) << "no button for item " << item;
        Must(button->GetComponent<platform::Button>()).Press();
    }
    const platform::Transform& ParcelGrid() const { return *View->BoxItemsBtnHolder; }
    const platform::Transform& RemovedGrid() const { return *View->RemovedItemsBtnHolder; }
};

TEST(ForbiddenItemRule, OddItemNumbersAreForbidden) {
    for (std::int32_t item = 0; item < BoxITemsController::kItemCount; ++item)
        EXPECT_EQ(BoxITemsController::IsForbidden(item), item % 2 == 1) << item;
    // The verdict needs just one odd number anywhere in the list: 2, 5, 8 is forbidden because of
    // the 5, and 0, 0, 0, 1 because of its last entry. An empty parcel passes.
    for (auto [items, drugs] : {std::tuple{std::vector<std::int32_t>{}, false},
                                std::tuple{std::vector<std::int32_t>{0, 2, 10}, false},
                                std::tuple{std::vector<std::int32_t>{2, 5, 8}, true},
                                std::tuple{std::vector<std::int32_t>{11}, true},
                                std::tuple{std::vector<std::int32_t>{0, 0, 0, 1}, true},
                                std::tuple{std::vector<std::int32_t>{4, 6, 8, 0}, false}})
        EXPECT_EQ(BoxITemsController::contain_odd(items), drugs) << ::testing::PrintToString(items);
}

TEST_F(ParcelViewTest, ShippedPicturesLoadAndDiffer) {
    ASSERT_EQ(View->Items.size(), static_cast<std::size_t>(BoxITemsController::kItemCount));
    for (std::size_t i = 0; i < View->Items.size(); ++i) {
        const platform::Sprite& picture = View->Items[i];
        ASSERT_TRUE(picture.texture) << picture.name;
        EXPECT_EQ(picture.texture->Width(), 128) << picture.name;
        EXPECT_EQ(picture.texture->Height(), 128) << picture.name;
        // Comparing each picture with the earlier ones covers every pair once, 66 pairs for 12
        // pictures, and never compares a picture with itself.
        for (std::size_t j = 0; j < i; ++j) {
            const auto a = picture.texture->Pixels();
            const auto b = View->Items[j].texture->Pixels();
            EXPECT_FALSE(std::equal(a.begin(), a.end(), b.begin(), b.end()))
                << picture.name << " draws the same as " << View->Items[j].name;
        }
    }
}

TEST_F(ParcelViewTest, FillingDrawsThreeToFiveDistinctItemsWithTheirPictures) {
    std::set<std::size_t> sizes;
    std::set<int> seen;
    // Fixed seeds give the same draws on every run, so the claims below about sizes and item
    // numbers turning up cannot fail by chance.
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        platform::Random::InitState(seed);
        View->SetBoxItems();
        const std::vector<int> items = Sorted(View->CrntBoxItems);
        sizes.insert(items.size());
        // A set drops duplicates, so equal sizes mean that no item was drawn twice into the same
        // parcel.
        EXPECT_EQ(std::set<int>(items.begin(), items.end()).size(), items.size()) << seed;
        EXPECT_EQ(Labels(ParcelGrid()), items) << "one button per item, labelled by number";
        for (int item : items) {
            seen.insert(item);
            GameObject* button = ButtonFor(ParcelGrid(), item);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(Must(button->GetChild(0)->GetComponent<platform::Image>()).sprite().name,
                      BoxITemsController::ItemPicturePath(item));
        }
        // The reset has to come before the next fill, since a parcel that still holds items
        // refuses to be filled. The Step then lets the old buttons go, so the next round counts
        // its own.
        View->ResetUI();
        Step();
        EXPECT_EQ(ParcelGrid().childCount(), 0u);
    }
    // Equality checks both directions: three, four and five items each came up at least once in
    // the 60 fills, and no other size did.
    EXPECT_EQ(sizes, (std::set<std::size_t>{3, 4, 5}));
    EXPECT_EQ(seen.size(), 12u) << "every item number turns up";
}

TEST_F(ParcelViewTest, FillingAFullParcelStopsInsteadOfHanging) {
    // Writes the numbers straight into the list, so all 12 are taken and the generator has none
    // left to draw. It must answer -1 instead of drawing again for ever.
    for (int i = 0; i < BoxITemsController::kItemCount; ++i) View->CrntBoxItems.push_back(i);
    EXPECT_EQ(View->RandomItemIndexGenerator(), -1);
    platform::ScopedLogCapture log;
    View->SetBoxItems();
    EXPECT_EQ(View->CrntBoxItems.size(), 12u);
    EXPECT_TRUE(log->Contains("filled again before it was reset"));
}

TEST_F(ParcelViewTest, AShortPictureListIsReportedOnceAndFillsNothing) {
    // A shown view reports at its start; a hidden one is filled before it ever starts.
    for (bool shown : {true, false}) {
        platform::ScopedLogCapture log;
        BoxITemsController* view =
            MakeView(shown ? "Shown" : "Hidden", Must(GameObject::Find("Canvas")).transform());
        // Set before the first Step, because that Step is what starts an active view; the hidden
        // one stays unstarted until it is shown further down.
        view->gameObject()->SetActive(shown);
        view->Items.resize(BoxITemsController::kItemCount - 1);
        Step();
        EXPECT_EQ(log->Count(platform::LogLevel::Error), shown ? 1 : 0);
        // The hidden view makes its report during these fills, the shown one has already made it
        // at its start. Three fills in a row show that repeats stay silent.
        for (int fill = 0; fill < 3; ++fill) view->SetBoxItems();
        // Showing the hidden view now runs its start after it has already reported, which must not
        // add a second error to the count.
        view->gameObject()->SetActive(true);
        Step();
        EXPECT_TRUE(view->CrntBoxItems.empty()) << shown;
        EXPECT_EQ(view->BoxItemsBtnHolder->childCount(), 0u) << shown;
        EXPECT_EQ(log->Count(platform::LogLevel::Error), 1) << shown;
        // One picture was cut from the list of 12, so the message has to give the number actually
        // present, 11.
        EXPECT_TRUE(log->Contains("11 item pictures")) << shown;
        // Only the view's own lines count: the ad wrapper's start-up may warn meanwhile.
        EXPECT_FALSE(log->Contains("Parcel view has no picture for item"))
            << "no complaint per item";
    }
}

TEST_F(ParcelViewTest, RemovingTheForbiddenItemClearsTheVerdict) {
    PutInParcel({2, 5, 8});
    // PutInParcel went through the put-back path, so this also shows that restoring an item
    // creates its button and not just its list entry.
    ASSERT_EQ(Labels(ParcelGrid()), (std::vector<int>{2, 5, 8}));
    EXPECT_TRUE(BoxITemsController::contain_odd(View->CrntBoxItems));

    Click(ParcelGrid(), 8);  // a permitted item out: still drugs inside
    View->Removeitem();
    EXPECT_TRUE(BoxITemsController::contain_odd(View->CrntBoxItems));
    Click(ParcelGrid(), 5);
    // Item 5 is stored as 6, the number plus one.
    EXPECT_EQ(View->SlctdItemIndx, 6);
    View->Removeitem();
    // The lists change at once, but the buttons of 8 and 5 leave the grid in this Step.
    Step();
    EXPECT_EQ(Sorted(View->CrntBoxItems), (std::vector<int>{2}));
    EXPECT_EQ(Sorted(View->RemovedItems), (std::vector<int>{5, 8}));
    EXPECT_EQ(Labels(ParcelGrid()), (std::vector<int>{2}));
    EXPECT_EQ(Labels(RemovedGrid()), (std::vector<int>{5, 8}));
    EXPECT_FALSE(BoxITemsController::contain_odd(View->CrntBoxItems));

    Click(RemovedGrid(), 5);  // put back: in the grid and in the verdict again
    View->RestoreItem();
    Step();
    EXPECT_EQ(Labels(ParcelGrid()), (std::vector<int>{2, 5}));
    EXPECT_EQ(Labels(RemovedGrid()), (std::vector<int>{8}));
    EXPECT_TRUE(BoxITemsController::contain_odd(View->CrntBoxItems));
}

TEST_F(ParcelViewTest, MovingWithoutASelectionDoesNothing) {
    PutInParcel({1, 4});
    // Nothing has been clicked yet, so both selections are 0 and neither call may touch a list.
    // Reading 0 as an index without the offset would move an item.
    View->Removeitem();
    View->RestoreItem();
    Click(ParcelGrid(), 1);
    View->Removeitem();
    View->Removeitem();  // the selection went with the button
    Step();
    EXPECT_EQ(Sorted(View->CrntBoxItems), (std::vector<int>{4}));
    EXPECT_EQ(Sorted(View->RemovedItems), (std::vector<int>{1}));
    EXPECT_EQ(Labels(RemovedGrid()), (std::vector<int>{1}));
}

// The frame becomes a child of the selected button, so it must be moved out before that button is
// destroyed or it would be destroyed along with it.
TEST_F(ParcelViewTest, SelectionFrameFramesTheButtonAndIsParkedAfterwards) {
    PutInParcel({3, 6});
    Click(ParcelGrid(), 6);
    GameObject* button = ButtonFor(ParcelGrid(), 6);
    GameObject* frame = View->BoxItemsHiglight.Get();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->activeSelf());
    EXPECT_EQ(frame->parent(), button);
    auto* rect = dynamic_cast<platform::RectTransform*>(frame->transform());
    ASSERT_NE(rect, nullptr);
    // With anchors from 0 to 1 and no size or position offset, the frame covers exactly the
    // button's rectangle, whatever size the grid gives it.
    EXPECT_EQ(rect->sizeDelta(), glm::vec2(0.0f));
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0.0f));
    EXPECT_EQ(rect->anchorMin(), glm::vec2(0.0f));
    EXPECT_EQ(rect->anchorMax(), glm::vec2(1.0f));

    Click(ParcelGrid(), 3);  // a new selection moves the frame
    EXPECT_EQ(frame->parent(), ButtonFor(ParcelGrid(), 3));
    View->Removeitem();
    Step();
    // A reference to a destroyed object tests false, so this fails if the frame went with the
    // button of item 3.
    ASSERT_TRUE(View->BoxItemsHiglight) << "the frame survives its button";
    EXPECT_EQ(frame->parent(), View->gameObject());
    EXPECT_FALSE(frame->activeSelf());
}

TEST_F(ParcelViewTest, ResetEmptiesBothGridsAndKeepsTheFrames) {
    PutInParcel({0, 7, 9});
    // Sets up the hardest state for a reset: 0 and 9 in the parcel, 7 removed, and a live
    // selection with its frame in each grid.
    Click(ParcelGrid(), 7);
    View->Removeitem();
    Click(ParcelGrid(), 9);
    Click(RemovedGrid(), 7);
    View->ResetUI();
    Step();
    EXPECT_EQ(ParcelGrid().childCount(), 0u);
    EXPECT_EQ(RemovedGrid().childCount(), 0u);
    EXPECT_TRUE(View->CrntBoxItems.empty());
    EXPECT_TRUE(View->RemovedItems.empty());
    ASSERT_TRUE(View->BoxItemsHiglight);
    ASSERT_TRUE(View->RmvdItemsHighlight);
    EXPECT_EQ(View->SlctdItemIndx, 0);
    EXPECT_EQ(View->RmvItemIndx, 0);
    View->Removeitem();  // a stale selection would bring back item 9
    EXPECT_TRUE(View->RemovedItems.empty());
}

TEST_F(ParcelViewTest, EitherCheckClosesThePanelAndDropsTheSelections) {
    for (bool receiveTask : {false, true}) {
        // The second pass reuses the view from the first, which still holds item 4 and was closed
        // by its check, so it is emptied and shown again.
        View->ResetUI();
        View->gameObject()->SetActive(true);
        PutInParcel({4, 9});
        Click(ParcelGrid(), 9);
        View->Removeitem();
        Click(ParcelGrid(), 4);
        Click(RemovedGrid(), 9);
        // Both entry points must close and deselect in the same way, so the two passes differ in
        // this call alone.
        if (receiveTask)
            View->CheckforDrugs(View->gameObject());
        else
            View->CheckDrugsCall(View->gameObject());
        EXPECT_FALSE(View->gameObject()->activeSelf());
        EXPECT_EQ(View->SlctdItemIndx, 0);
        EXPECT_EQ(View->RmvItemIndx, 0);
        for (const auto& frame : {View->BoxItemsHiglight, View->RmvdItemsHighlight}) {
            EXPECT_EQ(frame->parent(), View->gameObject());
            EXPECT_FALSE(frame->activeSelf());
        }
        EXPECT_EQ(Sorted(View->CrntBoxItems), (std::vector<int>{4})) << "a check moves nothing";
    }
}

// The parcel task in the prison: parcel views on the controller, and a task template with a
// pile, a shelf, the carry triggers and the table parcel.
class ParcelTaskTest : public GameplayTest {
protected:
    // Both values are read when the scene is configured, so a test that wants a time limit sets
    // TaskSeconds before calling LoadWithParcelTask. Zero makes an untimed task.
    int Parcels = 2;
    int TaskSeconds = 0;

    void LoadWithParcelTask(int parcels) {
        Parcels = parcels;
        // Has to be assigned before LoadPrison, since the views and the task template must be in
        // place by the time the scheduler picks a task. The lambda reads the fixture's fields when
        // it runs.
        Configure = [this](TMB_GameController& gc) {
            gc.BoxCheckUI = GameObject::Create("BoxCheckUI");
            gc.BoxCheckUI->SetActive(false);
            gc.PickUpBoxBtn = GameObject::Create("PickUpBoxBtn");
            gc.PickUpBoxBtn->SetActive(false);
            for (int i = 0; i < Parcels; ++i) {
                // The briefing text sits on the canvas, as every panel does.
                BoxITemsController* view =
                    MakeView("Parcel " + std::to_string(i),
                             gc.Interface.BriefingText->transform()->parent());
                view->gameObject()->SetActive(false);
                // The position in this list ties a view to its parcel: ViewOf and the task's
                // CrnBoxIndex both count from 0 in this order.
                gc.BoxItemsObj.push_back(view->gameObject());
            }
            gc.SchedulerInstance->RandomTasksList.push_back(TaskTemplate(Parcels, TaskSeconds));
        };
        LoadPrison();
        Resume();
        // With a total of one task, the parcel task added above is the one these tests run.
        Scheduler().TotalTaskCount = 1;
        Scheduler().SetRandomTask();
        ASSERT_NE(Task(), nullptr);
        Step();  // the task starts
    }

    // Captures the numbers by value, so the template does not depend on the fixture once it is
    // built.
    static platform::Template TaskTemplate(int parcels, int seconds) {
        return platform::Template("ParcelTask", [parcels, seconds](GameObject& root) {
            auto* task = root.AddComponent<BoxCheckingTaskController>();
            task->TaskStatement = "Check the parcels.";
            task->Seconds = seconds;
            task->BoxesToCheck = GameObject::Create("Pile", root.transform())->transform();
            task->CheckedBoxes = GameObject::Create("Shelf", root.transform())->transform();
            // Each parcel exists twice, visible in the pile and hidden on the shelf. Carrying one
            // hides the first and shows the second; no object moves between them.
            for (int i = 0; i < parcels; ++i) {
                GameObject::Create("Parcel", task->BoxesToCheck.Get());
                GameObject::Create("Parcel", task->CheckedBoxes.Get())->SetActive(false);
            }
            task->BoxToTableTrigger = GameObject::Create("ToTable", root.transform());
            task->PickUpBoxTrigger = GameObject::Create("PickUp", root.transform());
            task->BoxToShelfTrigger = GameObject::Create("ToShelf", root.transform());
            // Starts hidden because there is nothing to shelve yet; picking up a parcel swaps this
            // trigger with the one to the table.
            task->BoxToShelfTrigger->SetActive(false);
            task->TableBoxRef = GameObject::Create("TableParcel", root.transform());
        });
    }

    static TaskScheduler& Scheduler() { return *GC().SchedulerInstance; }
    // Looks the task up afresh on each call and throws once its object is gone, so anything needed
    // after the result has to be read or kept beforehand.
    static BoxCheckingTaskController* Task() {
        GameObject& task = Must(Scheduler().CrntRandmTaskRef.Get());
        return &Must(task.GetComponent<BoxCheckingTaskController>());
    }
    static BoxITemsController& ViewOf(int parcel) {
        return Must(
            GC().BoxItemsObj[static_cast<std::size_t>(parcel)]->GetComponent<BoxITemsController>());
    }

    // Takes the next parcel to the table and opens it.
    BoxITemsController& OpenNextParcel() {
        // Taking the parcel off the pile comes before opening its view, and CrnBoxIndex is read
        // last, when it names the parcel just opened.
        Task()->SetBoxOff();
        Task()->SetBoxUIActive();
        return ViewOf(Task()->CrnBoxIndex);
    }
    // Takes every forbidden item out of an open parcel.
    static void RemoveForbidden(BoxITemsController& view) {
        // Loops over a copy, because Removeitem takes entries out of CrntBoxItems and would
        // invalidate an iterator over the original.
        for (std::int32_t item : std::vector<std::int32_t>(view.CrntBoxItems))
            if (BoxITemsController::IsForbidden(item)) {
                // Sets the number and the button by hand, the two things Removeitem needs from a
                // click. From 2, 5, 8 this selects 5 as 6 and leaves the others.
                view.SlctdItemIndx = item + 1;
                view.CrnBoxBtnRef = ButtonFor(*view.BoxItemsBtnHolder, item);
                view.Removeitem();
            }
    }
    // Checks the open parcel, then carries it to the shelf.
    static void CheckAndShelve(BoxITemsController& view) {
        // The check records the verdict while this parcel is still the current one; shelving comes
        // last because the final SetBoxOn judges the whole task.
        view.CheckDrugsCall(view.gameObject());
        GC().PickUpBox();
        Task()->SetBoxOn();
    }
    // Puts a forbidden item into a parcel that has none.
    static void Smuggle(BoxITemsController& view) {
        // A parcel with an odd item already fails, and leaving it alone avoids adding item 1 a
        // second time.
        if (BoxITemsController::contain_odd(view.CrntBoxItems)) return;
        view.RmvItemIndx = 1 + 1;  // item 1: a parcel without odd items cannot hold it
        view.RestoreItem();
    }
};

TEST_F(ParcelTaskTest, StartingBriefsShowsThePanelAndFillsEveryParcel) {
    LoadWithParcelTask(3);
    EXPECT_EQ(GC().Interface.BriefingText->text(), "Check the parcels.");
    EXPECT_TRUE(Shown(GC().Interface.LevelBrief));
    EXPECT_EQ(GC().Interface.ObjectiveText->text(), "Reach Parcel Receiving Area.");
    EXPECT_TRUE(Shown(GC().BoxCheckUI));
    EXPECT_EQ(GC().CrnTask, TaskTypes::BoxCheckingTask);
    for (int i = 0; i < 3; ++i) {
        const std::size_t items = ViewOf(i).CrntBoxItems.size();
        EXPECT_GE(items, 3u) << i;
        EXPECT_LE(items, 5u) << i;
    }
    // The list has at least four entries: four for these three parcels, five for a pile of five.
    // Zero stands for no forbidden item recorded.
    EXPECT_EQ(Task()->BoxContianDrugs, (std::vector<std::int32_t>{0, 0, 0, 0}));
}

TEST_F(ParcelTaskTest, PickUpButtonOnlyBetweenOpeningAndPickingUp) {
    LoadWithParcelTask(2);
    // Asking for the button is not enough; the task ignores the request until a parcel has been
    // opened.
    Task()->SetPickUpBoxBtnState(true);
    EXPECT_FALSE(Shown(GC().PickUpBoxBtn)) << "no parcel open yet";
    BoxITemsController& view = OpenNextParcel();
    EXPECT_TRUE(view.gameObject()->activeSelf());
    EXPECT_FALSE(Task()->BoxesToCheck->GetChild(0)->gameObject()->activeSelf());
    Task()->SetPickUpBoxBtnState(true);
    EXPECT_TRUE(Shown(GC().PickUpBoxBtn));
    Task()->SetPickUpBoxBtnState(false);
    EXPECT_FALSE(Shown(GC().PickUpBoxBtn));
    // Shown again so that the next check proves that PickUpBox itself hides the button.
    Task()->SetPickUpBoxBtnState(true);

    GC().PickUpBox();
    EXPECT_FALSE(Shown(GC().PickUpBoxBtn));
    EXPECT_FALSE(Shown(Task()->BoxToTableTrigger));
    EXPECT_TRUE(Shown(Task()->BoxToShelfTrigger));
    EXPECT_FALSE(Shown(Task()->TableBoxRef));
    EXPECT_FALSE(Task()->CheckboxOneTime);
    Task()->SetPickUpBoxBtnState(true);
    EXPECT_FALSE(Shown(GC().PickUpBoxBtn)) << "the parcel is already carried";

    Task()->SetBoxOn();
    // The first parcel shelved shows the first shelf object and leaves the second hidden.
    EXPECT_TRUE(Task()->CheckedBoxes->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(Task()->CheckedBoxes->GetChild(1)->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(Task()->PickUpBoxTrigger)) << "one parcel still in the pile";
}

TEST_F(ParcelTaskTest, TheLastParcelOnTheShelfJudgesEveryParcel) {
    // Which parcels keep a forbidden item, whether each is checked, and the result.
    struct Case {
        std::vector<bool> drugsLeft;
        std::vector<bool> checked;
        bool fails;
    };
    // One bad parcel fails the task whether it comes first or last. In the fourth case a forbidden
    // item stays in a parcel that was never checked, so its entry stays 0 and the task passes: the
    // verdict uses recorded checks, not contents.
    for (const Case& c :
         {Case{{true, false}, {true, true}, true}, Case{{false, true}, {true, true}, true},
          Case{{false, false}, {true, true}, false}, Case{{true, false}, {false, true}, false}}) {
        LoadWithParcelTask(2);
        GC().HideLevelBrief();
        // Kept from before the result so that its turning empty later shows that the task object
        // was destroyed; Task() would throw by then.
        Ref<GameObject> taskObject = Task()->gameObject();
        for (std::size_t i = 0; i < 2; ++i) {
            BoxITemsController& view = OpenNextParcel();
            if (c.drugsLeft[i])
                Smuggle(view);
            else
                RemoveForbidden(view);
            if (c.checked[i]) {
                CheckAndShelve(view);
            } else {
                GC().PickUpBox();
                Task()->SetBoxOn();
            }
            if (i == 0) {
                EXPECT_TRUE(Shown(Task()->PickUpBoxTrigger)) << "not judged yet";
            }
        }
        // Read before stepping on, while the task object still exists.
        EXPECT_EQ(Task()->containdrugs, c.fails);
        EXPECT_FALSE(Shown(Task()->PickUpBoxTrigger));
        for (int i = 0; i < 2; ++i) EXPECT_TRUE(ViewOf(i).CrntBoxItems.empty()) << "reset";
        // These 125 steps give the result time to appear and the task object time to go.
        Step(60 * 2 + 5);
        EXPECT_EQ(Shown(GC().Interface.TaskFailed), c.fails);
        EXPECT_EQ(Shown(GC().Interface.TaskComplete), !c.fails);
        EXPECT_FLOAT_EQ(GC().SucsTaskCount, c.fails ? 0.0f : 1.0f);
        EXPECT_FALSE(taskObject) << "the task object goes with its result";
        EXPECT_FALSE(Shown(GC().BoxCheckUI));
    }
}

TEST_F(ParcelTaskTest, APileOfFiveStillJudgesTheFifthParcel) {
    LoadWithParcelTask(5);
    // Five parcels exceed the usual four entries, so the list must have grown for index 4 to have
    // a place.
    ASSERT_EQ(Task()->BoxContianDrugs.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        BoxITemsController& view = OpenNextParcel();
        // Only the fifth parcel is bad, so a verdict that stopped after four entries would wrongly
        // pass the task.
        if (i < 4)
            RemoveForbidden(view);
        else
            Smuggle(view);
        CheckAndShelve(view);
    }
    EXPECT_TRUE(Task()->containdrugs);
}

TEST_F(ParcelTaskTest, CheckRecordsTheOpenParcelsVerdict) {
    LoadWithParcelTask(2);
    BoxITemsController& first = OpenNextParcel();
    Smuggle(first);
    first.CheckDrugsCall(first.gameObject());
    EXPECT_FALSE(first.gameObject()->activeSelf()) << "the check closes the view";
    EXPECT_EQ(Task()->BoxContianDrugs, (std::vector<std::int32_t>{1, 0, 0, 0}));
    // Works on the closed view because the helper sets the selection directly instead of pressing
    // a button.
    RemoveForbidden(first);  // checking again after a change replaces the entry
    first.CheckDrugsCall(first.gameObject());
    EXPECT_EQ(Task()->BoxContianDrugs, (std::vector<std::int32_t>{0, 0, 0, 0}));
}

TEST_F(ParcelTaskTest, TheTaskIsJudgedOnce) {
    LoadWithParcelTask(1);
    GC().HideLevelBrief();
    BoxITemsController& view = OpenNextParcel();
    RemoveForbidden(view);
    CheckAndShelve(view);
    // The view's check goes through the same task, so a repeated call or another SetBoxOn must not
    // count a second success; the total stays at 1.
    Task()->CheckforDrugs();  // a stray second verdict
    Task()->SetBoxOn();
    Step(60 * 2 + 5);
    EXPECT_FLOAT_EQ(GC().SucsTaskCount, 1.0f);
}

TEST_F(ParcelTaskTest, RunningOutOfTheTasksTimeLosesTheDay) {
    // Must come before the load, which builds the task with this value.
    TaskSeconds = 2;
    LoadWithParcelTask(2);
    GC().HideLevelBrief();
    EXPECT_TRUE(Shown(GC().Interface.GameTimer)) << "the task arms its countdown";
    OpenNextParcel();
    // Stops as soon as the day is lost and gives up after 240 steps, so a countdown that never
    // ends fails the test instead of hanging it.
    for (int i = 0; i < 60 * 4 && Session().CurrentGameState != GameState::GameLoose; ++i) Step();
    EXPECT_EQ(Session().CurrentGameState, GameState::GameLoose);
    EXPECT_FLOAT_EQ(GC().SucsTaskCount, 0.0f);
}

TEST_F(ParcelTaskTest, AJudgedTaskNoLongerRunsOutOfTime) {
    TaskSeconds = 3;
    LoadWithParcelTask(1);
    GC().HideLevelBrief();
    BoxITemsController& view = OpenNextParcel();
    RemoveForbidden(view);
    CheckAndShelve(view);
    EXPECT_FALSE(Shown(GC().Interface.GameTimer));
    // Runs 300 steps, well past the three-second limit, so a countdown left armed after the
    // verdict would show up as a lost day.
    Step(60 * 5);
    EXPECT_NE(Session().CurrentGameState, GameState::GameLoose);
    EXPECT_FLOAT_EQ(GC().SucsTaskCount, 1.0f);
}

TEST_F(ParcelTaskTest, AnUntimedTaskLeavesTheLevelCountdownRunning) {
    LoadWithParcelTask(1);
    GC().HideLevelBrief();
    // Started after the task has loaded with TaskSeconds at 0, so this countdown does not belong
    // to the task and its verdict must not stop it.
    GC().EnableTimer(1, 0);  // the level's countdown
    BoxITemsController& view = OpenNextParcel();
    RemoveForbidden(view);
    CheckAndShelve(view);
    EXPECT_TRUE(Shown(GC().Interface.GameTimer));
    // A visible timer could be a frozen one; this confirms that the repeating call behind it is
    // still scheduled.
    EXPECT_TRUE(GC().IsInvoking(&TMB_GameController::GameTimer));
}

}  // namespace
}  // namespace gameplay_test
