/*
 * Checks how a list of scheduled reminders is turned into systemd user units on disk and into
 * systemctl calls. Sync is the centre: it compares the wanted reminders with the unit folder,
 * writes or removes files, and then tells systemd about the difference. The fixture points it at a
 * temporary folder and a SpawnRecorder, so tests read the files back and compare the recorded
 * commands. Static helpers for names, quoting and environment lookup are tested on their own, and
 * the last test drives the units through LocalNotifications.
 */
#include "platform/services/SystemdUserTimers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/LogCapture.h"
#include "platform/io/Storage.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/NativeAlert.h"
#include "support/SpawnRecorder.h"
#include "support/TempDataFolder.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

namespace fs = std::filesystem;
using Commands = std::vector<std::vector<std::string>>;

constexpr double kStart = 1'700'000'000.0;  // 2023-11-14 22:13:20 UTC

// Only the identifier and the due time vary between reminders, so a difference between two Sync
// calls can come from nothing else.
ScheduledNotification Due(const std::string& id, double nextDue) {
    return {{id, "Cellblock Shift", "Report for duty", 86400.0, true}, kStart, nextDue};
}

// Puts the fixed "systemctl --user" in front, so expected commands list just the verb and its
// units.
std::vector<std::string> Systemctl(std::vector<std::string> command) {
    command.insert(command.begin(), {"systemctl", "--user"});
    return command;
}

// A file that cannot be read yields "(missing)", so a comparison fails with a readable text
// instead of on an empty optional.
std::string Read(const fs::path& path) {
    return Storage::ReadText(path).value_or("(missing)");
}

// The unit folder is a temporary one and every systemctl call is recorded, never run.
class SystemdUserTimersTest : public WorldTest {
protected:
    // The executable path contains a space on purpose: the ExecStart line has to survive it.
    // Create may return null, hence the fatal assertion before a test uses the pointer.
    void SetUp() override {
        timers =
            SystemdUserTimers::Create({units, "/opt/Cellblock Shift/cellblock",
                                       "/home/guard/.local/share/Cellblock", "Cellblock Shift"});
        ASSERT_NE(timers, nullptr);
    }

    // True only if the timer, the service and the enabling link are all there. is_symlink looks at
    // the link itself, so a regular file copied into timers.target.wants would not pass.
    bool HasUnitFiles(const std::string& name) const {
        return fs::exists(units / (name + ".timer")) && fs::exists(units / (name + ".service")) &&
               fs::is_symlink(units / "timers.target.wants" / (name + ".timer"));
    }

    // Order matters here: units is built from folder, so folder must be declared first.
    // Destruction runs in reverse, so timers is gone before the recorder and the temporary folder.
    TempFolder folder;
    fs::path units = folder.Path() / "systemd" / "user";
    support::SpawnRecorder spawned;
    std::unique_ptr<SystemdUserTimers> timers;
};

