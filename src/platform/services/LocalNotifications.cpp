/*
 * Keeps reminders in the notification file and takes them from permission through scheduling to
 * delivery. A change loads the record, edits that copy, saves it and then hands the whole schedule
 * to the timers, so the timers follow what was written. Only the clock, the timers, the last
 * options and the permission requests still waiting live in memory, in one static state. A
 * permission request may end at once or wait for the alert, whose two handlers meet in Answered.
 */
#include "platform/services/LocalNotifications.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <sstream>
#include <utility>

#include "platform/core/Log.h"
#include "platform/services/NativeAlert.h"
#include "platform/services/NotificationStore.h"

namespace platform {
namespace {

struct ServiceState {
    std::function<double()> clock;
    std::unique_ptr<ReminderTimers> timers;
    std::vector<LocalNotifications::PermissionReply> waiting;  // for the player's answer
    // True from the moment the alert is queued until its answer, so that further requests join the
    // waiting list instead of queueing a second alert.
    bool asking = false;
    int lastOptions = 0;
};

ServiceState& State() {
    static ServiceState state;
    return state;
}

double SystemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Passes the full schedule rather than the change, so an empty list is how cancelling reaches the
// timers. Without installed timers this does nothing.
void SyncTimers(const NotificationRecord& record) {
    if (ReminderTimers* timers = State().timers.get()) timers->Sync(record.scheduled);
}

void Answered(NotificationPermissionStatus status) {
    // Loaded now rather than when the alert was queued, because the schedule may have changed
    // while the player was deciding; only the permission is replaced.
    NotificationRecord record = NotificationStore::Load();
    record.permission = status;
    NotificationStore::Save(record);
    Log::Info(std::string("Reminders: the player answered the permission request: ") +
              std::string(ToString(status)));
    ServiceState& state = State();
    state.asking = false;
    // The list is moved out before any reply runs, since a reply may request permission again and
    // append to the member while this loop iterates. The answer is already saved by then, so a
    // reply that schedules a notification is judged by the new status.
    std::vector<LocalNotifications::PermissionReply> waiting = std::move(state.waiting);
    state.waiting.clear();
    for (const auto& reply : waiting)
        if (reply) reply(status);
}

void AskThePlayer() {
    State().asking = true;
    NativeAlert::ShowAction(
        LocalNotifications::kPermissionTitle, LocalNotifications::kPermissionMessage,
        LocalNotifications::kAllowButton, LocalNotifications::kDenyButton,
        [] { Answered(NotificationPermissionStatus::Authorized); },
        [] { Answered(NotificationPermissionStatus::Denied); });
}

std::string NotAllowed(NotificationPermissionStatus status) {
    return status == NotificationPermissionStatus::NotDetermined
               ? "notifications are not allowed: the player has not answered the permission "
                 "request"
               : "notifications are not allowed: the player declined them";
}

// Adds the notification to the record, replacing one with its identifier; the error's text
// when there is no room.
std::string Add(NotificationRecord& record, const LocalNotification& notification, double now) {
    // Erasing comes before the count: with the list full, a notification that replaces one of the
    // same identifier still finds room, while a new identifier is refused.
    std::erase_if(record.scheduled, [&](const ScheduledNotification& s) {
        return s.notification.identifier == notification.identifier;
    });
    if (record.scheduled.size() >= NotificationStore::kMostPending)
        return "there are already " + std::to_string(NotificationStore::kMostPending) +
               " notifications pending";
    // The first due time lies one full interval ahead: scheduled at 1000 with an interval of 60,
    // it is due at 1060.
    record.scheduled.push_back({notification, now, now + notification.intervalSeconds});
    return {};
}

// A repeating notification's first due time after `now`.
double NextAfter(const ScheduledNotification& s, double now) {
    const double interval = s.notification.intervalSeconds;
    // Counts the whole intervals gone by since the due time and adds one, which keeps the original
    // rhythm. Due at 100 with an interval of 60 and now at 250: floor(2.5) + 1 = 3, so the next is
    // 280. At exactly 160 the count is 2 and the next is 220, never now itself.
    const double periods = std::floor((now - s.nextDue) / interval) + 1.0;
    // The lower bound of one period means the due time moves forward even if now is earlier than
    // it.
    return s.nextDue + std::max(periods, 1.0) * interval;
}

std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out;
}

std::string LocalTime(double unixSeconds) {
    // Rounded up so that the printed second is not before the due time: 99.2 is listed as 100.
    std::time_t seconds = static_cast<std::time_t>(std::ceil(unixSeconds));
    std::tm parts{};
    localtime_r(&seconds, &parts);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z", &parts);
    return text;
}

std::string Interval(const LocalNotification& n) {
    std::ostringstream text;
    text << (n.repeats ? "every " : "once after ") << n.intervalSeconds << " s";
    return text.str();
}

}  // namespace

