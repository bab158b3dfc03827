#pragma once
// A small helper that builds UI in code so a screen reads like its layout:
//
//     UiBuilder ui(panel->transform());
//     ui.AddLabel("Title", {.position = {0, 140}, .size = {400, 60}}, "Settings", 36);
//     Button* save = ui.AddButton("Save", {.position = {-90, -140}}, "Save");
//
// Every element is placed by a point anchor on its parent (centre by default), an offset and
// a size, in canvas units; Stretch() fills the parent instead.

#include <string>

#include <glm/glm.hpp>

#include "platform/ui/Text.h"

namespace platform {

class GameObject;
class Transform;
class RectTransform;
class Image;
class Button;
class Slider;
class Canvas;

inline constexpr glm::vec4 kSliderTrack{0.34f, 0.37f, 0.44f, 1.0f};
inline constexpr glm::vec4 kSliderFill{0.30f, 0.70f, 0.45f, 1.0f};
// Room a slider's value text takes beyond its right end.
inline constexpr float kSliderValueWidth = 86.0f;

struct UiPlace {
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 position{0.0f, 0.0f};
    glm::vec2 size{160.0f, 48.0f};
};

class UiBuilder {
public:
    explicit UiBuilder(Transform* parent) : parent_(parent) {}

    // A root object with a canvas (reference resolution, draw order) to build under.
    static Canvas* MakeCanvas(GameObject& root, glm::vec2 referenceResolution, int sortingOrder);
    static void Place(RectTransform& rect, const UiPlace& place);
    static void Stretch(RectTransform& rect);

    GameObject* AddNode(const std::string& name, const UiPlace& place);
    Image* AddPanel(const std::string& name, const UiPlace& place, glm::vec4 color);
    Text* AddLabel(const std::string& name, const UiPlace& place, const std::string& text,
                   int fontSize = 24, glm::vec4 color = {1, 1, 1, 1},
                   TextAnchor alignment = TextAnchor::MiddleCenter);
    Button* AddButton(const std::string& name, const UiPlace& place, const std::string& label,
                      glm::vec4 color = {0.16f, 0.38f, 0.62f, 1.0f});
    // A horizontal slider with a background, a fill and the value range given, its value
    // written beside it on the right ("Value", kSliderValueWidth wide past its end).
    Slider* AddSlider(const std::string& name, const UiPlace& place, float min, float max,
                      float value);

private:
    Transform* parent_;
};

}  // namespace platform
