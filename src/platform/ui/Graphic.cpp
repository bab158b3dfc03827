#include "platform/ui/Graphic.h"

#include "platform/core/TypeRegistry.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {

Graphic::Graphic() {
    TypeRegistry<Graphic>::Add(this);
}

Graphic::~Graphic() {
    TypeRegistry<Graphic>::Remove(this);
}

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

Canvas* Graphic::canvas() const {
    RectTransform* rect = rectTransform();
    return rect ? rect->rootCanvas() : nullptr;
}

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
