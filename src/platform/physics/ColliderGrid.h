#pragma once
// A uniform grid on the ground plane (x/z) that files bodies by their bounds, so that a body
// that moved meets the few others near it instead of every body its x range crosses (long
// walls cross most of a level). A body too large for a few cells, or with bounds that are not
// finite, is kept in one list that every look-up returns whole.
//
// Slots are the caller's numbers for its bodies; a slot is filed in at most one place.

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform {

class ColliderGrid {
public:
    struct Box {
        float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    };

    explicit ColliderGrid(float cellSize);

    // Files `slot` under `box`, taking it out of where it was filed before.
    void File(std::uint32_t slot, const Box& box);
    void Remove(std::uint32_t slot);
    void Clear();

    // Calls visit(slot) for every slot filed in a cell that `box` touches and for every large
    // one; a slot filed in several of those cells comes once for each. False, and nothing
    // visited, when `box` is too large to look up by cells: then only all bodies will do.
    template <class Visit>
    bool Near(const Box& box, Visit&& visit) const;

private:
    struct Range {
        std::int32_t x0 = 0, x1 = -1, z0 = 0, z1 = -1;
        bool large = false;
        bool filed = false;
        bool operator==(const Range&) const = default;
    };
    Range RangeOf(const Box& box) const;
    static std::uint64_t Key(std::int32_t x, std::int32_t z);
    void Place(std::uint32_t slot, const Range& range);
    void Take(std::uint32_t slot, const Range& range);

    float inverseCell_;
    std::vector<Range> where_;  // by slot
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
    std::vector<std::uint32_t> large_;
};

template <class Visit>
bool ColliderGrid::Near(const Box& box, Visit&& visit) const {
    const Range r = RangeOf(box);
    if (r.large) return false;
    for (std::int32_t x = r.x0; x <= r.x1; ++x) {
        for (std::int32_t z = r.z0; z <= r.z1; ++z) {
            const auto cell = cells_.find(Key(x, z));
            if (cell == cells_.end()) continue;
            for (std::uint32_t slot : cell->second) visit(slot);
        }
    }
    for (std::uint32_t slot : large_) visit(slot);
    return true;
}

}  // namespace platform
