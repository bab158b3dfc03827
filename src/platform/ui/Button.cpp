/*
 * Raises onClick_ for clicks, and for Press only while interactable.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::Press() {
    if (IsInteractable()) onClick_.Invoke();
}

void Button::OnClick() {
    onClick_.Invoke();
}

}  // namespace platform
