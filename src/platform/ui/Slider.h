#pragma once
// A value between a minimum and a maximum, set by code or dragged with the pointer.
//
// The value is always kept in [min, max] (and whole when wholeNumbers is on); onValueChanged
// is raised only when the value actually changes. The pointer sets the value from its position
// along the slider's own rectangle, on press and on every move while pressed. A fill rect, if
// given, is stretched to show the value (its anchors follow it); a value text, if given, reads
// the value as a share of the range ("70 %"), since a bar alone does not say how loud.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class RectTransform;
class Text;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // Re-clamps the value (and notifies if that changes it). A minimum above the maximum is
    // refused with a warning.
    void SetRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    SliderDirection direction() const { return direction_; }
    void SetDirection(SliderDirection direction) {
        direction_ = direction;
        UpdateFill();
    }

    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    void SetFillRect(RectTransform* fill);
    void SetValueText(Text* text);
    // The value as the value text shows it: the share of the range, in whole percent.
    std::string ValueText() const;

protected:
    void OnPointerDown(glm::vec2 screenPoint) override;
    void OnDrag(glm::vec2 screenPoint) override;
    // With the focus, the keys along the slider's axis step the value by a tenth of the range
    // (at least 1 with whole numbers); the other two move the focus on.
    bool OnMove(NavigationIntent direction) override;

private:
    float Constrain(float value) const;
    void Apply(float value, bool notify);
    void SetFromPointer(glm::vec2 screenPoint);
    void UpdateFill();

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<RectTransform> fill_;
    Ref<Text> valueText_;
    UiEvent<float> onValueChanged_;
};

}  // namespace platform
