#pragma once
// The game's reminder: TMB_NotificationManager as the first scene places it, one day ahead
// and repeating daily, with the game's reminder texts.

#include "platform/core/GameObject.h"

namespace VantorInteractive::Tamber::Generic {
class TMB_NotificationManager;
}

namespace content {

// Adds the manager to `object`, which it makes survive scene changes (the splash's persistent
// object). On a second call in a run the new manager destroys `object`, as any duplicate
// does, and null is returned.
VantorInteractive::Tamber::Generic::TMB_NotificationManager* AddNotificationManager(
    platform::GameObject& object);

}  // namespace content
