#pragma once
// Circles on the ground plane (x/z), filed by a uniform grid so that "who might touch this
// circle" costs the neighbours, not the whole crowd.
//
// Slots are handed out in the order circles are added and never reused until Reset, so a
// query's answer in slot order is the order the circles were added in: callers that must
// visit neighbours in a fixed order get it for free. The grid covers the circles' bounding
// box at Reset (plus a border); a circle that moves or is added outside it is filed in the
// nearest border cell, which a query reaching past the border also visits, so answers stay
// complete and only get slower. A circle whose position is not finite is returned by every
// query, and a query around a point that is not finite returns every circle. Storage is kept
// between Resets: once it has seen its largest crowd the grid allocates nothing.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

class CrowdGrid {
public:
    // Starts over, sized for the circles about to be added: their positions (and radii)
    // bound the cells, `cellSize` is the least size of a cell.
    void Reset(const std::vector<glm::vec2>& expected, float cellSize);
    // Returns the new circle's slot.
    std::uint32_t Add(glm::vec2 position, float radius);
    void Move(std::uint32_t slot, glm::vec2 position, float radius);
    void Remove(std::uint32_t slot);

    // Appends to `out`, in slot order, every circle that may come within `margin` of touching
    // a circle of `radius` at `center`: each one that does is there, a few that do not may be.
    void Near(glm::vec2 center, float radius, float margin, std::vector<std::uint32_t>& out) const;

    std::uint32_t slotCount() const { return static_cast<std::uint32_t>(entries_.size()); }
    float cellSize() const { return cell_; }

private:
    static constexpr std::int32_t kNone = -1;
    struct Entry {
        glm::vec2 position;
        float radius;
        std::int32_t cell;  // kNone once removed, kEverywhere when not finite
        std::int32_t previous, next;
    };
    static constexpr std::int32_t kEverywhere = -2;

    std::int32_t CellOf(glm::vec2 position) const;
    std::int32_t Column(float x) const;
    std::int32_t Row(float z) const;
    void Link(std::uint32_t slot, std::int32_t cell);
    void Unlink(std::uint32_t slot);

    float cell_ = 1.0f;
    glm::vec2 origin_{0.0f};
    std::int32_t columns_ = 1, rows_ = 1;
    float largestRadius_ = 0.0f;
    std::vector<Entry> entries_;
    std::vector<std::int32_t> heads_;  // first slot in each cell, kNone when empty
    std::vector<std::uint32_t> everywhere_;
    mutable std::vector<std::uint32_t> found_;  // an answer being put together
    std::uint32_t live_ = 0;
};

}  // namespace platform
