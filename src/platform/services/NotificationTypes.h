#pragma once
// The vocabulary of local notifications: the permission's status and the options a request
// asks for (the values a phone's notification service uses), a notification with its
// time-interval trigger, and a scheduled one with its due time. The records are JSON records
// (Json.h), as the notification file stores them.

#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/io/Json.h"

namespace platform {

enum class NotificationPermissionStatus {
    NotDetermined = 0,
    Denied = 1,
    Authorized = 2,
    Provisional = 3
};

// The member name ("Authorized"); "?" for a value outside the four.
std::string_view ToString(NotificationPermissionStatus status);

// May reminders be shown: Authorized or Provisional.
bool AllowsNotifications(NotificationPermissionStatus status);

// Options of a permission request, combined with |.
struct NotificationPermissionOptions {
    static constexpr int Badge = 1;
    static constexpr int Sound = 2;
    static constexpr int Alert = 4;
    // The app offers its own notification settings.
    static constexpr int ProvidesAppNotificationSettings = 32;
};

struct NotificationSettings {
    NotificationPermissionStatus status = NotificationPermissionStatus::NotDetermined;
};

// A notification with a time-interval trigger: due intervalSeconds after it is scheduled and,
// when it repeats, every intervalSeconds after that.
struct LocalNotification {
    static constexpr std::size_t kLongestIdentifier = 64;
    static constexpr std::size_t kLongestTitle = 256;
    static constexpr std::size_t kLongestBody = 2048;
    // A phone refuses shorter repeats too; a reminder every few seconds would only be spam.
    static constexpr double kShortestRepeat = 60.0;
    // Ten years: beyond that a due time is a mistake, and calendars stop being exact.
    static constexpr double kLongestInterval = 10.0 * 365.0 * 24.0 * 3600.0;

    std::string identifier;
    std::string title;
    std::string body;
    double intervalSeconds = 0.0;
    bool repeats = false;

    // Why the service would refuse it; empty when it can be scheduled.
    std::string Problem() const;

    static constexpr auto Fields() {
        return std::tuple{Field("Identifier", &LocalNotification::identifier),
                          Field("Title", &LocalNotification::title),
                          Field("Body", &LocalNotification::body),
                          Field("IntervalSeconds", &LocalNotification::intervalSeconds),
                          Field("Repeats", &LocalNotification::repeats)};
    }
};

struct ScheduledNotification {
    LocalNotification notification;
    double scheduledAt = 0.0;  // seconds since 1970 (UTC)
    double nextDue = 0.0;      // seconds since 1970 (UTC)

    static constexpr auto Fields() {
        return std::tuple{Field("Notification", &ScheduledNotification::notification),
                          Field("ScheduledAt", &ScheduledNotification::scheduledAt),
                          Field("NextDue", &ScheduledNotification::nextDue)};
    }
};

}  // namespace platform
