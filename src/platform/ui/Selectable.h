#pragma once
// The part of a control that takes pointer input: interactable or not, hovered, pressed.
//
// The EventSystem drives the pointer state; the control turns it into its own behaviour
// (Button clicks, Slider drags). The visual state is what the front-end tints the control by.
// A control is interactable when its own flag is on, it is active and enabled, and no
// CanvasGroup above it says otherwise.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {

class RectTransform;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool IsInteractable() const;

    bool isHovered() const { return hovered_; }
    bool isPressed() const { return pressed_; }
    SelectionState currentState() const;

    RectTransform* rectTransform() const;

    void OnDisable() override;

protected:
    // Called by the EventSystem on an interactable control.
    virtual void OnPointerDown(glm::vec2 /*screenPoint*/) {}
    virtual void OnDrag(glm::vec2 /*screenPoint*/) {}
    virtual void OnPointerUp(glm::vec2 /*screenPoint*/) {}
    // Down and up both landed on this control.
    virtual void OnClick() {}

private:
    friend class EventSystem;

    bool interactable_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace platform
