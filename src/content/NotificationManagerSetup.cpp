#include "content/NotificationManagerSetup.h"

#include "VantorInteractive/Tamber/TMB_NotificationManager.h"
#include "platform/core/Ref.h"

namespace content {

using VantorInteractive::Tamber::Generic::TMB_NotificationManager;

TMB_NotificationManager* AddNotificationManager(platform::GameObject& object) {
    // A duplicate destroys its object from Awake, inside AddComponent, and everything on it
    // is freed by then: only a handle can tell.
    platform::Ref<platform::GameObject> alive = &object;
    TMB_NotificationManager* manager = object.AddComponent<TMB_NotificationManager>();
    if (!alive) return nullptr;
    manager->TimeValue = 24.0;
    manager->Messages = {
        "The night shift left the cell block in a mess. Report for duty!",
        "A new prisoner is waiting at the intake desk.",
        "Roll call starts soon, guard. Don't be late!",
    };
    return manager;
}

}  // namespace content
