#pragma once
// The two fader templates: a full-screen black overlay on a top-most canvas, faded by an
// animator with the triggers "FadeOut" and "FadeIn". The fade-out ends with the event that
// calls FadeEvents::OnFadeCompleted once the screen is fully covered; the overlay takes the
// pointer while it is up, so nothing is clicked through a fade. The fades run in real time,
// so a paused game still changes scene at the same pace, and last 1 / FadeSpeed seconds of
// the project settings.

#include <memory>

#include "platform/animation/AnimatorController.h"

namespace VantorInteractive::Tamber::Controllers {

class FaderTemplates {
public:
    static constexpr const char* kLandscapePath = "VantorInteractive/FadeSystem/Fader (Landscape)";
    static constexpr const char* kPortraitPath = "VantorInteractive/FadeSystem/Fader (Portrait)";
    // Draws above every other canvas of the game.
    static constexpr int kSortingOrder = 1000;

    static void RegisterIfMissing();
    static std::shared_ptr<platform::AnimatorController> MakeController(float fadeSeconds);
};

}  // namespace VantorInteractive::Tamber::Controllers