TEST_F(SystemdUserTimersTest, EachReminderBecomesAnEnabledTimerAndServicePair) {
    // The first due time is exactly one day after kStart, giving 22:13:20 on the 15th. The second
    // is a quarter of a second after kStart, which has to become 22:13:21, as 22:13:20 would fire
    // too soon.
    timers->Sync({Due("notification-default", kStart + 86400.0), Due("weekly", kStart + 0.25)});
    const std::string name = "cellblock-reminder-notification-default";
    ASSERT_TRUE(HasUnitFiles(name));
    ASSERT_TRUE(HasUnitFiles("cellblock-reminder-weekly"));
    EXPECT_EQ(fs::read_symlink(units / "timers.target.wants" / (name + ".timer")),
              units / (name + ".timer"));
    EXPECT_EQ(Read(units / (name + ".timer")),
              "# Written by Cellblock Shift; the game removes it when it cancels its reminders.\n"
              "[Unit]\n"
              "Description=Cellblock Shift reminder\n"
              "\n"
              "[Timer]\n"
              "OnCalendar=2023-11-15 22:13:20 UTC\n"
              "Persistent=true\n"
              "AccuracySec=1s\n"
              "Unit=cellblock-reminder-notification-default.service\n"
              "\n"
              "[Install]\n"
              "WantedBy=timers.target\n");
    // Both paths are quoted in ExecStart because systemd splits that line at spaces; unquoted,
    // "/opt/Cellblock Shift/cellblock" would become two words.
    EXPECT_EQ(Read(units / (name + ".service")),
              "# Written by Cellblock Shift; the game removes it when it cancels its reminders.\n"
              "[Unit]\n"
              "Description=Cellblock Shift: show the reminders that are due\n"
              "\n"
              "[Service]\n"
              "Type=oneshot\n"
              "ExecStart=\"/opt/Cellblock Shift/cellblock\" --notify-due --data-dir "
              "\"/home/guard/.local/share/Cellblock\"\n");
    EXPECT_NE(
        Read(units / "cellblock-reminder-weekly.timer").find("OnCalendar=2023-11-14 22:13:21 UTC"),
        std::string::npos)
        << "a due time between seconds rounds up, never early";
    // daemon-reload has to come before restart, or systemd would restart the timers from the
    // definitions it had loaded earlier. Both timers share one restart call.
    EXPECT_EQ(
        spawned.Commands(),
        (Commands{Systemctl({"daemon-reload"}),
                  Systemctl({"restart", name + ".timer", "cellblock-reminder-weekly.timer"})}));
    // Waiting for each call to exit keeps the order real: a detached reload could still be running
    // when the restart begins.
    for (const auto& call : spawned.calls) EXPECT_EQ(call.wait, ProcessWait::UntilExit);
}

TEST_F(SystemdUserTimersTest, OnlyWhatChangedIsWrittenAndRestarted) {
    timers->Sync({Due("a", kStart + 3600.0), Due("b", kStart + 7200.0)});
    // Forgets the calls of the first Sync, so what is recorded next belongs to the second one
    // alone.
    spawned.calls.clear();
    timers->Sync({Due("a", kStart + 3600.0), Due("b", kStart + 7200.0)});
    EXPECT_TRUE(spawned.calls.empty()) << "the same schedule needs no systemctl at all";

    // Only b moves, from 7200 to 9000 seconds after kStart, so a is absent from the restart and
    // its running timer is not disturbed.
    timers->Sync({Due("a", kStart + 3600.0), Due("b", kStart + 9000.0)});
    EXPECT_EQ(spawned.Commands(), (Commands{Systemctl({"daemon-reload"}),
                                            Systemctl({"restart", "cellblock-reminder-b.timer"})}));
}

TEST_F(SystemdUserTimersTest, RemindersNoLongerScheduledAreStoppedAndRemovedAndNothingElse) {
    // The wants folder is made by hand because the foreign link is placed in it before the first
    // Sync.
    fs::create_directories(units / "timers.target.wants");
    // These files each match only half of the pattern: backup.* has a unit suffix without the
    // game's prefix, and the notes file has the prefix without a unit suffix. Neither half may be
    // enough for removal.
    for (const char* other : {"backup.timer", "backup.service", "cellblock-reminder-notes.txt"})
        std::ofstream(units / other) << "not ours";
    fs::create_symlink(units / "backup.timer", units / "timers.target.wants" / "backup.timer");
    timers->Sync({Due("a", kStart + 3600.0), Due("b", kStart + 7200.0)});
    spawned.calls.clear();
    // Left by a notification file that was since lost: still the game's.
    std::ofstream(units / "cellblock-reminder-old.timer") << "[Timer]\n";

    timers->Sync({Due("b", kStart + 7200.0)});
    EXPECT_FALSE(fs::exists(units / "cellblock-reminder-a.timer"));
    EXPECT_FALSE(fs::exists(units / "cellblock-reminder-a.service"));
    // symlink_status does not follow the link. Plain exists would report false for a link whose
    // timer file is already deleted, and a dangling leftover would go unnoticed.
    EXPECT_FALSE(fs::exists(
        fs::symlink_status(units / "timers.target.wants" / "cellblock-reminder-a.timer")));
    EXPECT_FALSE(fs::exists(units / "cellblock-reminder-old.timer"));
    EXPECT_TRUE(HasUnitFiles("cellblock-reminder-b"));
    // The timers are stopped by name in one call before the reload. The orphan "old" is found by
    // its file name alone, since no Sync in this test was ever given it. No restart follows, as b
    // is unchanged.
    EXPECT_EQ(
        spawned.Commands(),
        (Commands{Systemctl({"stop", "cellblock-reminder-a.timer", "cellblock-reminder-old.timer"}),
                  Systemctl({"daemon-reload"})}));

    spawned.calls.clear();
    // An empty list is a valid schedule and means that every reminder of the game goes, not that
    // there is nothing to do.
    timers->Sync({});
    EXPECT_FALSE(fs::exists(units / "cellblock-reminder-b.timer"));
    EXPECT_EQ(spawned.Commands(), (Commands{Systemctl({"stop", "cellblock-reminder-b.timer"}),
                                            Systemctl({"daemon-reload"})}));
    for (const char* other : {"backup.timer", "backup.service", "cellblock-reminder-notes.txt"})
        EXPECT_EQ(Read(units / other), "not ours") << other;
    EXPECT_TRUE(fs::is_symlink(units / "timers.target.wants" / "backup.timer"));
}

