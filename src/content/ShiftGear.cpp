/*
 * Spends one riot helmet from the save at the start of a shift and applies it to the players the
 * controller lists. The HUD note goes off first and comes back only once the helmet is on.
 */
#include "content/ShiftGear.h"

#include "VantorInteractive/Tamber/SaveData.h"
#include "VantorInteractive/Tamber/TMB_SaveSystem.h"
#include "content/StoreCatalogue.h"
#include "gameplay/TMB_GameController.h"
#include "platform/character/Health.h"
#include "platform/core/Log.h"

namespace content {

using VantorInteractive::Tamber::Generic::SaveData;

void ShiftGear::Start() {
    if (helmetNote) helmetNote->SetActive(false);
    TMB_GameController* gc = TMB_GameController::Current();
    // The tests run left to right, so without a controller no helmet is used up.
    if (!gc || !SaveData::Instance || !SaveData::Instance->UseItem(kRiotHelmet)) return;
    // Used up as the shift starts, won or lost: saved now so a quit does not give it back.
    VantorInteractive::Tamber::Generic::TMB_SaveSystem::SaveProgress();
    for (const PlayerAttributesGameplay& player : gc->Players) {
        auto* health =
            player.PlayerObject ? player.PlayerObject->GetComponent<platform::Health>() : nullptr;
        if (!health) continue;
        // The maximum goes in before the reset, so the reset runs with 150 as the limit.
        health->SetMaxHealth(kHelmetHealth);
        health->ResetHealth();
    }
    helmetWorn_ = true;
    if (helmetNote) helmetNote->SetActive(true);
    platform::Log::Info("Riot helmet on for this shift");
}

}  // namespace content
