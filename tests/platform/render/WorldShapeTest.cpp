/*
 * Checks the footprint WorldShape gives on the ground and the order in which shapes are drawn.
 * MakeShape puts a shape into the fixture's world; the outline tests hand its polygon to
 * SignedArea, Low and High, which judge area, winding and bounds without depending on where the
 * vertices start. The draw order test reads names back from the world's list, so the order of its
 * MakeShape calls matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/render/WorldShape.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

using WorldShapeTest = WorldTest;

// The default position is the origin, which lets a test read half extents straight from High
// without subtracting a centre.
WorldShape* MakeShape(const std::string& name, ShapeKind kind, glm::vec2 size,
                      glm::vec3 position = glm::vec3(0.0f)) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(position);
    WorldShape* shape = object->AddComponent<WorldShape>();
    shape->SetKind(kind);
    shape->SetSize(size);
    return shape;
}

// Shoelace sum: positive when the points run counter-clockwise, negative when clockwise. The
// modulo closes the polygon from the last point to the first. The unit square (0,0), (1,0), (1,1),
// (0,1) adds 0 + 1 + 1 + 0 = 2, halved to 1.
float SignedArea(const std::vector<glm::vec2>& points) {
    float area = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2& a = points[i];
        const glm::vec2& b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// An empty outline would come back as 1e9, far outside the tolerances below, so it cannot pass for
// a real bound.
glm::vec2 Low(const std::vector<glm::vec2>& points) {
    glm::vec2 low(1e9f);
    for (glm::vec2 p : points) low = glm::min(low, p);
    return low;
}

glm::vec2 High(const std::vector<glm::vec2>& points) {
    glm::vec2 high(-1e9f);
    for (glm::vec2 p : points) high = glm::max(high, p);
    return high;
}

TEST_F(WorldShapeTest, OutlinesCoverTheShapeOnTheGroundCounterClockwise) {
    struct Case {
        ShapeKind kind;
        glm::vec2 size;
        glm::vec2 halfExtent;
        float area;
    };
    const float pi = 3.14159265f;
    // A disc takes its diameter from the width, so the 9 has no effect. The 2 by 6 capsule is two
    // half discs of radius 1, area pi, plus a 2 by 4 middle.
    const Case cases[] = {
        {ShapeKind::Box, {4.0f, 2.0f}, {2.0f, 1.0f}, 8.0f},
        {ShapeKind::Disc, {2.0f, 9.0f}, {1.0f, 1.0f}, pi},
        {ShapeKind::Capsule, {2.0f, 6.0f}, {1.0f, 3.0f}, pi + 2.0f * 4.0f},
        {ShapeKind::Capsule, {2.0f, 1.0f}, {1.0f, 1.0f}, pi},  // shorter than wide: a disc
    };
    for (const Case& c : cases) {
        WorldShape* shape = MakeShape("S", c.kind, c.size, {10.0f, 5.0f, -3.0f});
        std::vector<glm::vec2> outline = shape->Outline(256);
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_NEAR(SignedArea(outline), c.area, c.area * 0.01f);
        // The outline's second coordinate is world z; the height of 5 must not show up in it.
        glm::vec2 centre(10.0f, -3.0f);
        glm::vec2 low = Low(outline) - centre, high = High(outline) - centre;
        EXPECT_NEAR(low.x, -c.halfExtent.x, 1e-3f);
        EXPECT_NEAR(low.y, -c.halfExtent.y, 1e-3f);
        EXPECT_NEAR(high.x, c.halfExtent.x, 1e-3f);
        EXPECT_NEAR(high.y, c.halfExtent.y, 1e-3f);
        Object::DestroyImmediate(shape->gameObject());
    }
}

TEST_F(WorldShapeTest, OutlineFollowsYawAndScaleAndStaysCounterClockwiseWhenMirrored) {
    WorldShape* box = MakeShape("Bunk", ShapeKind::Box, {4.0f, 2.0f});
    box->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    std::vector<glm::vec2> turned = box->Outline();
    EXPECT_NEAR(High(turned).x, 1.0f, 1e-4f) << "a quarter turn swaps the box's sides";
    EXPECT_NEAR(High(turned).y, 2.0f, 1e-4f);

    box->transform()->SetEulerAngles({0.0f, 0.0f, 0.0f});
    // Half the width is 2, doubled by the scale to 4. The negative sign mirrors the box, which
    // would reverse the winding if the points were merely scaled.
    box->transform()->SetLocalScale({-2.0f, 1.0f, 1.0f});
    std::vector<glm::vec2> mirrored = box->Outline();
    EXPECT_NEAR(High(mirrored).x, 4.0f, 1e-4f);
    EXPECT_GT(SignedArea(mirrored), 0.0f);
}

TEST_F(WorldShapeTest, DrawOrderIsByLayerThenHierarchyAndSkipsHiddenShapes) {
    MakeShape("Floor", ShapeKind::Box, {10, 10});
    WorldShape* guard = MakeShape("Guard", ShapeKind::Capsule, {1, 2});
    // Guard is created before Bunk but has the higher layer, so it must come later. Floor and Rug
    // keep the default layer and fall back to creation order.
    guard->SetDrawLayer(2);
    WorldShape* bunk = MakeShape("Bunk", ShapeKind::Box, {2, 1});
    bunk->SetDrawLayer(1);
    MakeShape("Rug", ShapeKind::Disc, {1, 1});
    WorldShape* hidden = MakeShape("Hidden", ShapeKind::Box, {1, 1});
    hidden->gameObject()->SetActive(false);
    WorldShape* off = MakeShape("Off", ShapeKind::Box, {1, 1});
    off->SetEnabled(false);

    std::vector<std::string> order;
    for (WorldShape* s : WorldShape::AllInDrawOrder()) order.push_back(s->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Floor", "Rug", "Bunk", "Guard"}));
}

TEST_F(WorldShapeTest, SizesAndHeightsAreMagnitudes) {
    WorldShape* shape = MakeShape("S", ShapeKind::Box, {-2.0f, 3.0f});
    shape->SetHeight(-1.5f);
    EXPECT_EQ(shape->size(), glm::vec2(2.0f, 3.0f));
    EXPECT_FLOAT_EQ(shape->height(), 1.5f);
}

}  // namespace
}  // namespace platform::test
