#include "gameplay/BoxCheckingTaskController.h"

#include "gameplay/BoxITemsController.h"
#include "gameplay/TMB_GameController.h"
#include "platform/core/Log.h"

namespace {
using TaskTypes = TMB_GameController::TaskTypes;

TMB_GameController* Controller() {
    return TMB_GameController::CurrentFor("Parcel task");
}

void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The child object of a parcel row, or null (with a warning) when the row has no such child.
platform::GameObject* Parcel(const platform::Ref<platform::Transform>& row, std::int32_t index) {
    if (!row || index < 0 || static_cast<std::size_t>(index) >= row->childCount()) {
        platform::Log::Warning("Parcel task has no parcel " + std::to_string(index) +
                               " in its pile or shelf");
        return nullptr;
    }
    return row->GetChild(static_cast<std::size_t>(index))->gameObject();
}
}  // namespace

void BoxCheckingTaskController::OnEnable() {
    // A pile larger than the verdict list would have its last parcels' verdicts dropped.
    if (BoxesToCheck && BoxesToCheck->childCount() > BoxContianDrugs.size())
        BoxContianDrugs.resize(BoxesToCheck->childCount(), 0);
    TMB_GameController* gc = Controller();
    if (!gc) return;
    controller_ = gc;
    gc->SetBriefingText(TaskStatement);
    gc->ShowTaskBrief(*gameObject());
    SetObjectiveText("Reach Parcel Receiving Area.");
    gc->SetCurrentTaskUI(TaskTypes::BoxCheckingTask, true);
    gc->SetBoxItemsVal();
}

void BoxCheckingTaskController::Start() {
    if (judged_ || Minutes * 60 + Seconds <= 0) return;
    TMB_GameController* gc = Controller();
    if (!gc) return;
    gc->EnableTimer(Minutes, Seconds);
    timed_ = true;
}

void BoxCheckingTaskController::OnDisable() {
    // The task's panel and pick-up button go with the task object. The controller it briefed
    // may already be gone when the whole scene unloads; asking the session for it then would
    // bring up a new session in the middle of the unload.
    TMB_GameController* gc = controller_.Get();
    if (!gc) return;
    SetShown(gc->BoxCheckUI, false);
    gc->SetPickBoxBtnState(false);
}

void BoxCheckingTaskController::SetBoxOff() {
    CrnBoxIndex = BoxCheckCount;
    if (platform::GameObject* parcel = Parcel(BoxesToCheck, CrnBoxIndex)) parcel->SetActive(false);
    BoxCheckCount += 1;
}

void BoxCheckingTaskController::SetBoxUIActive() {
    if (TMB_GameController* gc = Controller()) gc->SetBoxUIActive(CrnBoxIndex);
    CheckboxOneTime = true;
}

void BoxCheckingTaskController::SetPickUpBoxBtnState(bool state) {
    if (!CheckboxOneTime) return;
    if (TMB_GameController* gc = Controller()) gc->SetPickBoxBtnState(state);
}

void BoxCheckingTaskController::PickUpBox() {
    SetShown(BoxToTableTrigger, false);
    SetShown(BoxToShelfTrigger, true);
    SetShown(TableBoxRef, false);
    SetPlayerIKState(true);
    CheckboxOneTime = false;
}

void BoxCheckingTaskController::SetPlayerIKState(bool state) {
    if (TMB_GameController* gc = Controller()) gc->SetPlayerBoxIKActive(state);
}

void BoxCheckingTaskController::SetBoxOn() {
    if (platform::GameObject* parcel = Parcel(CheckedBoxes, BoxCheckCount - 1))
        parcel->SetActive(true);
    if (!BoxesToCheck || static_cast<std::size_t>(BoxCheckCount) < BoxesToCheck->childCount())
        return;
    SetShown(PickUpBoxTrigger, false);
    containdrugs = BoxITemsController::contain_odd(BoxContianDrugs);
    CompleteTask();
}

void BoxCheckingTaskController::CheckforDrugs() {
    containdrugs = BoxITemsController::contain_odd(BoxContianDrugs);
    CompleteTask();
}

void BoxCheckingTaskController::CompleteTask() {
    // A second verdict would start a second result and count the task twice.
    if (judged_) return;
    TMB_GameController* gc = Controller();
    if (!gc) return;
    judged_ = true;
    // A judged task cannot run out of time: its countdown would otherwise lose the day during
    // the result delay.
    if (timed_) gc->StopTimmer();
    if (containdrugs)
        gc->FailedTask(2.0f, TaskFailCause::ContrabandPassed);
    else
        gc->CompleteTask(2.0f);
    gc->ResetBoxTaskUI();
}

void BoxCheckingTaskController::SetObjectiveText(const std::string& text) {
    if (TMB_GameController* gc = Controller()) gc->SetObjectiveText(text);
}