NotificationPermissionStatus LocalNotifications::PermissionStatus() {
    return NotificationStore::Load().permission;
}

void LocalNotifications::GetNotificationSettings(const SettingsReply& onReply) {
    NotificationSettings settings{PermissionStatus()};
    if (onReply) onReply(settings);
}

void LocalNotifications::RequestPermission(int options, PermissionReply onReply) {
    ServiceState& state = State();
    // Recorded before the status is looked at, so a request that is answered at once updates it
    // too.
    state.lastOptions = options;
    NotificationPermissionStatus status = PermissionStatus();
    if (status != NotificationPermissionStatus::NotDetermined) {
        if (onReply) onReply(status);
        return;
    }
    // An empty reply is queued as well; Answered skips it, and the player is still asked.
    state.waiting.push_back(std::move(onReply));
    if (!state.asking) AskThePlayer();
}

int LocalNotifications::LastRequestedOptions() {
    return State().lastOptions;
}

void LocalNotifications::Schedule(const LocalNotification& notification,
                                  const ScheduleReply& onReply) {
    auto reply = [&onReply](const std::string& error) {
        if (onReply) onReply(error);
    };
    // The checks run from validity through permission to room, and the first that fails ends the
    // call with its text, before anything is saved.
    if (std::string problem = notification.Problem(); !problem.empty()) return reply(problem);
    NotificationRecord record = NotificationStore::Load();
    if (!AllowsNotifications(record.permission)) return reply(NotAllowed(record.permission));
    if (std::string full = Add(record, notification, Now()); !full.empty()) return reply(full);
    if (!NotificationStore::Save(record))
        return reply("the notification could not be stored in " +
                     NotificationStore::FilePath().string());
    // The timers hear of the notification only once it is stored, because the run they start reads
    // the file to find what is due.
    SyncTimers(record);
    reply({});
}

void LocalNotifications::CancelAll() {
    NotificationRecord record = NotificationStore::Load();
    if (!record.scheduled.empty()) {
        record.scheduled.clear();
        NotificationStore::Save(record);
    }
    // Also with nothing on record: timers the file has lost track of go too.
    SyncTimers(record);
}

std::vector<ScheduledNotification> LocalNotifications::Scheduled() {
    return NotificationStore::Load().scheduled;
}

std::size_t LocalNotifications::DeliverDue(const Presenter& present) {
    NotificationRecord record = NotificationStore::Load();
    // Read once, so that every entry is judged against the same moment however long the presenter
    // takes.
    const double now = Now();
    const bool allowed = AllowsNotifications(record.permission);
    std::size_t shown = 0;
    bool anyDue = false;
    std::vector<ScheduledNotification> kept;
    for (ScheduledNotification& s : record.scheduled) {
        // An entry due exactly now counts as due.
        if (s.nextDue > now) {
            kept.push_back(std::move(s));
            continue;
        }
        anyDue = true;
        // Without permission a due entry is not shown but is otherwise treated alike: a one-off is
        // dropped and a repeating one moves on.
        if (!allowed) {
            Log::Warning("Reminders: '" + s.notification.identifier +
                         "' is due, but the player does not allow notifications");
        } else if (present && present(s.notification)) {
            ++shown;
        }
        // A one-off ends here whatever the presenter returned; only the count of shown
        // notifications depends on that result.
        if (!s.notification.repeats) continue;
        s.nextDue = NextAfter(s, now);
        kept.push_back(std::move(s));
    }
    // Nothing was due, so the file and the timers stay untouched. Entries were moved out of the
    // record by now, but it is a local copy that is thrown away.
    if (!anyDue) return 0;
    record.scheduled = std::move(kept);
    NotificationStore::Save(record);
    SyncTimers(record);
    return shown;
}

std::string LocalNotifications::Describe(const ScheduledNotification& s) {
    const LocalNotification& n = s.notification;
    return Escaped(n.identifier) + "\t" + Escaped(n.title) + "\t" + Escaped(n.body) + "\t" +
           Interval(n) + "\tnext " + LocalTime(s.nextDue);
}

void LocalNotifications::SetClock(std::function<double()> clock) {
    State().clock = std::move(clock);
}

double LocalNotifications::Now() {
    const ServiceState& state = State();
    return state.clock ? state.clock() : SystemNow();
}

void LocalNotifications::SetTimers(std::unique_ptr<ReminderTimers> timers) {
    State().timers = std::move(timers);
}

bool LocalNotifications::HasTimers() {
    return State().timers != nullptr;
}

void LocalNotifications::Reset() {
    // Assigning a fresh state destroys the installed timers object and drops waiting replies
    // without calling them.
    State() = ServiceState{};
}

}  // namespace platform
