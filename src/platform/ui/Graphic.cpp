/*
 * Ties a graphic to its surroundings: its rectangle and control come through kept sibling lookups,
 * its canvas through the rectangle, and its final alpha through the groups above. Construction and
 * destruction keep the type registry in step.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/TypeRegistry.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {

Graphic::Graphic() {
    TypeRegistry<Graphic>::Add(this);
}

Graphic::~Graphic() {
    TypeRegistry<Graphic>::Remove(this);
}

RectTransform* Graphic::rectTransform() const {
    return rect_.Get(*this);
}

Selectable* Graphic::control() const {
    return control_.Get(*this);
}

Canvas* Graphic::canvas() const {
    RectTransform* rect = rectTransform();
    return rect ? rect->rootCanvas() : nullptr;
}

// Needs an attached object, as gameObject() is dereferenced unchecked. A colour alpha of 0.5 under
// one group at 0.5 gives 0.25.
float Graphic::EffectiveAlpha() const {
    return color_.a * CanvasGroup::EffectiveAlpha(*gameObject());
}

void Graphic::Awake() {
    if (!rectTransform())
        Log::Warning(
            "Graphic on '" + name() +
            "' has a plain Transform and will not draw; make it with GameObject::CreateUI");
}

}  // namespace platform
