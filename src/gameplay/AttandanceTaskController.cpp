#include "gameplay/AttandanceTaskController.h"

#include <algorithm>

#include "gameplay/AI_behvCntrl.h"
#include "gameplay/CellDoorController.h"
#include "gameplay/TMB_GameController.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace {
using TaskTypes = TMB_GameController::TaskTypes;

TMB_GameController* Controller() {
    return TMB_GameController::CurrentFor("Attendance task");
}

void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void AttandanceTaskController::OnEnable() {
    TMB_GameController* gc = Controller();
    if (!gc) return;
    controller_ = gc;
    gc->SetBriefingText(TaskStatement);
    gc->ShowTaskBrief(*gameObject());
    SetObjectiveText("Reach Prisoners Attandance Area.");
    TotalPrisoners = static_cast<std::int32_t>(AIList.size());
    gc->UpdateAttandanceUI(TotalPrisoners, true);
    gc->UpdateAttandanceUI(CountedPrisoners, false);
    SetShown(gc->DummyPrisonersHandle, false);
    SetShown(gc->FakeDoors, false);
    // The countdown's rule is chosen by the current task type. Until the guard reaches the
    // area the type would still be the previous task's, whose time-out may lose the day.
    gc->CrnTask = TaskTypes::PrisonerAttandanceTask;
}

void AttandanceTaskController::Start() {
    if (finished_ || Minutes * 60 + Seconds <= 0) return;
    TMB_GameController* gc = Controller();
    if (!gc) return;
    gc->EnableTimer(Minutes, Seconds);
    timed_ = true;
}

void AttandanceTaskController::OnDisable() {
    CleanUp();
}

void AttandanceTaskController::OnDestroy() {
    CleanUp();
}

void AttandanceTaskController::CleanUp() {
    // Deactivation and destruction both end the task; the clean-up runs for the first only.
    if (cleanedUp_) return;
    cleanedUp_ = true;
    // The controller may already be gone when the whole scene unloads; asking the session for
    // it then would bring up a new session in the middle of the unload.
    TMB_GameController* gc = controller_.Get();
    if (gc) CloseCells();
    DestoyAIs();
    if (!gc) return;
    gc->SetTabletState(false);
    gc->SetCurrentTaskUI(TaskTypes::PrisonerAttandanceTask, false);
    gc->ResetAtdncTaskUI();
    gc->SetPlayerCounterIKActive(false);
    SetShown(gc->DummyPrisonersHandle, true);
}

void AttandanceTaskController::SetTaskUIActive() {
    if (TMB_GameController* gc = Controller())
        gc->SetCurrentTaskUI(TaskTypes::PrisonerAttandanceTask, true);
}

void AttandanceTaskController::OpenCells() {
    TMB_GameController* gc = controller_ ? controller_.Get() : Controller();
    if (!gc) return;
    for (const platform::Ref<CellDoorController>& door : gc->AutoCellDoors()) {
        // An open cell is the guard's doing: it is his to close, not the roll call's.
        if (door->OpenOrOpening()) continue;
        door->OpenCellDoor();
        if (std::find(openedCells_.begin(), openedCells_.end(), door) == openedCells_.end())
            openedCells_.push_back(door);
    }
}

void AttandanceTaskController::CloseCells() {
    for (const platform::Ref<CellDoorController>& door : openedCells_)
        if (door && door->OpenOrOpening()) door->CloseCellDoor();
    openedCells_.clear();
}

void AttandanceTaskController::AssignAiWaypoints(bool firstpathslct) {
    for (const auto& prisoner : AIList) {
        AI_behvCntrl* walker = prisoner ? prisoner->GetComponent<AI_behvCntrl>() : nullptr;
        if (walker)
            walker->AssignWaypoint(firstpathslct);
        else
            platform::Log::Warning("Attendance task: a prisoner has no AI behaviour to walk");
    }
}

void AttandanceTaskController::SePlayerTablet(bool state) {
    if (TMB_GameController* gc = Controller()) gc->SetTabletState(state);
}

void AttandanceTaskController::SetCounterIKActive(bool state) {
    if (TMB_GameController* gc = Controller()) gc->SetPlayerCounterIKActive(state);
}

void AttandanceTaskController::SetObjectiveText(const std::string& text) {
    if (TMB_GameController* gc = Controller()) gc->SetObjectiveText(text);
}

void AttandanceTaskController::SetPrisonerCounter() {
    TMB_GameController* gc = Controller();
    if (!gc || finished_) return;
    // A countdown that no longer ticks ran out: the controller has failed the task already.
    if (timed_ && !gc->IsInvoking(&TMB_GameController::GameTimer)) return;
    CountedPrisoners += 1;
    if (CountedPrisoners < TotalPrisoners) {
        gc->UpdateAttandanceUI(CountedPrisoners, false);
        return;
    }
    finished_ = true;
    SetShown(gc->FakeDoors, true);
    gc->UpdateAttandanceUI(CountedPrisoners, false);
    AssignAiWaypoints(false);
    gc->StopTimmer();
    gc->CompleteTask(kResultDelay);
}

void AttandanceTaskController::DestoyAIs() {
    for (const auto& prisoner : AIList) {
        if (!prisoner) continue;
        if (auto* walker = prisoner->GetComponent<AI_behvCntrl>())
            walker->DestroyImmidiate();
        else
            platform::Object::Destroy(prisoner.Get());
    }
}
