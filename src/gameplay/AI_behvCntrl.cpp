/*
 * Switches a character's AI between patrol and fighting distances as the AI raises its events, and
 * hands it one of two waypoint routes on request. Start fills in the unset references and binds
 * the handlers; after that the events drive the patrol, attack, detection and death methods, while
 * AssignWaypoint is called by the attendance task. The handlers keep no mode of their own: each
 * writes its distances straight into the AI, so a later event overwrites what an earlier one set.
 * Delayed steps are scheduled and run after the call that asked for them has returned.
 */
#include "gameplay/AI_behvCntrl.h"

#include <string>

#include <glm/glm.hpp>

#include "platform/character/Health.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

void AI_behvCntrl::Start() {
    if (!AICntrlRef) AICntrlRef = GetComponent<platform::AIController>();
    if (!AIMeleeRef) AIMeleeRef = GetComponent<platform::MeleeManager>();
    // Without an AI bound_ stays false, so a later call could still bind; once it is set, a
    // repeated Start cannot add each listener twice.
    if (!AICntrlRef || bound_) return;
    bound_ = true;
    // The AI raises its patrol event only once a route is walked; until then its own
    // distances would let an idle prisoner go for the guard.
    StartedPatrol();
    // Bound as (component, member): the AI drops them by itself once this component is gone.
    platform::AIController& ai = *AICntrlRef;
    ai.OnStartedPatrol().AddListener(this, &AI_behvCntrl::StartedPatrol);
    ai.OnStartedAttack().AddListener(this, &AI_behvCntrl::StartAttack);
    ai.OnStartedAttack().AddListener(this, &AI_behvCntrl::LookAtTarget);
    ai.OnDetectionChanged().AddListener(this, &AI_behvCntrl::DetectionChanged);
    ai.OnDeath().AddListener(this, &AI_behvCntrl::DestroyOnDead);
}

// Losing a target changes nothing here: the new lose distance stays until StartedPatrol puts the
// default back.
void AI_behvCntrl::DetectionChanged(bool detected) {
    if (detected) ChangeDetectionRadius();
}

void AI_behvCntrl::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag("PlaceBox")) return;
    if (IKRef) IKRef->SetBoxIKActive(false);
    if (TempBox) TempBox->SetActive(false);
}

void AI_behvCntrl::ChangeDetectionRadius() {
    if (AICntrlRef) AICntrlRef->SetDistanceToLoseTarget(NewDistToLostTarget);
}

void AI_behvCntrl::LookAtTarget() {
    if (!AICntrlRef) return;
    platform::GameObject* target = AICntrlRef->currentTarget().Get();
    if (!target) return;
    platform::Transform* self = transform();
    glm::vec3 aim = target->transform()->position();
    aim.y = self->position().y;  // stay upright on the ground plane
    // With the height levelled, a target straight above or below lands on the character's own
    // position, which gives no direction to turn to.
    if (aim == self->position()) return;
    self->LookAt(aim);
}

void AI_behvCntrl::StartedPatrol() {
    if (!AICntrlRef) return;
    platform::AIController& ai = *AICntrlRef;
    ai.SetDistanceToLoseTarget(DefaultDistToLostTarget);
    ai.SetAttackDistance(DefaultAttackDistance);
    ai.SetChaseStopDistance(DefaultChaseStopDistance);
    ai.SetStrafeDistance(DefaultStrafeDistance);
}

// The attack distance set here is the melee manager's, not the AI's own one that StartedPatrol
// sets. A character without a melee manager still gets its chase and strafe distances.
void AI_behvCntrl::StartAttack() {
    if (AIMeleeRef) AIMeleeRef->SetAttackDistance(NewAttackDistance);
    if (!AICntrlRef) return;
    AICntrlRef->SetChaseStopDistance(NewChaseStopDistance);
    AICntrlRef->SetStrafeDistance(NewStrafeDistance);
}

// An entry past the end of the list, an empty reference and an object without a WaypointArea all
// end in the same warning and null, on which AssignWaypoint leaves the route alone.
platform::WaypointArea* AI_behvCntrl::PathArea(std::size_t entry) const {
    platform::WaypointArea* area = nullptr;
    if (entry < AIWaypoints.size() && AIWaypoints[entry])
        area = AIWaypoints[entry]->GetComponent<platform::WaypointArea>();
    if (!area)
        platform::Log::Warning("'" + name() + "' has no waypoint area in path " +
                               std::to_string(entry) + "; it keeps its route");
    return area;
}

void AI_behvCntrl::AssignWaypoint(bool assignfirst) {
    platform::WaypointArea* area = PathArea(assignfirst ? 0 : 1);
    if (AICntrlRef && area) AICntrlRef->SetWaypointArea(area);
    // The counter trigger is scheduled even when no area was found for the path, so a missing
    // route does not hold it back.
    if (assignfirst) {
        StartRoutine(ShowCounterTriggerLater());
        return;
    }
    if (!AICntrlRef) return;
    AICntrlRef->SetLoopWaypoints(true);
    // A second call restarts the half second rather than leaving the earlier switch-off due.
    CancelInvoke(&AI_behvCntrl::StopWaypointLoop);
    Invoke(&AI_behvCntrl::StopWaypointLoop, kLoopSwitchSeconds);
}

platform::Routine AI_behvCntrl::ShowCounterTriggerLater() {
    co_await platform::WaitForSeconds(kCounterTriggerDelay);
    if (CounterTrigger) CounterTrigger->SetActive(true);
}

void AI_behvCntrl::StopWaypointLoop() {
    if (AICntrlRef) AICntrlRef->SetLoopWaypoints(false);
}

void AI_behvCntrl::DestroyOnDead() {
    platform::Object::Destroy(gameObject(), kDestroyOnDeadDelay);
}

void AI_behvCntrl::DestroyImmidiate() {
    platform::Object::Destroy(gameObject());
}

// The Health component is looked up only when there is no AI, so one call never resets both.
void AI_behvCntrl::ResetHealth() {
    if (AICntrlRef)
        AICntrlRef->ResetHealth();
    else if (auto* health = GetComponent<platform::Health>())
        health->ResetHealth();
}
