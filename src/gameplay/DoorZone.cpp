/*
 * Keeps a duplicate-free list of the colliders inside a zone: entries and exits edit it, and the
 * occupancy query first drops handles whose collider is gone.
 */
#include "gameplay/DoorZone.h"

#include <algorithm>

#include "platform/input/Input.h"

bool DoorZone::ActionPressed() {
    return platform::Input::GetButtonDown("A") || platform::Input::GetKeyDown(platform::Key::E);
}

void DoorZone::Enter(platform::Collider& collider) {
    const platform::Ref<platform::Collider> ref(&collider);
    // A repeated enter adds nothing, so a single exit is enough.
    if (std::find(inside_.begin(), inside_.end(), ref) == inside_.end()) inside_.push_back(ref);
}

void DoorZone::Exit(platform::Collider& collider) {
    std::erase(inside_, platform::Ref<platform::Collider>(&collider));
}

bool DoorZone::Occupied() {
    ForgetDestroyed();
    return !inside_.empty();
}

void DoorZone::ForgetDestroyed() {
    std::erase_if(inside_, [](const platform::Ref<platform::Collider>& ref) { return !ref; });
}
