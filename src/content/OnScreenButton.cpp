#include "content/OnScreenButton.h"

#include "platform/ui/Button.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/core/Log.h"

namespace content {

void OnScreenButton::Awake() {
    auto* button = GetComponent<platform::Button>();
    if (!button) {
        platform::Log::Warning("On-screen input \"" + inputName_ + "\" has no button to listen to");
        return;
    }
    button->onClick().AddListener([name = inputName_] {
        // Both reports land in the next frame's snapshot: one frame with the button down.
        platform::Input::SetButton(name, true);
        platform::Input::SetButton(name, false);
    });
}

}  // namespace content
