#pragma once
// Pointer input for the UI: the front-end (or a test, or the bot) reports the pointer here in
// screen pixels and the event system routes it to controls.
//
// Which element the pointer is over: canvases from the highest sortingOrder down; within a
// canvas, graphics from the last drawn back (later siblings over earlier ones, children over
// their parents). The first graphic that is active and enabled, has raycastTarget on, sits in
// no CanvasGroup that stops blocking raycasts, and whose screen rectangle holds the point, is
// the one hit; everything below it is out of reach. The hit belongs to the nearest enabled
// control (Button, Slider) on the graphic's object or above it. When that control is
// interactable it takes the input; when it is not, or the graphic belongs to no control (a
// panel's background), the input is swallowed: a disabled button over another never lets the
// click fall through to it. Non-blocking groups are the way to let clicks through.
//
// A click is a press and a release on the same control. A pressed slider takes every move
// until the release. Hover follows the pointer onto interactable controls only, and takes the
// keyboard's focus along onto navigable ones (UiNavigation); a press hands the screen back to
// the pointer.

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiRaycaster.h"

namespace platform {

class EventSystem {
public:
    static UiHit Raycast(glm::vec2 screenPoint);

    static void PointerMove(glm::vec2 screenPoint);
    static void PointerDown(glm::vec2 screenPoint);
    static void PointerUp(glm::vec2 screenPoint);

    static Selectable* hovered() { return hovered_.Get(); }
    static Selectable* pressed();
    // Forgets the pointer (front-end focus loss, tests).
    static void Reset();

private:
    static UiHit Hover(glm::vec2 screenPoint);
    static void Release(glm::vec2 screenPoint);

    static inline Ref<Selectable> hovered_;
    static inline Ref<Selectable> pressed_;
};

}  // namespace platform
