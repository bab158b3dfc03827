#pragma once
// Posts a notification through the desktop's notification service, the
// org.freedesktop.Notifications D-Bus interface, for reminders that come due while the game
// is closed.
//
// It runs `gdbus call … org.freedesktop.Notifications.Notify` (GLib's tool, on nearly every
// desktop), or `notify-send` when gdbus is missing, through ProcessLauncher: no shell, and no
// library to load into a program that mostly never posts anything. gdbus reads each argument
// as GVariant text, so the texts go in as quoted GVariant strings and nothing in them is
// read as syntax or as an option. With neither tool, or with no notification service
// answering, the reminder is not posted and a warning says why. Main thread.

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/NotificationTypes.h"

namespace platform {

class DesktopNotifier {
public:
    // True when the notification service took it.
    static bool Post(const LocalNotification& notification, std::string_view appName);

    static std::vector<std::string> GdbusArguments(const LocalNotification& notification,
                                                   std::string_view appName);
    static std::vector<std::string> NotifySendArguments(const LocalNotification& notification,
                                                        std::string_view appName);
    // The text as a GVariant string literal.
    static std::string GVariantString(std::string_view text);
};

}  // namespace platform
