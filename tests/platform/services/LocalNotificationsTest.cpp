/*
 * Exercises the reminder service from the permission question to delivery, with a fake clock and a
 * temporary data folder. Tests answer the permission alert, schedule reminders, move `now` forward
 * and call DeliverDue; Restart resets the engine so that what is read next must come from the
 * file. Permission and schedule share that one file, which some tests also write or edit directly.
 * Scheduling works only after the player has allowed it, so such tests begin with Answer(true).
 */
#include "platform/services/LocalNotifications.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/LogCapture.h"
#include "platform/io/Storage.h"
#include "platform/services/NativeAlert.h"
#include "platform/services/NotificationStore.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDataFolder.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

using Status = NotificationPermissionStatus;

// Timers that only remember what they were handed.
class RecordingTimers : public ReminderTimers {
public:
    // The list is borrowed, not owned: it must outlive the timers, which the service itself owns.
    explicit RecordingTimers(std::vector<std::vector<ScheduledNotification>>* syncs)
        : syncs_(syncs) {}
    // Stores a copy of the schedule, so later changes leave earlier entries as they were.
    void Sync(const std::vector<ScheduledNotification>& scheduled) override {
        syncs_->push_back(scheduled);
    }

private:
    std::vector<std::vector<ScheduledNotification>>* syncs_;
};

class LocalNotificationsTest : public WorldTest {
protected:
    static constexpr double kStart = 1'700'000'000.0;  // 2023-11-14 22:13:20 UTC

    void SetUp() override { UseFakeClock(); }
    void UseFakeClock() {
        // The lambda reads `now` on each call, so a test moves time just by assigning the member.
        LocalNotifications::SetClock([this] { return now; });
    }

    // The player answers the permission request: Allow or Don't Allow.
    static void Answer(bool allow) {
        // The alert appears only while the permission is undetermined, so this helper works once
        // per data file unless the file is removed or unreadable. The assertion leaves only this
        // helper on failure, not the calling test.
        LocalNotifications::RequestPermission(0, {});
        ASSERT_NE(NativeAlert::Current(), nullptr);
        if (allow) {
            NativeAlert::Answer(0);
        } else {
            NativeAlert::Cancel();
        }
    }

    static LocalNotification Reminder(std::string id = "notification-default",
                                      double interval = 86400.0, bool repeats = true) {
        return {std::move(id), "Cellblock Shift", "Report for duty", interval, repeats};
    }

    // The service's error for the notification, empty when it was scheduled.
    static std::string Schedule(const LocalNotification& notification) {
        // The initial text tells a callback that never ran from success, which is an empty string.
        // The callback must run before Schedule returns, because the reply is read right after.
        std::string reply = "no reply";
        LocalNotifications::Schedule(notification, [&](const std::string& e) { reply = e; });
        return reply;
    }

    static std::vector<std::string> Identifiers() {
        std::vector<std::string> ids;
        for (const ScheduledNotification& s : LocalNotifications::Scheduled())
            ids.push_back(s.notification.identifier);
        return ids;
    }

    // Bypasses the store's own saving, so a test can plant contents the service would not write.
    static void WriteFile(const std::string& text) {
        ASSERT_TRUE(Storage::WriteText(NotificationStore::FilePath(), text));
    }

    // The next start of the game: the engine starts afresh, the data folder stays.
    void Restart() {
        Engine::Reset();
        // Comes after the reset so that the fresh engine reads `now` rather than the real time.
        UseFakeClock();
    }

    support::TempDataFolder data;
    double now = kStart;
};

