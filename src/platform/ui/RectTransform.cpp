/*
 * Turns anchors, pivot, offsets and local scale into rectangles in canvas units and screen pixels.
 * PlacementInCanvas and ParentFrame call each other up the parent chain until they meet the root
 * canvas's object or a parent without a RectTransform. The placements are computed anew on each
 * call; only the canvas and parent lookups are kept, in Around.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/HierarchyVersion.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Canvas.h"

namespace platform {

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
}

// Moving one corner keeps the other where it is.
void RectTransform::SetOffsetMin(glm::vec2 offset) {
    // Read before sizeDelta_ changes, since offsetMax() is derived from it. With size 100, pivot
    // 0.5 and position 0, an offset of -70 gives size 120 and position -10, and the maximum stays
    // at 50.
    glm::vec2 max = offsetMax();
    sizeDelta_ = max - offset;
    anchoredPosition_ = offset + sizeDelta_ * pivot_;
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    glm::vec2 min = offsetMin();
    sizeDelta_ = offset - min;
    anchoredPosition_ = min + sizeDelta_ * pivot_;
}

// The returned reference points at around_, which a later call may overwrite in place.
const RectTransform::Surroundings& RectTransform::Around() const {
    const GameObject* parentObject = gameObject()->parent();
    const ObjectId parentId = parentObject ? parentObject->Id() : ObjectId{};
    const std::uint32_t parentComponents = parentObject ? parentObject->componentsVersion() : 0;
    Surroundings& kept = around_;
    if (kept.hierarchy == HierarchyVersion::Current() &&
        kept.canvases == TypeRegistry<Canvas>::Version() && kept.parent == parentId &&
        kept.parentComponents == parentComponents)
        return kept;
    Canvas* found = nullptr;
    // The walk does not stop at the first canvas: each one further up replaces the last, leaving
    // the outermost.
    for (const GameObject* o = gameObject(); o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    kept = {HierarchyVersion::Current(),
            TypeRegistry<Canvas>::Version(),
            parentId,
            parentComponents,
            found,
            dynamic_cast<RectTransform*>(parent()),
            found && found->gameObject() == gameObject()};
    return kept;
}

Canvas* RectTransform::rootCanvas() const {
    return Around().root.Get();
}

const Canvas* RectTransform::OwnCanvas() const {
    const Surroundings& around = Around();
    return around.own ? around.root.Get() : nullptr;
}

RectTransform::Frame RectTransform::ParentFrame() const {
    const RectTransform* parentRect = Around().parentRect.Get();
    // Without a parent rectangle the frame has zero size, so anchors add nothing and sizeDelta
    // alone gives the size.
    if (!parentRect) return {};
    Placement p = parentRect->PlacementInCanvas();
    glm::vec2 lower = -parentRect->pivot_ * p.size;
    return {p.pivot, p.scale, Rect{lower.x, lower.y, p.size.x, p.size.y}};
}

// The pivot picks the point between the anchors: anchors 0 and 1 with pivot 0.5, in a parent
// running from -100 with width 200, give 0.
glm::vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
    return parentRect.min() + glm::mix(anchorMin_, anchorMax_, pivot_) * parentRect.size();
}

// One walk up the chain; each level needs its parent's pivot, scale and size.
RectTransform::Placement RectTransform::PlacementInCanvas() const {
    // The root canvas's object takes its size from the resolution; its own anchors, offsets and
    // local scale are ignored. A nested canvas is laid out like any other rectangle.
    if (const Canvas* canvas = OwnCanvas()) {
        glm::vec2 size = canvas->referenceResolution();
        return {pivot_ * size, glm::vec2(1.0f), size};
    }
    Frame frame = ParentFrame();
    // Anchors 0 to 1 in a parent 200 wide with a sizeDelta of -20 give 180. The size stays
    // unscaled; this object's own scale joins the accumulated one for its corners and children,
    // but does not move its pivot.
    glm::vec2 size = (anchorMax_ - anchorMin_) * frame.rect.size() + sizeDelta_;
    glm::vec2 localPivot = AnchorReference(frame.rect) + anchoredPosition_;
    return {frame.pivot + frame.scale * localPivot, frame.scale * glm::vec2(localScale()), size};
}

Rect RectTransform::rect() const {
    glm::vec2 size = PlacementInCanvas().size;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::CanvasRect() const {
    Placement p = PlacementInCanvas();
    glm::vec2 lower = p.pivot - p.scale * pivot_ * p.size;
    // MinMax reorders the corners, so a negative scale still yields a positive width and height.
    return Rect::MinMax(lower, lower + p.scale * p.size);
}

Rect RectTransform::WorldRect() const {
    const Canvas* canvas = rootCanvas();
    return canvas ? canvas->RectToScreen(CanvasRect()) : Rect{};
}

void RectTransform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (!worldPositionStays) {
        Transform::SetParent(newParent, false);
        return;
    }
    // Measured under the old parent; after the move the same call would answer for the new one.
    Rect before = CanvasRect();
    Transform::SetParent(newParent, true);
    if (OwnCanvas()) return;  // a canvas's own rectangle follows its resolution
    Frame frame = ParentFrame();
    glm::vec2 scale = frame.scale * glm::vec2(localScale());
    // Returning here leaves the anchored values unchanged. Passing it also means frame.scale has
    // no zero, which the division for the position relies on.
    if (scale.x == 0.0f || scale.y == 0.0f) return;  // a collapsed parent has no inverse
    glm::vec2 pivotAt = before.min() + pivot_ * before.size();
    // Solves the size formula of PlacementInCanvas backwards: a width of 100 at scale 2, with
    // anchors 0 to 1 in a parent 200 wide, needs 50 - 200 = -150.
    sizeDelta_ = before.size() / scale - (anchorMax_ - anchorMin_) * frame.rect.size();
    // Divides by the parent's scale alone, because the object's own scale acts about the pivot.
    anchoredPosition_ = (pivotAt - frame.pivot) / frame.scale - AnchorReference(frame.rect);
}

}  // namespace platform
