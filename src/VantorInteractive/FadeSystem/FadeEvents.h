#pragma once
// On the fader: the fade-out animation calls OnFadeCompleted when the screen is covered.

#include "platform/core/Component.h"

namespace VantorInteractive::Tamber::Controllers {

class FadeEvents : public platform::Component {
public:
    void OnFadeCompleted();
};

}  // namespace VantorInteractive::Tamber::Controllers