TEST_F(SystemdUserTimersTest, UnitNamesAreValidAndEveryIdentifierGetsItsOwn) {
    struct Case {
        const char* identifier;
        const char* name;
    };
    // Letters, digits and '-' stay; any other byte becomes '_' and its two hex digits. Because '_'
    // (5f) is itself escaped, "a_b" gives a_5fb while the identifier "a_5fb" gives a_5f5fb, so the
    // two cannot collide. Escaping '.' and '/' keeps "../x" from leading out of the unit folder,
    // and the two UTF-8 bytes c3 bc are escaped one by one.
    for (Case c :
         {Case{"notification-default", "cellblock-reminder-notification-default"},
          Case{"Daily2", "cellblock-reminder-Daily2"}, Case{"a_b", "cellblock-reminder-a_5fb"},
          Case{"a_5fb", "cellblock-reminder-a_5f5fb"}, Case{"a b", "cellblock-reminder-a_20b"},
          Case{"../x", "cellblock-reminder-_2e_2e_2fx"},
          Case{"\xc3\xbc", "cellblock-reminder-_c3_bc"}})
        EXPECT_EQ(SystemdUserTimers::UnitName(c.identifier), c.name) << c.identifier;
}

TEST_F(SystemdUserTimersTest, PathsAreQuotedForExecStartAndOnesAUnitCannotHoldAreRefused) {
    struct Case {
        const char* path;
        std::optional<std::string> word;
    };
    // Inside the quotes, '"' and '\' get a backslash, while '%' and '$' are doubled, because
    // systemd would otherwise expand them as specifiers and variables. Paths with a newline or tab
    // give no word at all; a newline would end the ExecStart line in the middle of the path.
    const Case cases[] = {
        {"/usr/games/cellblock", "\"/usr/games/cellblock\""},
        {"/home/a b/cellblock", "\"/home/a b/cellblock\""},
        {"/x/\"quoted\"", "\"/x/\\\"quoted\\\"\""},
        {"/x/back\\slash", "\"/x/back\\\\slash\""},
        {"/x/100%/$HOME;rm", "\"/x/100%%/$$HOME;rm\""},
        {"/x/line\nbreak", std::nullopt},
        {"/x/tab\there", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemdUserTimers::ExecWord(c.path), c.word) << c.path;

    ScopedLogCapture log;
    // Create refuses as a whole when a path cannot be written, with a null result and exactly one
    // warning, so the caller has to check the pointer.
    EXPECT_EQ(SystemdUserTimers::Create({units, "/opt/new\nline/cellblock", "/data", "Game"}),
              nullptr);
    EXPECT_EQ(log->Count(LogLevel::Warning), 1);
}

TEST_F(SystemdUserTimersTest, AFailingOrMissingSystemctlIsALogLine) {
    // The recorder now answers each call with exit code 1, as a systemctl without a reachable user
    // instance might.
    spawned.exitCode = 1;
    {
        ScopedLogCapture log;
        timers->Sync({Due("a", kStart + 3600.0)});
        EXPECT_TRUE(log->Contains("systemctl --user daemon-reload failed with exit code 1"));
    }
    EXPECT_TRUE(HasUnitFiles("cellblock-reminder-a")) << "the units are written all the same";
    // A systemctl that is absent is a different failure from one that exits with an error, and has
    // its own message. Removing the files does not depend on it.
    spawned.notInstalled.insert("systemctl");
    ScopedLogCapture log;
    timers->Sync({});
    EXPECT_TRUE(log->Contains("systemctl is not installed"));
    EXPECT_FALSE(fs::exists(units / "cellblock-reminder-a.timer"));
}

TEST_F(SystemdUserTimersTest, TheUserInstanceAndTheFoldersAreFoundFromTheEnvironment) {
    // The directory alone is not enough: the first check fails until the entry named private
    // exists inside it.
    fs::create_directories(folder.Path() / "run" / "systemd");
    EXPECT_FALSE(SystemdUserTimers::UserInstanceRunning((folder.Path() / "run").c_str()))
        << "no socket: no instance";
    // An ordinary file stands in for the socket, which works because the check does not ask what
    // kind of file it is.
    std::ofstream(folder.Path() / "run" / "systemd" / "private");
    EXPECT_TRUE(SystemdUserTimers::UserInstanceRunning((folder.Path() / "run").c_str()));
    // A null or relative runtime folder counts as no instance; a relative one would depend on the
    // current directory.
    EXPECT_FALSE(SystemdUserTimers::UserInstanceRunning(nullptr));
    EXPECT_FALSE(SystemdUserTimers::UserInstanceRunning("relative/run"));

    // The first argument is the configuration root and the second the home folder. A relative root
    // such as "cfg" is ignored just like a null one, and ".config" under home is used; with
    // neither there is no folder to return.
    EXPECT_EQ(SystemdUserTimers::UserUnitFolder("/cfg", "/home/g"), fs::path("/cfg/systemd/user"));
    EXPECT_EQ(SystemdUserTimers::UserUnitFolder("cfg", "/home/g"),
              fs::path("/home/g/.config/systemd/user"));
    EXPECT_EQ(SystemdUserTimers::UserUnitFolder(nullptr, "/home/g"),
              fs::path("/home/g/.config/systemd/user"));
    EXPECT_EQ(SystemdUserTimers::UserUnitFolder(nullptr, nullptr), std::nullopt);

    std::optional<fs::path> self = SystemdUserTimers::RunningExecutable();
    ASSERT_TRUE(self);
    EXPECT_TRUE(self->is_absolute());
    EXPECT_EQ(*self, fs::read_symlink("/proc/self/exe"));
}

TEST_F(SystemdUserTimersTest, TheNotificationServiceKeepsTheUnitsInStepWithItsSchedule) {
    support::TempDataFolder data;
    // Freezes the clock at kStart, so a delay of 1800 seconds has one known result: 22:13:20 plus
    // 30 minutes is 22:43:20.
    LocalNotifications::SetClock([] { return kStart; });
    // Ownership passes to the service and the fixture's pointer is null from here on, so the rest
    // of the test must not use timers.
    LocalNotifications::SetTimers(std::move(timers));
    // The permission request and its answer come before Schedule, so that permission is settled
    // when the reminder is handed over.
    LocalNotifications::RequestPermission(39, {});
    NativeAlert::Answer(0);
    LocalNotifications::Schedule({"notification-default", "Cellblock Shift", "Hi", 1800.0, true});
    EXPECT_TRUE(HasUnitFiles("cellblock-reminder-notification-default"));
    EXPECT_NE(Read(units / "cellblock-reminder-notification-default.timer")
                  .find("OnCalendar=2023-11-14 22:43:20 UTC"),
              std::string::npos);
    LocalNotifications::CancelAll();
    // The enabling links have to go along with the unit files; a link left behind would point at a
    // missing timer.
    EXPECT_TRUE(Storage::ListDirectory(units / "timers.target.wants").empty());
    EXPECT_FALSE(fs::exists(units / "cellblock-reminder-notification-default.timer"));
    for (const auto& call : spawned.calls) EXPECT_EQ(call.arguments[0], "systemctl");
}

}  // namespace
}  // namespace platform::test
