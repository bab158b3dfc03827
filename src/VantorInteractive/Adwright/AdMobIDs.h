#pragma once
// The AdMob app id of one store platform, as the mediation SDK's AdMob adapter needs it.

#include <string>
#include <tuple>
#include <utility>

#include "platform/io/Json.h"

namespace VantorInteractive::Adwright {

struct AdMobIDs {
    std::string AppID;

    AdMobIDs() = default;
    explicit AdMobIDs(std::string appID) : AppID(std::move(appID)) {}

    static constexpr auto Fields() {
        return std::tuple{platform::Field("AppID", &AdMobIDs::AppID)};
    }
};

}  // namespace VantorInteractive::Adwright
