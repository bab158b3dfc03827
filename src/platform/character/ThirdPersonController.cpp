/*
 * Turns stored move input and attack calls into work for the motor and melee components on the
 * same object. Update hands the input to the motor each frame. Attack picks a target from all
 * Health components and lets the melee part swing at it. Both parts are held as weak handles, so
 * readers cope with a missing one, while setters call EnsureParts first.
 */
#include "platform/character/ThirdPersonController.h"

#include <cmath>
#include <limits>

#include "platform/character/CharacterMotor.h"
#include "platform/core/GameObject.h"
#include "platform/character/Health.h"
#include "platform/character/MeleeManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace platform {

void ThirdPersonController::Awake() {
    EnsureParts();
}

void ThirdPersonController::EnsureParts() {
    // An existing component is preferred, so its settings survive; a new one is added only when
    // none is found.
    if (!motor_) motor_ = GetComponent<CharacterMotor>();
    if (!motor_) motor_ = gameObject()->AddComponent<CharacterMotor>();
    if (!melee_) melee_ = GetComponent<MeleeManager>();
    if (!melee_) melee_ = gameObject()->AddComponent<MeleeManager>();
}

void ThirdPersonController::Update() {
    if (CharacterMotor* m = motor_.Get()) m->Move(moveInput_, Time::DeltaTime());
}

bool ThirdPersonController::Attack() {
    MeleeManager* m = melee_.Get();
    // Checked before the search so that a swing still on cooldown costs no sweep; TryAttack checks
    // again itself.
    if (!m || !m->CanAttack()) return false;
    Health* target = FindAttackTarget();
    return m->TryAttack(target ? target->gameObject() : nullptr);
}

Health* ThirdPersonController::FindAttackTarget() const {
    const MeleeManager* m = melee_.Get();
    if (!m) return nullptr;
    const glm::vec3 here = transform()->position();
    const glm::vec3 f = transform()->forward();
    const glm::vec2 facing = glm::normalize(glm::vec2(f.x, f.z));
    // An arc of 120 gives a half angle of 60 and a minimum cosine of 0.5, so a target 45 degrees
    // off (0.71) passes and one 90 degrees off (0) does not.
    const float minCos = std::cos(glm::radians(attackArc_ * 0.5f));
    Health* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    // Swings are rare (a button press): a sweep over the living is cheap enough.
    for (Health* h : GameObject::FindObjectsOfType<Health>()) {
        if (h->gameObject() == gameObject() || h->isDead() || !h->isActiveAndEnabled()) continue;
        const glm::vec3 d3 = h->transform()->position() - here;
        const glm::vec2 d(d3.x, d3.z);
        const float distance = glm::length(d);
        // On equal distances the earlier one found stays.
        if (distance > m->attackDistance() || distance >= bestDistance) continue;
        // Someone within the guard's own body radius is in the guard's face, whichever way
        // the guard turned last.
        const bool touching = motor_ && distance <= motor_->radius();
        // A target on the very same spot has no bearing; the distance test accepts it and avoids
        // dividing by zero.
        if (!touching && distance > 0.0f && glm::dot(d / distance, facing) < minCos) continue;
        best = h;
        bestDistance = distance;
    }
    return best;
}

CharacterMotor* ThirdPersonController::motor() const {
    return motor_.Get();
}

MeleeManager* ThirdPersonController::melee() const {
    return melee_.Get();
}

float ThirdPersonController::walkSpeed() const {
    // Reads 0 while there is no motor.
    return motor_ ? motor_->speed() : 0.0f;
}

void ThirdPersonController::SetWalkSpeed(float unitsPerSecond) {
    EnsureParts();
    motor_->SetSpeed(unitsPerSecond);
}

float ThirdPersonController::turnRate() const {
    return motor_ ? motor_->turnRate() : 0.0f;
}

void ThirdPersonController::SetTurnRate(float degreesPerSecond) {
    EnsureParts();
    motor_->SetTurnRate(degreesPerSecond);
}

}  // namespace platform
