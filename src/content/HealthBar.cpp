/*
 * Reads the current player's health anew each frame, so the bar follows a change of guard by
 * itself.
 */
#include "content/HealthBar.h"

#include "gameplay/TMB_GameController.h"
#include "platform/core/GameObject.h"
#include "platform/character/Health.h"

namespace content {

void HealthBar::Update() {
    TMB_GameController* gc = TMB_GameController::Current();
    if (!gc || !gc->MainPlayer || !fill) return;
    auto* health = gc->MainPlayer->GetComponent<platform::Health>();
    if (!health) return;
    const float share = health->currentHealth() / health->maxHealth();
    fill->SetFillAmount(share);
    // Exactly 0.35 already counts as low: of 100 health, 36 is green and 35 red.
    fill->SetColor(share > 0.35f ? glm::vec4(0.25f, 0.75f, 0.35f, 1)
                                 : glm::vec4(0.9f, 0.2f, 0.15f, 1));
}

}  // namespace content
