#include "platform/physics/ColliderGrid.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace platform {
namespace {

// Past this many cells a body is cheaper to meet from a list than to file cell by cell.
constexpr std::int64_t kLargeCells = 64;
// Cell numbers are clamped well inside int32 so that ranges never overflow.
constexpr float kFarthestCell = 1 << 24;

std::int32_t CellOf(float at, float inverseCell) {
    return static_cast<std::int32_t>(
        std::clamp(std::floor(at * inverseCell), -kFarthestCell, kFarthestCell));
}

}  // namespace

ColliderGrid::ColliderGrid(float cellSize) : inverseCell_(1.0f / cellSize) {
    assert(cellSize > 0.0f && "ColliderGrid needs cells of a positive size");
}

ColliderGrid::Range ColliderGrid::RangeOf(const Box& box) const {
    Range r;
    r.filed = true;
    if (!std::isfinite(box.minX) || !std::isfinite(box.maxX) || !std::isfinite(box.minZ) ||
        !std::isfinite(box.maxZ)) {
        r.large = true;
        return r;
    }
    r.x0 = CellOf(box.minX, inverseCell_);
    r.x1 = CellOf(box.maxX, inverseCell_);
    r.z0 = CellOf(box.minZ, inverseCell_);
    r.z1 = CellOf(box.maxZ, inverseCell_);
    const std::int64_t cells = (std::int64_t{r.x1} - r.x0 + 1) * (std::int64_t{r.z1} - r.z0 + 1);
    if (cells > kLargeCells || r.x1 < r.x0 || r.z1 < r.z0) r = {0, -1, 0, -1, true, true};
    return r;
}

std::uint64_t ColliderGrid::Key(std::int32_t x, std::int32_t z) {
    return (std::uint64_t{static_cast<std::uint32_t>(x)} << 32) | static_cast<std::uint32_t>(z);
}

void ColliderGrid::File(std::uint32_t slot, const Box& box) {
    if (slot >= where_.size()) where_.resize(slot + 1);
    const Range r = RangeOf(box);
    // Most moves stay within the cells they were in.
    if (where_[slot] == r) return;
    Take(slot, where_[slot]);
    Place(slot, r);
    where_[slot] = r;
}

void ColliderGrid::Remove(std::uint32_t slot) {
    if (slot >= where_.size()) return;
    Take(slot, where_[slot]);
    where_[slot] = {};
}

void ColliderGrid::Clear() {
    where_.clear();
    cells_.clear();
    large_.clear();
}

void ColliderGrid::Place(std::uint32_t slot, const Range& r) {
    if (r.large) {
        large_.push_back(slot);
        return;
    }
    for (std::int32_t x = r.x0; x <= r.x1; ++x)
        for (std::int32_t z = r.z0; z <= r.z1; ++z) cells_[Key(x, z)].push_back(slot);
}

// Order within a cell does not matter to the caller, so a slot leaves by a swap with the last.
void ColliderGrid::Take(std::uint32_t slot, const Range& r) {
    const auto drop = [slot](std::vector<std::uint32_t>& list) {
        const auto at = std::find(list.begin(), list.end(), slot);
        assert(at != list.end() && "ColliderGrid lost track of a filed slot");
        *at = list.back();
        list.pop_back();
    };
    if (!r.filed) return;
    if (r.large) {
        drop(large_);
        return;
    }
    for (std::int32_t x = r.x0; x <= r.x1; ++x)
        for (std::int32_t z = r.z0; z <= r.z1; ++z) drop(cells_[Key(x, z)]);
}

}  // namespace platform
