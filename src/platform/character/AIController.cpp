/*
 * Decides once per Update what a character does: it checks the held target, looks for one if none
 * is held, then either engages it or walks the route. Walking and turning go through
 * CharacterMotor, strikes through MeleeManager, and the death event of Health switches the state
 * to Dead. Event handlers may destroy the controller or change its target and route, so code that
 * goes on after an Invoke first checks a Ref to itself and reads the affected members again. State
 * is updated before an event is raised, so handlers see the new one.
 */
#include "platform/character/AIController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/character/CharacterMotor.h"
#include "platform/core/GameObject.h"
#include "platform/character/Health.h"
#include "platform/character/MeleeManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/character/WaypointArea.h"
#include "platform/character/WorldQueryCache.h"

namespace platform {
namespace {

// Landing exactly on a stop distance is a matter of rounding; this much short counts.
constexpr float kArriveSlack = 0.05f;
// Seconds between strafing direction draws.
constexpr float kStrafeTurnMin = 1.0f;
constexpr float kStrafeTurnMax = 3.0f;

// Drops the height, so all distances here are measured on the ground plane; the result's y is the
// world's z.
glm::vec2 Flat(glm::vec3 v) {
    return {v.x, v.z};
}

bool IsInHierarchyOf(const GameObject* object, const GameObject* root) {
    for (; object; object = object->parent())
        if (object == root) return true;
    return false;
}

}  // namespace

AIController::AIController(std::uint64_t seed) : random_(seed) {}

void AIController::Awake() {
    EnsureParts();
}

// Runs from SetAttackDistance as well as Awake, so settings can be applied before the object
// wakes. Repeated calls are harmless: each part is sought only while its Ref is empty, and the
// death listener is added only when health_ is first filled, which keeps one death from being
// handled twice.
void AIController::EnsureParts() {
    if (!motor_) motor_ = GetComponent<CharacterMotor>();
    if (!motor_) motor_ = gameObject()->AddComponent<CharacterMotor>();
    if (!melee_) melee_ = GetComponent<MeleeManager>();
    if (!melee_) melee_ = gameObject()->AddComponent<MeleeManager>();
    if (!health_) {
        health_ = GetComponent<Health>();
        if (!health_) health_ = gameObject()->AddComponent<Health>();
        health_->OnDeath().AddListener(this, &AIController::HandleDeath);
    }
}

CharacterMotor* AIController::motor() const {
    return motor_.Get();
}

MeleeManager* AIController::melee() const {
    return melee_.Get();
}

Health* AIController::health() const {
    return health_.Get();
}

float AIController::attackDistance() const {
    return melee_ ? melee_->attackDistance() : 0.0f;
}

void AIController::SetAttackDistance(float distance) {
    EnsureParts();
    melee_->SetAttackDistance(distance);
}

WaypointArea* AIController::waypointArea() const {
    return area_.Get();
}

void AIController::SetWaypointArea(WaypointArea* area) {
    area_ = area;
    waypoint_ = 0;
    routeFinished_ = false;
    // A new route is a new patrol: it announces itself when walked.
    if (state_ == AIState::Patrol) state_ = AIState::Idle;
}

void AIController::SetLoopWaypoints(bool loop) {
    loopWaypoints_ = loop;
    // Finishing the route left the state Idle, so the next patrol step raises OnStartedPatrol
    // again.
    if (loop && routeFinished_) {
        routeFinished_ = false;
        waypoint_ = 0;
    }
}

// The waypoint index is left alone, so a revived character heads for the same waypoint as before.
void AIController::ResetHealth() {
    if (Health* h = health_.Get()) h->ResetHealth();
    if (state_ == AIState::Dead) state_ = AIState::Idle;
}

void AIController::HandleDeath() {
    state_ = AIState::Dead;
    // Clearing the target here keeps CheckTarget from reporting a loss after a revival.
    target_ = nullptr;
    onDeath_.Invoke();
}

void AIController::Update() {
    if (state_ == AIState::Dead) {
        // Health reset from elsewhere (the game calls it on the Health too) revives.
        const Health* h = health_.Get();
        if (!h || h->isDead()) return;
        state_ = AIState::Idle;
    }
    const float dt = Time::DeltaTime();
    if (!CheckTarget()) return;
    if (!target_ && !Detect()) return;
    if (target_)
        Engage(dt);
    else
        Patrol(dt);
}

// ---------------------------------------------------------------------------------------------
// Targets

float AIController::FlatDistanceTo(const GameObject& object) const {
    return glm::length(Flat(object.transform()->position()) - Flat(transform()->position()));
}

// The character's own hierarchy is excluded, or one that carries a target tag would pick itself at
// distance 0. An object with no Health on it or above it counts as alive.
bool AIController::IsTargetable(const GameObject& object) const {
    if (!object.activeInHierarchy() || IsInHierarchyOf(&object, gameObject())) return false;
    if (std::find(targetTags_.begin(), targetTags_.end(), object.tag()) == targetTags_.end())
        return false;
    const Health* h = object.GetComponentInParent<Health>();
    return !h || !h->isDead();
}

bool AIController::CheckTarget() {
    if (!target_) {
        // Held once, now destroyed: that is a loss too.
        if (target_.Id().generation != 0) return LoseTarget();
        return true;
    }
    const GameObject& t = *target_;
    // The limit is inclusive: with a lose distance of 15, a target at exactly 15 is kept.
    const bool keep = IsTargetable(t) && distanceToLoseTarget_ > 0.0f &&
                      FlatDistanceTo(t) <= distanceToLoseTarget_;
    return keep ? true : LoseTarget();
}

bool AIController::LoseTarget() {
    target_ = nullptr;
    state_ = AIState::Idle;
    // Tested after each event: once a handler has destroyed the controller, even reading
    // onDetectionChanged_ would touch freed memory. When it survives, the same Update goes on to
    // Detect and may pick up another target at once.
    Ref<AIController> self(this);
    onTargetLost_.Invoke();
    if (!self) return false;
    onDetectionChanged_.Invoke(false);
    return static_cast<bool>(self);
}

bool AIController::Detect() {
    // With radii 10 and 15 the search reaches 10; with a lose distance of -1 it reaches -1 and is
    // skipped.
    const float reach = std::min(detectionRadius_, distanceToLoseTarget_);
    if (!(reach > 0.0f)) return true;
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const std::string& tag : targetTags_) {
        for (const Ref<GameObject>& ref : WorldQueryCache::Tagged(tag)) {
            GameObject* candidate = ref.Get();
            if (!candidate || !IsTargetable(*candidate)) continue;
            const float d = FlatDistanceTo(*candidate);
            if (d <= reach && d < bestDistance) {
                best = candidate;
                bestDistance = d;
            }
        }
    }
    if (!best) return true;
    target_ = best;
    state_ = AIState::Chase;
    Ref<AIController> self(this);
    onDetectionChanged_.Invoke(true);
    return static_cast<bool>(self);
}

