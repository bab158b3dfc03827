/*
 * Turns pointer positions, focus keys and direct calls into one constrained number and shows it
 * through a fill bar and a percentage text. Changes to the value all end in Apply, which
 * constrains it, stores it, refreshes the visuals and only then raises the event. Range and
 * whole-number changes send the current value through the same path, so it never stays outside new
 * limits.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

void Slider::SetRange(float min, float max) {
    // Equal bounds pass and pin the value; reversed ones must not get through, because std::clamp
    // in Constrain requires the low bound not to exceed the high one. After a refusal the old
    // range and value stand.
    if (min > max) {
        Log::Warning("Slider '" + name() + "': range " + std::to_string(min) + ".." +
                     std::to_string(max) + " refused, the minimum is above the maximum");
        return;
    }
    minValue_ = min;
    maxValue_ = max;
    Apply(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Apply(value_, true);
}

float Slider::Constrain(float value) const {
    // std::clamp would let NaN through, and since NaN differs even from itself, Apply would then
    // see a change on every call.
    if (std::isnan(value)) value = minValue_;
    value = std::clamp(value, minValue_, maxValue_);
    // Rounding may step past a fractional bound; clamp again.
    if (wholeNumbers_) value = std::clamp(std::round(value), minValue_, maxValue_);
    return value;
}

void Slider::Apply(float value, bool notify) {
    float constrained = Constrain(value);
    // Compared after constraining, so asking for 5 on a slider already at its maximum of 1 raises
    // no event.
    bool changed = constrained != value_;
    value_ = constrained;
    // Refreshed even when the value is unchanged, since its share may not be: 5 is 50 % of 0..10
    // but 25 % of 0..20.
    UpdateFill();
    if (changed && notify) onValueChanged_.Invoke(value_);
}

void Slider::SetValue(float value) {
    Apply(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Apply(value, false);
}

float Slider::normalizedValue() const {
    // A range of zero width reads as 0 instead of dividing by zero.
    return maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0.0f;
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue_ + std::clamp(normalized, 0.0f, 1.0f) * (maxValue_ - minValue_));
}

void Slider::SetFillRect(RectTransform* fill) {
    fill_ = fill;
    UpdateFill();
}

void Slider::SetValueText(Text* text) {
    valueText_ = text;
    UpdateFill();
}

std::string Slider::ValueText() const {
    return std::to_string(static_cast<int>(std::lround(normalizedValue() * 100.0f))) + " %";
}

void Slider::UpdateFill() {
    // Comes before the early return below, so a slider without a fill still updates its text.
    if (Text* text = valueText_.Get()) text->SetText(ValueText());
    RectTransform* fill = fill_.Get();
    if (!fill) return;
    float t = normalizedValue();
    // Anchors are fractions of the parent with y growing upwards. At t = 0.25, RightToLeft covers
    // x from 0.75 to 1.
    switch (direction_) {
        case SliderDirection::LeftToRight:
            fill->SetAnchors({0.0f, 0.0f}, {t, 1.0f});
            break;
        case SliderDirection::RightToLeft:
            fill->SetAnchors({1.0f - t, 0.0f}, {1.0f, 1.0f});
            break;
        case SliderDirection::BottomToTop:
            fill->SetAnchors({0.0f, 0.0f}, {1.0f, t});
            break;
        case SliderDirection::TopToBottom:
            fill->SetAnchors({0.0f, 1.0f - t}, {1.0f, 1.0f});
            break;
    }
}

// Screen y grows down, so "bottom to top" reads the point from the rectangle's lower edge.
void Slider::SetFromPointer(glm::vec2 screenPoint) {
    RectTransform* rect = rectTransform();
    if (!rect) return;
    Rect area = rect->WorldRect();
    // The tiny minimum size avoids dividing by zero on a collapsed rectangle. For an area from x =
    // 100 to 300, a point at 150 gives 0.25, or 0.75 once mirrored for RightToLeft. Points outside
    // the area are clamped by SetNormalizedValue.
    glm::vec2 along = (screenPoint - area.min()) / glm::max(area.size(), glm::vec2(1e-6f));
    float t = 0.0f;
    switch (direction_) {
        case SliderDirection::LeftToRight:
            t = along.x;
            break;
        case SliderDirection::RightToLeft:
            t = 1.0f - along.x;
            break;
        case SliderDirection::BottomToTop:
            t = 1.0f - along.y;
            break;
        case SliderDirection::TopToBottom:
            t = along.y;
            break;
    }
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(glm::vec2 screenPoint) {
    SetFromPointer(screenPoint);
}

void Slider::OnDrag(glm::vec2 screenPoint) {
    SetFromPointer(screenPoint);
}

namespace {

// +1 for the key that raises the value along the slider's axis, -1 for the one that lowers
// it, 0 for the keys across it.
float StepSign(SliderDirection direction, NavigationIntent key) {
    auto sign = [key](NavigationIntent raise, NavigationIntent lower) {
        return key == raise ? 1.0f : key == lower ? -1.0f : 0.0f;
    };
    using enum NavigationIntent;
    switch (direction) {
        case SliderDirection::LeftToRight:
            return sign(Right, Left);
        case SliderDirection::RightToLeft:
            return sign(Left, Right);
        case SliderDirection::BottomToTop:
            return sign(Up, Down);
        case SliderDirection::TopToBottom:
            return sign(Down, Up);
    }
    return 0.0f;
}

}  // namespace

bool Slider::OnMove(NavigationIntent direction) {
    float sign = StepSign(direction_, direction);
    if (sign == 0.0f) return false;
    float step = (maxValue_ - minValue_) / 10.0f;
    // A range of 0..4 gives 0.4, which rounds to 0 and would leave the key without effect; the
    // floor of 1 prevents that.
    if (wholeNumbers_) step = std::max(1.0f, std::round(step));
    SetValue(value_ + sign * step);
    // Also true at either end of the range, so pushing against the limit does not move the focus
    // away.
    return true;
}

}  // namespace platform
