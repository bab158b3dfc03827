/*
 * Times a character's swings and turns those that reach into damage. TryAttack asks CanAttack,
 * records the swing, raises the attack event, and only afterwards tests reach and passes the
 * damage to the victim's Health. The setters share one check that leaves the old value in place
 * when it refuses.
 */
#include "platform/character/MeleeManager.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/character/Health.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {

bool NonNegative(float value, const char* what, const MeleeManager& melee) {
    // NaN fails the comparison, infinity the second test.
    if (value >= 0.0f && std::isfinite(value)) return true;
    Log::Warning("MeleeManager of '" + melee.name() + "': " + what + " " + std::to_string(value) +
                 " refused, it cannot be negative");
    return false;
}

}  // namespace

void MeleeManager::SetAttackDistance(float distance) {
    if (NonNegative(distance, "attack distance", *this)) attackDistance_ = distance;
}

void MeleeManager::SetDamage(float damage) {
    if (NonNegative(damage, "damage", *this)) damage_ = damage;
}

void MeleeManager::SetCooldown(float seconds) {
    if (NonNegative(seconds, "cooldown", *this)) cooldown_ = seconds;
}

bool MeleeManager::CanAttack() const {
    if (!isActiveAndEnabled() || attackDistance_ <= 0.0f) return false;
    // Without swung_, a first swing at time 0.2 with a cooldown of 1 would be refused.
    return !swung_ || Time::TimeAsDouble() - lastSwing_ >= cooldown_;
}

bool MeleeManager::InReach(const GameObject& target) const {
    const glm::vec3 d = target.transform()->position() - transform()->position();
    return glm::length(glm::vec2(d.x, d.z)) <= attackDistance_;
}

bool MeleeManager::TryAttack(GameObject* target) {
    if (!CanAttack()) return false;
    // Recorded before handlers run, so one that swings again meets the running cooldown.
    swung_ = true;
    lastSwing_ = Time::TimeAsDouble();
    Ref<MeleeManager> self(this);
    Ref<GameObject> victim(target);
    onAttack_.Invoke();
    // A handler may have destroyed the target (or us): check again before the blow lands.
    if (!self || !victim || !InReach(*victim)) return false;
    Health* health = victim->GetComponentInParent<Health>();
    // Zero damage stops here because TakeDamage would log a warning for it.
    if (!health || health->isDead() || damage_ <= 0.0f) return false;
    health->TakeDamage(damage_, gameObject());
    return true;
}

}  // namespace platform
