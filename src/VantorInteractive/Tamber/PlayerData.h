#pragma once
// One playable character's entry in the save file, in the order of the player selection.

#include <tuple>

#include "platform/io/Json.h"

namespace VantorInteractive::Tamber::Generic {

struct PlayerData {
    bool isUnlocked = false;

    // The reader fills array elements from default-constructed entries.
    PlayerData() = default;
    explicit PlayerData(bool unlocked) : isUnlocked(unlocked) {}

    bool operator==(const PlayerData&) const = default;

    static constexpr auto Fields() {
        return std::tuple{platform::Field("isUnlocked", &PlayerData::isUnlocked)};
    }
};

}  // namespace VantorInteractive::Tamber::Generic
