#include "platform/ui/UiDrawList.h"

#include "platform/ui/Canvas.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

std::optional<UiDrawItem> ItemFor(Graphic& graphic, const Canvas& canvas) {
    const RectTransform* rect = graphic.rectTransform();
    if (!rect) return std::nullopt;
    UiDrawItem item;
    item.screenRect = rect->WorldRect();
    item.color = graphic.color();
    item.color.a = graphic.EffectiveAlpha();
    if (item.color.a <= 0.0f || item.screenRect.width <= 0.0f || item.screenRect.height <= 0.0f)
        return std::nullopt;
    item.graphic = &graphic;
    item.sortingOrder = canvas.sortingOrder();
    if (const Selectable* control = graphic.GetComponent<Selectable>())
        item.controlState = control->currentState();
    graphic.Describe(item);
    return item;
}

}  // namespace

UiDrawList BuildDrawList() {
    UiDrawList list;
    for (const Canvas* canvas : Canvas::AllInDrawOrder())
        for (Graphic* graphic : canvas->GraphicsInDrawOrder())
            if (std::optional<UiDrawItem> item = ItemFor(*graphic, *canvas))
                list.push_back(std::move(*item));
    return list;
}

}  // namespace platform
