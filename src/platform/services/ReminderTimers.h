#pragma once
// What makes reminders appear while the game is closed: a system service that wakes a
// program at each reminder's due time (on the desktop, systemd user timers). LocalNotifications
// hands it the whole schedule after every change, so it never has to guess what went before.

#include <vector>

#include "platform/services/NotificationTypes.h"

namespace platform {

class ReminderTimers {
public:
    virtual ~ReminderTimers() = default;
    // Makes the system's timers match the reminders scheduled: one for each, none other.
    // Failures are logged; the schedule itself is already stored.
    virtual void Sync(const std::vector<ScheduledNotification>& scheduled) = 0;
};

}  // namespace platform
