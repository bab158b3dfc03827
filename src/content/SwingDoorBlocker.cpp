#include "content/SwingDoorBlocker.h"

#include <cmath>

#include "gameplay/InterDoorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace content {

void SwingDoorBlocker::Update() {
    if (!door || !wall) return;
    // Dooropened flips when a swing ends: while closing the door counts as open already.
    const bool solid = !door->Dooropened && Opening() < passWidth;
    if (solid && !wall->enabled() && SomeoneInTheDoorway()) return;
    wall->SetEnabled(solid);
}

float SwingDoorBlocker::Opening() const {
    const std::size_t leaves = std::min<std::size_t>(door->DoorsObj.size(), 2);
    if (leaves == 0) return 0.0f;
    // Each leaf covers its share of the doorway from its hinge; turned by an angle, its free
    // end falls back toward the hinge by the share times (1 - cos angle).
    const float share = wall->size().x / static_cast<float>(leaves);
    const glm::quat shut = platform::Transform::FromEuler(InterDoorController::kShutAngles);
    float gap = 0.0f;
    for (std::size_t i = 0; i < leaves; ++i) {
        const platform::Transform* leaf = door->DoorsObj[i].Get();
        if (!leaf) {
            gap += share;
            continue;
        }
        const float cosHalf = std::min(1.0f, std::abs(glm::dot(leaf->localRotation(), shut)));
        const float angle = 2.0f * std::acos(cosHalf);
        gap += share * (1.0f - std::cos(angle));
    }
    return gap;
}

bool SwingDoorBlocker::SomeoneInTheDoorway() const {
    for (const char* tag : {"Player", "Enemy"})
        for (platform::GameObject* body : platform::GameObject::FindGameObjectsWithTag(tag))
            for (const platform::Collider* part : body->GetComponents<platform::Collider>())
                if (part->isActiveAndEnabled() && !part->isTrigger() && wall->Overlaps(*part))
                    return true;
    return false;
}

}  // namespace content
