/*
 * Keeps one pair of keys per platform slot in a static array, which the setters and getters reach
 * through At, so a key must be set before the SDK starts and reads it.
 */
#include "platform/services/AnalyticsSdkSettings.h"

#include <cassert>

namespace platform {

AnalyticsSdkSettings::Slot& AnalyticsSdkSettings::At(std::size_t slot) {
    // Where assertions are compiled out, a slot of 2 or more lands on slot 0 rather than outside
    // the array.
    assert(slot < kSlotCount && "the analytics SDK has a Google slot (0) and an Apple slot (1)");
    return slots_[slot < kSlotCount ? slot : 0];
}

void AnalyticsSdkSettings::SetGameKey(std::size_t slot, std::string_view key) {
    At(slot).gameKey = key;
}

void AnalyticsSdkSettings::SetSecretKey(std::size_t slot, std::string_view key) {
    At(slot).secretKey = key;
}

const std::string& AnalyticsSdkSettings::GameKey(std::size_t slot) {
    return At(slot).gameKey;
}

const std::string& AnalyticsSdkSettings::SecretKey(std::size_t slot) {
    return At(slot).secretKey;
}

void AnalyticsSdkSettings::ResetForTests() {
    slots_ = {};
}

}  // namespace platform
