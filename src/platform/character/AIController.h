#pragma once
// A non-player character's brain: patrol a route, notice targets, chase, circle and strike.
//
// States: Idle (no route, or a route walked to its end) → Patrol (toward waypoint after
// waypoint of the WaypointArea; with loopWaypoints the last one leads back to the first,
// without it the character stops at the last and turns Idle) → Chase (a target is held) →
// Attack (the target came within reach once) → back to Patrol or Idle when the target is lost.
// Dead, when the character's Health dies, stops everything until the health is reset; the
// target is dropped without OnTargetLost, only OnDeath is raised.
//
// Targets. Each step the held target is checked first, then, if none is held, the nearest
// active object with one of targetTags within detectionRadius is picked (ties: the first in
// search order). A target with a Health (on it or an ancestor) must be alive.
// The lose rule:
//   - the target is lost when it is farther than distanceToLoseTarget, gone, inactive, dead
//     or no longer tagged;
//   - a distance ≤ 0 means "holds no target": nothing is picked up, and a target held when
//     the distance drops to ≤ 0 is lost on the next step (negative values mark "while
//     patrolling");
//   - a target is only picked up within both radii (detection and lose), so a target between
//     them is not found and lost again every frame.
//
// Engaging. Chase runs at the target until it is within the engage distance (the strafe
// distance when strafing is on and larger, else the chase stop distance); reaching it raises
// OnStartedAttack once per target and enters Attack. In Attack, each step:
//   - a ready swing (attackDistance > 0 and the cooldown passed) closes in and strikes through
//     the MeleeManager once the target is within attackDistance;
//   - otherwise, beyond the engage distance it follows the target again (no new event);
//   - otherwise, with strafeDistance > 0 it circles the target sideways at strafeDistance,
//     facing it, and changes direction now and then (drawn from its own seeded generator);
//   - otherwise it stands facing the target.
//
// Events come once per transition, in this order where several happen in one step: lost
// (OnTargetLost, OnDetectionChanged(false)), then OnStartedPatrol; picked up
// (OnDetectionChanged(true)), then OnStartedAttack. Distances changed by a handler apply at
// once. Everything runs on Time::DeltaTime and the generator, so a seed replays exactly.
//
// The CharacterMotor, MeleeManager and Health on the same object are found, or made, on Awake.
// attackDistance is the MeleeManager's: one value, whichever side sets it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/RandomGenerator.h"
#include "platform/core/Ref.h"

namespace platform {

class CharacterMotor;
class GameObject;
class Health;
class MeleeManager;
class WaypointArea;

enum class AIState { Idle, Patrol, Chase, Attack, Dead };

class AIController : public Component {
public:
    explicit AIController(std::uint64_t seed = 1);

    void Awake() override;
    void Update() override;

    AIState state() const { return state_; }
    // Restarts the generator behind strafing choices.
    void SetSeed(std::uint64_t seed) { random_ = RandomGenerator(seed); }

    const std::vector<std::string>& targetTags() const { return targetTags_; }
    void SetTargetTags(std::vector<std::string> tags) { targetTags_ = std::move(tags); }
    float detectionRadius() const { return detectionRadius_; }
    void SetDetectionRadius(float radius) { detectionRadius_ = radius; }
    float distanceToLoseTarget() const { return distanceToLoseTarget_; }
    void SetDistanceToLoseTarget(float distance) { distanceToLoseTarget_ = distance; }
    float chaseStopDistance() const { return chaseStopDistance_; }
    void SetChaseStopDistance(float distance) { chaseStopDistance_ = distance; }
    float strafeDistance() const { return strafeDistance_; }
    void SetStrafeDistance(float distance) { strafeDistance_ = distance; }
    float attackDistance() const;
    void SetAttackDistance(float distance);
    // How close counts as having reached a waypoint.
    float waypointReachDistance() const { return waypointReachDistance_; }
    void SetWaypointReachDistance(float distance) { waypointReachDistance_ = distance; }
    // Fraction of the motor's speed used while circling.
    float strafeSpeedFactor() const { return strafeSpeedFactor_; }
    void SetStrafeSpeedFactor(float factor) { strafeSpeedFactor_ = factor; }

    WaypointArea* waypointArea() const;
    // A new route starts from its first waypoint (and raises OnStartedPatrol when walked).
    void SetWaypointArea(WaypointArea* area);
    bool loopWaypoints() const { return loopWaypoints_; }
    // Turning the loop on after the route was walked to its end starts it again.
    void SetLoopWaypoints(bool loop);
    // The waypoint walked to (or last reached, once the route is finished).
    std::size_t currentWaypoint() const { return waypoint_; }

    const Ref<GameObject>& currentTarget() const { return target_; }
    // Full health again; a dead character comes back (Idle, then its route).
    void ResetHealth();

    CharacterMotor* motor() const;
    MeleeManager* melee() const;
    Health* health() const;

    Event<>& OnStartedPatrol() { return onStartedPatrol_; }
    Event<>& OnStartedAttack() { return onStartedAttack_; }
    Event<bool>& OnDetectionChanged() { return onDetectionChanged_; }
    Event<>& OnTargetLost() { return onTargetLost_; }
    Event<>& OnDeath() { return onDeath_; }
    Event<std::size_t>& OnWaypointReached() { return onWaypointReached_; }

private:
    void EnsureParts();
    void HandleDeath();
    // Each returns false when a handler destroyed this controller: stop the step.
    bool CheckTarget();
    bool LoseTarget();
    bool Detect();
    bool Patrol(float dt);
    bool Engage(float dt);
    void Strafe(glm::vec2 toTarget, float distance, float dt);
    bool IsTargetable(const GameObject& object) const;
    float FlatDistanceTo(const GameObject& object) const;
    float EngageDistance() const;

    std::vector<std::string> targetTags_{"Player"};
    float detectionRadius_ = 10.0f;
    float distanceToLoseTarget_ = 15.0f;
    float chaseStopDistance_ = 1.5f;
    float strafeDistance_ = 0.0f;
    float waypointReachDistance_ = 0.3f;
    float strafeSpeedFactor_ = 0.6f;
    bool loopWaypoints_ = false;

    AIState state_ = AIState::Idle;
    Ref<WaypointArea> area_;
    std::size_t waypoint_ = 0;
    bool routeFinished_ = false;
    Ref<GameObject> target_;
    float strafeSign_ = 1.0f;
    float strafeTimeLeft_ = 0.0f;
    RandomGenerator random_;

    Ref<CharacterMotor> motor_;
    Ref<MeleeManager> melee_;
    Ref<Health> health_;

    Event<> onStartedPatrol_;
    Event<> onStartedAttack_;
    Event<bool> onDetectionChanged_;
    Event<> onTargetLost_;
    Event<> onDeath_;
    Event<std::size_t> onWaypointReached_;
};

}  // namespace platform
