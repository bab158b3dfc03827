#pragma once
// The task templates the scheduler places: the five random guard tasks and the sign-in and
// sign-out stations. Each copy is built at the prison's coordinates (its root stays at the
// origin), carrying the zones, characters and props of its task.

#include <vector>

#include "platform/core/Template.h"

namespace content {

std::vector<platform::Template> RandomTaskTemplates();
platform::Template SearchTaskTemplate();
// The riot copy is built for the day in play (the session's level; survival gets the whole
// riot).
platform::Template RiotTaskTemplate();

// How hard the riot fights on a day: its rioters and each one's punch.
struct RiotStrength {
    int rioters = 4;
    float damage = 3.0f;
    // Seconds between one rioter's punches.
    float cooldown = 1.3f;
};
// From this day on the riot is at full strength.
constexpr int kFullRiotDay = 6;
RiotStrength RiotStrengthForDay(int day);
// The strength for the day the session is playing.
RiotStrength RiotStrengthNow();

}  // namespace content
