#pragma once
// The guard: walks where its input says, turns to face the way it walks, and swings.
//
// It reads no device itself: the game feeds SetMoveInput from the input system each frame
// (tests feed it directly) and calls Action and Attack on their buttons. For the top-down
// view the input is in world space: x is world right (+x), y is world forward (+z).
//
// Movement goes through the CharacterMotor on the same object (made on Awake if missing), so
// walls stop the guard; the swing goes through the MeleeManager (also made if missing).
// Attack picks the nearest living Health within the melee reach whose bearing lies within
// half of attackArc from the guard's facing; a swing with nobody there still uses the
// cooldown.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {

class CharacterMotor;
class GameObject;
class Health;
class MeleeManager;

class ThirdPersonController : public Component {
public:
    void Awake() override;
    void Update() override;

    // Held until changed; longer than 1 is shortened to 1.
    void SetMoveInput(glm::vec2 input) { moveInput_ = input; }
    glm::vec2 moveInput() const { return moveInput_; }

    void Action() { onAction_.Invoke(); }
    // Returns whether a blow landed.
    bool Attack();
    // The target Attack would hit now, or null.
    Health* FindAttackTarget() const;

    float walkSpeed() const;
    void SetWalkSpeed(float unitsPerSecond);
    float turnRate() const;
    void SetTurnRate(float degreesPerSecond);
    // The cone in front of the guard that a swing covers, in degrees.
    float attackArc() const { return attackArc_; }
    void SetAttackArc(float degrees) { attackArc_ = degrees; }

    CharacterMotor* motor() const;
    MeleeManager* melee() const;

    Event<>& OnAction() { return onAction_; }

private:
    // Finds or makes the motor and melee parts; setters may run before Awake (inactive object).
    void EnsureParts();

    Ref<CharacterMotor> motor_;
    Ref<MeleeManager> melee_;
    glm::vec2 moveInput_{0.0f};
    float attackArc_ = 120.0f;
    Event<> onAction_;
};

}  // namespace platform
