#pragma once
// Local notifications, as the desktop build stands in for a phone's notification service:
// the permission, scheduling with a repeating time-interval trigger, cancelling, and showing
// what is due.
//
// Everything lives in the notification file (NotificationStore), read afresh by each call,
// so the game and a `--notify-due` run started by a timer never work from a stale copy.
//
// Permission. The first request asks the player with an alert ("Allow reminders?", "Allow" /
// "Don't Allow"); the answer is stored, and later requests get it back at once. Requests made
// while that alert waits share its answer. Scheduling is refused unless the status allows
// notifications (Authorized, Provisional), as a phone refuses it, so a player who declines
// never gets a reminder that was scheduled while the question was open.
//
// Scheduling replaces a pending notification with the same identifier. At most
// NotificationStore::kMostPending are pending.
//
// Delivery. The service itself posts nothing. After each change the schedule is handed to the
// installed ReminderTimers (systemd user timers on the desktop), which start the program with
// --notify-due at the due times; DeliverDue then shows each due notification through the
// given presenter and moves a repeating one on to its next due time (missed repeats are
// skipped, not shown in a burst) or drops a one-off. What no timer showed, the program shows
// at its next start with DeliverDue too.
//
// Replies come on the main thread: at once for the settings query and scheduling, when the
// player answers for a permission request that has to ask. The clock (seconds since 1970)
// and the timers are process boundaries that tests replace. Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/NotificationTypes.h"
#include "platform/services/ReminderTimers.h"

namespace platform {

class LocalNotifications {
public:
    static constexpr const char* kPermissionTitle = "Allow reminders?";
    static constexpr const char* kPermissionMessage =
        "The game would like to remind you now and then to come back and play, with a "
        "desktop notification.";
    static constexpr const char* kAllowButton = "Allow";
    static constexpr const char* kDenyButton = "Don't Allow";

    using SettingsReply = std::function<void(const NotificationSettings&)>;
    using PermissionReply = std::function<void(NotificationPermissionStatus)>;
    // The error's text, empty when the notification was scheduled.
    using ScheduleReply = std::function<void(const std::string& error)>;
    // Shows one due notification; false when it could not (already logged).
    using Presenter = std::function<bool(const LocalNotification&)>;

    static NotificationPermissionStatus PermissionStatus();
    static void GetNotificationSettings(const SettingsReply& onReply);
    // `options` combines NotificationPermissionOptions; the desktop shows notifications one
    // way whatever they are, so they are only recorded.
    static void RequestPermission(int options, PermissionReply onReply);
    // The options of the last request; 0 before any.
    static int LastRequestedOptions();

    static void Schedule(const LocalNotification& notification, const ScheduleReply& onReply = {});
    // Cancels every pending notification of the app (its timers with them).
    static void CancelAll();
    static std::vector<ScheduledNotification> Scheduled();

    // Shows what is due now; returns how many were shown.
    static std::size_t DeliverDue(const Presenter& present);

    // One line for a listing: identifier, title, body, interval, next due time (local time),
    // tab-separated, with line breaks and tabs in the texts written as \n and \t.
    static std::string Describe(const ScheduledNotification& scheduled);

    // Seconds since 1970; an empty function goes back to the system clock.
    static void SetClock(std::function<double()> clock);
    static double Now();
    static void SetTimers(std::unique_ptr<ReminderTimers> timers);
    static bool HasTimers();

    // Forgets the clock, the timers and requests waiting for an answer; the file stays.
    static void Reset();
};

}  // namespace platform
