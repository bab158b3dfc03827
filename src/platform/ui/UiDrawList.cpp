/*
 * Flattens the canvases into a single list of drawable values. For each canvas, its graphics are
 * turned into items or dropped, and the focus ring follows if the focused control belongs there.
 * List position alone carries the drawing order, so nothing is sorted here.
 */
#include "platform/ui/UiDrawList.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiNavigation.h"

namespace platform {
namespace {

std::optional<UiDrawItem> ItemFor(Graphic& graphic, const Canvas& canvas) {
    const RectTransform* rect = graphic.rectTransform();
    if (!rect) return std::nullopt;
    UiDrawItem item;
    item.screenRect = rect->WorldRect();
    item.color = graphic.color();
    // Replaces the graphic's own alpha, so the test below also drops graphics faded out by their
    // groups.
    item.color.a = graphic.EffectiveAlpha();
    if (item.color.a <= 0.0f || item.screenRect.width <= 0.0f || item.screenRect.height <= 0.0f)
        return std::nullopt;
    item.graphic = &graphic;
    item.sortingOrder = canvas.sortingOrder();
    item.scale = canvas.scaleFactor();
    if (const Selectable* control = graphic.control()) item.controlState = control->currentState();
    // Runs once the shared fields are set and lets each kind of graphic add its own, such as a
    // text's string and font size.
    graphic.Describe(item);
    return item;
}

std::optional<UiDrawItem> RingFor(const Selectable* focused, const Canvas& canvas) {
    const RectTransform* rect = focused ? focused->rectTransform() : nullptr;
    // Without this check the ring would be repeated on every canvas.
    if (!rect || rect->rootCanvas() != &canvas) return std::nullopt;
    UiDrawItem item;
    // The ring's graphic reference and control state stay empty, so readers must check the kind
    // first.
    item.kind = UiDrawKind::FocusRing;
    item.screenRect = rect->WorldRect();
    item.sortingOrder = canvas.sortingOrder();
    item.scale = canvas.scaleFactor();
    return item;
}

}  // namespace

UiDrawList BuildDrawList() {
    return BuildDrawList(Canvas::AllInDrawOrder());
}

UiDrawList BuildDrawList(const std::vector<Canvas*>& canvases) {
    UiDrawList list;
    // Resolved once for the whole list, as it may raycast every candidate control.
    const Selectable* focused = UiNavigation::Focused();
    for (const Canvas* canvas : canvases) {
        for (Graphic* graphic : canvas->GraphicsInDrawOrder())
            if (std::optional<UiDrawItem> item = ItemFor(*graphic, *canvas))
                list.push_back(std::move(*item));
        if (std::optional<UiDrawItem> ring = RingFor(focused, *canvas))
            list.push_back(std::move(*ring));
    }
    return list;
}

}  // namespace platform
