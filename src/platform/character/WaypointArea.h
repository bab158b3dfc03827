#pragma once
// An ordered patrol route: either a list of world positions, or the area's child transforms
// in sibling order (read live, so moving a child moves the waypoint).
//
// A non-empty position list wins over the children, so a route built in code needs no
// objects.

#include <cstddef>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {

class WaypointArea : public Component {
public:
    void SetPositions(std::vector<glm::vec3> positions) { positions_ = std::move(positions); }
    const std::vector<glm::vec3>& positions() const { return positions_; }

    std::size_t Count() const;
    // World position of waypoint i; i must be below Count().
    glm::vec3 At(std::size_t i) const;

private:
    std::vector<glm::vec3> positions_;
};

}  // namespace platform
