/*
 * Fades the alpha of a canvas group or a graphic. Both overloads hand Tweens::Custom a starter
 * that reads the present alpha and returns an applier, which blends from that captured value to
 * alphaTo for the progress k it is given.
 */
#include "platform/ui/UiTweens.h"

#include <glm/glm.hpp>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace platform {
namespace {

// Weighted sum: k = 0 gives from and k = 1 gives to; from 1 to 0 at k = 0.25 gives 0.75.
float Mix(float from, float to, float k) {
    return from * (1.0f - k) + to * k;
}

}  // namespace

TweenHandle UiTweens::Fade(CanvasGroup* target, float alphaTo, float duration) {
    return Tweens::Custom(target, duration, [alphaTo](Object& o) -> Tweens::Applier {
        float from = static_cast<CanvasGroup&>(o).alpha();
        return [from, alphaTo](Object& g, float k) {
            static_cast<CanvasGroup&>(g).SetAlpha(Mix(from, alphaTo, k));
        };
    });
}

TweenHandle UiTweens::Fade(Graphic* target, float alphaTo, float duration) {
    return Tweens::Custom(target, duration, [alphaTo](Object& o) -> Tweens::Applier {
        float from = static_cast<Graphic&>(o).color().a;
        return [from, alphaTo](Object& g, float k) {
            Graphic& graphic = static_cast<Graphic&>(g);
            // Read again at each step: a colour captured at the start would overwrite later
            // changes to red, green and blue.
            glm::vec4 color = graphic.color();
            color.a = Mix(from, alphaTo, k);
            graphic.SetColor(color);
        };
    });
}

}  // namespace platform