// ---------------------------------------------------------------------------------------------
// Patrol

bool AIController::Patrol(float dt) {
    const WaypointArea* area = area_.Get();
    if (!area || area->Count() == 0 || routeFinished_) {
        state_ = AIState::Idle;
        return true;
    }
    if (state_ != AIState::Patrol) {
        state_ = AIState::Patrol;
        Ref<AIController> self(this);
        onStartedPatrol_.Invoke();
        // A handler may have changed the route or destroyed us.
        if (!self) return false;
        area = area_.Get();
        if (!area || area->Count() == 0 || routeFinished_) return true;
    }
    // The route may have shrunk since the last step.
    if (waypoint_ >= area->Count()) waypoint_ = 0;
    CharacterMotor* motor = motor_.Get();
    const glm::vec2 goal = Flat(area->At(waypoint_));
    if (glm::length(goal - Flat(transform()->position())) > waypointReachDistance_) {
        if (motor) motor->Move(motor->DirectionTo(goal, dt), dt);
        return true;
    }
    // Kept because waypoint_ moves on before the event: the handler is told which waypoint was
    // reached, while currentWaypoint() already gives the next. On a looping route of three the
    // index runs 0, 1, 2, 0; without the loop it stays at 2. The event comes last so that no
    // member is touched after a handler that may destroy the controller.
    const std::size_t reached = waypoint_;
    if (waypoint_ + 1 < area->Count()) {
        ++waypoint_;
    } else if (loopWaypoints_) {
        waypoint_ = 0;
    } else {
        routeFinished_ = true;
        state_ = AIState::Idle;
    }
    onWaypointReached_.Invoke(reached);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Engaging

float AIController::EngageDistance() const {
    // A chase stop of 1.5 with strafing at 4 engages at 4; with strafing at 1 it engages at 1.5.
    return strafeDistance_ > 0.0f ? std::max(chaseStopDistance_, strafeDistance_)
                                  : chaseStopDistance_;
}

bool AIController::Engage(float dt) {
    GameObject* target = target_.Get();
    // Only Chase leads into Attack, and following a retreating target does not go back to Chase,
    // so the event is raised once per target. With an engage distance of 1.5, anything up to 1.55
    // counts as arrived.
    if (state_ == AIState::Chase && FlatDistanceTo(*target) <= EngageDistance() + kArriveSlack) {
        state_ = AIState::Attack;
        Ref<AIController> self(this);
        // The raw target pointer may dangle after the event, so this Ref tells whether the object
        // still exists and is still the one held.
        Ref<GameObject> held(target);
        onStartedAttack_.Invoke();
        if (!self) return false;
        // The handler may have dropped the target; the next step notices.
        if (!held || target_ != held) return true;
    }
    CharacterMotor* motor = motor_.Get();
    MeleeManager* melee = melee_.Get();
    if (!motor) return true;
    const glm::vec2 here = Flat(transform()->position());
    const glm::vec2 there = Flat(target->transform()->position());
    const float distance = glm::length(there - here);
    // Stays zero when both stand on the same spot, which avoids dividing by zero; TurnTowards
    // ignores a zero direction.
    const glm::vec2 toTarget = distance > 0.0f ? (there - here) / distance : glm::vec2(0.0f);

    // A ready swing overrides the ring: strafing at 4 with an attack distance of 2, the character
    // runs in to 2 and strikes, then drifts back out to 4 while it cannot attack.
    if (state_ == AIState::Attack && melee && melee->CanAttack()) {
        if (distance <= melee->attackDistance()) {
            motor->TurnTowards(toTarget, dt);
            melee->TryAttack(target);
        } else {
            motor->Move(motor->DirectionTo(there, dt), dt);
        }
        return true;
    }
    const float engage = EngageDistance();
    if (distance > engage + kArriveSlack) {
        // Stop on the engage ring, not on the target.
        motor->Move(motor->DirectionTo(there - toTarget * engage, dt), dt);
    } else if (state_ == AIState::Attack && strafeDistance_ > 0.0f) {
        Strafe(toTarget, distance, dt);
    } else {
        motor->TurnTowards(toTarget, dt);
    }
    return true;
}

// Needs a motor; Engage has already returned if there is none. The timer starts at 0, so the first
// call draws a side at once, and it runs down only while circling. The sign is drawn before the
// duration, and swapping the two would change what a given seed replays.
void AIController::Strafe(glm::vec2 toTarget, float distance, float dt) {
    strafeTimeLeft_ -= dt;
    if (strafeTimeLeft_ <= 0.0f) {
        strafeSign_ = random_.Below(2) == 0 ? -1.0f : 1.0f;
        strafeTimeLeft_ = random_.Range(kStrafeTurnMin, kStrafeTurnMax);
    }
    const glm::vec2 sideways = glm::vec2(-toTarget.y, toTarget.x) * strafeSign_;
    // Drift back onto the ring while circling: in when too far, out when too close.
    const glm::vec2 radial = toTarget * std::clamp(distance - strafeDistance_, -1.0f, 1.0f);
    // With the target along +z at 4.5, a ring of 4 and sign 1, sideways is (-1, 0) and radial (0,
    // 0.5), giving (-1, 0.5). Normalizing it below keeps the circling speed the same however
    // strong the correction.
    const glm::vec2 along = sideways + radial;
    if (!(glm::length(along) > 0.0f)) return;  // standing on the target: no side to take
    CharacterMotor* motor = motor_.Get();
    // Translate and TurnTowards are called separately because Move would turn the character to
    // face its path instead of the target.
    motor->Translate(glm::normalize(along) * strafeSpeedFactor_, dt);
    motor->TurnTowards(toTarget, dt);
}

}  // namespace platform
