/*
 * Turns a notification into the command line of a small desktop tool, runs it and waits for its
 * exit to learn whether the notification was taken. Post starts with gdbus and goes on to
 * notify-send only when gdbus cannot be found; a gdbus that runs and fails is reported, not
 * retried. The argument builders and the quoting keep no state, so they can be called on their
 * own.
 */
#include "platform/services/DesktopNotifier.h"

#include "platform/core/Log.h"
#include "platform/services/ProcessLauncher.h"

namespace platform {
namespace {

// A problem text from the launcher takes precedence; the exit code is reported only when there is
// none.
std::string Failure(const char* tool, const ProcessResult& result) {
    if (!result.problem.empty()) return std::string(tool) + " failed: " + result.problem;
    return std::string(tool) + " failed with exit code " + std::to_string(result.exitCode) +
           " (is a notification service running?)";
}

}  // namespace

std::string DesktopNotifier::GVariantString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string literal = "\"";
    for (char c : text) {
        // Plain char may be signed: a UTF-8 byte such as 0xc3 would then be negative, pass the
        // test for being below 0x20 and be escaped. As unsigned it is copied through unchanged.
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            literal += '\\';
            literal += c;
        } else if (c == '\n') {
            literal += "\\n";
        } else if (c == '\t') {
            literal += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            literal += "\\u00";
            literal += kHex[byte >> 4];
            literal += kHex[byte & 0xf];
        } else {
            literal += c;
        }
    }
    return literal + "\"";
}

// The values after the method name are positional, so their order must stay that of the Notify
// signature. The empty array and dictionary carry a type (@as, @a{sv}) because nothing inside them
// shows it.
std::vector<std::string> DesktopNotifier::GdbusArguments(const LocalNotification& notification,
                                                         std::string_view appName) {
    // Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout):
    // a new notification, no icon, no actions, no hints, the server's own timeout.
    return {"gdbus",
            "call",
            "--session",
            "--dest",
            "org.freedesktop.Notifications",
            "--object-path",
            "/org/freedesktop/Notifications",
            "--method",
            "org.freedesktop.Notifications.Notify",
            GVariantString(appName),
            "uint32 0",
            GVariantString(""),
            GVariantString(notification.title),
            GVariantString(notification.body),
            "@as []",
            "@a{sv} {}",
            "int32 -1"};
}

// The texts go in unquoted here, since notify-send takes plain arguments and would show the
// GVariant quotes and escapes.
std::vector<std::string> DesktopNotifier::NotifySendArguments(const LocalNotification& notification,
                                                              std::string_view appName) {
    // "--" ends the options, so a title starting with '-' is still a title.
    return {"notify-send", "--app-name=" + std::string(appName), "--", notification.title,
            notification.body};
}

bool DesktopNotifier::Post(const LocalNotification& notification, std::string_view appName) {
    ProcessResult result =
        ProcessLauncher::Run(GdbusArguments(notification, appName), ProcessWait::UntilExit);
    const char* tool = "gdbus";
    if (result.notFound) {
        result = ProcessLauncher::Run(NotifySendArguments(notification, appName),
                                      ProcessWait::UntilExit);
        tool = "notify-send";
    }
    const std::string what = "Reminders: '" + notification.identifier + "'";
    if (result.notFound) {
        Log::Warning(what +
                     " was not posted: neither gdbus (package libglib2.0-bin) nor notify-send "
                     "(package libnotify-bin) is installed");
        return false;
    }
    // The result and the tool name were replaced together above, so the warning names the tool
    // that ran last.
    if (!result.Succeeded(ProcessWait::UntilExit)) {
        Log::Warning(what + " was not posted: " + Failure(tool, result));
        return false;
    }
    Log::Info(what + " posted with " + tool);
    return true;
}

}  // namespace platform
