/*
 * Scheduling runs as a chain of callbacks: Start clears the old requests and asks for the current
 * permission status, and the answer leads to scheduling, with a permission prompt requested first
 * when the player has not decided yet. Callbacks that use the component hold a Ref to it and test
 * that before use, because an answer may arrive after the object is gone. The paths meet in
 * CreateAndScheduleNotification, which picks the text and hands over one repeating request under a
 * fixed identifier.
 */
#include "VantorInteractive/Tamber/TMB_NotificationManager.h"

#include "VantorInteractive/Shared/SharedUtils.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/services/LocalNotifications.h"

namespace VantorInteractive::Tamber::Generic {

using platform::LocalNotifications;
using platform::NotificationPermissionStatus;
using Shared::SharedUtils;

void TMB_NotificationManager::Awake() {
    // The return keeps a duplicate from taking over Instance or being marked persistent once its
    // object is destroyed.
    if (Instance && Instance.Get() != this) {
        platform::Object::DestroyImmediate(gameObject());
        return;
    }
    Instance = this;
    platform::DontDestroyOnLoad(gameObject());
}

void TMB_NotificationManager::InitNotificationManager() {
    LocalNotifications::CancelAll();
    platform::Ref<TMB_NotificationManager> self = this;
    LocalNotifications::GetNotificationSettings([self](const platform::NotificationSettings& s) {
        if (!self) return;
        if (s.status == NotificationPermissionStatus::NotDetermined)
            self->RequestNotificationPermission();
        // TimeValue is in hours and the interval in seconds, so 24.0 becomes 86400.0. This call
        // does not wait for the prompt's answer.
        self->CreateAndScheduleNotification(self->TimeValue * 3600.0);
    });
}

void TMB_NotificationManager::RequestNotificationPermission() {
    using Options = platform::NotificationPermissionOptions;
    const int options =
        Options::Alert | Options::Sound | Options::Badge | Options::ProvidesAppNotificationSettings;
    platform::Ref<TMB_NotificationManager> self = this;
    LocalNotifications::RequestPermission(options, [self](NotificationPermissionStatus status) {
        SharedUtils::ShowMessage_TMB("Request for access finished.");
        SharedUtils::ShowMessage_TMB("Notification access status: " +
                                     std::string(platform::ToString(status)));
        // A refusal ends here with the log lines above; a granted request schedules.
        if (self && status == NotificationPermissionStatus::Authorized)
            self->CreateAndScheduleNotification(self->TimeValue * 3600.0);
    });
}

void TMB_NotificationManager::CreateAndScheduleNotification(double interval) {
    if (Messages.empty()) {
        platform::Log::Warning(
            "TMB_NotificationManager: no reminder is scheduled, its Messages list is empty");
        return;
    }
    // The result is used as an index, which relies on Range leaving out its upper bound: three
    // messages give 0, 1 or 2.
    const int picked = platform::Random::Range(0, static_cast<int>(Messages.size()));
    platform::LocalNotification notification;
    notification.identifier = kIdentifier;
    notification.title = std::string(platform::Application::ProductName());
    notification.body = Messages[static_cast<std::size_t>(picked)];
    notification.intervalSeconds = interval;
    notification.repeats = true;
    LocalNotifications::Schedule(notification, [](const std::string& error) {
        // An empty error string is how the service reports success.
        if (!error.empty()) {
            SharedUtils::ShowMessage_TMB(
                "Request to schedule notification failed with error. Error: " + error);
        } else {
            SharedUtils::ShowMessage_TMB("Request to schedule notification finished successfully.");
        }
    });
}

void TMB_NotificationManager::OnPermissionStatusChange(NotificationPermissionStatus newStatus) {
    if (newStatus == NotificationPermissionStatus::Authorized)
        CreateAndScheduleNotification(TimeValue * 3600.0);
}

void TMB_NotificationManager::UpdateTitleValue() {
    Title = std::string(platform::Application::ProductName());
}

}  // namespace VantorInteractive::Tamber::Generic
