/*
 * Keeps a folder of systemd user units in step with the reminders: a timer for each, paired with a
 * service that runs the executable with its notify option. ForThisUser looks for a user instance,
 * a unit folder and the executable, then Create renders the service text once, as all reminders
 * share it. Sync compares the wanted units with those on disk, removes stale ones, writes changed
 * ones and calls systemctl only when something differed. What was set up before is read from the
 * files, so a new process can take over units an earlier run wrote.
 */
#include "platform/services/SystemdUserTimers.h"

#include <cassert>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <map>
#include <set>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/io/BoundedFileReader.h"
#include "platform/io/Storage.h"
#include "platform/services/ProcessLauncher.h"

namespace platform {
namespace {

constexpr std::string_view kTimerSuffix = ".timer";
constexpr std::string_view kServiceSuffix = ".service";
// Far more than a unit of ours holds; a larger file at our name is not ours to read whole.
constexpr std::size_t kLargestUnit = 64 * 1024;

bool EndsWith(std::string_view text, std::string_view suffix) {
    // Size is compared first because the subtraction would wrap around for a text shorter than the
    // suffix.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The unit name of one of our files, or empty when the file is not one of ours.
std::string OurUnit(std::string_view file) {
    // Files without our prefix give an empty name, which keeps Sync from stopping or deleting
    // units of other programs.
    if (file.substr(0, SystemdUserTimers::kUnitPrefix.size()) != SystemdUserTimers::kUnitPrefix)
        return {};
    // A timer and its service give the same name, and either one left alone is still found.
    for (std::string_view suffix : {kTimerSuffix, kServiceSuffix})
        if (EndsWith(file, suffix)) return std::string(file.substr(0, file.size() - suffix.size()));
    return {};
}

// Text for a unit's Description=: specifiers are expanded there, so '%' is doubled, and a
// line break would end the value.
std::string UnitText(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '%') {
            // "50% off" becomes "50%% off", which systemd reads back as "50% off".
            out += "%%";
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

bool Absolute(const char* value) {
    // An unset variable is null and an empty one starts with its terminator; both count as no
    // path.
    return value && value[0] == '/';
}

void Systemctl(const std::vector<std::string>& command) {
    std::vector<std::string> arguments{"systemctl", "--user"};
    arguments.insert(arguments.end(), command.begin(), command.end());
    // Waiting for the exit keeps Sync's steps in order: a stop is over before the files go, a
    // reload before the restart.
    ProcessResult result = ProcessLauncher::Run(arguments, ProcessWait::UntilExit);
    if (result.Succeeded(ProcessWait::UntilExit)) return;
    std::string line = "systemctl --user " + command.front();
    // A missing program also comes with a problem text, so notFound is tested first. The exit code
    // is left for a tool that ran and returned nonzero.
    if (result.notFound) {
        Log::Warning("Reminders: " + line + " cannot run: systemctl is not installed");
    } else if (!result.problem.empty()) {
        Log::Warning("Reminders: " + line + " failed: " + result.problem);
    } else {
        Log::Warning("Reminders: " + line + " failed with exit code " +
                     std::to_string(result.exitCode));
    }
}

// Paths go through ExecWord and the product name through UnitText, because a command line needs
// quoting that a description does not. Without a value when either path cannot be written.
std::optional<std::string> ServiceText(const SystemdTimerSetup& setup) {
    std::optional<std::string> program = SystemdUserTimers::ExecWord(setup.executable.string());
    std::optional<std::string> data = SystemdUserTimers::ExecWord(setup.dataFolder.string());
    if (!program || !data) return std::nullopt;
    return "# Written by " + UnitText(setup.productName) +
           "; the game removes it when it cancels its reminders.\n"
           "[Unit]\n"
           "Description=" +
           UnitText(setup.productName) +
           ": show the reminders that are due\n"
           "\n"
           "[Service]\n"
           "Type=oneshot\n"
           "ExecStart=" +
           *program + " " + SystemdUserTimers::kNotifyDueOption + " --data-dir " + *data + "\n";
}

}  // namespace

SystemdUserTimers::SystemdUserTimers(SystemdTimerSetup setup, std::string service)
    : setup_(std::move(setup)), service_(std::move(service)) {}

std::unique_ptr<SystemdUserTimers> SystemdUserTimers::Create(SystemdTimerSetup setup) {
    assert(setup.unitFolder.is_absolute() && setup.executable.is_absolute() &&
           setup.dataFolder.is_absolute() && "systemd units need absolute paths");
    std::optional<std::string> service = ServiceText(setup);
    if (!service) {
        Log::Warning("Reminders: the program's path '" + setup.executable.string() +
                     "' or the data folder '" + setup.dataFolder.string() +
                     "' holds a control character and cannot go into a systemd unit; "
                     "reminders due while the game is closed are shown at its next start");
        return nullptr;
    }
    return std::unique_ptr<SystemdUserTimers>(
        new SystemdUserTimers(std::move(setup), std::move(*service)));
}

std::unique_ptr<SystemdUserTimers> SystemdUserTimers::ForThisUser(
    std::string productName, std::filesystem::path dataFolder) {
    const char* later = "; reminders due while the game is closed are shown at its next start";
    if (!UserInstanceRunning(std::getenv("XDG_RUNTIME_DIR"))) {
        Log::Info(std::string("Reminders: no systemd user instance") + later);
        return nullptr;
    }
    std::optional<std::filesystem::path> folder =
        UserUnitFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    std::optional<std::filesystem::path> executable = RunningExecutable();
    if (!folder || !executable) {
        Log::Info(std::string("Reminders: ") +
                  (folder ? "the running program cannot be named" : "no home folder") + later);
        return nullptr;
    }
    // A timer starts the program in another working directory, where a relative data folder would
    // point elsewhere; Create also asserts absolute paths.
    return Create(
        {*folder, *executable, std::filesystem::absolute(dataFolder), std::move(productName)});
}

bool SystemdUserTimers::UserInstanceRunning(const char* xdgRuntimeDir) {
    if (!Absolute(xdgRuntimeDir)) return false;
    std::error_code error;
    // With the error code, a folder that cannot be examined counts as no instance and does not
    // throw.
    return std::filesystem::exists(std::filesystem::path(xdgRuntimeDir) / "systemd" / "private",
                                   error);
}

std::optional<std::filesystem::path> SystemdUserTimers::UserUnitFolder(const char* xdgConfigHome,
                                                                       const char* home) {
    // An absolute configuration folder wins; ".config" under the home folder is the fallback.
    if (Absolute(xdgConfigHome)) return std::filesystem::path(xdgConfigHome) / "systemd" / "user";
    if (Absolute(home)) return std::filesystem::path(home) / ".config" / "systemd" / "user";
    return std::nullopt;
}

std::optional<std::filesystem::path> SystemdUserTimers::RunningExecutable() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    // A program replaced while it runs reads as "<path> (deleted)": no timer can start it.
    if (error || !std::filesystem::is_regular_file(path, error)) return std::nullopt;
    return path;
}

// Maps each identifier to its own unit name, the same in every run, so Sync can match files by
// name. Letters, digits and '-' stay; any other byte becomes '_' and two hex digits. '_' is
// escaped too, or "a_20" and "a " would collide: they become "a_5f20" and "a_20" after the prefix.
std::string SystemdUserTimers::UnitName(std::string_view identifier) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name(kUnitPrefix);
    for (char c : identifier) {
        auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= '0' && byte <= '9') || byte == '-') {
            name += c;
        } else {
            name += '_';
            name += kHex[byte >> 4];
            name += kHex[byte & 0xf];
        }
    }
    return name;
}

