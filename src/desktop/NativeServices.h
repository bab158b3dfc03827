#pragma once
// What of the desktop the program puts behind the engine's native services and the test ad
// network, and the three uses of the reminders that the program's own runs make.
//
// The engine starts with services that reach nothing outside the process (tests and
// benchmarks must never open a browser or write the user's systemd units). The program
// installs the system's programs for addresses and notifications in every run, and the
// systemd user timers only in a run with a window or a --notify-due run: a headless run is a
// bot's, a test's or a benchmark's, and its reminders stay in its data folder. Main thread.

#include <cstddef>
#include <string>

namespace desktop {

class NativeServices {
public:
    static void Install(bool reminderTimers);

    // How long a headless run's full-screen test ads stay up at least, in unscaled seconds:
    // nobody is there to press close, and a bot's day must never wait long on one.
    static constexpr double kHeadlessAdAutoClose = 2.0;
    // The test ad network for this run: headless, its full-screen ads close by themselves after
    // kHeadlessAdAutoClose, or after the rewarded minimum when that is longer, so a rewarded
    // video still pays as one watched through; in a window they stay until the player closes
    // them. The other settings are kept.
    static void ConfigureTestAds(bool window);

    // At start, before the first scene: reminders that came due while the game was closed and
    // that no timer showed (there was none, or it could not post). Each is logged and, in a
    // window, shown in an alert. Returns how many.
    static std::size_t ShowMissedReminders(bool window);
    // --notify-due: posts what is due as desktop notifications. Returns how many.
    static std::size_t PostDueReminders();
    // --notifications: one line per scheduled reminder, or a line saying there are none.
    static std::string ReminderListing();
};

}  // namespace desktop
