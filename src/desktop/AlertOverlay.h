#pragma once
// The front-end's face of native alerts: while one shows, a card with its title, message and
// buttons sits in the middle of a dimmed screen, over everything the game draws (the scene
// fader and the debug overlay included). The dimming catches every click that misses the
// card, so nothing under it can be clicked; InputPump keeps keys and controller buttons from
// the game and lets Enter and Escape answer. It survives scene changes.
//
// The card follows NativeAlert::Current in LateUpdate, so an alert shown during a frame's
// updates is on screen in that same frame.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/NativeAlert.h"

namespace desktop {

class AlertOverlay : public platform::Component {
public:
    // Makes the overlay's canvas in the current world.
    static AlertOverlay* Create();

    void LateUpdate() override;

private:
    void Build(const platform::AlertDialog& alert);
    void Answer(std::uint64_t alert, int button);

    // The layer holding the shade and the card.
    platform::Ref<platform::GameObject> shade_;
    platform::Ref<platform::GameObject> card_;
    std::uint64_t shown_ = 0;  // the alert the card was built for; 0 for none
};

}  // namespace desktop
