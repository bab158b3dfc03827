/*
 * Turns the walls into one free-or-blocked flag per cell, then answers way questions from those
 * flags alone. Build asks the motor where a character at each cell centre would end up; FindPath
 * searches the flags and hands the cells it finds to Smooth. The constructor marks every cell
 * free, so walls count only after Build has run, and a wall that changes later needs another
 * Build. Points outside the grid are never free.
 */
#include "content/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "platform/character/CharacterMotor.h"

namespace content {

// Sizes round up, so a floor 10.1 wide with cells of 0.5 gets 21 columns, not 20, and the last may
// reach past `maximum`. `cellSize` must be above zero.
NavGrid::NavGrid(glm::vec2 minimum, glm::vec2 maximum, float cellSize)
    : minimum_(minimum),
      cell_(cellSize),
      width_(std::max(1, static_cast<int>(std::ceil((maximum.x - minimum.x) / cellSize)))),
      height_(std::max(1, static_cast<int>(std::ceil((maximum.y - minimum.y) / cellSize)))),
      free_(static_cast<std::size_t>(width_ * height_), true) {}

void NavGrid::Build(const platform::CharacterMotor& probe, const std::vector<glm::vec2>& openings,
                    float openingRadius) {
    std::vector<glm::vec2> centres;
    centres.reserve(free_.size());
    // Row by row, the order Index gives (y * width_ + x), so entry i here is also cell i in free_.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) centres.push_back(CentreOf({x, y}));
    const std::vector<glm::vec2> pushed = probe.ResolveWalls(centres);
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const bool open = std::any_of(openings.begin(), openings.end(), [&](glm::vec2 o) {
            return glm::distance(o, centres[i]) <= openingRadius;
        });
        // A cell the probe is pushed out of is blocked; its size keeps the way off corners.
        free_[i] = open || glm::distance(pushed[i], centres[i]) < 1e-3f;
    }
}

bool NavGrid::Free(glm::vec2 point) const {
    return FreeCell(CellOf(point));
}

NavGrid::Cell NavGrid::CellOf(glm::vec2 p) const {
    // Rounds down rather than towards zero: 0.2 of a cell left of the grid becomes column -1,
    // which Inside rejects, where a plain cast would give column 0.
    return {static_cast<int>(std::floor((p.x - minimum_.x) / cell_)),
            static_cast<int>(std::floor((p.y - minimum_.y) / cell_))};
}

glm::vec2 NavGrid::CentreOf(Cell c) const {
    return minimum_ + (glm::vec2(static_cast<float>(c.x), static_cast<float>(c.y)) + 0.5f) * cell_;
}

// Goals often sit right against furniture: walk to the closest free cell instead.
NavGrid::Cell NavGrid::NearestFree(Cell c) const {
    if (FreeCell(c)) return c;
    // Searches square rings outward and takes the first hit in a ring, so a corner cell can win
    // over a side cell that is nearer. With no free cell found, `c` comes back still blocked and
    // FindPath returns empty.
    for (int r = 1; r < std::max(width_, height_); ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if ((std::abs(dx) == r || std::abs(dy) == r) && FreeCell({c.x + dx, c.y + dy}))
                    return {c.x + dx, c.y + dy};
    return c;
}

std::vector<glm::vec2> NavGrid::FindPath(glm::vec2 from, glm::vec2 to) const {
    const Cell start = NearestFree(CellOf(from)), goal = NearestFree(CellOf(to));
    if (!FreeCell(start) || !FreeCell(goal)) return {};
    const std::size_t count = free_.size();
    std::vector<float> cost(count, INFINITY);
    std::vector<int> came(count, -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    // Measured in cells, like the step costs of 1 and 1.41421, so the two can be added.
    auto heuristic = [&](Cell c) {
        return std::hypot(static_cast<float>(c.x - goal.x), static_cast<float>(c.y - goal.y));
    };
    cost[static_cast<std::size_t>(Index(start))] = 0.0f;
    open.push({heuristic(start), Index(start)});
    while (!open.empty()) {
        const int at = open.top().second;
        open.pop();
        if (at == Index(goal)) break;
        const Cell c{at % width_, at / width_};
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const Cell n{c.x + dx, c.y + dy};
                if ((dx == 0 && dy == 0) || !FreeCell(n)) continue;
                // No squeezing diagonally between two blocked cells.
                if (dx != 0 && dy != 0 &&
                    (!FreeCell({c.x + dx, c.y}) || !FreeCell({c.x, c.y + dy})))
                    continue;
                const float step = (dx != 0 && dy != 0) ? 1.41421f : 1.0f;
                const float next = cost[static_cast<std::size_t>(at)] + step;
                const auto ni = static_cast<std::size_t>(Index(n));
                // A cheaper way pushes the cell again instead of changing its old entry; when the
                // old one is popped later, it improves nothing.
                if (next >= cost[ni]) continue;
                cost[ni] = next;
                came[ni] = at;
                open.push({next + heuristic(n), Index(n)});
            }
        }
    }
    // An unreached goal has no predecessor, but neither does the start, so standing in the goal
    // cell already must not count as failure.
    if (came[static_cast<std::size_t>(Index(goal))] < 0 &&
        !(start.x == goal.x && start.y == goal.y))
        return {};
    // Built backwards from the goal. The exact `to` and `from` replace the centres of the goal and
    // start cells.
    std::vector<glm::vec2> points{to};
    for (int at = came[static_cast<std::size_t>(Index(goal))]; at >= 0 && at != Index(start);
         at = came[static_cast<std::size_t>(at)])
        points.push_back(CentreOf({at % width_, at / width_}));
    points.push_back(from);
    std::reverse(points.begin(), points.end());
    return Smooth(points);
}

bool NavGrid::LineFree(glm::vec2 a, glm::vec2 b) const {
    const float length = glm::distance(a, b);
    // Samples lie at most a quarter cell apart: cells of 0.5 and a length of 1 give 8 steps. At
    // least one step avoids dividing by zero when both points are the same.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (cell_ * 0.25f))));
    for (int i = 0; i <= steps; ++i)
        if (!Free(glm::mix(a, b, static_cast<float>(i) / static_cast<float>(steps)))) return false;
    return true;
}

// Drops every turn that a straight walk can skip; the first point (where the walker stands)
// is left out.
std::vector<glm::vec2> NavGrid::Smooth(const std::vector<glm::vec2>& points) const {
    std::vector<glm::vec2> turns;
    std::size_t at = 0;
    while (at + 1 < points.size()) {
        // Tries the farthest point first. The direct neighbour is taken without a test, so each
        // round moves on and the loop ends.
        std::size_t next = points.size() - 1;
        while (next > at + 1 && !LineFree(points[at], points[next])) --next;
        turns.push_back(points[next]);
        at = next;
    }
    return turns;
}

}  // namespace content
