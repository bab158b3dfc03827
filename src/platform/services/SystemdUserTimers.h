#pragma once
// Reminders as systemd user timers, so they appear while the game is closed.
//
// Each scheduled reminder becomes a pair of units in the user's unit folder
// ($XDG_CONFIG_HOME/systemd/user, else ~/.config/systemd/user): "<name>.timer", elapsing at
// the reminder's next due time (an absolute OnCalendar= time in UTC, Persistent= so a time
// missed while the user was away fires at the next login), and "<name>.service", which runs
// the game's executable with --notify-due and its data folder. The timer is enabled the way
// `systemctl enable` does it, by a link in timers.target.wants/. The --notify-due run posts
// what is due and moves the reminder on, and Sync then rewrites the timer for its next time.
//
// <name> is "cellblock-reminder-" and the identifier, letters, digits and '-' as they are and
// every other byte as "_xx" (its hex value), so any identifier gives a valid unit name of its
// own. Every unit with that prefix belongs to the game: Sync removes those of reminders no
// longer scheduled, including ones a lost notification file left behind, and touches nothing
// else in the folder.
//
// Sync writes only what changed; then, if anything did, it runs `systemctl --user stop` for
// the timers it removes, `systemctl --user daemon-reload`, and `systemctl --user restart` for
// the timers it wrote, all through ProcessLauncher (no shell). A systemd user instance is
// taken to run when its private socket, $XDG_RUNTIME_DIR/systemd/private, exists: the file
// systemctl --user itself talks to, checked without starting a program. Paths go into
// ExecStart= double-quoted, with '\' and '"' escaped and '%' and '$' doubled; a path with a
// control character cannot be written into a unit, and then there are no timers (logged).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ReminderTimers.h"

namespace platform {

struct SystemdTimerSetup {
    std::filesystem::path unitFolder;
    std::filesystem::path executable;  // absolute: the program the services run
    std::filesystem::path dataFolder;  // absolute: handed on as --data-dir
    std::string productName;           // for the units' descriptions
};

class SystemdUserTimers final : public ReminderTimers {
public:
    static constexpr std::string_view kUnitPrefix = "cellblock-reminder-";
    static constexpr const char* kNotifyDueOption = "--notify-due";

    // Null (logged) when the setup cannot be written into units.
    static std::unique_ptr<SystemdUserTimers> Create(SystemdTimerSetup setup);
    // This user's timers, for the running executable; null with the reason logged when there
    // is no systemd user instance or no folder or executable to name.
    static std::unique_ptr<SystemdUserTimers> ForThisUser(std::string productName,
                                                          std::filesystem::path dataFolder);

    static bool UserInstanceRunning(const char* xdgRuntimeDir);
    static std::optional<std::filesystem::path> UserUnitFolder(const char* xdgConfigHome,
                                                               const char* home);
    static std::optional<std::filesystem::path> RunningExecutable();

    // The units' name without the suffix.
    static std::string UnitName(std::string_view identifier);
    // One double-quoted word of an ExecStart= line; nullopt for text a unit cannot hold.
    static std::optional<std::string> ExecWord(std::string_view word);
    // "YYYY-MM-DD HH:MM:SS UTC", the whole second at or after the time.
    static std::string CalendarTime(double unixSeconds);

    std::string TimerUnit(const ScheduledNotification& scheduled) const;
    const std::string& ServiceUnit() const { return service_; }
    const std::filesystem::path& UnitFolder() const { return setup_.unitFolder; }

    void Sync(const std::vector<ScheduledNotification>& scheduled) override;

private:
    SystemdUserTimers(SystemdTimerSetup setup, std::string service);

    std::vector<std::string> UnitsOnDisk() const;
    bool WriteIfChanged(const std::filesystem::path& path, const std::string& text) const;
    bool EnsureWanted(const std::string& name) const;
    void Remove(const std::string& name) const;
    std::filesystem::path WantsFolder() const;

    SystemdTimerSetup setup_;
    std::string service_;
};

}  // namespace platform
