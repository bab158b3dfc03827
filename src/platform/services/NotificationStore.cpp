/*
 * Turns the notification file into a NotificationRecord and back. Load reads bounded text, parses
 * it over a default record, then repairs what parsed: first the permission, then the entries. A
 * file that fails as a whole yields an empty record, while a bad entry costs only itself. Load
 * writes no repairs back, so the same warnings return until a Save replaces the file.
 */
#include "platform/services/NotificationStore.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/io/BoundedFileReader.h"
#include "platform/io/Storage.h"

namespace platform {
namespace {

void WarnUnusable(const std::filesystem::path& path, const std::string& problem) {
    Log::Warning("Reminders: " + path.string() + " cannot be used (" + problem +
                 "); no reminders are scheduled and the player will be asked again");
}

// The times are tested here because Problem() sees only the notification inside the entry.
std::string EntryProblem(const ScheduledNotification& entry) {
    std::string problem = entry.notification.Problem();
    if (!problem.empty()) return problem;
    if (!std::isfinite(entry.scheduledAt) || !std::isfinite(entry.nextDue))
        return "its times are not numbers";
    return {};
}

// Keeps the entries the service could have scheduled, each identifier once, at most
// kMostPending of them.
void DropBadEntries(const std::filesystem::path& path, NotificationRecord& record) {
    std::set<std::string> seen;
    std::vector<ScheduledNotification> kept;
    for (std::size_t i = 0; i < record.scheduled.size(); ++i) {
        ScheduledNotification& entry = record.scheduled[i];
        std::string problem = EntryProblem(entry);
        // Only an entry that passed so far claims its identifier, so a malformed "a" does not
        // block a good "a" after it; of two good ones the first wins.
        if (problem.empty() && !seen.insert(entry.notification.identifier).second)
            problem = "its identifier is already taken";
        // With 64 kept, the next good entry is dropped, so file order decides who stays.
        if (problem.empty() && kept.size() == NotificationStore::kMostPending)
            problem = "there are more than " + std::to_string(NotificationStore::kMostPending);
        if (problem.empty()) {
            kept.push_back(std::move(entry));
        } else {
            // The index counts from 0 over the file's entries, dropped ones included.
            Log::Warning("Reminders: leaving out entry " + std::to_string(i) + " of " +
                         path.string() + ": " + problem);
        }
    }
    record.scheduled = std::move(kept);
}

void CheckPermission(const std::filesystem::path& path, NotificationRecord& record) {
    // ToString doubles as the range test: a stored 7 gives "?" and becomes NotDetermined.
    if (ToString(record.permission) != "?") return;
    Log::Warning("Reminders: " + path.string() + " holds the permission value " +
                 std::to_string(static_cast<int>(record.permission)) +
                 ", which is none of the four; the player will be asked again");
    record.permission = NotificationPermissionStatus::NotDetermined;
}

}  // namespace

std::filesystem::path NotificationStore::FilePath() {
    return std::filesystem::path(Storage::DataPath()) / kFileName;
}

NotificationRecord NotificationStore::Load() {
    const std::filesystem::path path = FilePath();
    BoundedRead read = BoundedFileReader::Read(path, kMaxBytes);
    if (read.status == BoundedReadStatus::Missing) return {};
    if (read.status != BoundedReadStatus::Read) {
        WarnUnusable(path, read.problem);
        return {};
    }
    NotificationRecord record;
    JsonReadResult result = FromJsonOverwrite(read.text, record);
    if (!result) {
        WarnUnusable(path, (result.member.empty() ? "" : result.member + ": ") + result.message);
        // A fresh record is returned, so nothing parsed before the failure gets out.
        return {};
    }
    CheckPermission(path, record);
    DropBadEntries(path, record);
    return record;
}

bool NotificationStore::Save(const NotificationRecord& record) {
    return Storage::WriteText(FilePath(), ToJson(record) + "\n");
}

}  // namespace platform
