#pragma once
// One placement as the kit's server sends it: names as text and a number for the switch.
// The server sync turns it into AdPlacements.

#include <cstdint>
#include <string>
#include <tuple>

#include "platform/io/Json.h"

namespace VantorInteractive::Tamber::Settings {

struct AdPlacementsServer {
    std::string Placement;      // the name of a PlacementNames value
    std::string PlacementType;  // the name of a PlacementTypes value
    std::int32_t Use = 0;       // non-zero means the placement is used

    static constexpr auto Fields() {
        return std::tuple{platform::Field("Placement", &AdPlacementsServer::Placement),
                          platform::Field("PlacementType", &AdPlacementsServer::PlacementType),
                          platform::Field("Use", &AdPlacementsServer::Use)};
    }
};

}  // namespace VantorInteractive::Tamber::Settings
