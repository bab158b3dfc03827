#pragma once
// The two consent dialogue templates, "Consent-Dialogue (Landscape)" and "Consent-Dialogue
// (Portrait)", registered at the resource paths below: a dimmed screen that takes the pointer,
// a card with a title, the consent question, Accept and Close, and links to the brand's
// privacy policy and terms of service. The root carries the ConsentDialogue component the
// buttons call.

#include "VantorInteractive/Shared/Enums.h"

namespace VantorInteractive::Adwright {

class ConsentTemplates {
public:
    static constexpr const char* kLandscapePath =
        "VantorInteractive/Adwright/Consent-Dialogue (Landscape)";
    static constexpr const char* kPortraitPath =
        "VantorInteractive/Adwright/Consent-Dialogue (Portrait)";
    // Above the game's screens, below the fader, so a scene change still covers it.
    static constexpr int kSortingOrder = 900;

    static void RegisterIfMissing();
    // The template of an orientation; null for a value that names none.
    static const char* PathFor(Shared::Orientation orientation);
};

}  // namespace VantorInteractive::Adwright
