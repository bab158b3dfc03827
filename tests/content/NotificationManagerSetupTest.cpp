// The splash's reminder: a day ahead, daily, with one of the game's texts; a second one in a
// run takes its object with it.

#include <gtest/gtest.h>

#include "VantorInteractive/Tamber/TMB_NotificationManager.h"
#include "content/NotificationManagerSetup.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/NativeAlert.h"
#include "support/KitFixture.h"

namespace {

using platform::GameObject;
using platform::LocalNotifications;
using VantorInteractive::Tamber::Generic::TMB_NotificationManager;

// Schedules the game's reminder through the manager that content adds to a persistent object, then
// reads the notification service to see what was queued. Adding the manager again in the same run
// must yield null and leave the first one as the instance.
class NotificationManagerSetupTest : public support::KitTest {};

TEST_F(NotificationManagerSetupTest, TheGamesReminderIsADayAheadWithOneOfItsTexts) {
    // A pinned clock makes the due time exact: 1,700,000,000 plus 86,400 seconds, with no
    // tolerance needed.
    LocalNotifications::SetClock([] { return 1'700'000'000.0; });
    GameObject* persistent = GameObject::Create("Persistent");
    TMB_NotificationManager* manager = content::AddNotificationManager(*persistent);
    ASSERT_NE(manager, nullptr);
    ASSERT_FALSE(manager->Messages.empty());
    Step();
    // The step before this lets the manager raise its question; the schedule is read after the
    // answer.
    platform::NativeAlert::Answer(0);  // the player allows reminders
    std::vector<platform::ScheduledNotification> scheduled = LocalNotifications::Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].notification.intervalSeconds, 86400.0);
    EXPECT_EQ(scheduled[0].nextDue, 1'700'000'000.0 + 86400.0);
    EXPECT_NE(std::find(manager->Messages.begin(), manager->Messages.end(),
                        scheduled[0].notification.body),
              manager->Messages.end());

    // Held by Ref because the call destroys the object; a Ref then tests false, where a raw
    // pointer would dangle.
    platform::Ref<GameObject> second = GameObject::Create("Persistent");
    EXPECT_EQ(content::AddNotificationManager(*second), nullptr);
    EXPECT_FALSE(second) << "a duplicate takes its object with it";
    EXPECT_EQ(TMB_NotificationManager::Instance.Get(), manager);
}

}  // namespace
