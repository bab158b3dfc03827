#pragma once
// Lays the object's active children out in a grid of equal cells.
//
// Cells fill row by row from the start corner, inside the padding, and the block of cells sits
// at the upper-left of the padded area. The column count is fixed, follows from a fixed row
// count, or (flexible) is as many as fit the width. Each child is given top-left anchors, the
// cell size and the cell's position; its pivot is kept. The layout runs in LateUpdate every
// frame, after gameplay has added or hidden children, and on demand with Layout() (tests,
// content that needs positions at once).

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {

class RectTransform;

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class GridLayoutGroup : public Component {
public:
    glm::vec2 cellSize() const { return cellSize_; }
    void SetCellSize(glm::vec2 size) { cellSize_ = size; }
    glm::vec2 spacing() const { return spacing_; }
    void SetSpacing(glm::vec2 spacing) { spacing_ = spacing; }
    Padding padding() const { return padding_; }
    void SetPadding(Padding padding) { padding_ = padding; }
    GridCorner startCorner() const { return startCorner_; }
    void SetStartCorner(GridCorner corner) { startCorner_ = corner; }
    GridConstraint constraint() const { return constraint_; }
    int constraintCount() const { return constraintCount_; }
    // The count is at least 1; it is ignored when flexible.
    void SetConstraint(GridConstraint constraint, int count = 1);

    // Columns and rows the current children need.
    glm::ivec2 GridSize() const;
    void Layout();

    void LateUpdate() override { Layout(); }

private:
    int ColumnsFor(int childCount) const;
    std::vector<RectTransform*> LaidOutChildren() const;

    glm::vec2 cellSize_{100.0f};
    glm::vec2 spacing_{0.0f};
    Padding padding_;
    GridCorner startCorner_ = GridCorner::UpperLeft;
    GridConstraint constraint_ = GridConstraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace platform
