#pragma once
// Hit points of a character: damage, death once, and a reset to full.
//
// Damage that is not a positive finite number is refused with a warning; a dead character
// takes no more damage until ResetHealth. OnDamaged carries the amount actually taken (never
// more than what was left), OnDeath is raised once, on the hit that empties the health.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {

class Health : public Component {
public:
    explicit Health(float maxHealth = 100.0f);

    float maxHealth() const { return maxHealth_; }
    // Current health is kept at or below the new maximum; a maximum that is not positive is
    // refused with a warning.
    void SetMaxHealth(float maxHealth);
    float currentHealth() const { return currentHealth_; }
    bool isDead() const { return dead_; }

    void TakeDamage(float amount, GameObject* source = nullptr);
    // Back to full and alive; raises nothing.
    void ResetHealth();
    // Who dealt the last damage (null if nobody or if it is gone).
    GameObject* lastDamageSource() const { return lastSource_.Get(); }

    Event<float>& OnDamaged() { return onDamaged_; }
    Event<>& OnDeath() { return onDeath_; }

private:
    float maxHealth_;
    float currentHealth_;
    bool dead_ = false;
    Ref<GameObject> lastSource_;
    Event<float> onDamaged_;
    Event<> onDeath_;
};

}  // namespace platform
