/*
 * Builds the parcel task's objects and drives the carry from pile to table to shelf. Build wires
 * the zones and props into both the task controller and ParcelTaskSteps, and Start hooks the
 * zones' events to the step methods. Each handler acts only in its own step, so step_ sets the
 * order and an event out of turn does nothing. The leg from table to shelf begins without an
 * event: Update notices it by polling the table parcel.
 */
#include "content/ParcelTaskSteps.h"

#include <string>

#include "content/PrisonMap.h"
#include "content/TaskParts.h"
#include "gameplay/BoxCheckingTaskController.h"
#include "gameplay/TMB_GameController.h"

namespace content {
namespace {

const char* const kStatement =
    "Parcels have come in for the prisoners. Carry each one from the pile to the table, open "
    "it and take out anything forbidden, then put it on the shelf. Drugs and weapons must not "
    "get through.";

void Objective(const char* text) {
    if (TMB_GameController* gc = TMB_GameController::Current()) gc->SetObjectiveText(text);
}

// Returns the row's parent, which stands for all its parcels. With the pile's start of -0.4 and
// step of 0.4 in x, the three stand at -0.4, 0 and 0.4, centred on the pile.
platform::Transform* Row(const char* name, glm::vec3 at, glm::vec3 step, bool shown,
                         platform::Transform* parent) {
    platform::GameObject* row = platform::GameObject::Create(name, parent);
    for (int i = 0; i < ParcelTaskSteps::kParcels; ++i)
        AddProp("Parcel " + std::to_string(i + 1), at + step * static_cast<float>(i), {0.7f, 0.55f},
                kParcelColor, "", row->transform())
            ->SetActive(shown);
    return row->transform();
}

void Build(platform::GameObject& root) {
    platform::Transform* t = root.transform();
    auto* task = root.AddComponent<BoxCheckingTaskController>();
    task->TaskStatement = kStatement;
    task->Minutes = 2;
    task->Seconds = 30;
    task->BoxesToCheck =
        Row("Pile", map::kParcelPile + glm::vec3(-0.4f, 0, -0.5f), {0.4f, 0, 0.5f}, true, t);
    task->CheckedBoxes =
        Row("Shelf parcels", map::kParcelShelf + glm::vec3(-1.1f, 0, 0), {1.1f, 0, 0}, false, t);
    platform::GameObject* onTable =
        AddProp("Table parcel", map::kParcelTable, {0.8f, 0.6f}, kParcelColor, "", t);
    onTable->SetActive(false);
    task->TableBoxRef = onTable;

    auto* steps = root.AddComponent<ParcelTaskSteps>();
    steps->task = task;
    steps->pile = AddZone("Pile zone", map::kParcelPile + glm::vec3(-1.6f, 0, 0), {1.6f, 2.4f},
                          kActZone, "Press {act}", t);
    steps->table = AddZone("Table zone", map::kParcelTable + glm::vec3(0, 0, 1.3f), {2.4f, 1.4f},
                           kGoZone, "", t);
    steps->shelf = AddZone("Shelf zone", map::kParcelShelf + glm::vec3(0, 0, 1.2f), {3.6f, 1.4f},
                           kGoZone, "", t);
    // Both start hidden, so the pile is the one zone open at first; TakeFromPile brings up the
    // table's.
    steps->shelf->gameObject()->SetActive(false);
    steps->table->gameObject()->SetActive(false);
    task->PickUpBoxTrigger = steps->pile->gameObject();
    task->BoxToTableTrigger = steps->table->gameObject();
    task->BoxToShelfTrigger = steps->shelf->gameObject();
}

}  // namespace

platform::Template ParcelTaskSteps::MakeTemplate() {
    return platform::Template("ParcelTask", Build);
}

void ParcelTaskSteps::Start() {
    if (pile) pile->OnAction().AddListener(this, &ParcelTaskSteps::TakeFromPile);
    if (table) table->OnGuardEnter().AddListener(this, &ParcelTaskSteps::PutOnTable);
    if (shelf) shelf->OnGuardEnter().AddListener(this, &ParcelTaskSteps::PutOnShelf);
}

void ParcelTaskSteps::TakeFromPile() {
    if (step_ != Step::AtPile || !task) return;
    task->SetBoxOff();
    task->SetPlayerIKState(true);
    step_ = Step::ToTable;
    if (table) table->gameObject()->SetActive(true);
    Objective("Take The Parcel To The Table.");
}

void ParcelTaskSteps::PutOnTable() {
    if (step_ != Step::ToTable || !task) return;
    task->SetPlayerIKState(false);
    // The parcel must be showing by the next Update, which takes a hidden one in step OnTable as
    // picked up.
    if (task->TableBoxRef) task->TableBoxRef->SetActive(true);
    task->SetBoxUIActive();
    step_ = Step::OnTable;
    Objective("Take Out The Forbidden Items, Then Check The Parcel.");
}

void ParcelTaskSteps::Update() {
    if (step_ != Step::OnTable || !task) return;
    // The pick-up button hides the table parcel: the guard carries it now.
    if (task->TableBoxRef && !task->TableBoxRef->activeSelf()) {
        step_ = Step::ToShelf;
        Objective("Put The Parcel On The Shelf.");
        return;
    }
    task->SetPickUpBoxBtnState(table && table->GuardInside() && !ViewOpen());
}

bool ParcelTaskSteps::ViewOpen() const {
    TMB_GameController* gc = TMB_GameController::Current();
    if (!gc || !task) return false;
    // A negative index becomes a huge value here and fails the bounds test below, so it counts as
    // no open view.
    const auto index = static_cast<std::size_t>(task->CrnBoxIndex);
    return index < gc->BoxItemsObj.size() && gc->BoxItemsObj[index] &&
           gc->BoxItemsObj[index]->activeSelf();
}

void ParcelTaskSteps::PutOnShelf() {
    if (step_ != Step::ToShelf || !task) return;
    task->SetPlayerIKState(false);
    if (shelf) shelf->gameObject()->SetActive(false);
    // With kParcels at 3, counts of 1 and 2 send the guard back to the pile and 3 ends the
    // carrying.
    const bool last = task->BoxCheckCount >= kParcels;
    step_ = last ? Step::Done : Step::AtPile;
    if (!last) Objective("Fetch The Next Parcel From The Pile.");
    // Called last, so step_ and the objective are already settled for whatever this call sets off.
    task->SetBoxOn();
}

}  // namespace content
