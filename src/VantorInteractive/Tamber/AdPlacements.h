#pragma once
// One entry of the project's ad placement list: whether the placement shows ads at all, and
// from which source.

#include <tuple>

#include "VantorInteractive/Shared/Enums.h"
#include "platform/io/Json.h"

namespace VantorInteractive::Tamber::Settings {

struct AdPlacements {
    bool Use = false;
    Shared::PlacementNames PlacementName = Shared::PlacementNames::MainMenu;
    Shared::PlacementTypes PlacementType = Shared::PlacementTypes::Network;

    AdPlacements() = default;
    AdPlacements(bool use, Shared::PlacementNames placementName,
                 Shared::PlacementTypes placementType)
        : Use(use), PlacementName(placementName), PlacementType(placementType) {}

    bool operator==(const AdPlacements&) const = default;

    static constexpr auto Fields() {
        return std::tuple{platform::Field("Use", &AdPlacements::Use),
                          platform::Field("PlacementName", &AdPlacements::PlacementName),
                          platform::Field("PlacementType", &AdPlacements::PlacementType)};
    }
};

}  // namespace VantorInteractive::Tamber::Settings