TEST_F(LocalNotificationsTest, TheFirstRequestAsksOnceAndTheAnswerIsKeptAcrossStarts) {
    for (bool allow : {true, false}) {
        SCOPED_TRACE(allow);
        // The second round would otherwise find the first round's answer on disk and ask nothing.
        // Removing the file before Restart leaves neither stored nor remembered state.
        std::filesystem::remove(NotificationStore::FilePath());
        Restart();
        EXPECT_EQ(LocalNotifications::PermissionStatus(), Status::NotDetermined);
        std::vector<Status> replies;
        LocalNotifications::RequestPermission(39, [&](Status s) { replies.push_back(s); });
        LocalNotifications::RequestPermission(4, [&](Status s) { replies.push_back(s); });
        // The second request raises no new alert, yet its options replace the first's 39.
        EXPECT_EQ(LocalNotifications::LastRequestedOptions(), 4);
        ASSERT_EQ(NativeAlert::Pending(), 1u) << "requests made while it asks share the alert";
        const AlertDialog& alert = *NativeAlert::Current();
        EXPECT_EQ(alert.title, LocalNotifications::kPermissionTitle);
        EXPECT_EQ(alert.buttons, (std::vector<std::string>{"Allow", "Don't Allow"}));
        EXPECT_TRUE(replies.empty()) << "the reply waits for the player";

        // Time passes with the alert open. An early callback would leave an extra entry in
        // replies, which the exact comparison below would catch.
        Step(60);
        if (allow) {
            NativeAlert::Answer(0);
        } else {
            NativeAlert::Cancel();
        }
        const Status expected = allow ? Status::Authorized : Status::Denied;
        EXPECT_EQ(replies, (std::vector<Status>{expected, expected}));

        Restart();
        EXPECT_EQ(LocalNotifications::PermissionStatus(), expected);
        // Starts at a value that neither answer produces, so a match proves that the callback ran.
        Status later = Status::NotDetermined;
        LocalNotifications::RequestPermission(39, [&](Status s) { later = s; });
        EXPECT_EQ(later, expected) << "answered at once from the file";
        EXPECT_EQ(NativeAlert::Pending(), 0u) << "the player is asked only once";
        NotificationSettings settings;
        LocalNotifications::GetNotificationSettings(
            [&](const NotificationSettings& s) { settings = s; });
        EXPECT_EQ(settings.status, expected);
    }
}

TEST_F(LocalNotificationsTest, SchedulingIsRefusedUntilThePlayerAllowsIt) {
    // The two refusals carry different reasons: one for an open question, one for a refusal by the
    // player.
    EXPECT_NE(Schedule(Reminder()).find("has not answered"), std::string::npos);
    Answer(false);
    EXPECT_NE(Schedule(Reminder()).find("declined"), std::string::npos);
    EXPECT_TRUE(LocalNotifications::Scheduled().empty())
        << "a player who declines never gets a reminder scheduled while the question was open";
}

TEST_F(LocalNotificationsTest, AReminderIsStoredWithItsDueTimeAndOneIdentifierReplacesTheOther) {
    Answer(true);
    EXPECT_EQ(Schedule(Reminder("notification-default", 86400.0)), "");
    // The replacement is timed from the moment it is scheduled: 3600 + 1800 puts it due 5400
    // seconds after kStart, not 1800 after the first request.
    now += 3600.0;
    EXPECT_EQ(Schedule(Reminder("notification-default", 1800.0)), "");
    EXPECT_EQ(Schedule(Reminder("weekly", 7 * 86400.0)), "");

    // From here the values come from the file, so the checks cover saving and loading as well as
    // scheduling.
    Restart();
    std::vector<ScheduledNotification> scheduled = LocalNotifications::Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    const ScheduledNotification& daily = scheduled[0];
    EXPECT_EQ(daily.notification.identifier, "notification-default");
    EXPECT_EQ(daily.notification.title, "Cellblock Shift");
    EXPECT_EQ(daily.notification.body, "Report for duty");
    EXPECT_EQ(daily.notification.intervalSeconds, 1800.0);
    EXPECT_TRUE(daily.notification.repeats);
    EXPECT_EQ(daily.scheduledAt, kStart + 3600.0);
    EXPECT_EQ(daily.nextDue, kStart + 3600.0 + 1800.0);
    EXPECT_EQ(scheduled[1].notification.identifier, "weekly");

    LocalNotifications::CancelAll();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_EQ(LocalNotifications::PermissionStatus(), Status::Authorized) << "cancelling keeps it";
}

