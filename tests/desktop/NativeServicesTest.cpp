/*
 * These tests drive NativeServices against a temporary data folder and a clock the fixture
 * replaces, so no real time has to pass. A reminder test writes its reminders straight into the
 * notification store, calls one service, and reads the effect back from the alert queue, the
 * recorded process starts, the returned text or the store itself. The timer test also points the
 * systemd folders into a temporary home before it installs anything. The ad test runs on the
 * world's stepped time instead, starting each case from a reset engine.
 */
#include "desktop/NativeServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/LogCapture.h"
#include "platform/io/Storage.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/NativeAlert.h"
#include "platform/services/NotificationStore.h"
#include "support/ScopedEnvironment.h"
#include "support/SpawnRecorder.h"
#include "support/TempDataFolder.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"

namespace desktop::test {
namespace {

namespace fs = std::filesystem;
using namespace platform;

constexpr double kStart = 1'700'000'000.0;  // 2023-11-14 22:13:20 UTC

// Writes the notification file of the current data folder: reminders allowed, these scheduled.
void WriteReminders(const std::vector<ScheduledNotification>& scheduled) {
    NotificationRecord record;
    record.permission = NotificationPermissionStatus::Authorized;
    record.scheduled = scheduled;
    // A failed save leaves only this helper; the calling test still runs on to its own checks.
    ASSERT_TRUE(NotificationStore::Save(record));
}

// A daily repeating reminder. The identifier is the same on each call, so two of these in one list
// are duplicates to the store.
ScheduledNotification Reminder(double nextDue) {
    return {{"notification-default", "Cellblock Shift", "Report for duty", 86400.0, true},
            kStart,
            nextDue};
}

class NativeServicesTest : public platform::test::WorldTest {
protected:
    void SetUp() override {
        // The lambda reads the field at each call, so the services see the fixture's current
        // value.
        LocalNotifications::SetClock([this] { return now; });
    }

