/*
 * Finds the topmost graphic that catches a point and the control it belongs to. The first Hit
 * stores the graphics of the canvases in draw order, and later calls on the same object search
 * that stored list.
 */
#include "platform/ui/UiRaycaster.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {
namespace {

Selectable* ControlOf(const GameObject& object) {
    // Goes from the graphic's object up through its parents, so a label finds its button. A
    // disabled control is passed over and the search goes on upwards.
    for (const GameObject* o = &object; o; o = o->parent())
        for (Selectable* s : o->GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

bool CatchesPoint(const Graphic& graphic, glm::vec2 screenPoint) {
    if (!graphic.raycastTarget()) return false;
    const RectTransform* rect = graphic.rectTransform();
    if (!rect || !rect->WorldRect().Contains(screenPoint)) return false;
    return CanvasGroup::BlocksRaycasts(*graphic.gameObject());
}

}  // namespace

Selectable* UiHit::target() const {
    return control && control->IsInteractable() ? control : nullptr;
}

UiHit UiRaycaster::Hit(glm::vec2 screenPoint) const {
    if (!layers_) {
        layers_.emplace();
        for (Canvas* canvas : Canvas::AllInDrawOrder())
            layers_->push_back(canvas->GraphicsInDrawOrder());
    }
    // Walks the draw order backwards, and the first catching graphic ends the search even without
    // a control, which is how a backdrop blocks what lies under it.
    for (auto layer = layers_->rbegin(); layer != layers_->rend(); ++layer)
        for (auto g = layer->rbegin(); g != layer->rend(); ++g)
            if (CatchesPoint(**g, screenPoint)) return {*g, ControlOf(*(*g)->gameObject())};
    return {};
}

}  // namespace platform
