/*
 * Finds what a drawable UI component needs from its surroundings: its rectangle, root canvas and
 * final opacity.
 */
#include "platform/Graphic.h"

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"

namespace platform {

RectTransform* Graphic::rectTransform() const {
    // Null on a plain Transform, which canvas() and Awake both test for.
    return dynamic_cast<RectTransform*>(transform());
}

Canvas* Graphic::canvas() const {
    RectTransform* rect = rectTransform();
    return rect ? rect->rootCanvas() : nullptr;
}

float Graphic::EffectiveAlpha() const {
    // A colour alpha of 0.5 under a group alpha of 0.5 gives 0.25 if the groups multiply to that
    // 0.5.
    return color_.a * CanvasGroup::EffectiveAlpha(*gameObject());
}

void Graphic::Awake() {
    if (!rectTransform())
        Log::Warning(
            "Graphic on '" + name() +
            "' has a plain Transform and will not draw; make it with GameObject::CreateUI");
}

}  // namespace platform
