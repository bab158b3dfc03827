#pragma once
// Keeps one "come back and play" reminder scheduled: each start of the game cancels the
// reminders scheduled before, makes sure notifications may be posted (asking the player the
// first time), and schedules a repeating reminder TimeValue hours ahead, titled with the
// product's name and carrying one of Messages, picked at random. The engine's
// LocalNotifications does the rest; nothing goes over the network.
//
// One instance, on a persistent object of the first scene: a later duplicate destroys its
// object at once, the first survives scene changes.
//
// With an empty Messages list there is no text to show, so nothing is scheduled and a warning
// says so (always, not only with the kit's logs on: it is a fault of the scene). The message
// is drawn from the engine's generator, so a run with --seed schedules the same text again.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/NotificationTypes.h"

namespace VantorInteractive::Tamber::Generic {

class TMB_NotificationManager : public platform::Component {
public:
    static constexpr const char* kIdentifier = "notification-default";

    static inline platform::Ref<TMB_NotificationManager> Instance;

    double TimeValue = 24.0;  // hours: the reminder's delay and its repeat interval
    std::string Title;        // the product name after UpdateTitleValue(); not used to schedule
    std::vector<std::string> Messages;

    void Awake() override;
    void Start() override { InitNotificationManager(); }

    void InitNotificationManager();
    void RequestNotificationPermission();
    // `interval` in seconds.
    void CreateAndScheduleNotification(double interval);
    void OnPermissionStatusChange(platform::NotificationPermissionStatus newStatus);
    void UpdateTitleValue();
};

}  // namespace VantorInteractive::Tamber::Generic
