#include "content/ActionShortcut.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace content {

void ActionShortcut::Update() {
    using platform::Input;
    if (!Input::GetKeyDown(platform::Key::E) && !Input::GetButtonDown("A")) return;
    // Press checks that the button can be pressed now.
    if (auto* button = GetComponent<platform::Button>()) button->Press();
}

}  // namespace content
