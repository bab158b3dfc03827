#pragma once
// The part of a control that takes pointer input: interactable or not, hovered, pressed.
//
// The EventSystem drives the pointer state; the control turns it into its own behaviour
// (Button clicks, Slider drags). The visual state is what the front-end tints the control by.
// A control is interactable when its own flag is on, it is active and enabled, and no
// CanvasGroup above it says otherwise. A navigable control can take the keyboard's and
// controller's focus (UiNavigation); on-screen stand-ins for keys the game reads itself (a
// touch pad's action button) turn that off, so they never claim the keys while a day is played.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/NavigationIntent.h"
#include "platform/ui/SiblingComponent.h"

namespace platform {

class RectTransform;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool IsInteractable() const;
    bool navigable() const { return navigable_; }
    void SetNavigable(bool navigable) { navigable_ = navigable; }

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
    // Down and up both landed on this control, or the keys submitted it while it had the focus.
    virtual void OnClick() {}
    // A move of the focus while this control has it; true when the control took the move
    // itself (a slider along its axis) and the focus stays.
    virtual bool OnMove(NavigationIntent /*direction*/) { return false; }

private:
    friend class EventSystem;
    friend class UiNavigation;

    bool interactable_ = true;
    bool navigable_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
    mutable SiblingComponent<RectTransform> rect_;  // until the object's components change
};

}  // namespace platform
