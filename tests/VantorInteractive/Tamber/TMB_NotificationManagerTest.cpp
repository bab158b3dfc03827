/*
 * Drives the reminder manager through simulated starts and closings of the game and checks what
 * ends up scheduled. Each test starts the manager on a fresh object, answers the permission dialog
 * where one appears, and reads the result back from the local notification service. Resetting the
 * engine between starts leaves the scheduled reminder and the permission answer in place, which
 * lets a test compare one start with the next. Time comes from the fixture's own clock, so due
 * times can be compared exactly.
 */
#include "VantorInteractive/Tamber/TMB_NotificationManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "VantorInteractive/Shared/SharedUtils.h"
#include "platform/core/LogCapture.h"
#include "platform/core/SceneManager.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/NativeAlert.h"
#include "support/KitFixture.h"

namespace VantorInteractive::Tamber::Generic {
namespace {

using platform::LocalNotifications;
using platform::NativeAlert;
using platform::ScheduledNotification;
using Status = platform::NotificationPermissionStatus;

class NotificationManagerTest : public support::KitTest {
protected:
    // Whole seconds of this size, and the whole-second offsets added to them below, are exact in a
    // double, so due times can be compared with EXPECT_EQ.
    static constexpr double kStart = 1'700'000'000.0;
    const std::vector<std::string> kMessages{"Report for duty!", "A prisoner is waiting.",
                                             "Roll call soon."};

    void SetUp() override {
        KitTest::SetUp();
        Shared::SharedUtils::EnableLogs = true;
        UseFakeClock();
    }
    void UseFakeClock() {
        // The lambda reads the member at each call, so adding to now moves the clock without any
        // waiting.
        LocalNotifications::SetClock([this] { return now; });
    }

    // One start of the game: the persistent object and its manager, and the frame that
    // starts it.
    TMB_NotificationManager* StartGame(double hours = 24.0) {
        platform::GameObject* object = platform::GameObject::Create("Notifications");
        auto* manager = object->AddComponent<TMB_NotificationManager>();
        // The fields are set after AddComponent but before Step, because the manager schedules
        // from them in the frame that starts it.
        manager->TimeValue = hours;
        manager->Messages = messages;
        Step();
        return manager;
    }
    // The game closes: the engine starts afresh, the data folder stays.
    void CloseGame() {
        platform::Engine::Reset();
        // The clock is installed again after the reset so that due times keep following now.
        UseFakeClock();
    }
    static void AnswerPermission(bool allow) {
        // A failed ASSERT leaves only this helper, so a missing dialog is reported here while the
        // calling test runs on.
        ASSERT_NE(NativeAlert::Current(), nullptr);
        ASSERT_EQ(NativeAlert::Current()->title, LocalNotifications::kPermissionTitle);
        if (allow) {
            NativeAlert::Answer(0);
        } else {
            // Closing the dialog without choosing counts as declining: the status becomes Denied,
            // as the declining test checks.
            NativeAlert::Cancel();
        }
    }
    // The player allowed reminders on an earlier start.
    void AllowedBefore() {
        // Only the recorded answer matters here. It outlives CloseGame, so later starts find it
        // and show no dialog.
        LocalNotifications::RequestPermission(0, {});
        AnswerPermission(true);
    }
    static std::vector<ScheduledNotification> Scheduled() {
        return LocalNotifications::Scheduled();
    }

    // StartGame copies this list, so a test changes it before the start. It must stay declared
    // below kMessages, because members are initialised in declaration order and this one copies
    // that list.
    std::vector<std::string> messages = kMessages;
    double now = kStart;
};

TEST_F(NotificationManagerTest, OnTheFirstStartThePlayerIsAskedAndAllowingSchedulesTheReminder) {
    platform::ScopedLogCapture log;
    StartGame();
    EXPECT_EQ(LocalNotifications::LastRequestedOptions(), 39) << "Alert, Sound, Badge, settings";
    EXPECT_TRUE(log->Contains(
        "Tamber: Request to schedule notification failed with error. Error: notifications are "
        "not allowed"))
        << "the request made at once, before the answer, is refused";
    EXPECT_TRUE(Scheduled().empty());

    // Moving the clock before the answer shows where the delay counts from: the reminder is due at
    // kStart + 30 + 86400, not at kStart + 86400.
    now += 30.0;
    AnswerPermission(true);
    EXPECT_TRUE(log->Contains("Tamber: Request for access finished."));
    EXPECT_TRUE(log->Contains("Tamber: Notification access status: Authorized"));
    EXPECT_TRUE(log->Contains("Tamber: Request to schedule notification finished successfully."));
    std::vector<ScheduledNotification> scheduled = Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    const platform::LocalNotification& reminder = scheduled[0].notification;
    EXPECT_EQ(reminder.identifier, "notification-default");
    EXPECT_EQ(reminder.title, "Cellblock Shift");
    // The pick varies from start to start, so one of the three messages is accepted rather than a
    // fixed one.
    EXPECT_NE(std::find(kMessages.begin(), kMessages.end(), reminder.body), kMessages.end());
    EXPECT_EQ(reminder.intervalSeconds, 24 * 3600.0);
    EXPECT_TRUE(reminder.repeats);
    EXPECT_EQ(scheduled[0].nextDue, now + 24 * 3600.0);
}

TEST_F(NotificationManagerTest, TimeValueInHoursIsTheDelayAndTheRepeat) {
    struct Case {
        double hours;
        double seconds;
    };
    AllowedBefore();
    // Half an hour is 0.5 * 3600 = 1800 seconds, used both as the interval and as the distance to
    // the first due time.
    for (Case c : {Case{24.0, 86400.0}, Case{0.5, 1800.0}}) {
        SCOPED_TRACE(c.hours);
        CloseGame();
        StartGame(c.hours);
        EXPECT_EQ(NativeAlert::Pending(), 0u) << "an answered question is not asked again";
        std::vector<ScheduledNotification> scheduled = Scheduled();
        ASSERT_EQ(scheduled.size(), 1u);
        EXPECT_EQ(scheduled[0].notification.intervalSeconds, c.seconds);
        EXPECT_EQ(scheduled[0].nextDue, now + c.seconds);
    }
}

TEST_F(NotificationManagerTest, TwoStartsLeaveOneReminderDueAfterTheSecond) {
    AllowedBefore();
    StartGame();
    CloseGame();
    // The second start comes 18000 seconds after the first, so its reminder is due at kStart +
    // 104400. A reminder kept from the first start would show as a second entry or as one due at
    // kStart + 86400.
    now += 5 * 3600.0;
    StartGame();
    std::vector<ScheduledNotification> scheduled = Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].nextDue, kStart + 5 * 3600.0 + 24 * 3600.0);
}