    support::TempDataFolder data;
    // Exactly one day after kStart: a reminder with nextDue at kStart + 86400 is due at this very
    // second, which pins the boundary as inclusive.
    double now = kStart + 86400.0;
};

TEST_F(NativeServicesTest, RemindersMissedWhileClosedAreShownAtStartInAnAlertOnlyInAWindow) {
    for (bool window : {true, false}) {
        SCOPED_TRACE(window);
        // Written again for each round, because showing the reminder moves its due time on and
        // would leave the second round nothing to show.
        WriteReminders({Reminder(kStart + 86400.0)});
        ScopedLogCapture log;
        EXPECT_EQ(NativeServices::ShowMissedReminders(window), 1u);
        EXPECT_TRUE(log->Contains("Reminder: Cellblock Shift: Report for duty"));
        if (window) {
            ASSERT_NE(NativeAlert::Current(), nullptr);
            EXPECT_EQ(NativeAlert::Current()->title, "Cellblock Shift");
            EXPECT_EQ(NativeAlert::Current()->message, "Report for duty");
            // Clears the alert so the headless round's count of pending alerts starts from zero.
            NativeAlert::Cancel();
        } else {
            EXPECT_EQ(NativeAlert::Pending(), 0u) << "nobody would answer it headless";
        }
        EXPECT_EQ(NativeServices::ShowMissedReminders(window), 0u) << "shown once";
        // One interval is added to the old due time: kStart + 86400 becomes kStart + 172800, a day
        // past the clock, which is why the second call finds nothing.
        EXPECT_EQ(LocalNotifications::Scheduled()[0].nextDue, kStart + 2 * 86400.0);
    }
}

TEST_F(NativeServicesTest, DueRemindersArePostedThroughTheDesktopsNotificationService) {
    // Has to exist before the post, so that the gdbus call is recorded instead of started.
    support::SpawnRecorder spawned;
    WriteReminders({Reminder(kStart + 86400.0)});
    EXPECT_EQ(NativeServices::PostDueReminders(), 1u);
    ASSERT_EQ(spawned.calls.size(), 1u);
    const std::vector<std::string>& gdbus = spawned.calls[0].arguments;
    EXPECT_EQ(gdbus[0], "gdbus");
    // In a call to the desktop's Notify method, argument 9 is the application name, 12 the summary
    // and 13 the body. The quotes belong to the strings, since gdbus parses method arguments as
    // GVariant text.
    EXPECT_EQ(gdbus[9], "\"Cellblock Shift\"");
    EXPECT_EQ(gdbus[12], "\"Cellblock Shift\"");
    EXPECT_EQ(gdbus[13], "\"Report for duty\"");
    EXPECT_EQ(NativeServices::PostDueReminders(), 0u);
    EXPECT_EQ(spawned.calls.size(), 1u);
}

TEST_F(NativeServicesTest, TheListingHasALinePerReminderOrSaysThereAreNone) {
    EXPECT_EQ(NativeServices::ReminderListing(), "No reminders are scheduled.\n");
    WriteReminders({Reminder(kStart + 86400.0), Reminder(kStart)});
    NotificationRecord record = NotificationStore::Load();
    ASSERT_EQ(record.scheduled.size(), 1u) << "one identifier, one reminder";
    std::string listing = NativeServices::ReminderListing();
    // Finding the text at position 0 makes this a prefix check; what follows "next " is left open.
    EXPECT_EQ(listing.rfind("notification-default\tCellblock Shift\tReport for duty\tevery 86400 s"
                            "\tnext ",
                            0),
              0u)
        << listing;
    EXPECT_EQ(listing.back(), '\n');
}

TEST_F(NativeServicesTest, TimersAreInstalledOnlyWhenAskedForAndAUserInstanceRuns) {
    TempFolder home;
    // Only the folder at first, so the first Install sees a runtime directory without the socket's
    // name in it.
    fs::create_directories(home / "run" / "systemd");
    ScopedEnvironment environment;
    environment.Set("XDG_CONFIG_HOME", (home / "config").string());
    environment.Set("XDG_RUNTIME_DIR", (home / "run").string());

    NativeServices::Install(true);
    EXPECT_FALSE(LocalNotifications::HasTimers()) << "no systemd/private socket";
    // An empty ordinary file is enough here: the check passes on the name being present, with no
    // connection made.
    std::ofstream(home / "run" / "systemd" / "private");
    NativeServices::Install(false);
    EXPECT_FALSE(LocalNotifications::HasTimers()) << "a headless run keeps its reminders";
    NativeServices::Install(true);
    ASSERT_TRUE(LocalNotifications::HasTimers());

    support::SpawnRecorder spawned;  // over the system's spawner Install put in
    // Permission is granted but the list is empty, so the units below come from the Schedule call
    // alone.
    WriteReminders({});
    LocalNotifications::Schedule(Reminder(0).notification);
    const fs::path units = home / "config" / "systemd" / "user";
    EXPECT_TRUE(fs::exists(units / "cellblock-reminder-notification-default.timer"));
    std::string service =
        Storage::ReadText(units / "cellblock-reminder-notification-default.service").value_or("");
    // The unit names the data folder, so a run started by the timer reads the same store as the
    // game that scheduled the reminder.
    EXPECT_NE(service.find("--notify-due --data-dir \"" + data.Path().string() + "\""),
              std::string::npos)
        << service;
    EXPECT_NE(service.find("ExecStart=\"" + fs::read_symlink("/proc/self/exe").string() + "\""),
              std::string::npos)
        << service;
    EXPECT_EQ(spawned.calls.size(), 2u) << "daemon-reload and restart, recorded, never run";
}

// Headless nobody closes a full-screen ad: it closes itself, on the virtual clock, after the
// headless time or the rewarded minimum if that is longer, so a rewarded video still pays. In a
// window it stays until the player closes it. The rest of the network's settings are the run's.
TEST_F(NativeServicesTest, HeadlessTestAdsCloseThemselvesAndInAWindowTheyWaitForThePlayer) {
    // Rounds up to whole steps, so at least the asked time passes.
    const auto seconds = [this](double s) { Step(static_cast<int>(std::ceil(s / kStep))); };
    struct Case {
        bool window;
        TestAdFormat format;
        double minimumRewarded;
        double upFor;  // 0: until closed
    };
    // Headless, the expected time is the larger of the headless time and the rewarded minimum, for
    // both formats: a minimum of 5.0 holds an interstitial for 5.0 too.
    const Case cases[] = {
        {false, TestAdFormat::Interstitial, 1.0, NativeServices::kHeadlessAdAutoClose},
        {false, TestAdFormat::Interstitial, 5.0, 5.0},
        {false, TestAdFormat::RewardedVideo, 1.0, NativeServices::kHeadlessAdAutoClose},
        {false, TestAdFormat::RewardedVideo, 3.5, 3.5},
        {true, TestAdFormat::Interstitial, 1.0, 0.0},
        {true, TestAdFormat::RewardedVideo, 5.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window ? "window, " : "headless, ") +
                     (c.format == TestAdFormat::Interstitial ? "interstitial" : "rewarded") +
                     ", minimum " + std::to_string(c.minimumRewarded));
        Engine::Reset();
        TestAdSettings settings;
        // Two marker values: the delay of 0.3 must survive ConfigureTestAds, while the 7.0 must be
        // replaced in each case.
        settings.loadDelay = 0.3;
        settings.autoCloseAfter = 7.0;
        settings.minimumRewardedSeconds = c.minimumRewarded;
        AdNetwork::Configure(settings);
        NativeServices::ConfigureTestAds(c.window);
        EXPECT_EQ(AdNetwork::Settings().autoCloseAfter, c.upFor);
        EXPECT_EQ(AdNetwork::Settings().loadDelay, 0.3);
        int closed = 0, rewarded = 0;
        AdNetwork::OnInterstitialClosed().Connect([&closed] { ++closed; });
        AdNetwork::OnRewardedVideoClosed().Connect([&closed] { ++closed; });
        AdNetwork::OnRewardedVideoRewarded().Connect(
            [&rewarded](const AdPlacement&) { ++rewarded; });
        AdNetwork::Init("headless-key");
        AdNetwork::LoadInterstitial();
        // Outlasts the 0.3 load delay. The rewarded video is expected to be available without a
        // load call of its own.
        seconds(0.4);
        if (c.format == TestAdFormat::Interstitial) {
            ASSERT_TRUE(AdNetwork::IsInterstitialReady());
            AdNetwork::ShowInterstitial();
        } else {
            ASSERT_TRUE(AdNetwork::IsRewardedVideoAvailable());
            AdNetwork::ShowRewardedVideo();
        }
        if (c.window) {
            seconds(60.0);
            EXPECT_NE(AdNetwork::ShownAd(), nullptr) << "a window's ad waits for close";
            EXPECT_EQ(closed, 0);
            continue;
        }
        // Looks on both sides of the closing time: for 3.5 the ad is still up at about 3.3 and
        // gone by about 3.7.
        seconds(c.upFor - 0.2);
        EXPECT_NE(AdNetwork::ShownAd(), nullptr) << "up for its whole time";
        seconds(0.4);
        EXPECT_EQ(AdNetwork::ShownAd(), nullptr);
        EXPECT_EQ(closed, 1);
        // Closing by itself still pays the reward once, but only for the rewarded format.
        EXPECT_EQ(rewarded, c.format == TestAdFormat::RewardedVideo ? 1 : 0);
    }
}

}  // namespace
}  // namespace desktop::test
