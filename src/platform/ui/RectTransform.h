#pragma once
// The placement of a UI object: a rectangle relative to its parent's rectangle.
//
// Anchors (normalised points in the parent's rectangle, min and max) say which part of the
// parent the rectangle follows; point anchors (min == max) keep a fixed size, stretched anchors
// (min < max) grow with the parent. The pivot (normalised, in the rectangle itself) is the
// point that anchoredPosition places, relative to the anchors' reference point, and the point
// the rectangle scales about. Offsets are the same values seen as the distances of the lower-
// left and upper-right corners from their anchors.
//
// Canvas units have y up and (0, 0) at the canvas's lower-left corner; screen pixels have y
// down and (0, 0) at the window's top-left, as the front-end and pointer events use them.
// Layout reads the local scale (so a scale tween grows a button about its pivot) but not the
// rotation: UI rectangles stay axis-aligned. The plain Transform's local position is not part
// of the layout.

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/Rect.h"

namespace platform {

class Canvas;

class RectTransform : public Transform {
public:
    glm::vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(glm::vec2 anchor) { anchorMin_ = anchor; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(glm::vec2 anchor) { anchorMax_ = anchor; }
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 pivot() const { return pivot_; }
    void SetPivot(glm::vec2 pivot) { pivot_ = pivot; }
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(glm::vec2 position) { anchoredPosition_ = position; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 size) { sizeDelta_ = size; }

    glm::vec2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    void SetOffsetMin(glm::vec2 offset);
    glm::vec2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (1.0f - pivot_); }
    void SetOffsetMax(glm::vec2 offset);

    // In canvas units, relative to the pivot (the lower-left corner is -pivot * size).
    Rect rect() const;
    // In canvas units of the root canvas, from its lower-left corner, after local scales.
    Rect CanvasRect() const;
    // In screen pixels after the canvas's scaling; empty outside a canvas.
    Rect WorldRect() const;

    // The root canvas this rectangle belongs to (the outermost one above it), or null.
    Canvas* rootCanvas() const;

    // Keeps the rectangle where it is in canvas units by default (anchors and pivot stay,
    // anchoredPosition and sizeDelta change); pass false to keep the local values, which
    // lays the rectangle out afresh in the new parent. Call it on the RectTransform: through a
    // Transform pointer only the 3D placement is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);

private:
    // Where the pivot sits in canvas units, the accumulated scale and the unscaled size.
    struct Placement {
        glm::vec2 pivot{0.0f};
        glm::vec2 scale{1.0f};
        glm::vec2 size{0.0f};
    };
    // The parent's pivot, scale and local rect; an origin point outside a UI parent.
    struct Frame {
        glm::vec2 pivot{0.0f};
        glm::vec2 scale{1.0f};
        Rect rect;
    };
    Placement PlacementInCanvas() const;
    Frame ParentFrame() const;
    glm::vec2 AnchorReference(const Rect& parentRect) const;
    const Canvas* OwnCanvas() const;
    // Every level of every placement asks for the canvases above and the parent's rectangle;
    // the answers are kept until the hierarchy or the set of canvases changes, or the parent's
    // Transform is replaced.
    struct Surroundings {
        std::uint64_t hierarchy = 0, canvases = 0;
        ObjectId parent;
        std::uint32_t parentComponents = 0;
        Ref<Canvas> root;
        Ref<RectTransform> parentRect;
        bool own = false;  // the root canvas is on this object
    };
    const Surroundings& Around() const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
    mutable Surroundings around_;
};

}  // namespace platform
