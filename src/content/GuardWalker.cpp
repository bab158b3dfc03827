/*
 * Moves the guard in play by writing his transform directly, scaled by frame time.
 */
#include "content/GuardWalker.h"

#include <cmath>

#include "gameplay/TMB_GameController.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace content {

void GuardWalker::Update() {
    TMB_GameController* gc = TMB_GameController::Current();
    if (!gc || gc->MainPlayer.Get() != gameObject()) return;
    glm::vec3 move(platform::Input::Horizontal(), 0.0f, platform::Input::Vertical());
    float length = glm::length(move);
    // Without input he keeps his last facing; atan2(0, 0) would turn him to 0 degrees.
    if (length < 1e-3f) return;
    // A diagonal (1, 1) is cut from 1.41 to 1, while a half-tilted stick still walks at half
    // speed.
    if (length > 1.0f) move /= length;
    platform::Transform* t = transform();
    t->SetPosition(t->position() + move * (kSpeed * platform::Time::DeltaTime()));
    t->SetEulerAngles({0.0f, glm::degrees(std::atan2(move.x, move.z)), 0.0f});
}

}  // namespace content
