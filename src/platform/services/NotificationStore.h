#pragma once
// The notification file, "notifications.json" in the data folder: the player's answer to the
// permission request and the reminders scheduled.
//
// Written whole through the atomic replace on every change. Read through the bounded reader:
// a file that is missing is a first start; one that is too large, unreadable, not JSON or of
// the wrong shape is reported in one warning and read as empty, so the player is asked again
// and nothing is scheduled — no other file is touched, and the next change replaces it.
// Entries that the service would refuse, or that repeat an identifier, are reported and left
// out; a permission value outside the four reads as NotDetermined.

#include <cstddef>
#include <filesystem>
#include <tuple>
#include <vector>

#include "platform/io/Json.h"
#include "platform/services/NotificationTypes.h"

namespace platform {

struct NotificationRecord {
    NotificationPermissionStatus permission = NotificationPermissionStatus::NotDetermined;
    std::vector<ScheduledNotification> scheduled;

    static constexpr auto Fields() {
        return std::tuple{Field("Permission", &NotificationRecord::permission),
                          Field("Scheduled", &NotificationRecord::scheduled)};
    }
};

class NotificationStore {
public:
    static constexpr const char* kFileName = "notifications.json";
    // The most reminders a phone keeps pending for one app.
    static constexpr std::size_t kMostPending = 64;
    // kMostPending reminders at their longest fit with room to spare.
    static constexpr std::size_t kMaxBytes = 512 * 1024;

    static std::filesystem::path FilePath();
    static NotificationRecord Load();
    // False (logged) when the file could not be replaced.
    static bool Save(const NotificationRecord& record);
};

}  // namespace platform
