#pragma once
// The keyboard's and game controller's shortcuts of the gameplay screen: Esc (or the
// controller's Start) pauses the day and, pressed again, resumes it. A briefing or result
// panel on screen takes precedence: the key does nothing then, as the panel must be answered.
// In the window a card with a back button (the pause card's Resume, the settings' Discard)
// takes Esc itself (platform::UiNavigation), so it reaches here only when no card took it;
// Start always does.
// Tab shows or hides the day clock's debug overlay (the time of day and a slider to scrub it).

#include "platform/core/Component.h"

namespace content {

class GameKeys : public platform::Component {
public:
    void Update() override;
};

}  // namespace content
