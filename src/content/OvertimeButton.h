#pragma once
// The HUD's "+30 s" button under the countdown: shown while a task's countdown runs and the
// save holds overtime passes (bought in the store). A press spends one pass, saves, and gives
// the countdown 30 more seconds through the controller's IncreaseTime. Survival has none: its
// shift is won by outlasting the clock, so more time would only be a longer shift.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class TMB_GameController;

namespace content {

class OvertimeButton : public platform::Component {
public:
    // A child of this object, shown and hidden by it.
    platform::Ref<platform::Button> button;
    platform::Ref<platform::Text> label;

    void Awake() override;
    void LateUpdate() override;

    // Spends a pass on the running countdown; false (and nothing spent) when none can be.
    bool Use();

private:
    void UseFromButton();
    // The controller whose countdown a pass would extend now, or null.
    static TMB_GameController* Countdown();
};

}  // namespace content
