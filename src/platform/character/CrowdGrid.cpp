/*
 * Finds the circles close to a given one by filing circle centres in a uniform grid and scanning
 * the cells within reach. Reset fixes origin, cell size and dimensions and fills heads_, so it
 * must run before the first Add. Each cell heads a doubly linked chain threaded through entries_
 * by slot index, which Add, Move and Remove maintain through Link and Unlink. Near gathers its
 * answer in found_, a buffer shared by the queries on one grid, so two of them must not overlap.
 */
#include "platform/character/CrowdGrid.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// Cells per circle at most, so a crowd spread over a whole map does not cost a huge grid:
// past it the cells grow instead.
constexpr float kCellsPerCircle = 4.0f;
constexpr float kLeastCells = 64.0f;

bool Finite(glm::vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

std::int32_t Clamped(float offset, float cell, std::int32_t count) {
    const float f = offset / cell;
    if (!(f >= 0.0f)) return 0;  // NaN lands here too
    // Compared as floats before the cast, because converting a float too large for the integer
    // type is undefined.
    if (f >= static_cast<float>(count)) return count - 1;
    return static_cast<std::int32_t>(f);
}

// Cells along one side; far-flung circles (huge coordinates) must not ask for more than fit.
std::int32_t Count(float cells) {
    if (!(cells >= 1.0f)) return 1;
    return static_cast<std::int32_t>(std::min(std::ceil(cells), 4096.0f));
}

}  // namespace

void CrowdGrid::Reset(const std::vector<glm::vec2>& expected, float cellSize) {
    assert(cellSize > 0.0f && "CrowdGrid::Reset: the cell size must be positive");
    entries_.clear();
    everywhere_.clear();
    live_ = 0;
    largestRadius_ = 0.0f;
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (glm::vec2 p : expected) {
        if (!Finite(p)) continue;
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // With no finite position low stays above high, and the grid collapses to a small one around
    // the origin.
    if (!(low.x <= high.x)) low = high = glm::vec2(0.0f);
    // One cell of border: members step out of the box during the frame.
    const glm::vec2 extent = high - low + 2.0f * cellSize;
    const float cells =
        std::max(kLeastCells, kCellsPerCircle * static_cast<float>(expected.size()));
    // Spreads the cell budget over the area. For 100 circles in a 198 by 198 box with cellSize 1,
    // the extent is 200 by 200 and the budget 400 cells, so a cell is sqrt(40000 / 400) = 10 wide
    // and the grid 20 by 20.
    cell_ = std::max(cellSize, std::sqrt(extent.x * extent.y / cells));
    origin_ = low - cellSize;
    columns_ = Count(extent.x / cell_);
    rows_ = Count(extent.y / cell_);
    heads_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), kNone);
}

std::int32_t CrowdGrid::Column(float x) const {
    return Clamped(x - origin_.x, cell_, columns_);
}

std::int32_t CrowdGrid::Row(float z) const {
    return Clamped(z - origin_.y, cell_, rows_);
}

std::int32_t CrowdGrid::CellOf(glm::vec2 position) const {
    if (!Finite(position)) return kEverywhere;
    return Row(position.y) * columns_ + Column(position.x);
}

std::uint32_t CrowdGrid::Add(glm::vec2 position, float radius) {
    const auto slot = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back({position, radius, kNone, kNone, kNone});
    // Room for every slot in one answer, made here so that asking never allocates.
    if (found_.size() < entries_.size()) found_.resize(entries_.capacity());
    // Grows but never shrinks until Reset, even when the largest circle is removed; Near then
    // visits more cells than it needs but misses nobody.
    largestRadius_ = std::max(largestRadius_, radius);
    Link(slot, CellOf(position));
    ++live_;
    return slot;
}