// Wraps a path as one double-quoted word of an ExecStart line, so spaces do not split it.
// Backslash and quote get a backslash; '%' and '$' are doubled, or systemd would expand them as
// specifiers and variables: /a b/5% becomes "/a b/5%%". A control character gives no value.
std::optional<std::string> SystemdUserTimers::ExecWord(std::string_view word) {
    std::string quoted = "\"";
    for (char c : word) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return std::nullopt;
        if (c == '\\' || c == '"') {
            quoted += '\\';
            quoted += c;
        } else if (c == '%' || c == '$') {
            quoted += c;
            quoted += c;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string SystemdUserTimers::CalendarTime(double unixSeconds) {
    // Rounds up so that the timer does not fire before the reminder is due: 100.2 becomes 101,
    // written as 1970-01-01 00:01:41 UTC. Naming UTC keeps it independent of the local time zone.
    std::time_t seconds = static_cast<std::time_t>(std::ceil(unixSeconds));
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
    return text;
}

// OnCalendar names one full date, so the timer elapses once; a repeating reminder needs another
// Sync with its new nextDue. Persistent catches up on a time missed while the timer was inactive,
// and AccuracySec replaces systemd's default window of a minute. Equal input must give equal text,
// since Sync takes a difference for a change.
std::string SystemdUserTimers::TimerUnit(const ScheduledNotification& scheduled) const {
    const std::string name = UnitName(scheduled.notification.identifier);
    return "# Written by " + UnitText(setup_.productName) +
           "; the game removes it when it cancels its reminders.\n"
           "[Unit]\n"
           "Description=" +
           UnitText(setup_.productName) +
           " reminder\n"
           "\n"
           "[Timer]\n"
           "OnCalendar=" +
           CalendarTime(scheduled.nextDue) +
           "\n"
           "Persistent=true\n"
           "AccuracySec=1s\n"
           "Unit=" +
           name + std::string(kServiceSuffix) +
           "\n"
           "\n"
           "[Install]\n"
           "WantedBy=timers.target\n";
}

void SystemdUserTimers::Sync(const std::vector<ScheduledNotification>& scheduled) {
    // Keyed by unit name, the map gives each timer one entry; for a repeated identifier the last
    // would win.
    std::map<std::string, std::string> wanted;
    for (const ScheduledNotification& s : scheduled)
        wanted[UnitName(s.notification.identifier)] = TimerUnit(s);
    std::vector<std::string> stale;
    for (const std::string& name : UnitsOnDisk())
        if (!wanted.contains(name)) stale.push_back(name);
    if (!stale.empty()) {
        std::vector<std::string> stop{"stop"};
        for (const std::string& name : stale) stop.push_back(name + std::string(kTimerSuffix));
        // Timers are stopped while their files still exist. Deleting a file alone does not stop a
        // timer systemd has already loaded.
        Systemctl(stop);
        for (const std::string& name : stale) Remove(name);
    }
    // The verb sits at index 0, so a size of 1 means that no timer needs a restart.
    std::vector<std::string> restart{"restart"};
    for (const auto& [name, timer] : wanted) {
        const std::filesystem::path base = setup_.unitFolder / name;
        // The steps are joined with |= and not ||, so a changed service does not skip the timer or
        // its link. The service goes first because the timer names it.
        bool changed = WriteIfChanged(base.string() + std::string(kServiceSuffix), service_);
        changed |= WriteIfChanged(base.string() + std::string(kTimerSuffix), timer);
        changed |= EnsureWanted(name);
        if (changed) restart.push_back(name + std::string(kTimerSuffix));
    }
    // An unchanged schedule ends here without starting a process.
    if (stale.empty() && restart.size() == 1) return;
    // systemd works from its loaded copy of the units, so it has to reload before a restart can
    // pick up new times. Removed units need the reload too, even when nothing restarts.
    Systemctl({"daemon-reload"});
    if (restart.size() > 1) Systemctl(restart);
}

std::vector<std::string> SystemdUserTimers::UnitsOnDisk() const {
    // Looking in both folders also finds a link whose timer file is gone; the set merges the up to
    // three files of one reminder.
    std::set<std::string> names;
    for (const std::filesystem::path& folder : {setup_.unitFolder, WantsFolder()})
        for (const std::string& file : Storage::ListDirectory(folder))
            if (std::string name = OurUnit(file); !name.empty()) names.insert(name);
    return {names.begin(), names.end()};
}

bool SystemdUserTimers::WriteIfChanged(const std::filesystem::path& path,
                                       const std::string& text) const {
    BoundedRead current = BoundedFileReader::Read(path, kLargestUnit);
    // A unit that is missing, too large or unreadable counts as different and is written anew.
    if (current.status == BoundedReadStatus::Read && current.text == text) return false;
    if (!Storage::WriteText(path, text))
        Log::Warning("Reminders: the unit " + path.string() + " could not be written");
    return true;
}

// Makes the link that WantedBy=timers.target asks for, as "systemctl enable" would, without
// another process.
bool SystemdUserTimers::EnsureWanted(const std::string& name) const {
    const std::filesystem::path target = setup_.unitFolder / (name + std::string(kTimerSuffix));
    const std::filesystem::path link = WantsFolder() / target.filename();
    std::error_code error;
    if (std::filesystem::read_symlink(link, error) == target && !error) return false;
    // create_symlink fails on a name already taken, so a link pointing elsewhere has to go first.
    std::filesystem::remove(link, error);
    std::filesystem::create_directories(WantsFolder(), error);
    std::filesystem::create_symlink(target, link, error);
    // Each call overwrites the error, so this tests the link's creation alone; an obstacle left by
    // the two steps before shows up there.
    if (error)
        Log::Warning("Reminders: the timer " + name + " could not be enabled: " + error.message());
    return true;
}

void SystemdUserTimers::Remove(const std::string& name) const {
    // Parts of a unit may already be gone, so each removal is tried whatever the one before it
    // reported.
    std::error_code error;
    for (std::string_view suffix : {kTimerSuffix, kServiceSuffix})
        std::filesystem::remove(setup_.unitFolder / (name + std::string(suffix)), error);
    std::filesystem::remove(WantsFolder() / (name + std::string(kTimerSuffix)), error);
}

// systemd starts the timers linked here together with timers.target, which brings reminders back
// after a new login.
std::filesystem::path SystemdUserTimers::WantsFolder() const {
    return setup_.unitFolder / "timers.target.wants";
}

}  // namespace platform
