/*
 * Answers how many waypoints a route has and where each lies, choosing between stored positions
 * and child transforms afresh on every call.
 */
#include "platform/character/WaypointArea.h"

#include <cassert>

#include "platform/core/Transform.h"

namespace platform {

std::size_t WaypointArea::Count() const {
    return positions_.empty() ? transform()->childCount() : positions_.size();
}

glm::vec3 WaypointArea::At(std::size_t i) const {
    // Checked by assert only, so builds with NDEBUG skip it.
    assert(i < Count() && "WaypointArea::At: index past the last waypoint; check Count() first");
    if (!positions_.empty()) return positions_[i];
    return transform()->GetChild(i)->position();
}

}  // namespace platform
