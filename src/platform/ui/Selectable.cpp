#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*gameObject());
}

SelectionState Selectable::currentState() const {
    // The order is the priority: a disabled control does not show as pressed, and a press hides
    // the hover.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

RectTransform* Selectable::rectTransform() const {
    return rect_.Get(*this);
}

// A hidden control forgets the pointer, so it does not come back pressed.
void Selectable::OnDisable() {
    hovered_ = false;
    pressed_ = false;
}

}  // namespace platform
