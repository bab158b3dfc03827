/*
 * Holds a pair of key strings that Fields() exposes to JSON under their member names; both start
 * empty.
 */
#pragma once
// The analytics SDK's keys for one store platform.

#include <string>
#include <tuple>
#include <utility>

#include "platform/io/Json.h"

namespace VantorInteractive::Adwright {

struct GameAnalyticsIDs {
    std::string GameKey;
    std::string SecretKey;

    GameAnalyticsIDs() = default;
    // Both arguments are strings, so swapping them still compiles: the game key comes first.
    GameAnalyticsIDs(std::string gameKey, std::string secretKey)
        : GameKey(std::move(gameKey)), SecretKey(std::move(secretKey)) {}

    static constexpr auto Fields() {
        return std::tuple{platform::Field("GameKey", &GameAnalyticsIDs::GameKey),
                          platform::Field("SecretKey", &GameAnalyticsIDs::SecretKey)};
    }
};

}  // namespace VantorInteractive::Adwright
