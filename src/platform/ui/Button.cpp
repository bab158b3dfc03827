/*
 * Raises a button's click event; Press checks IsInteractable first, while OnClick raises it
 * without a check.
 */
#include "platform/ui/Button.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

Button::Button() {
    TypeRegistry<Button>::Add(this);
}

Button::~Button() {
    TypeRegistry<Button>::Remove(this);
}

void Button::Press() {
    if (IsInteractable()) onClick_.Invoke();
}

void Button::OnClick() {
    onClick_.Invoke();
}

}  // namespace platform
