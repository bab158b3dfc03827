/*
 * Keeps current health between zero and the maximum and settles the whole outcome of a hit before
 * telling anyone. TakeDamage limits the hit, marks death, then raises the damage event and after
 * it the death event, so handlers read final values.
 */
#include "platform/character/Health.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

// Zero, negative or NaN becomes 100. The second initializer reads maxHealth_, so that field must
// stay declared first.
Health::Health(float maxHealth)
    : maxHealth_(maxHealth > 0.0f ? maxHealth : 100.0f), currentHealth_(maxHealth_) {}

void Health::SetMaxHealth(float maxHealth) {
    if (!(maxHealth > 0.0f) || !std::isfinite(maxHealth)) {
        Log::Warning("Health of '" + name() + "': maximum " + std::to_string(maxHealth) +
                     " refused, it must be positive");
        return;
    }
    maxHealth_ = maxHealth;
    currentHealth_ = std::min(currentHealth_, maxHealth_);
}

void Health::TakeDamage(float amount, GameObject* source) {
    if (!(amount > 0.0f) || !std::isfinite(amount)) {
        Log::Warning("Health of '" + name() + "': damage " + std::to_string(amount) +
                     " ignored, it must be positive");
        return;
    }
    if (dead_) return;
    // With 12 left, a hit of 30 takes and reports 12.
    const float taken = std::min(amount, currentHealth_);
    currentHealth_ -= taken;
    lastSource_ = source;
    // Handlers may reset or destroy us; decide death before anyone runs.
    const bool died = currentHealth_ <= 0.0f;
    if (died) {
        currentHealth_ = 0.0f;
        dead_ = true;
    }
    // A damage handler may destroy this component; the weak handle then reads null and onDeath_ is
    // not touched.
    Ref<Health> alive(this);
    onDamaged_.Invoke(taken);
    if (died && alive) onDeath_.Invoke();
}

void Health::ResetHealth() {
    currentHealth_ = maxHealth_;
    dead_ = false;
}

}  // namespace platform
