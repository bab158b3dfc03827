/*
 * Names permission values and decides whether a notification can be scheduled. Problem runs its
 * checks in order and returns the first failure as a phrase for a log line, or an empty string
 * when all pass. NotificationStore filters stored entries with it.
 */
#include "platform/services/NotificationTypes.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters without this cast.
        auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

std::string TooLong(const char* what, std::size_t limit) {
    return std::string("the ") + what + " is longer than " + std::to_string(limit) + " bytes";
}

}  // namespace

std::string_view ToString(NotificationPermissionStatus status) {
    switch (status) {
        case NotificationPermissionStatus::NotDetermined:
            return "NotDetermined";
        case NotificationPermissionStatus::Denied:
            return "Denied";
        case NotificationPermissionStatus::Authorized:
            return "Authorized";
        case NotificationPermissionStatus::Provisional:
            return "Provisional";
    }
    return "?";
}

bool AllowsNotifications(NotificationPermissionStatus status) {
    return status == NotificationPermissionStatus::Authorized ||
           status == NotificationPermissionStatus::Provisional;
}

std::string LocalNotification::Problem() const {
    if (identifier.empty()) return "the identifier is empty";
    // Limits count bytes, so a two-byte UTF-8 letter uses up two.
    if (identifier.size() > kLongestIdentifier) return TooLong("identifier", kLongestIdentifier);
    if (HasControlCharacter(identifier)) return "the identifier holds a control character";
    if (title.size() > kLongestTitle) return TooLong("title", kLongestTitle);
    if (body.size() > kLongestBody) return TooLong("body", kLongestBody);
    // NaN compares false with everything and would slip past the range tests, hence isfinite
    // first.
    if (!std::isfinite(intervalSeconds) || intervalSeconds <= 0.0)
        return "the time interval must be a positive number of seconds";
    if (intervalSeconds > kLongestInterval) return "the time interval is longer than ten years";
    // A single reminder after 5 seconds passes; a repeat needs 60 or more.
    if (repeats && intervalSeconds < kShortestRepeat)
        return "a repeating time interval must be at least 60 seconds";
    return {};
}

}  // namespace platform
