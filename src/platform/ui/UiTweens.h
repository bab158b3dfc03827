#pragma once
// Tweens of UI values: a canvas group's alpha and a graphic's colour alpha.
//
// They follow every rule of platform/animation/Tween.h (start values read when the tween
// starts, loops, delays, completion, death with the target); only what they drive is the UI's.

#include "platform/animation/Tween.h"

namespace platform {

class CanvasGroup;
class Graphic;

class UiTweens {
public:
    static TweenHandle Fade(CanvasGroup* target, float alphaTo, float duration);
    // Only the alpha of the graphic's colour: the colour itself may be changed by others
    // meanwhile.
    static TweenHandle Fade(Graphic* target, float alphaTo, float duration);
};

}  // namespace platform
