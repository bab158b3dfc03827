/*
 * Rewrites the label each frame from the current save record, and leaves it untouched while either
 * is missing.
 */
#include "content/ProgressSummary.h"

#include <algorithm>

#include "VantorInteractive/Tamber/TMBSettings.h"

namespace content {

using VantorInteractive::Tamber::Generic::SaveData;

void ProgressSummary::LateUpdate() {
    if (!label || !SaveData::Instance) return;
    label->SetText(Describe(*SaveData::Instance,
                            VantorInteractive::Tamber::Settings::TMBSettings::GetPlayableLevels()));
}

std::string ProgressSummary::Describe(const SaveData& save, int playableDays) {
    // std::clamp needs an upper bound no lower than the first, so max raises zero playable days to
    // 1.
    const int day = std::clamp(save.Level, 1, std::max(playableDays, 1));
    const std::string coins = save.Coins == 1 ? " coin" : " coins";
    return "Day " + std::to_string(day) + " of " + std::to_string(playableDays) +
           " unlocked \u00b7 " + std::to_string(save.Coins) + coins;
}

}  // namespace content
