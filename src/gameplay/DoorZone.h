#pragma once
// Who stands in a door's trigger zone, and whether the action button was pressed this frame.
//
// A character may carry several colliders and may be destroyed while inside (a destroyed
// collider leaves its pairs without an exit call), so the zone keeps handles to the colliders
// themselves and forgets the dead ones whenever it is asked.

#include <vector>

#include "platform/physics/Collider.h"
#include "platform/core/Ref.h"

class DoorZone {
public:
    // The on-screen button "A" or the key E, pressed in the current frame.
    static bool ActionPressed();

    void Enter(platform::Collider& collider);
    void Exit(platform::Collider& collider);
    bool Occupied();
    void Clear() { inside_.clear(); }

private:
    void ForgetDestroyed();

    std::vector<platform::Ref<platform::Collider>> inside_;
};
