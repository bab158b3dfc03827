/*
 * Computes a grid of equal cells and writes each cell into a child's anchors, size and position.
 * Layout and GridSize both collect the children first, derive the columns from their number and
 * round the rows up. No result is cached, so changed settings or children take effect at the next
 * pass.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void GridLayoutGroup::SetConstraint(GridConstraint constraint, int count) {
    constraint_ = constraint;
    // ColumnsFor divides by this count, so it must not reach zero.
    constraintCount_ = std::max(count, 1);
}

std::vector<RectTransform*> GridLayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> result;
    const GameObject* self = gameObject();
    for (std::size_t i = 0; i < self->childCount(); ++i) {
        GameObject* child = self->GetChild(i);
        auto* rect = dynamic_cast<RectTransform*>(child->transform());
        // A skipped child takes no cell, so the ones after it close the gap.
        if (child->activeSelf() && rect) result.push_back(rect);
    }
    return result;
}

int GridLayoutGroup::ColumnsFor(int childCount) const {
    switch (constraint_) {
        case GridConstraint::FixedColumnCount:
            return constraintCount_;
        case GridConstraint::FixedRowCount:
            // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
            return std::max(1, (childCount + constraintCount_ - 1) / constraintCount_);
        case GridConstraint::Flexible:
            break;
    }
    auto* rect = dynamic_cast<RectTransform*>(transform());
    // The last cell has no spacing after it, so one spacing is added to the width before dividing:
    // 320 wide with cells of 100 and spacing 10 gives 330 / 110 = 3.
    float width = (rect ? rect->rect().width : 0.0f) - padding_.left - padding_.right;
    // A hair of slack so cells that fit exactly are not lost to rounding.
    float fit = std::floor((width + spacing_.x + 0.001f) / (cellSize_.x + spacing_.x));
    return std::max(1, static_cast<int>(fit));
}

glm::ivec2 GridLayoutGroup::GridSize() const {
    int count = static_cast<int>(LaidOutChildren().size());
    if (count == 0) return {0, 0};
    int columns = ColumnsFor(count);
    return {std::min(columns, count), (count + columns - 1) / columns};
}

void GridLayoutGroup::Layout() {
    auto* self = dynamic_cast<RectTransform*>(transform());
    if (!self) return;
    std::vector<RectTransform*> children = LaidOutChildren();
    if (children.empty()) return;
    const int count = static_cast<int>(children.size());
    const int columns = ColumnsFor(count);
    const int rows = (count + columns - 1) / columns;
    const bool fromRight =
        startCorner_ == GridCorner::UpperRight || startCorner_ == GridCorner::LowerRight;
    const bool fromBottom =
        startCorner_ == GridCorner::LowerLeft || startCorner_ == GridCorner::LowerRight;
    // Mirroring counts only occupied columns, which keeps a short row at the left: with 2 children
    // in 5 columns, the first goes to column 1, not 4.
    const int usedColumns = std::min(columns, count);
    for (int i = 0; i < count; ++i) {
        int column = i % columns;
        int row = i / columns;
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = rows - 1 - row;
        RectTransform* child = children[static_cast<std::size_t>(i)];
        // Offsets from the parent's upper-left corner; canvas y grows up, rows go down.
        float left = padding_.left + static_cast<float>(column) * (cellSize_.x + spacing_.x);
        float top = padding_.top + static_cast<float>(row) * (cellSize_.y + spacing_.y);
        glm::vec2 pivot = child->pivot();
        child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        child->SetSizeDelta(cellSize_);
        // The position places the pivot, not the corner. A 100 by 100 cell at left 110, top 0 with
        // a centred pivot lands at (160, -50).
        child->SetAnchoredPosition(
            {left + pivot.x * cellSize_.x, -(top + (1.0f - pivot.y) * cellSize_.y)});
    }
}

}  // namespace platform
