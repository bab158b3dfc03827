/*
 * Runs the search from briefing to verdict, acting through the game controller. Enabling briefs
 * the task and shows its panel; starting places the prisoner and arms an optional countdown.
 * CompleteTask turns the first accepted verdict into a delayed success or failure and ignores
 * later ones.
 */
#include "gameplay/SearchPrisonerTaskController.h"

#include "gameplay/TMB_GameController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace {
using TaskTypes = TMB_GameController::TaskTypes;

TMB_GameController* Controller() {
    return TMB_GameController::CurrentFor("Search task");
}
}  // namespace

void SearchPrisonerTaskController::OnEnable() {
    TMB_GameController* gc = Controller();
    if (!gc) return;
    controller_ = gc;
    gc->SetBriefingText(TaskStatement);
    gc->ShowTaskBrief(*gameObject());
    gc->SetObjectiveText("Search For Prisoner In Highlighted Areas.");
    gc->SetCurrentTaskUI(TaskTypes::SearchPrisonerTask, true);
}

void SearchPrisonerTaskController::Start() {
    SetPrisonerPosition();
    // A search already ended must not arm a countdown behind its result. The sum is in seconds:
    // 1:30 gives 90 and arms it, 0:00 gives 0 and does not.
    if (ended_ || Minutes * 60 + Seconds <= 0) return;
    TMB_GameController* gc = Controller();
    if (!gc) return;
    gc->EnableTimer(Minutes, Seconds);
    timed_ = true;
}

void SearchPrisonerTaskController::OnDisable() {
    // The controller may already be gone when the whole scene unloads.
    TMB_GameController* gc = controller_.Get();
    if (gc && gc->SrchPrisonerUI) gc->SrchPrisonerUI->SetActive(false);
}

void SearchPrisonerTaskController::SetPrisonerPosition() {
    if (!HiddingPrisoner) {
        platform::Log::Warning("Search task has no hiding prisoner");
        return;
    }
    const std::size_t places = EnmyHideSpwnPoints ? EnmyHideSpwnPoints->childCount() : 0;
    if (places == 0) {
        platform::Log::Warning("Search task has no hiding places; the prisoner stays put");
    } else {
        // The upper argument is the child count, so this relies on Range leaving that bound out:
        // with four places the index must be 0 to 3.
        const auto index =
            static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(places)));
        platform::Transform* place = EnmyHideSpwnPoints->GetChild(index);
        platform::Transform* prisoner = HiddingPrisoner->transform();
        prisoner->SetPosition(place->position());
        prisoner->SetRotation(place->rotation());
    }
    HiddingPrisoner->SetActive(true);
}

void SearchPrisonerTaskController::CompleteTask(bool taskresult) {
    if (ended_) return;
    TMB_GameController* gc = Controller();
    if (!gc) return;
    // Only a countdown this task armed can void a verdict; an untimed search skips the check.
    if (timed_ && !gc->IsInvoking(&TMB_GameController::GameTimer)) return;
    ended_ = true;
    if (taskresult)
        gc->CompleteTask(kFoundDelay);
    else
        gc->FailedTask(kGivenUpDelay, TaskFailCause::SearchCalledOff);
    gc->StopTimmer();
}