void CrowdGrid::Move(std::uint32_t slot, glm::vec2 position, float radius) {
    assert(slot < entries_.size() && entries_[slot].cell != kNone &&
           "CrowdGrid::Move: the slot was never added or is removed");
    Entry& e = entries_[slot];
    e.position = position;
    e.radius = radius;
    largestRadius_ = std::max(largestRadius_, radius);
    const std::int32_t cell = CellOf(position);
    // Within one cell the chain stays valid, since it holds slots and not positions.
    if (cell == e.cell) return;
    // Unlink must come first: it reads the old cell and neighbours, which Link overwrites.
    Unlink(slot);
    Link(slot, cell);
}

void CrowdGrid::Remove(std::uint32_t slot) {
    assert(slot < entries_.size() && entries_[slot].cell != kNone &&
           "CrowdGrid::Remove: the slot was never added or is removed already");
    Unlink(slot);
    entries_[slot].cell = kNone;
    --live_;
}

void CrowdGrid::Link(std::uint32_t slot, std::int32_t cell) {
    Entry& e = entries_[slot];
    e.cell = cell;
    e.previous = kNone;
    if (cell == kEverywhere) {
        e.next = kNone;
        everywhere_.push_back(slot);
        return;
    }
    std::int32_t& head = heads_[static_cast<std::size_t>(cell)];
    // The newcomer goes to the front, so its next is taken from the head before the head is
    // replaced.
    e.next = head;
    if (head != kNone)
        entries_[static_cast<std::size_t>(head)].previous = static_cast<std::int32_t>(slot);
    head = static_cast<std::int32_t>(slot);
}

void CrowdGrid::Unlink(std::uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.cell == kEverywhere) {
        std::erase(everywhere_, slot);
        return;
    }
    // A slot without a previous one is its cell's head, so the head moves on instead.
    if (e.previous != kNone)
        entries_[static_cast<std::size_t>(e.previous)].next = e.next;
    else
        heads_[static_cast<std::size_t>(e.cell)] = e.next;
    if (e.next != kNone) entries_[static_cast<std::size_t>(e.next)].previous = e.previous;
}

void CrowdGrid::Near(glm::vec2 center, float radius, float margin,
                     std::vector<std::uint32_t>& out) const {
    if (!Finite(center)) {
        for (std::uint32_t slot = 0; slot < entries_.size(); ++slot)
            if (entries_[slot].cell != kNone) out.push_back(slot);
        return;
    }
    // No circle touching this one can have its centre farther off than this on either axis. With
    // radius 0.5, largest radius 1 and margin 0.1 the reach is 1.6.
    const float reach = radius + largestRadius_ + margin;
    const std::int32_t c0 = Column(center.x - reach), c1 = Column(center.x + reach);
    const std::int32_t r0 = Row(center.y - reach), r1 = Row(center.y + reach);
    // Written without a branch per circle: in a dense crowd about half of those looked at
    // are near, which no branch predictor guesses.
    std::uint32_t* found = found_.data();
    std::size_t count = 0;
    for (std::int32_t row = r0; row <= r1; ++row) {
        for (std::int32_t column = c0; column <= c1; ++column) {
            std::int32_t slot = heads_[static_cast<std::size_t>(row * columns_ + column)];
            while (slot != kNone) {
                const Entry& e = entries_[static_cast<std::size_t>(slot)];
                const glm::vec2 d = e.position - center;
                const float touch = radius + e.radius + margin;
                // Written before the test and kept only if count advances; otherwise the next
                // candidate overwrites it. Count never exceeds the entries already visited, so the
                // index stays inside found_.
                found[count] = static_cast<std::uint32_t>(slot);
                count += glm::dot(d, d) <= touch * touch ? 1 : 0;
                slot = e.next;
            }
        }
    }
    for (std::uint32_t slot : everywhere_) found[count++] = slot;
    // Few: sorting them in place beats a general sort.
    for (std::size_t i = 1; i < count; ++i) {
        // Chains and cells yield slots in no useful order, so each is shifted down past the larger
        // ones: 7, 2, 5 becomes 2, 7, 5 and then 2, 5, 7.
        const std::uint32_t slot = found[i];
        std::size_t j = i;
        for (; j > 0 && found[j - 1] > slot; --j) found[j] = found[j - 1];
        found[j] = slot;
    }
    out.insert(out.end(), found, found + count);
}

}  // namespace platform
