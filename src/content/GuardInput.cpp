/*
 * Each frame finds the movement controller on its own object, then feeds it input only while the
 * current game controller's MainPlayer is that same object.
 */
#include "content/GuardInput.h"

#include "gameplay/TMB_GameController.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace content {

void GuardInput::Update() {
    if (!guard_) guard_ = GetComponent<platform::ThirdPersonController>();
    platform::ThirdPersonController* guard = guard_.Get();
    if (!guard) return;
    TMB_GameController* gc = TMB_GameController::Current();
    bool inPlay = gc && gc->MainPlayer.Get() == gameObject();
    using platform::Input;
    // Sent every frame, zero included, so movement handed over before a change of player is
    // overwritten, not left standing.
    guard->SetMoveInput(inPlay ? glm::vec2(Input::Horizontal(), Input::Vertical())
                               : glm::vec2(0.0f));
    if (inPlay && (Input::GetKeyDown(platform::Key::Space) || Input::GetButtonDown("X")))
        guard->Attack();
}

}  // namespace content
