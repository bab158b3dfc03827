/*
 * Keeps an image's fill settings consistent and copies them into a draw item. The setters hold
 * method and origin to the pairs Accepts allows, so Describe passes them on unchecked.
 * SetFillMethod replaces an unsuitable origin while SetFillOrigin refuses one, so a caller
 * changing both sets the method first.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/UiDrawList.h"

namespace platform {

void Image::SetFillAmount(float amount) {
    // NaN would poison every bar it reaches; treat it as empty.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

bool Image::Accepts(FillMethod method, FillOrigin origin) {
    switch (method) {
        case FillMethod::Horizontal:
            return origin == FillOrigin::Left || origin == FillOrigin::Right;
        case FillMethod::Vertical:
            return origin == FillOrigin::Bottom || origin == FillOrigin::Top;
        case FillMethod::Radial360:
            return true;
    }
    return false;
}

void Image::SetFillMethod(FillMethod method) {
    fillMethod_ = method;
    // An origin that still suits is kept; going from radial at Top to horizontal ends at Left.
    if (!Accepts(method, fillOrigin_))
        fillOrigin_ = method == FillMethod::Vertical ? FillOrigin::Bottom : FillOrigin::Left;
}

void Image::SetFillOrigin(FillOrigin origin) {
    if (!Accepts(fillMethod_, origin)) {
        Log::Warning("Image '" + name() + "': that fill origin does not suit its fill method");
        return;
    }
    fillOrigin_ = origin;
}

void Image::Describe(UiDrawItem& item) const {
    item.kind = UiDrawKind::Image;
    item.texture = sprite_.texture;
    item.spriteName = sprite_.name;
    item.preserveAspect = preserveAspect_;
    item.filled = type_ == ImageType::Filled;
    // A simple image reports 1, and its stored amount waits until the type is Filled.
    item.fillAmount = item.filled ? fillAmount_ : 1.0f;
    item.fillMethod = fillMethod_;
    item.fillOrigin = fillOrigin_;
    item.fillClockwise = fillClockwise_;
}

}  // namespace platform
