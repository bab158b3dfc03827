/*
 * Turns the current player's health into one share each frame, which sets both the bar's fill and
 * its colour.
 */
#include "content/HealthBar.h"

#include "gameplay/TMB_GameController.h"
#include "platform/character/Health.h"
#include "platform/core/GameObject.h"

namespace content {

void HealthBar::Update() {
    TMB_GameController* gc = TMB_GameController::Current();
    if (!gc || !gc->MainPlayer || !fill) return;
    // An empty health_ also leads here, so a player without Health is looked up again next frame.
    if (player_ != gc->MainPlayer || !health_) {
        player_ = gc->MainPlayer;
        health_ = gc->MainPlayer->GetComponent<platform::Health>();
    }
    platform::Health* health = health_.Get();
    if (!health) return;
    const float share = health->currentHealth() / health->maxHealth();
    fill->SetFillAmount(share);
    // Exactly 0.35 already counts as low: 35 of 100 is red, 36 green.
    fill->SetColor(share > 0.35f ? glm::vec4(0.25f, 0.75f, 0.35f, 1)
                                 : glm::vec4(0.9f, 0.2f, 0.15f, 1));
}

}  // namespace content
