#pragma once
// The game's playable guards: who they are, how each is unlocked, the attributes the player
// selection shows and play uses, and how each is drawn in the prison. The player selection
// lists them in this order, the gameplay scene makes one guard object per entry in the same
// order, so GameManager::CurrentPlayer picks both the look and the numbers.

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "VantorInteractive/Tamber/GenericEnums.h"

namespace content {

// The attribute bars, in the order of GuardProfile::attributes.
inline constexpr std::array<const char*, 3> kGuardAttributeNames{"Speed", "Strength", "Toughness"};

struct GuardProfile {
    std::string name;
    // Shown while the guard is locked: how to unlock it.
    std::string lockedInfo;
    std::array<int, 3> attributes{};  // 0 to 100: speed, strength, toughness
    VantorInteractive::Tamber::Generic::ItemPurchaseTypes purchase =
        VantorInteractive::Tamber::Generic::ItemPurchaseTypes::None;
    int price = 0;          // coins, for a bought guard
    int levelRequired = 0;  // the day that opens a level-based guard
    // The look: the uniform fills the body; a trim rings it and a badge sits on the chest,
    // each left off when fully transparent.
    glm::vec4 uniform{1.0f};
    glm::vec4 trim{0.0f};
    glm::vec4 badge{0.0f};
};

// What a guard's attributes make of it in play.
struct GuardStats {
    float walkSpeed = 0.0f;
    float punchDamage = 0.0f;
    float health = 0.0f;
};

const std::vector<GuardProfile>& GuardRoster();
GuardStats StatsOf(const GuardProfile& guard);

}  // namespace content