TEST_F(NotificationManagerTest, EachStartPicksOneOfTheMessagesAnew) {
    AllowedBefore();
    std::set<std::string> bodies;
    // Thirty starts make a missing message very unlikely: with an even pick among three the chance
    // is about 3 * (2/3)^30, near 1 in 64,000.
    for (int start = 0; start < 30; ++start) {
        CloseGame();
        StartGame();
        ASSERT_EQ(Scheduled().size(), 1u);
        bodies.insert(Scheduled()[0].notification.body);
    }
    EXPECT_EQ(bodies, std::set<std::string>(kMessages.begin(), kMessages.end()));
}

TEST_F(NotificationManagerTest, AnEmptyMessagesListSchedulesNothingAndSaysWhy) {
    AllowedBefore();
    StartGame();
    ASSERT_EQ(Scheduled().size(), 1u);
    CloseGame();
    messages.clear();
    // Capturing begins after the first start, so the count of one warning covers only the start
    // with the empty list.
    platform::ScopedLogCapture log;
    StartGame();
    EXPECT_TRUE(Scheduled().empty()) << "the earlier reminder is cancelled all the same";
    EXPECT_TRUE(log->Contains("its Messages list is empty"));
    EXPECT_EQ(log->Count(platform::LogLevel::Warning), 1);
}

TEST_F(NotificationManagerTest, APlayerWhoDeclinesGetsNoReminderAndIsNotAskedAgain) {
    platform::ScopedLogCapture log;
    StartGame();
    AnswerPermission(false);
    EXPECT_TRUE(log->Contains("Tamber: Notification access status: Denied"));
    EXPECT_TRUE(Scheduled().empty());
    CloseGame();
    // Dropping the first start's lines means that the refusal found below must come from the
    // second start.
    log->Clear();
    StartGame();
    EXPECT_EQ(NativeAlert::Pending(), 0u);
    EXPECT_TRUE(log->Contains("Error: notifications are not allowed: the player declined them"));
    EXPECT_TRUE(Scheduled().empty());
}

TEST_F(NotificationManagerTest, ALaterManagerDestroysItsObjectAndTheFirstSurvivesSceneChanges) {
    AllowedBefore();
    TMB_NotificationManager* first = StartGame();
    ASSERT_EQ(TMB_NotificationManager::Instance.Get(), first);
    // A Ref is held because it turns false once its object is destroyed, which a plain pointer
    // could not show.
    platform::Ref<platform::GameObject> duplicate = platform::GameObject::Create("Duplicate");
    duplicate->AddComponent<TMB_NotificationManager>();
    EXPECT_FALSE(duplicate) << "destroyed at once";
    // Reloading the active scene clears away its ordinary objects, so finding the first manager
    // afterwards shows that its object is kept across loads.
    platform::SceneManager::LoadScene(platform::SceneManager::GetActiveScene().name());
    Step(2);
    EXPECT_EQ(TMB_NotificationManager::Instance.Get(), first);
    EXPECT_NE(platform::GameObject::Find("Notifications"), nullptr);
    EXPECT_EQ(Scheduled().size(), 1u);
}

TEST_F(NotificationManagerTest, APermissionChangeToAuthorizedSchedulesAndTheTitleIsTheProduct) {
    AllowedBefore();
    TMB_NotificationManager* manager = StartGame(2.0);
    // With the schedule emptied, a reminder found below can come only from the permission callback
    // and not from the start.
    LocalNotifications::CancelAll();
    for (Status other : {Status::Denied, Status::NotDetermined, Status::Provisional})
        manager->OnPermissionStatusChange(other);
    EXPECT_TRUE(Scheduled().empty());
    manager->OnPermissionStatusChange(Status::Authorized);
    ASSERT_EQ(Scheduled().size(), 1u);
    EXPECT_EQ(Scheduled()[0].notification.intervalSeconds, 7200.0);

    // Starting and scheduling leave the Title field empty; it is filled when UpdateTitleValue is
    // called.
    EXPECT_TRUE(manager->Title.empty());
    manager->UpdateTitleValue();
    EXPECT_EQ(manager->Title, "Cellblock Shift");
}

}  // namespace
}  // namespace VantorInteractive::Tamber::Generic
