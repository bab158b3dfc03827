/*
 * Holds the fixed table of guards and turns a guard's attributes into the numbers used in play.
 */
#include "content/GuardRoster.h"

namespace content {

using VantorInteractive::Tamber::Generic::ItemPurchaseTypes;

const std::vector<GuardProfile>& GuardRoster() {
    // Built once, on the first call, then shared by const reference. Fields an entry leaves out
    // keep their defaults, so Officer Reyes has no trim or badge.
    static const std::vector<GuardProfile> roster = {
        {.name = "Officer Reyes",
         .lockedInfo = "",
         .attributes = {60, 50, 50},
         .purchase = ItemPurchaseTypes::None,
         .uniform = {0.20f, 0.45f, 1.00f, 1.0f}},
        {.name = "Sergeant Brandt",
         .lockedInfo = "Reach day 5 and Sergeant Brandt joins your shift.",
         .attributes = {55, 80, 70},
         .purchase = ItemPurchaseTypes::LevelBased,
         .levelRequired = 5,
         .uniform = {0.22f, 0.62f, 0.36f, 1.0f},
         .trim = {0.86f, 0.88f, 0.92f, 1.0f}},
        {.name = "Captain Vale",
         .lockedInfo = "Hire Captain Vale with the coins you earn on duty.",
         .attributes = {80, 70, 85},
         .purchase = ItemPurchaseTypes::VirtualItem,
         .price = 500,
         .uniform = {0.58f, 0.16f, 0.30f, 1.0f},
         .trim = {0.98f, 0.78f, 0.22f, 1.0f},
         .badge = {0.98f, 0.78f, 0.22f, 1.0f}},
    };
    return roster;
}

// Linear in each attribute; Officer Reyes (60, 50, 50) walks, hits and takes what the day's
// balance was made for: 4.5 units a second, 20 a punch, 100 health.
GuardStats StatsOf(const GuardProfile& guard) {
    // The cast comes before the division; in whole numbers any attribute under 100 would give 0.
    const auto share = [&](int k) { return static_cast<float>(guard.attributes[k]) / 100.0f; };
    // Captain Vale (80, 70, 85) gets 3 + 2.5 * 0.8 = 5 units a second, 10 + 20 * 0.7 = 24 a punch
    // and 60 + 80 * 0.85 = 128 health.
    return {.walkSpeed = 3.0f + 2.5f * share(0),
            .punchDamage = 10.0f + 20.0f * share(1),
            .health = 60.0f + 80.0f * share(2)};
}

}  // namespace content
