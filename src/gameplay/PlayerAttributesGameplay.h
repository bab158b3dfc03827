#pragma once
// A playable character and its on-screen controls.

#include "platform/ui/CanvasGroup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

struct PlayerAttributesGameplay {
    platform::Ref<platform::GameObject> PlayerObject;
    // Shown (opacity, interactable, input blocking) only for the character in play.
    platform::Ref<platform::CanvasGroup> PlayerControls;
};
