#pragma once
// Finds a walkable way across the prison for the bot: a grid over the floor, each cell free
// when a character standing there would not be pushed out of a wall, and A* over it (eight
// neighbours, no corner cutting), smoothed to the few turns a person would take.
//
// Doors are walls while shut, so the grid is told where they are and treats their doorways as
// free: the bot opens a door on its way, as a player does.

#include <vector>

#include <glm/glm.hpp>

namespace platform {
class CharacterMotor;
}

namespace content {

class NavGrid {
public:
    NavGrid(glm::vec2 minimum, glm::vec2 maximum, float cellSize);

    // Marks every cell from the walls as the motor sees them now; `openings` are doorway
    // centres whose cells within `openingRadius` count as free.
    void Build(const platform::CharacterMotor& probe, const std::vector<glm::vec2>& openings,
               float openingRadius);
    // The turns of a way from `from` to `to`, ending at `to`; empty when there is none.
    std::vector<glm::vec2> FindPath(glm::vec2 from, glm::vec2 to) const;
    bool Free(glm::vec2 point) const;

private:
    struct Cell {
        int x = 0;
        int y = 0;
    };
    bool Inside(Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < width_ && c.y < height_; }
    bool FreeCell(Cell c) const { return Inside(c) && free_[Index(c)]; }
    int Index(Cell c) const { return c.y * width_ + c.x; }
    Cell CellOf(glm::vec2 p) const;
    glm::vec2 CentreOf(Cell c) const;
    Cell NearestFree(Cell c) const;
    bool LineFree(glm::vec2 a, glm::vec2 b) const;
    std::vector<glm::vec2> Smooth(const std::vector<glm::vec2>& points) const;

    glm::vec2 minimum_;
    float cell_;
    int width_;
    int height_;
    std::vector<bool> free_;
};

}  // namespace content
