#pragma once
// The menu's line about the player's progress: the highest day unlocked and the coin balance,
// read from the save record each frame so a reset or a purchase shows at once.

#include <string>

#include "VantorInteractive/Tamber/SaveData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace content {

class ProgressSummary : public platform::Component {
public:
    platform::Ref<platform::Text> label;

    void LateUpdate() override;

    // "Day 3 of 10 unlocked · 120 coins"; a save past the last day still reads as the last.
    static std::string Describe(const VantorInteractive::Tamber::Generic::SaveData& save,
                                int playableDays);
};

}  // namespace content
