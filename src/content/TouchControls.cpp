/*
 * Turns the input device and the walked flag into one alpha each update and sets the group's
 * alpha, interactivity and click blocking together; Shown reads the result back from the group.
 */
#include "content/TouchControls.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"

namespace content {

using platform::Input;

void TouchControls::Update() {
    platform::CanvasGroup* group = group_.Get(*this);
    if (!group) return;
    if (fadeOnceWalked_ && (Input::Horizontal() != 0.0f || Input::Vertical() != 0.0f))
        walked_ = true;
    // Runs on any device, so a hint walked away with the keyboard stays gone on touch.
    if (walked_) fade_ = std::max(0.0f, fade_ - platform::Time::DeltaTime() / kFadeSeconds);
    const bool touch = Input::Device() == platform::InputDevice::Touch;
    const bool shown = touch && fade_ > 0.0f;
    group->SetAlpha(shown ? fade_ : 0.0f);
    group->SetInteractable(shown);
    group->SetBlocksRaycasts(shown);
}

bool TouchControls::Shown() const {
    const platform::CanvasGroup* group = group_.Get(*this);
    return group && group->alpha() > 0.0f && group->blocksRaycasts();
}

}  // namespace content
