#pragma once
// A character's melee settings and swing: reach, damage, cooldown.
//
// A swing needs the cooldown to have passed since the last one; it starts the cooldown
// whether or not it lands, raises OnAttack, and damages the target's Health (on the target or
// an ancestor) when the target stands within attackDistance on the ground plane. The cooldown
// runs on scaled game time, so a paused game keeps it waiting. An attack distance of 0 means
// this character never swings.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace platform {

class GameObject;

class MeleeManager : public Component {
public:
    float attackDistance() const { return attackDistance_; }
    void SetAttackDistance(float distance);
    float damage() const { return damage_; }
    void SetDamage(float damage);
    // Seconds between swings.
    float cooldown() const { return cooldown_; }
    void SetCooldown(float seconds);

    bool CanAttack() const;
    // Whether the target stands within attackDistance of this object on x/z.
    bool InReach(const GameObject& target) const;
    // Swings at the target (null swings at nothing); returns whether a blow landed.
    bool TryAttack(GameObject* target);

    Event<>& OnAttack() { return onAttack_; }

private:
    float attackDistance_ = 1.5f;
    float damage_ = 10.0f;
    float cooldown_ = 1.0f;
    double lastSwing_ = 0.0;
    bool swung_ = false;
    Event<> onAttack_;
};

}  // namespace platform
