#pragma once
// What the front-end draws of the UI, in order, as plain values.
//
// One item per visible graphic: on an enabled root canvas, active and enabled, laid out by a
// RectTransform, with an area and an effective alpha above zero. Items come bottom first:
// canvases by sortingOrder, then each canvas's graphics depth first. The colour's alpha
// already includes the CanvasGroups above; the control state is that of the Button or Slider
// on the graphic's own object, so the front-end can tint a button's face.
//
// The control with the keyboard's focus (UiNavigation::Focused) adds a FocusRing item over
// everything else on its canvas, before the canvases above: its rectangle is the control's, for
// the front-end to outline.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace platform {

class Canvas;
class Graphic;
class Texture;

enum class UiDrawKind { Image, RawImage, Text, FocusRing };

struct UiDrawItem {
    Ref<Graphic> graphic;
    UiDrawKind kind = UiDrawKind::Image;
    Rect screenRect;
    glm::vec4 color{1.0f};
    int sortingOrder = 0;  // of the canvas
    float scale = 1.0f;    // the canvas's screen pixels per unit
    std::optional<SelectionState> controlState;

    // Images and raw images.
    std::shared_ptr<Texture> texture;
    // Images.
    std::string spriteName;
    bool preserveAspect = false;
    bool filled = false;
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    // Raw images.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    // Text.
    std::string text;
    int fontSize = 0;
    int minFontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bestFit = false;
    bool wrap = true;
};

using UiDrawList = std::vector<UiDrawItem>;

UiDrawList BuildDrawList();
// The same for canvases the caller already has from Canvas::AllInDrawOrder (bottom first).
UiDrawList BuildDrawList(const std::vector<Canvas*>& canvases);

}  // namespace platform
