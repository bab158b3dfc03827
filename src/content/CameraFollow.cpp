/*
 * Moves the camera over MainPlayer in the late update, clamped to the bounds, and leaves its
 * height alone. Without a controller or a player it stays where it is.
 */
#include "content/CameraFollow.h"

#include "gameplay/TMB_GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace content {

void CameraFollow::LateUpdate() {
    TMB_GameController* gc = TMB_GameController::Current();
    if (!gc || !gc->MainPlayer) return;
    glm::vec3 target = gc->MainPlayer->transform()->position();
    glm::vec3 at = transform()->position();
    at.x = glm::clamp(target.x, minimum.x, maximum.x);
    at.z = glm::clamp(target.z, minimum.y, maximum.y);
    transform()->SetPosition(at);
}

}  // namespace content
