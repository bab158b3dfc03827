/*
 * Checks where a grid layout puts five cells under different constraints, start corners and sets
 * of active children. SetUp builds a 400 by 300 area with the cells in it; a test then triggers
 * the layout, either directly or by stepping the world, and reads the cells' rectangles back.
 * Expected corners are worked out from the sizes in SetUp, so the two must change together.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/ui/GridLayoutGroup.h"

namespace platform::test {
namespace {

class UiGridLayoutGroupTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RectTransform* area = MakeRect("grid", MakeCanvas("canvas"), 100, 100, 400, 300);
        grid = area->gameObject()->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 50});
        grid->SetSpacing({10, 5});
        // The first cell's corner lands at 100 + 5 = 105 across and 400 - 10 - 50 = 340 up; the
        // next column is 100 + 10 further on.
        grid->SetPadding({5, 0, 10, 0});
        for (int i = 0; i < 5; ++i) {
            RectTransform* cell =
                GameObject::CreateUI("cell" + std::to_string(i), area)->MakeRectTransform();
            // A cell placed by its centre must still line up with one placed by its upper-left
            // corner.
            cell->SetPivot(i % 2 ? glm::vec2(0.5f) : glm::vec2(0, 1));  // pivots are kept
            cells.push_back(cell);
        }
    }
    // Lower-left corners of the cells in canvas units.
    std::vector<glm::vec2> Corners() {
        std::vector<glm::vec2> result;
        for (RectTransform* cell : cells) {
            Rect r = cell->CanvasRect();
            EXPECT_NEAR(r.width, 100, 1e-3f);
            EXPECT_NEAR(r.height, 50, 1e-3f);
            // Rounding lets the tests compare corners with plain equality.
            result.push_back({std::round(r.x), std::round(r.y)});
        }
        return result;
    }

    GridLayoutGroup* grid = nullptr;
    std::vector<RectTransform*> cells;
};

// Columns sit at x 105, 215, 325; rows have their lower edges at y 340, 285, 230, 175, 120.
TEST_F(UiGridLayoutGroupTest, CellsFillFromTheStartCornerUnderTheConstraint) {
    struct Case {
        const char* what;
        GridConstraint constraint;
        int count;
        GridCorner corner;
        std::vector<glm::vec2> corners;
        glm::ivec2 gridSize;
    };
    // Three columns need 3 * 100 + 2 * 10 = 320 of the 395 left beside the padding; four would
    // need 430. The start corner changes the filling order, not where the block sits: from the
    // lower left, the first cell goes to the lower used row at 285.
    const Case cases[] = {
        {"flexible: three fit the width",
         GridConstraint::Flexible,
         1,
         GridCorner::UpperLeft,
         {{105, 340}, {215, 340}, {325, 340}, {105, 285}, {215, 285}},
         {3, 2}},
        {"from the upper right",
         GridConstraint::Flexible,
         1,
         GridCorner::UpperRight,
         {{325, 340}, {215, 340}, {105, 340}, {325, 285}, {215, 285}},
         {3, 2}},
        {"from the lower left",
         GridConstraint::Flexible,
         1,
         GridCorner::LowerLeft,
         {{105, 285}, {215, 285}, {325, 285}, {105, 340}, {215, 340}},
         {3, 2}},
        {"two columns",
         GridConstraint::FixedColumnCount,
         2,
         GridCorner::UpperLeft,
         {{105, 340}, {215, 340}, {105, 285}, {215, 285}, {105, 230}},
         {2, 3}},
        {"five rows",
         GridConstraint::FixedRowCount,
         5,
         GridCorner::UpperLeft,
         {{105, 340}, {105, 285}, {105, 230}, {105, 175}, {105, 120}},
         {1, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid->SetConstraint(c.constraint, c.count);
        grid->SetStartCorner(c.corner);
        grid->Layout();
        EXPECT_EQ(Corners(), c.corners);
        EXPECT_EQ(grid->GridSize(), c.gridSize);
    }
}

TEST_F(UiGridLayoutGroupTest, LateUpdateRelaysOutSkippingInactiveChildren) {
    Step();
    EXPECT_EQ(Corners()[4], glm::vec2(215, 285));
    // Cells 0, 2 and 3 now fill the first row, and cell 4 starts the second.
    cells[1]->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(Corners()[2], glm::vec2(215, 340)) << "takes the hidden cell's place";
    EXPECT_EQ(Corners()[4], glm::vec2(105, 285));
}

}  // namespace
}  // namespace platform::test
