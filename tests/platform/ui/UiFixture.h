#pragma once
// A fresh world with the UI's process-wide state reset, and builders for small layouts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/WorldFixture.h"

namespace platform::test {

class UiTest : public WorldTest {
protected:
    static Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        Canvas* canvas = GameObject::CreateUI(name)->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        return canvas;
    }

    // A rectangle at (x, y) from its parent's lower-left corner, w by h, in canvas units.
    static RectTransform* Place(RectTransform* rect, float x, float y, float w, float h) {
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({x, y});
        rect->SetSizeDelta({w, h});
        return rect;
    }

    static RectTransform* MakeRect(const std::string& name, Component* parent, float x, float y,
                                   float w, float h) {
        GameObject* object = GameObject::CreateUI(name, parent->transform());
        return Place(object->MakeRectTransform(), x, y, w, h);
    }

    static Image* MakeImage(const std::string& name, Component* parent, float x, float y, float w,
                            float h) {
        return MakeRect(name, parent, x, y, w, h)->gameObject()->AddComponent<Image>();
    }

    // An image face with a button on it; its clicks are noted in `clicked`.
    Button* MakeButton(const std::string& name, Component* parent, float x, float y, float w,
                       float h) {
        Image* face = MakeImage(name, parent, x, y, w, h);
        Button* button = face->gameObject()->AddComponent<Button>();
        button->onClick().AddListener([this, name] { clicked.push_back(name); });
        return button;
    }

    // A point given in a canvas's units, as the front-end would report it in pixels.
    static glm::vec2 ScreenPoint(const Canvas* canvas, float x, float y) {
        return canvas->CanvasToScreen(glm::vec2(x, y));
    }
    static void ClickAt(glm::vec2 screenPoint) {
        EventSystem::PointerDown(screenPoint);
        EventSystem::PointerUp(screenPoint);
    }

    std::vector<std::string> clicked;
};

// A part the test built must exist; stops the test at once if it does not.
template <class T>
T& Must(T* part) {
    if (!part) {
        ADD_FAILURE() << "a part the test built is missing";
        std::abort();
    }
    return *part;
}

inline void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

}  // namespace platform::test
