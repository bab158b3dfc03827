/*
 * Keeps app labels, app ids and the keystore path in static storage for the life of the process.
 * Both setters refuse an index past the limit and grow the two lists together before writing:
 * SetAppId(2, ...) on empty lists leaves three entries in each, so AppLabel(2) is an empty string.
 */
#include "platform/services/SocialSdkSettings.h"

#include <cassert>

namespace platform {

void SocialSdkSettings::Grow(std::size_t index) {
    assert(index < kMaxApps && "social SDK app index out of range");
    // Lists only get longer here, so setting index 0 after index 3 keeps all four entries.
    if (index >= labels_.size()) labels_.resize(index + 1);
    if (index >= ids_.size()) ids_.resize(index + 1);
}

void SocialSdkSettings::SetAppLabel(std::size_t index, std::string_view label) {
    if (index >= kMaxApps) return;
    Grow(index);
    labels_[index] = label;
}

void SocialSdkSettings::SetAppId(std::size_t index, std::string_view id) {
    if (index >= kMaxApps) return;
    Grow(index);
    ids_[index] = id;
}

std::string SocialSdkSettings::AppLabel(std::size_t index) {
    return index < labels_.size() ? labels_[index] : std::string();
}

std::string SocialSdkSettings::AppId(std::size_t index) {
    return index < ids_.size() ? ids_[index] : std::string();
}

void SocialSdkSettings::SetAndroidKeystorePath(std::string_view path) {
    keystorePath_ = path;
}

void SocialSdkSettings::ResetForTests() {
    labels_.clear();
    ids_.clear();
    keystorePath_.clear();
}

}  // namespace platform
