/*
 * Runs a riot from briefing to the last rioter stopped. Start publishes the count, arms an
 * optional countdown, places the riot and subscribes to the rioters' deaths. From then on two
 * paths run side by side: Update polls for the guard's arrival, which only changes the marker and
 * objective, while each death passes through RioterStopped to UpdatePrsnrCount, which ends the
 * task. Neither path waits for the other.
 */
#include "gameplay/StopRiotTaskController.h"

#include "gameplay/TMB_GameController.h"
#include "platform/character/AIController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace {
using TaskTypes = TMB_GameController::TaskTypes;

TMB_GameController* Controller() {
    return TMB_GameController::CurrentFor("Riot task");
}

// Prefers the AI assigned in the rioter's set-up and falls back to one on the same object; the
// result may be null, so callers must check it.
platform::AIController* AIOf(const AI_behvCntrl& rioter) {
    if (rioter.AICntrlRef) return rioter.AICntrlRef.Get();
    return rioter.GetComponent<platform::AIController>();
}
}  // namespace

void StopRiotTaskController::OnEnable() {
    TMB_GameController* gc = Controller();
    if (!gc) return;
    controller_ = gc;
    gc->SetBriefingText(TaskStatement);
    gc->ShowTaskBrief(*gameObject());
    gc->SetObjectiveText("Reach Controversial Area, Stop Riot");
    gc->SetCurrentTaskUI(TaskTypes::StopRiotTask, true);
    // The marker may be a scene object an earlier riot hid.
    if (HudPoint) HudPoint->SetActive(true);
}

void StopRiotTaskController::Start() {
    StpdPrsnrs = 0;
    TotalPrsners = static_cast<std::int32_t>(PrisonersList.size());
    TMB_GameController* gc = Controller();
    if (gc) {
        gc->SetStpdPrsnrsCount(0, TotalPrsners);
        if (Minutes * 60 + Seconds > 0) {
            gc->EnableTimer(Minutes, Seconds);
            timed_ = true;
        }
    }
    SpawnTask();
    ConnectRioters();
}

void StopRiotTaskController::ConnectRioters() {
    // Sized before any handler is connected, because each handler indexes this list by its
    // rioter's position in PrisonersList.
    rioterStopped_.assign(PrisonersList.size(), false);
    for (std::size_t i = 0; i < PrisonersList.size(); ++i) {
        platform::AIController* ai = PrisonersList[i] ? AIOf(*PrisonersList[i]) : nullptr;
        if (!ai) {
            platform::Log::Warning("Riot task: rioter " + std::to_string(i) +
                                   " has no AI and cannot be stopped");
            continue;
        }
        // The index is captured by value, so each handler keeps its own rioter. The handler also
        // holds this task's pointer, so the link is stored for OnDestroy to cut before the task is
        // gone.
        rioterLinks_.push_back(ai->OnDeath().Connect([this, i] { RioterStopped(i); }));
    }
}

void StopRiotTaskController::RioterStopped(std::size_t index) {
    // The flag filters repeats per rioter; UpdatePrsnrCount itself cannot tell who fell and would
    // count the same one twice.
    if (rioterStopped_[index]) return;
    rioterStopped_[index] = true;
    UpdatePrsnrCount();
}

void StopRiotTaskController::SpawnTask() {
    std::vector<platform::BoxCollider*> places;
    // Empty entries and places without a box collider are left out before the draw, so whatever is
    // drawn can be watched.
    for (const auto& place : TaskSpawner)
        if (place)
            if (auto* trigger = place->GetComponent<platform::BoxCollider>())
                places.push_back(trigger);
    if (places.empty()) {
        platform::Log::Warning("Riot task has no riot place with a box trigger");
        return;
    }
    platform::BoxCollider* chosen = places[static_cast<std::size_t>(
        platform::Random::Range(0, static_cast<int>(places.size())))];
    // GuardInsideRiotPlace ignores a disabled collider, so without this the guard's arrival at the
    // place would go unnoticed.
    chosen->SetEnabled(true);
    riotPlace_ = chosen;
    if (Task) Task->transform()->SetPosition(chosen->transform()->position());
}

void StopRiotTaskController::Update() {
    if (!reached_ && GuardInsideRiotPlace()) PlayerReachedRiot();
}

bool StopRiotTaskController::GuardInsideRiotPlace() const {
    platform::BoxCollider* place = riotPlace_.Get();
    if (!place || !place->isActiveAndEnabled()) return false;
    for (platform::GameObject* guard : platform::GameObject::FindGameObjectsWithTag("Player"))
        for (platform::Collider* body : guard->GetComponents<platform::Collider>())
            if (body->isActiveAndEnabled() && place->Overlaps(*body)) return true;
    return false;
}

void StopRiotTaskController::OnTriggerEnter(platform::Collider& other) {
    if (!reached_ && other.CompareTag("Player")) PlayerReachedRiot();
}

void StopRiotTaskController::PlayerReachedRiot() {
    // Both the polled place and the task's own trigger lead here, so whichever comes first wins.
    if (reached_) return;
    reached_ = true;
    if (HudPoint) HudPoint->SetActive(false);
    if (TMB_GameController* gc = Controller()) gc->SetObjectiveText("Stop Fighting Prisoners");
}

bool StopRiotTaskController::RiotOver(TMB_GameController& gc) const {
    // A countdown that no longer ticks ran out: the controller has failed the task already.
    return finished_ || (timed_ && !gc.IsInvoking(&TMB_GameController::GameTimer));
}

void StopRiotTaskController::UpdatePrsnrCount() {
    TMB_GameController* gc = Controller();
    if (!gc || RiotOver(*gc)) return;
    StpdPrsnrs += 1;
    gc->SetStpdPrsnrsCount(StpdPrsnrs, TotalPrsners);
    // With three rioters, the first two calls stop here at 1 and 2; the third makes 3 < 3 false
    // and finishes the riot.
    if (StpdPrsnrs < TotalPrsners) return;
    finished_ = true;
    gc->SetKilledAllState();
    // Stopped before the delayed result, so the countdown cannot run out while the success is
    // pending.
    gc->StopTimmer();
    gc->ResetStpRiotUI();
    gc->CompleteTask(kResultDelay);
}

void StopRiotTaskController::OnDisable() {
    if (HudPoint) HudPoint->SetActive(false);
    // The riot places stay in the scene: the next riot must find them all disabled again.
    if (riotPlace_) riotPlace_->SetEnabled(false);
}

void StopRiotTaskController::OnDestroy() {
    for (platform::Connection& link : rioterLinks_) link.Disconnect();
    rioterLinks_.clear();
}
