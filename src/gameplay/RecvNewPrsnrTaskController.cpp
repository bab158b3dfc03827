#include "gameplay/RecvNewPrsnrTaskController.h"

#include "gameplay/TMB_GameController.h"
#include "platform/core/Log.h"

namespace {
using TaskTypes = TMB_GameController::TaskTypes;

constexpr float kResultDelay = 5.0f;

TMB_GameController* Controller() {
    return TMB_GameController::CurrentFor("Receive task");
}

void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void RecvNewPrsnrTaskController::OnEnable() {
    TMB_GameController* gc = Controller();
    if (!gc) return;
    controller_ = gc;
    gc->SetBriefingText(TaskStatement);
    gc->ShowTaskBrief(*gameObject());
    SetObjectiveText("Reach Prisoners Waiting Area.");
    gc->SetCurrentTaskUI(TaskTypes::ReceiveNewPrisonerTask, true);
    gc->SetBoxItems();
}

void RecvNewPrsnrTaskController::Start() {
    if (judged_ || Minutes * 60 + Seconds <= 0) return;
    TMB_GameController* gc = Controller();
    if (!gc) return;
    gc->EnableTimer(Minutes, Seconds);
    timed_ = true;
}

void RecvNewPrsnrTaskController::OnDisable() {
    // The controller may already be gone when the whole scene unloads; asking the session for
    // it then would bring up a new session in the middle of the unload.
    TMB_GameController* gc = controller_.Get();
    if (!gc) return;
    SetShown(gc->RecPrsnrUI, false);
    SetShown(gc->PresonerFileObj, false);
    SetShown(gc->PresonerBoxObj, false);
}

void RecvNewPrsnrTaskController::OpenBoxPanel() {
    if (TMB_GameController* gc = Controller()) gc->ActivateTaskUI(1);
}

void RecvNewPrsnrTaskController::OpenPrisonerFile() {
    if (TMB_GameController* gc = Controller()) gc->ActivateTaskUI(0);
}

void RecvNewPrsnrTaskController::CompleteTask() {
    // A second verdict would start a second result and count the task twice.
    if (judged_) return;
    TMB_GameController* gc = Controller();
    if (!gc) return;
    judged_ = true;
    // A judged task cannot run out of time: its countdown would lose the day during the
    // result delay.
    if (timed_) gc->StopTimmer();
    if (containdrugs)
        gc->FailedTask(kResultDelay, TaskFailCause::ContrabandPassed);
    else
        gc->CompleteTask(kResultDelay);
    gc->ResetRecvTaskUI();
}

void RecvNewPrsnrTaskController::SetObjectiveText(const std::string& text) {
    if (TMB_GameController* gc = Controller()) gc->SetObjectiveText(text);
}
