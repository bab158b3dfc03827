/*
 * Maps canvas units to screen pixels and lists canvases and graphics in drawing order. The mapping
 * rests on scaleFactor and screenOffset, worked out on each call from the shared screen size and
 * the canvas's own reference resolution. AllInDrawOrder keeps one list of root canvases for the
 * process and rebuilds it when the hierarchy or registry version differs from the one it was built
 * at.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cassert>

#include "platform/core/GameObject.h"
#include "platform/core/HierarchyVersion.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Canvas::SetReferenceResolution(glm::vec2 resolution) {
    // scaleFactor divides by both sides, so neither may be zero.
    assert(resolution.x > 0.0f && resolution.y > 0.0f && "a reference resolution needs an area");
    referenceResolution_ = resolution;
}

void Canvas::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Canvas screen size " + std::to_string(width) + "x" + std::to_string(height) +
                     " ignored: it needs a positive width and height");
        return;
    }
    screenSize_ = glm::vec2(static_cast<float>(width), static_cast<float>(height));
}

glm::vec2 Canvas::screenSize() const {
    return screenSize_.value_or(referenceResolution_);
}

// The smaller ratio keeps the whole canvas visible. A 1920x1200 screen with a 1280x720 reference
// gives 1.5 and 1.67, so 1.5 is used.
float Canvas::scaleFactor() const {
    glm::vec2 ratio = screenSize() / referenceResolution_;
    return std::min(ratio.x, ratio.y);
}

// Half of the room left over: in that example 1200 - 720 * 1.5 = 120 pixels, so the bars above and
// below are 60 each.
glm::vec2 Canvas::screenOffset() const {
    return (screenSize() - referenceResolution_ * scaleFactor()) * 0.5f;
}

// Canvas y grows up from the bottom edge; screen y grows down from the top.
glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvasPoint) const {
    glm::vec2 flipped(canvasPoint.x, referenceResolution_.y - canvasPoint.y);
    return screenOffset() + flipped * scaleFactor();
}

Rect Canvas::RectToScreen(const Rect& canvasRect) const {
    return Rect::MinMax(CanvasToScreen(canvasRect.min()), CanvasToScreen(canvasRect.max()));
}

// Undoes CanvasToScreen in reverse order: offset, scale, then flip. Points on the bars give
// coordinates outside the canvas.
glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screenPoint) const {
    glm::vec2 flipped = (screenPoint - screenOffset()) / scaleFactor();
    return {flipped.x, referenceResolution_.y - flipped.y};
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the canvas does not find itself.
    for (const GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

RectTransform* Canvas::rectTransform() const {
    // Null when the object has a plain Transform.
    return dynamic_cast<RectTransform*>(transform());
}

void Canvas::Awake() {
    if (!rectTransform())
        Log::Warning("Canvas on '" + name() +
                     "' has a plain Transform; make UI objects with GameObject::CreateUI");
}

Canvas::Canvas() {
    TypeRegistry<Canvas>::Add(this);
}

Canvas::~Canvas() {
    TypeRegistry<Canvas>::Remove(this);
}

// AllInDrawOrder filters on the enabled state but compares only versions, so enabling and
// disabling must be announced to the registry.
void Canvas::OnEnable() {
    TypeRegistry<Canvas>::Touch();
}

void Canvas::OnDisable() {
    TypeRegistry<Canvas>::Touch();
}

Canvas::Roots& Canvas::CachedRoots() {
    static Roots roots;
    return roots;
}

// Pointer rays, hovers and draws all ask for this; the answer changes only when canvases come
// and go or the hierarchy changes, so it is worked out again only then (sorting orders may
// change at any time and are applied on every call).
std::vector<Canvas*> Canvas::AllInDrawOrder() {
    Roots& roots = CachedRoots();
    const std::uint64_t hierarchy = HierarchyVersion::Current();
    const std::uint64_t canvases = TypeRegistry<Canvas>::Version();
    if (roots.hierarchy != hierarchy || roots.canvases != canvases) {
        const World& world = World::Instance();
        roots.inHierarchyOrder.clear();
        for (Canvas* c : TypeRegistry<Canvas>::All())
            if (c->isActiveAndEnabled() && world.IsInLoadedScene(*c->gameObject()) &&
                c->isRootCanvas())
                roots.inHierarchyOrder.push_back(c);
        std::sort(roots.inHierarchyOrder.begin(), roots.inHierarchyOrder.end(),
                  [&](const Canvas* a, const Canvas* b) {
                      return world.PrecedesInHierarchy(*a->gameObject(), *b->gameObject());
                  });
        roots.hierarchy = hierarchy;
        roots.canvases = canvases;
    }
    // Sorting a copy leaves the kept list in hierarchy order, which the stable sort needs for
    // ties: orders A 0, B 5, C 0 give A, C, B.
    std::vector<Canvas*> result = roots.inHierarchyOrder;
    std::stable_sort(result.begin(), result.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder_ < b->sortingOrder_;
    });
    return result;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> result = GetComponentsInChildren<Graphic>();
    // Erasing keeps the order of those that remain.
    std::erase_if(result, [](const Graphic* g) { return !g->isActiveAndEnabled(); });
    return result;
}

}  // namespace platform
