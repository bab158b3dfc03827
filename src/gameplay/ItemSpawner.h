#pragma once
// A scene object moved to its spawn point when the level is set up.

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

struct ItemSpawner {
    platform::Ref<platform::GameObject> Item;
    platform::Ref<platform::Transform> SpawnPoint;
};
