#pragma once
// A playable character and the place it starts a level at.

#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

struct PlayerSpawn {
    // 0-based index into the controller's Players.
    std::int32_t PlayerIndex = 0;
    platform::Ref<platform::Transform> SpawnPoint;
};
