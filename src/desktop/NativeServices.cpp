/*
 * Connects the engine's services to the desktop for one run and handles the reminders
 * LocalNotifications holds. Install picks the spawner and, if asked, the timers; ConfigureTestAds
 * decides when full-screen ads close. Both delivery methods go through DeliverDue and differ in
 * the callback that shows a reminder and answers whether that worked.
 */
#include "desktop/NativeServices.h"

#include <algorithm>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/io/Storage.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/DesktopNotifier.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/NativeAlert.h"
#include "platform/services/ProcessLauncher.h"
#include "platform/services/SystemdUserTimers.h"

namespace desktop {

using platform::LocalNotification;
using platform::LocalNotifications;

void NativeServices::Install(bool reminderTimers) {
    platform::ProcessLauncher::UseSystemSpawner();
    if (!reminderTimers) return;
    std::string product(platform::Application::ProductName());
    // ForThisUser can come back empty; SetTimers is then not called.
    if (auto timers =
            platform::SystemdUserTimers::ForThisUser(product, platform::Storage::DataPath()))
        LocalNotifications::SetTimers(std::move(timers));
}

void NativeServices::ConfigureTestAds(bool window) {
    platform::TestAdSettings settings = platform::AdNetwork::Settings();
    // Zero means no automatic close. Headless, a rewarded minimum of 5 seconds gives 5, and one of
    // 1 second gives 2.
    settings.autoCloseAfter =
        window ? 0.0 : std::max(kHeadlessAdAutoClose, settings.minimumRewardedSeconds);
    platform::AdNetwork::Configure(settings);
}

std::size_t NativeServices::ShowMissedReminders(bool window) {
    return LocalNotifications::DeliverDue([window](const LocalNotification& reminder) {
        platform::Log::Info("Reminder: " + reminder.title + ": " + reminder.body);
        if (window) platform::NativeAlert::ShowDismiss(reminder.title, reminder.body, "OK");
        // True without a window as well: the log line alone counts as delivery.
        return true;
    });
}

std::size_t NativeServices::PostDueReminders() {
    const std::string product(platform::Application::ProductName());
    return LocalNotifications::DeliverDue([&product](const LocalNotification& reminder) {
        // Passes on the result of the post, so a failed one is not reported as delivered.
        return platform::DesktopNotifier::Post(reminder, product);
    });
}

std::string NativeServices::ReminderListing() {
    std::string listing;
    for (const platform::ScheduledNotification& s : LocalNotifications::Scheduled())
        listing += LocalNotifications::Describe(s) + "\n";
    return listing.empty() ? "No reminders are scheduled.\n" : listing;
}

}  // namespace desktop