TEST_F(LocalNotificationsTest, NotificationsTheServiceCannotKeepAreRefused) {
    Answer(true);
    // NaN compares false with everything, so a plain test for zero or less would let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        LocalNotification notification;
        const char* error;
    };
    // Several cases sit just past a limit: 65 characters against the 64 accepted below, and 59
    // seconds against the 60 a repeating reminder needs. Eleven years exceeds the ten-year cap.
    const Case cases[] = {
        {Reminder(""), "identifier is empty"},
        {Reminder(std::string(65, 'x')), "longer than 64"},
        {Reminder("two\nlines"), "control character"},
        {Reminder("id", 0.0), "positive"},
        {Reminder("id", -60.0), "positive"},
        {Reminder("id", nan), "positive"},
        {Reminder("id", inf), "positive"},
        {Reminder("id", 59.0, true), "at least 60"},
        {Reminder("id", 11.0 * 365 * 86400), "ten years"},
        {{"id", std::string(257, 't'), "", 3600.0, true}, "title is longer"},
        {{"id", "", std::string(2049, 'b'), 3600.0, true}, "body is longer"},
    };
    for (const Case& c : cases) {
        std::string error = Schedule(c.notification);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.error << " / " << error;
    }
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    // The 60-second minimum applies to repeating reminders; a one-off of a single second is
    // accepted.
    EXPECT_EQ(Schedule(Reminder("once", 1.0, false)), "") << "a one-off may come soon";
    EXPECT_EQ(Schedule(Reminder(std::string(64, 'x'))), "");
}

TEST_F(LocalNotificationsTest, AtMostSixtyFourArePending) {
    Answer(true);
    // Fills the schedule with r0 to r63. The assertion stops at the first refusal, since the
    // checks below need exactly 64 entries.
    for (int i = 0; i < 64; ++i) ASSERT_EQ(Schedule(Reminder("r" + std::to_string(i))), "");
    EXPECT_NE(Schedule(Reminder("one-too-many")).find("64"), std::string::npos);
    EXPECT_EQ(Schedule(Reminder("r7", 3600.0)), "") << "replacing one needs no room";
    EXPECT_EQ(LocalNotifications::Scheduled().size(), 64u);
}

TEST_F(LocalNotificationsTest, AnUnusableFileIsReportedAndReadAsEmptyTouchingNoOtherFile) {
    // A neighbouring file acts as a witness: it is read again after the bad cases to show that
    // handling them left it alone.
    ASSERT_TRUE(Storage::WriteText("SavedGame.json", "{\"Coins\": 40}"));
    // In turn: no JSON, an array at the top, a permission of the wrong type, a schedule that is
    // not a list, and one byte over the size limit. In the fourth case the permission is dropped
    // along with the schedule, as the whole file counts as empty.
    const std::string cases[] = {
        "not json at all",
        "[1, 2]",
        R"({"Permission": "yes"})",
        R"({"Permission": 2, "Scheduled": {"a": 1}})",
        std::string(NotificationStore::kMaxBytes + 1, ' '),
    };
    for (const std::string& text : cases) {
        // Cut to 40 characters, or the oversized case would flood the failure output.
        SCOPED_TRACE(text.substr(0, 40));
        WriteFile(text);
        ScopedLogCapture log;
        EXPECT_EQ(LocalNotifications::PermissionStatus(), Status::NotDetermined);
        // Counted before Scheduled is called, because that reads the file again and can log its
        // own warning.
        EXPECT_EQ(log->Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log->Contains(NotificationStore::FilePath().string()));
        EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    }
    // The last bad file has to go first, since a folder cannot be created where a file stands.
    std::filesystem::remove(NotificationStore::FilePath());
    std::filesystem::create_directory(NotificationStore::FilePath());
    {
        ScopedLogCapture log;
        EXPECT_TRUE(LocalNotifications::Scheduled().empty());
        EXPECT_TRUE(log->Contains("it is a folder"));
    }
    std::filesystem::remove(NotificationStore::FilePath());
    EXPECT_EQ(Storage::ReadText("SavedGame.json"), "{\"Coins\": 40}");

    WriteFile("garbage");
    // Garbage reads as an undetermined permission, so the question is asked again and can be
    // answered here.
    Answer(true);
    EXPECT_EQ(Schedule(Reminder()), "");
    Restart();
    EXPECT_EQ(Identifiers(), std::vector<std::string>{"notification-default"})
        << "the next change replaces the bad file with a good one";
}

