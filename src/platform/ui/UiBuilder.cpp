/*
 * Creates UI objects under one parent, giving each a placed rectangle before adding the component
 * that draws it. Buttons and sliders are composed from the simpler panel and label calls: the
 * background object carries the control, and a second builder parented to that object adds the
 * inner parts. The returned pointers let the caller go on configuring what was built.
 */
#include "platform/ui/UiBuilder.h"

#include <cstdlib>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace platform {
namespace {
// Objects made here always carry a rectangle; MakeRectTransform hands back the one they have.
RectTransform& RectOf(GameObject& object) {
    RectTransform* rect = object.MakeRectTransform();
    if (!rect) std::abort();
    return *rect;
}
}  // namespace

Canvas* UiBuilder::MakeCanvas(GameObject& root, glm::vec2 referenceResolution, int sortingOrder) {
    root.MakeRectTransform();
    auto* canvas = root.AddComponent<Canvas>();
    canvas->SetReferenceResolution(referenceResolution);
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

void UiBuilder::Place(RectTransform& rect, const UiPlace& place) {
    // With both anchors on the same point the rectangle does not grow with its parent, so the size
    // given is the size it gets.
    rect.SetAnchors(place.anchor, place.anchor);
    rect.SetAnchoredPosition(place.position);
    rect.SetSizeDelta(place.size);
}

void UiBuilder::Stretch(RectTransform& rect) {
    // Anchors on opposite corners with zero offsets make the rectangle follow its parent's edges,
    // replacing whatever Place set earlier.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
}

GameObject* UiBuilder::AddNode(const std::string& name, const UiPlace& place) {
    GameObject* object = GameObject::CreateUI(name, parent_);
    Place(RectOf(*object), place);
    return object;
}

Image* UiBuilder::AddPanel(const std::string& name, const UiPlace& place, glm::vec4 color) {
    auto* image = AddNode(name, place)->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Text* UiBuilder::AddLabel(const std::string& name, const UiPlace& place, const std::string& text,
                          int fontSize, glm::vec4 color, TextAnchor alignment) {
    auto* label = AddNode(name, place)->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(alignment);
    // A label never takes the pointer from the control it names.
    label->SetRaycastTarget(false);
    return label;
}

Button* UiBuilder::AddButton(const std::string& name, const UiPlace& place,
                             const std::string& label, glm::vec4 color) {
    Image* background = AddPanel(name, place, color);
    // The button shares the object of its background image, which is how the draw list finds a
    // control state for that image.
    auto* button = background->gameObject()->AddComponent<platform::Button>();
    UiBuilder inside(background->transform());
    // The empty place means the default 160 by 48 box, which the Stretch below overrides so that
    // the text covers the whole button.
    Text* text = inside.AddLabel("Label", {}, label, 24);
    Stretch(RectOf(*text->gameObject()));
    return button;
}

Slider* UiBuilder::AddSlider(const std::string& name, const UiPlace& place, float min, float max,
                             float value) {
    // The empty part must read against the dark cards sliders sit on, or a lowered slider
    // looks full.
    Image* track = AddPanel(name, place, kSliderTrack);
    // Placed on the track's object because the slider measures the pointer along its own
    // rectangle, which is thus the full track and not the fill.
    auto* slider = track->gameObject()->AddComponent<platform::Slider>();
    UiBuilder inside(track->transform());
    Image* fill = inside.AddPanel("Fill", {}, kSliderFill);
    fill->SetRaycastTarget(false);
    // Must precede SetFillRect, which immediately moves the anchors to show the value; stretching
    // afterwards would show a full bar until the next update.
    Stretch(RectOf(*fill->gameObject()));
    slider->SetFillRect(&RectOf(*fill->gameObject()));
    // 86 less a gap of 10 leaves 76. The centre then lies 10 + 38 = 48 past the track's right end,
    // so the text runs from 10 to 86.
    const float textWidth = kSliderValueWidth - 10.0f;
    Text* reading = inside.AddLabel("Value",
                                    {.anchor = {1.0f, 0.5f},
                                     .position = {10.0f + textWidth * 0.5f, 0.0f},
                                     .size = {textWidth, place.size.y}},
                                    "", 22, {1, 1, 1, 1}, TextAnchor::MiddleLeft);
    slider->SetValueText(reading);
    // The range goes first because the value is clamped on arrival: 50 meant for 0..100 would be
    // cut to 1 by the default 0..1. If the range is refused, that default stays and limits the
    // value.
    slider->SetRange(min, max);
    slider->SetValueWithoutNotify(value);
    return slider;
}

}  // namespace platform
