/*
 * Briefs the attendance task whenever its object is enabled, sending the briefing text, the
 * objective line and the task's brief through the bound game controller; with none bound, the
 * briefing is skipped.
 */
#include "gameplay/SignInnOutTaskController.h"

#include "gameplay/TMB_GameController.h"
#include "platform/core/Log.h"

namespace {
TMB_GameController* Controller() {
    return TMB_GameController::CurrentFor("Sign-in task");
}
}  // namespace

void SignInnOutTaskController::OnEnable() {
    TMB_GameController* gc = Controller();
    if (!gc) return;
    gc->SetBriefingText(TaskStatement);
    SetObjectiveText("Reach Attandance Machine.");
    gc->ShowTaskBrief(*gameObject());
}

void SignInnOutTaskController::SetObjectiveText(const std::string& text) {
    if (TMB_GameController* gc = Controller()) gc->SetObjectiveText(text);
}
