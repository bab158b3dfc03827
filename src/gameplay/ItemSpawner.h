#pragma once
// A scene object moved to its spawn point when the level is set up.

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

struct ItemSpawner {
    platform::Ref<platform::GameObject> Item;
    platform::Ref<platform::Transform> SpawnPoint;
};