TEST_F(LocalNotificationsTest, EntriesTheServiceWouldRefuseAreLeftOutOfAFile) {
    // Bad entries are dropped one by one instead of spoiling the file. The second repeats faster
    // than every 60 seconds, the third reuses an identifier already taken, and the fourth has
    // none. The first has no title or body and is still kept.
    WriteFile(R"({"Permission": 7, "Scheduled": [
        {"Notification": {"Identifier": "good", "IntervalSeconds": 3600, "Repeats": true},
         "ScheduledAt": 1, "NextDue": 3601},
        {"Notification": {"Identifier": "every-second", "IntervalSeconds": 1, "Repeats": true},
         "ScheduledAt": 1, "NextDue": 2},
        {"Notification": {"Identifier": "good", "IntervalSeconds": 60, "Repeats": false},
         "ScheduledAt": 1, "NextDue": 61},
        {"Notification": {"Identifier": "", "IntervalSeconds": 60}, "ScheduledAt": 1,
         "NextDue": 61}]})");
    ScopedLogCapture log;
    EXPECT_EQ(Identifiers(), std::vector<std::string>{"good"});
    // Identifiers reads the file once, so the four warnings belong to one load; the permission
    // check below reads again and must come after the count.
    EXPECT_EQ(log->Count(LogLevel::Warning), 4) << "the permission and three entries";
    EXPECT_EQ(LocalNotifications::PermissionStatus(), Status::NotDetermined);
}

TEST_F(LocalNotificationsTest, DueRemindersAreShownOnceAndRepeatsMoveOnSkippingThoseMissed) {
    Answer(true);
    Schedule(Reminder("daily", 1800.0, true));
    Schedule(Reminder("once", 600.0, false));
    std::vector<std::string> shown;
    // Returning true reports the reminder as shown; DeliverDue counts only those.
    auto present = [&](const LocalNotification& n) {
        shown.push_back(n.identifier);
        return true;
    };
    now = kStart + 599.0;
    EXPECT_EQ(LocalNotifications::DeliverDue(present), 0u);
    // At 700 seconds the one-off due at 600 is late, while the daily one is not due until 1800.
    now = kStart + 700.0;
    EXPECT_EQ(LocalNotifications::DeliverDue(present), 1u);
    EXPECT_EQ(shown, std::vector<std::string>{"once"});
    EXPECT_EQ(Identifiers(), std::vector<std::string>{"daily"}) << "a one-off is done";

    now = kStart + 1800.0 * 3 + 5.0;  // three repeats have come due while nobody looked
    // At 5405 seconds the repeats for 1800, 3600 and 5400 have passed, but one notification covers
    // them. The next is 7200, a multiple of the interval from the start, not 5405 + 1800 = 7205.
    EXPECT_EQ(LocalNotifications::DeliverDue(present), 1u);
    EXPECT_EQ(shown, (std::vector<std::string>{"once", "daily"}));
    ASSERT_EQ(LocalNotifications::Scheduled().size(), 1u);
    EXPECT_EQ(LocalNotifications::Scheduled()[0].nextDue, kStart + 1800.0 * 4);
    EXPECT_EQ(LocalNotifications::DeliverDue(present), 0u);

    // Exactly at the due time counts as due. The presenter fails, so the count is 0, yet the
    // reminder still moves from 7200 to 9000.
    now = kStart + 1800.0 * 4;
    EXPECT_EQ(LocalNotifications::DeliverDue([](const LocalNotification&) { return false; }), 0u);
    EXPECT_EQ(LocalNotifications::Scheduled()[0].nextDue, kStart + 1800.0 * 5)
        << "a reminder that could not be shown moves on all the same";
}

