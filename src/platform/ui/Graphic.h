#pragma once
// Anything a canvas draws: a coloured rectangle laid out by the object's RectTransform.
//
// The colour is RGBA in 0..1; what reaches the screen has its alpha multiplied by the
// CanvasGroups above. A graphic with raycastTarget on catches the pointer over its
// rectangle (see EventSystem); turn it off for decoration that clicks should pass through.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/SiblingComponent.h"

namespace platform {

class Canvas;
class RectTransform;
class Selectable;
struct UiDrawItem;

class Graphic : public Component {
public:
    // Kept in TypeRegistry<Graphic> so a kept list of graphics knows when one is gone.
    Graphic();
    ~Graphic() override;

    glm::vec4 color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    // Null when the object was made with a plain Transform (then nothing draws or clicks).
    RectTransform* rectTransform() const;
    // The control on the same object (a button's face), or null; asked for every drawn frame.
    Selectable* control() const;
    Canvas* canvas() const;
    // color().a times the alpha of the CanvasGroups above.
    float EffectiveAlpha() const;

    // Fills in what is particular to the kind of graphic; the draw list sets the rest.
    virtual void Describe(UiDrawItem& item) const = 0;

    void Awake() override;

private:
    glm::vec4 color_{1.0f};
    bool raycastTarget_ = true;
    // Kept until the object's components change (a Transform replaced by a RectTransform).
    mutable SiblingComponent<RectTransform> rect_;
    mutable SiblingComponent<Selectable> control_;
};

}  // namespace platform
