/*
 * Finds the topmost graphic under a screen point and the control it belongs to, from cached lists
 * of graphics per canvas. Hit fetches the lists through CurrentLayers on first use, then walks
 * them from the top down. The cache is one static shared by all raycasters, so a rebuild for one
 * changes the lists that an older one still points to.
 */
#include "platform/ui/UiRaycaster.h"

#include "platform/core/GameObject.h"
#include "platform/core/HierarchyVersion.h"
#include "platform/core/LiveVersion.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {
namespace {

// Climbs from the graphic's object towards the root and takes the nearest active control; a
// disabled one is passed over in favour of an ancestor.
Selectable* ControlOf(const GameObject& object) {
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

const UiRaycaster::Layers& UiRaycaster::CurrentLayers() {
    struct Kept {
        std::uint64_t hierarchy = 0, live = 0, graphics = 0;
        std::vector<Canvas*> canvases;
        Layers layers;
    };
    static Kept kept;
    std::vector<Canvas*> canvases = Canvas::AllInDrawOrder();
    // The canvas list is compared besides the three counters, so a changed draw order also forces
    // a new walk.
    if (kept.hierarchy == HierarchyVersion::Current() && kept.live == LiveVersion::Current() &&
        kept.graphics == TypeRegistry<Graphic>::Version() && kept.canvases == canvases)
        return kept.layers;
    kept.layers.clear();
    for (Canvas* canvas : canvases) kept.layers.push_back(canvas->GraphicsInDrawOrder());
    kept.hierarchy = HierarchyVersion::Current();
    kept.live = LiveVersion::Current();
    kept.graphics = TypeRegistry<Graphic>::Version();
    kept.canvases = std::move(canvases);
    return kept.layers;
}

UiHit UiRaycaster::Hit(glm::vec2 screenPoint) const {
    if (!layers_) layers_ = &CurrentLayers();
    // Lists run bottom to top, so both loops go backwards. The first graphic that catches the
    // point ends the search even when it has no control, and so hides what lies beneath.
    for (auto layer = layers_->rbegin(); layer != layers_->rend(); ++layer)
        for (auto g = layer->rbegin(); g != layer->rend(); ++g)
            if (CatchesPoint(**g, screenPoint)) return {*g, ControlOf(*(*g)->gameObject())};
    return {};
}

}  // namespace platform
