#pragma once
// The game's hooks on a walking prisoner or guard: the AI distances it uses while patrolling
// and while fighting, the two paths of the attendance walk, the carried box, and clean-up.
//
// The character's AI raises the events; this component binds them itself when it starts (the
// references are set by then, whether the character comes from a template or from code):
//   started patrol       -> StartedPatrol
//   started attack       -> StartAttack, then LookAtTarget
//   detection changed(true) -> ChangeDetectionRadius
//   death                -> DestroyOnDead
// With the AI's rule "a lose distance <= 0 holds no target", the patrolling default of -4.5
// makes a prisoner on its way ignore the guard; a guard is given positive distances instead.
//
// An absent AI or melee manager is skipped: each operation only sets what exists. Without
// AICntrlRef or AIMeleeRef set, the ones on the character's own object are used.

#include <cstddef>
#include <vector>

#include "gameplay/PlayerIK.h"
#include "platform/character/AIController.h"
#include "platform/physics/Collider.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/character/MeleeManager.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/character/WaypointArea.h"

class AI_behvCntrl : public platform::Component {
public:
    static constexpr float kCounterTriggerDelay = 1.0f;
    static constexpr float kLoopSwitchSeconds = 0.5f;
    static constexpr float kDestroyOnDeadDelay = 10.0f;

    platform::Ref<platform::AIController> AICntrlRef;
    platform::Ref<platform::MeleeManager> AIMeleeRef;
    platform::Ref<PlayerIK> IKRef;
    platform::Ref<platform::GameObject> CounterTrigger;
    platform::Ref<platform::GameObject> TempBox;
    float DefaultDistToLostTarget = -4.5f;
    float NewDistToLostTarget = 1.5f;
    float DefaultAttackDistance = 0.0f;
    float NewAttackDistance = 1.0f;
    float DefaultChaseStopDistance = 6.0f;
    float NewChaseStopDistance = 1.5f;
    float DefaultStrafeDistance = 0.0f;
    float NewStrafeDistance = 3.5f;
    // Entry 0: the path to the counter; entry 1: the path back. Each carries a WaypointArea.
    std::vector<platform::Ref<platform::GameObject>> AIWaypoints;

    // Finds the AI parts left unset, applies the patrol distances (the character starts out
    // patrolling, before any route is walked) and binds the AI's events (see the class
    // comment).
    void Start() override;
    // Reaching the "PlaceBox" zone puts the carried box down.
    void OnTriggerEnter(platform::Collider& other) override;

    void ChangeDetectionRadius();
    // Turns the character about its upright axis to face the AI's current target.
    void LookAtTarget();
    void StartedPatrol();
    void StartAttack();
    // true: the path to the counter, whose trigger appears a second later; false: the path
    // back, with the loop switch on for half a second so a finished route starts again.
    void AssignWaypoint(bool assignfirst);
    void StopWaypointLoop();
    void DestroyOnDead();
    // Destroys the character at the end of this frame: it may be on the call stack now.
    void DestroyImmidiate();
    void ResetHealth();

private:
    void DetectionChanged(bool detected);
    platform::WaypointArea* PathArea(std::size_t entry) const;
    platform::Routine ShowCounterTriggerLater();

    bool bound_ = false;
};
