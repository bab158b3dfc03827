/*
 * Turns trigger entries into task progress for one zone. The prisoner's entry is remembered in a
 * flag; the guard's first entry then calls PrisonerFound, which reads the flags to choose between
 * ending the search and showing the zone's message.
 */
#include "gameplay/SubTaskHandler.h"

#include "gameplay/TMB_GameController.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

SubTaskHandler::SubTaskHandler() {
    platform::TypeRegistry<SubTaskHandler>::Add(this);
}

SubTaskHandler::~SubTaskHandler() {
    platform::TypeRegistry<SubTaskHandler>::Remove(this);
}

void SubTaskHandler::OnTriggerEnter(platform::Collider& other) {
    if (other.CompareTag("Enemy")) {
        if (RcvPrsnrTask && !TurnObjOnn) {
            TurnObjOnn = true;
            for (const auto& item : ItemsToOn)
                if (item) item->SetActive(true);
        }
        if (SrchPrsnrTask && !PrisonerDetected) PrisonerDetected = true;
    }
    if (other.CompareTag("Player") && SrchPrsnrTask && !PlayerDetected) {
        PlayerDetected = true;
        PrisonerFound();
    }
}

// OnTriggerEnter sets PlayerDetected before calling, so PrisonerDetected decides the outcome: a
// hit returns early and leaves ParentRef alone, a miss hides it even when no controller is bound.
void SubTaskHandler::PrisonerFound() {
    if (PrisonerDetected && PlayerDetected) {
        if (SrchPrsnrCntrlRef)
            SrchPrsnrCntrlRef->CompleteTask(true);
        else
            platform::Log::Warning("Search zone '" + name() + "' belongs to no search task");
        return;
    }
    if (TMB_GameController* gc = TMB_GameController::Current()) {
        gc->SetBriefingText(BriefStatement);
        gc->ShowLevelBrief();
    }
    if (ParentRef) ParentRef->SetActive(false);
}