TEST_F(LocalNotificationsTest, NothingIsShownWhenThePlayerNoLongerAllowsIt) {
    Answer(true);
    Schedule(Reminder("daily", 3600.0));
    // Changes the permission in the stored record behind the service's back. The reminder stays
    // scheduled, so only the permission check at delivery can hold it back.
    NotificationRecord record = NotificationStore::Load();
    record.permission = Status::Denied;
    ASSERT_TRUE(NotificationStore::Save(record));
    now += 3600.0;
    ScopedLogCapture log;
    // Counts calls to the presenter, since a return of 0 alone could also mean it ran and failed.
    int presented = 0;
    EXPECT_EQ(LocalNotifications::DeliverDue([&](const LocalNotification&) {
                  ++presented;
                  return true;
              }),
              0u);
    EXPECT_EQ(presented, 0);
    EXPECT_TRUE(log->Contains("does not allow"));
}

TEST_F(LocalNotificationsTest, TheTimersAreHandedTheWholeScheduleAfterEveryChange) {
    // Declared before the timers that point to it; the reset at the end drops them while the list
    // still exists.
    std::vector<std::vector<ScheduledNotification>> syncs;
    LocalNotifications::SetTimers(std::make_unique<RecordingTimers>(&syncs));
    EXPECT_TRUE(LocalNotifications::HasTimers());
    LocalNotifications::CancelAll();
    ASSERT_EQ(syncs.size(), 1u) << "cancelling with nothing on record still clears the timers";
    EXPECT_TRUE(syncs[0].empty());

    Answer(true);
    Schedule(Reminder("a", 3600.0));
    Schedule(Reminder("b", 7200.0));
    // One sync from CancelAll and one for each Schedule: answering the permission question adds
    // none.
    ASSERT_EQ(syncs.size(), 3u);
    EXPECT_EQ(syncs[2].size(), 2u);
    Schedule(Reminder("", 3600.0));
    EXPECT_EQ(syncs.size(), 3u) << "a refused request changes nothing";

    // Only "a" is due at 3600. It moves on to 7200, and that change triggers one sync.
    now += 3600.0;
    LocalNotifications::DeliverDue([](const LocalNotification&) { return true; });
    ASSERT_EQ(syncs.size(), 4u);
    EXPECT_EQ(syncs[3][0].nextDue, kStart + 7200.0);
    LocalNotifications::DeliverDue([](const LocalNotification&) { return true; });
    EXPECT_EQ(syncs.size(), 4u) << "nothing due, nothing to change";

    LocalNotifications::CancelAll();
    EXPECT_TRUE(syncs.back().empty());
    Engine::Reset();
    EXPECT_FALSE(LocalNotifications::HasTimers());
}

TEST_F(LocalNotificationsTest, AListingLineHoldsEverythingOnOneLine) {
    ScopedEnvironment environment;
    // The listing prints local time, so the zone is fixed; tzset makes the C library pick up the
    // new value.
    environment.Set("TZ", "UTC");
    ::tzset();
    Answer(true);
    LocalNotification reminder = Reminder("notification-default", 86400.0);
    // Tabs separate the fields of a listing line and a line break would end it, so both must
    // appear as escapes inside the body.
    reminder.body = "Line one\nline two\tend";
    Schedule(reminder);
    Schedule(Reminder("half-hour", 1800.0, false));
    std::vector<ScheduledNotification> scheduled = LocalNotifications::Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    // kStart is 22:13:20, so a daily reminder falls at the same time on the next day, and 1800
    // seconds later gives 22:43:20.
    EXPECT_EQ(LocalNotifications::Describe(scheduled[0]),
              "notification-default\tCellblock Shift\tLine one\\nline two\\tend\tevery 86400 s\t"
              "next 2023-11-15 22:13:20 +0000");
    EXPECT_EQ(LocalNotifications::Describe(scheduled[1]),
              "half-hour\tCellblock Shift\tReport for duty\tonce after 1800 s\t"
              "next 2023-11-14 22:43:20 +0000");
}

}  // namespace
}  // namespace platform::test
