/*
 * Checks how anchored rectangles resolve into canvas units and screen pixels. The early tests
 * change anchors, pivots, offsets, scale, parents and screen sizes and compare the results with
 * figures worked out by hand; the later ones check that a UI object has a single RectTransform and
 * that kept layouts follow changes higher in the hierarchy. Canvas rectangles measure y up from
 * the lower-left corner, world rectangles down from the top of the screen. With no screen size
 * set, a landscape canvas is 1280 by 720 at scale 1.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/core/ObjectRegistry.h"

namespace platform::test {
namespace {

class UiRectTransformTest : public UiTest {};

struct LayoutCase {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect canvasRect;
};

// The pivot point sits at the anchor point plus the anchored position, and the rectangle is laid
// around it. In the centred row that is (640, 360) + (10, 20) = (650, 380), less half of 100 by
// 50, which gives the corner (600, 355).
TEST_F(UiRectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    // Between separated anchors sizeDelta is added to the anchored span, so negative values shrink
    // it: the inset row is 1280 - 40 = 1240 wide and 720 - 60 = 660 high. Its pivot point is (630,
    // 350), and taking off half the size leaves (10, 20).
    const LayoutCase cases[] = {
        {"lower-left point", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"centre point, centre pivot",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {10, 20},
         {100, 50},
         {600, 355, 100, 50}},
        {"upper-right point, pivot at its corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {1170, 650, 100, 50}},
        {"upper-left pivot", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 50}, {5, 665, 100, 50}},
        {"full stretch, inset",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {-10, -10},
         {-40, -60},
         {10, 20, 1240, 660}},
        {"horizontal stretch band",
         {0, .5f},
         {1, .5f},
         {.5f, .5f},
         {0, 0},
         {-20, 40},
         {10, 340, 1260, 40}},
        {"stretch with off-centre pivot",
         {0, 0},
         {1, 1},
         {0, 0},
         {10, 20},
         {-40, -60},
         {10, 20, 1240, 660}},
    };
    Canvas* canvas = MakeCanvas("canvas");
    RectTransform* rect = GameObject::CreateUI("r", canvas->transform())->MakeRectTransform();
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        rect->SetAnchors(c.anchorMin, c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetAnchoredPosition(c.anchoredPosition);
        rect->SetSizeDelta(c.sizeDelta);
        ExpectRect(rect->CanvasRect(), c.canvasRect);
        // The local rectangle is measured from the pivot, so 100 by 50 with a centre pivot starts
        // at (-50, -25).
        ExpectRect(rect->rect(), {-c.pivot.x * c.canvasRect.width, -c.pivot.y * c.canvasRect.height,
                                  c.canvasRect.width, c.canvasRect.height});
        // Screen pixels at scale 1: the same rectangle with y measured down from the top.
        ExpectRect(rect->WorldRect(), {c.canvasRect.x, 720 - c.canvasRect.y - c.canvasRect.height,
                                       c.canvasRect.width, c.canvasRect.height});
    }
}

// Each offset ties one corner of the rectangle to its anchor corner, whatever the pivot; the
// uneven pivot here would show up a setter that disturbed the opposite corner.
TEST_F(UiRectTransformTest, OffsetsMoveOneCornerAndKeepTheOther) {
    Canvas* canvas = MakeCanvas("canvas");
    RectTransform* rect = GameObject::CreateUI("r", canvas->transform())->MakeRectTransform();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0.25f, 0.75f});
    rect->SetOffsetMin({10, 20});
    rect->SetOffsetMax({-30, -40});
    ExpectRect(rect->CanvasRect(), {10, 20, 1240, 660});
    rect->SetOffsetMin({0, 0});
    ExpectRect(rect->CanvasRect(), {0, 0, 1250, 680});
    EXPECT_EQ(rect->offsetMax(), glm::vec2(-30, -40));
    // sizeDelta is offsetMax minus offsetMin, so with offsetMin at zero the two are equal.
    EXPECT_EQ(rect->sizeDelta(), glm::vec2(-30, -40));
}

TEST_F(UiRectTransformTest, StretchedChildrenFollowTheParentAndPointAnchoredOnesKeepTheirSize) {
    Canvas* canvas = MakeCanvas("canvas");
    RectTransform* parent = MakeRect("parent", canvas, 100, 100, 400, 200);
    RectTransform* stretched = GameObject::CreateUI("s", parent)->MakeRectTransform();
    stretched->SetAnchors({0.25f, 0}, {0.75f, 1});
    stretched->SetSizeDelta({0, 0});
    RectTransform* point = GameObject::CreateUI("p", parent)->MakeRectTransform();
    point->SetAnchors({1, 1}, {1, 1});
    point->SetPivot({1, 1});
    point->SetSizeDelta({50, 30});
    // The left anchor is a quarter of 400 in from 100, so x is 200, and the anchors span half of
    // 400. The pinned box ends at the parent's corner (500, 300) and so starts at (450, 270).
    ExpectRect(stretched->CanvasRect(), {200, 100, 200, 200});
    ExpectRect(point->CanvasRect(), {450, 270, 50, 30});

    parent->SetSizeDelta({800, 100});
    ExpectRect(stretched->CanvasRect(), {300, 100, 400, 100});
    ExpectRect(point->CanvasRect(), {850, 170, 50, 30});  // in the corner, same size

    parent->SetLocalScale({2, 2, 1});  // about the parent's pivot, its lower-left corner
    // The box's corner lies (750, 70) from the parent's pivot at (100, 100); doubled, that is
    // (1500, 140), which lands on (1600, 240).
    ExpectRect(point->CanvasRect(), {1600, 240, 100, 60});
}

TEST_F(UiRectTransformTest, SetParentKeepsTheRectangleOrLaysItOutAfresh) {
    Canvas* canvas = MakeCanvas("canvas");
    RectTransform* from = MakeRect("from", canvas, 100, 100, 400, 200);
    RectTransform* to = MakeRect("to", canvas, 600, 300, 200, 200);
    auto make = [&](const char* name) {
        RectTransform* r = GameObject::CreateUI(name, from)->MakeRectTransform();
        r->SetSizeDelta({50, 50});  // centred in its parent
        return r;
    };
    RectTransform* kept = make("kept");
    RectTransform* reset = make("reset");
    RectTransform* stretched = GameObject::CreateUI("stretched", from)->MakeRectTransform();
    stretched->SetAnchors({0, 0}, {1, 1});
    stretched->SetSizeDelta({-20, -20});
    ExpectRect(kept->CanvasRect(), {275, 175, 50, 50});
    ExpectRect(stretched->CanvasRect(), {110, 110, 380, 180});

    // Without the second argument SetParent holds the rectangle in place on the canvas and
    // rewrites its offsets; with false the offsets stay and the new parent decides the place.
    kept->SetParent(to);
    reset->SetParent(to, false);
    stretched->SetParent(to);
    EXPECT_EQ(kept->parent(), to);
    ExpectRect(kept->CanvasRect(), {275, 175, 50, 50});
    // Its centre is still (300, 200) while the new parent's centre is (700, 400), hence the
    // negative difference.
    EXPECT_EQ(kept->anchoredPosition(), glm::vec2(-400, -200));
    ExpectRect(reset->CanvasRect(), {675, 375, 50, 50});
    ExpectRect(stretched->CanvasRect(), {110, 110, 380, 180});
    EXPECT_EQ(stretched->anchorMax(), glm::vec2(1, 1)) << "anchors stay; the offsets change";

    // Both edges keep their distance from the parent's edges: the left stays at 600 - 490 = 110,
    // and the right stays 310 short of the parent's, now at 1000, so the width is 690 - 110 = 580.
    to->SetSizeDelta({400, 200});  // the kept stretch now follows its new parent
    ExpectRect(stretched->CanvasRect(), {110, 110, 580, 180});
}

struct ScreenCase {
    const char* what;
    glm::vec2 reference;
    int screenWidth, screenHeight;
    float scale;
    glm::vec2 offset;
};

// The scale is the smaller of the two screen-to-reference ratios, and the space left over is split
// evenly. At 2560 by 1080 the ratios are 2 and 1.5, so the canvas is 1920 pixels wide with 320 on
// each side; the portrait row scales by 720 / 1280 = 0.5625, is 405 wide and leaves 437.5.
TEST_F(UiRectTransformTest, CanvasScalesUniformlyAndLetterboxesToTheScreen) {
    const ScreenCase cases[] = {
        {"same shape, larger", Canvas::kLandscape, 1920, 1080, 1.5f, {0, 0}},
        {"wider: bars left and right", Canvas::kLandscape, 2560, 1080, 1.5f, {320, 0}},
        {"taller: bars top and bottom", Canvas::kLandscape, 1280, 1024, 1.0f, {0, 152}},
        {"portrait on a landscape screen", Canvas::kPortrait, 1280, 720, 0.5625f, {437.5f, 0}},
    };
    Canvas* canvas = MakeCanvas("canvas");
    RectTransform* full = GameObject::CreateUI("full", canvas->transform())->MakeRectTransform();
    full->SetAnchors({0, 0}, {1, 1});
    full->SetSizeDelta({0, 0});
    RectTransform* box = MakeRect("box", canvas, 10, 20, 100, 50);
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.what);
        canvas->SetReferenceResolution(c.reference);
        Canvas::SetScreenSize(c.screenWidth, c.screenHeight);
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
        ExpectRect(full->WorldRect(),
                   {c.offset.x, c.offset.y, c.reference.x * c.scale, c.reference.y * c.scale});
        // The box's top edge is 20 + 50 = 70 units above the canvas bottom, so from the top it is
        // the reference height less 70. The bar offset is already in pixels and is not scaled.
        ExpectRect(box->WorldRect(),
                   {c.offset.x + 10 * c.scale, c.offset.y + (c.reference.y - 70) * c.scale,
                    100 * c.scale, 50 * c.scale});
        glm::vec2 back = canvas->ScreenToCanvas(canvas->CanvasToScreen({33, 44}));
        EXPECT_NEAR(back.x, 33, 1e-3f);
        EXPECT_NEAR(back.y, 44, 1e-3f);
    }
    // The canvas still has the last row's portrait reference, so a scale of 1 shows that an unset
    // screen takes the canvas's own shape and not a fixed landscape one.
    Canvas::ResetScreenSize();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f) << "an unset screen is the reference size";
}

TEST_F(UiRectTransformTest, UiObjectsAreMadeWithTheirRectTransformOnce) {
    GameObject* parent = GameObject::CreateUI("parent");
    const std::uint64_t before = ObjectRegistry::AcquiredCount();
    GameObject* object = GameObject::CreateUI("panel", parent->transform());
    EXPECT_EQ(ObjectRegistry::AcquiredCount() - before, 2u)
        << "the object and its RectTransform, no plain Transform made and thrown away";
    auto* rect = dynamic_cast<RectTransform*>(object->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(object->ComponentAt(0), rect);
    EXPECT_EQ(object->ComponentCount(), 1u);
    EXPECT_EQ(rect->parent(), parent->transform());
    EXPECT_TRUE(rect->isActiveAndEnabled());
    EXPECT_EQ(object->MakeRectTransform(), rect);
}

TEST_F(UiRectTransformTest, UiObjectsReplaceThePlainTransformInPlace) {
    GameObject* object = GameObject::Create("panel");
    GameObject* child = GameObject::Create("child", object->transform());
    object->transform()->SetLocalPosition({1, 2, 3});
    object->transform()->SetLocalScale({2, 2, 2});
    // A Ref reads as false once its object is destroyed, so it can be tested after the swap where
    // a raw pointer would dangle.
    Ref<Transform> old = object->transform();

    RectTransform* rect = object->MakeRectTransform();
    EXPECT_EQ(object->transform(), rect);
    EXPECT_EQ(object->ComponentAt(0), rect);
    EXPECT_EQ(object->ComponentCount(), 1u);
    EXPECT_FALSE(old) << "the plain Transform is gone";
    EXPECT_EQ(rect->localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(rect->localScale(), glm::vec3(2, 2, 2));
    EXPECT_EQ(child->transform()->parent(), rect);
    EXPECT_EQ(object->MakeRectTransform(), rect) << "a UI object stays as it is";

    // The old Transform was waiting for its first frame; stepping must not reach it.
    Step(2);
    // The same swap on an inactive object: the new RectTransform has to be enabled later, when the
    // object is switched on.
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    RectTransform* later = hidden->MakeRectTransform();
    hidden->SetActive(true);
    Step(2);
    EXPECT_TRUE(later->isActiveAndEnabled());
    EXPECT_TRUE(rect->isActiveAndEnabled());
}

// A rectangle keeps which canvas holds it and its parent's rectangle between layouts; each
// change below must reach a rectangle that was already laid out.
TEST_F(UiRectTransformTest, TheCanvasAboveAndTheParentAreFollowedWhenTheyChange) {
    Canvas* first = MakeCanvas("first");
    Canvas* second = MakeCanvas("second");
    second->SetReferenceResolution(Canvas::kPortrait);
    RectTransform* panel = MakeRect("panel", first, 100, 100, 200, 100);
    // Sits a level below the panel, so each change has to reach a rectangle that was not itself
    // touched.
    RectTransform* leaf = MakeRect("leaf", panel, 10, 10, 20, 20);
    ASSERT_EQ(leaf->rootCanvas(), first);
    ExpectRect(leaf->CanvasRect(), {110, 110, 20, 20});

    panel->SetParent(second->transform(), false);
    EXPECT_EQ(leaf->rootCanvas(), second) << "moved to another canvas";
    ExpectRect(leaf->WorldRect(), {110, Canvas::kPortrait.y - 130, 20, 20});

    // A canvas put on an object that holds the panel already: the outermost one holds it now.
    GameObject* outer = GameObject::CreateUI("outer");
    second->transform()->SetParent(outer->transform());
    ASSERT_EQ(leaf->rootCanvas(), second);
    auto* outermost = outer->AddComponent<Canvas>();
    EXPECT_EQ(leaf->rootCanvas(), outermost) << "a canvas added above";
    EXPECT_EQ(panel->rootCanvas(), outermost);
    // This destroys the Canvas component and not its object, so the panel and leaf below live on
    // and can be asked again.
    Object::DestroyImmediate(outermost);
    EXPECT_EQ(leaf->rootCanvas(), second) << "and removed again";
    Object::DestroyImmediate(second);
    EXPECT_EQ(leaf->rootCanvas(), nullptr) << "no canvas left above";
    ExpectRect(leaf->WorldRect(), {0, 0, 0, 0});

    // A nested canvas lays out inside its parent; taken out on its own it is the whole screen.
    GameObject* nested = GameObject::CreateUI("nested", first->transform());
    Place(nested->MakeRectTransform(), 50, 60, 300, 200);
    nested->AddComponent<Canvas>();
    ExpectRect(nested->MakeRectTransform()->CanvasRect(), {50, 60, 300, 200});
    // As a root canvas its rectangle comes from the reference size, and the placement given above
    // no longer counts.
    nested->transform()->SetParent(nullptr, false);
    ExpectRect(nested->MakeRectTransform()->CanvasRect(), {0, 0, 1280, 720});
}

TEST_F(UiRectTransformTest, AChildFollowsItsParentBecomingAUiObject) {
    Canvas* canvas = MakeCanvas("canvas");
    GameObject* plain = GameObject::Create("plain", canvas->transform());
    RectTransform* child = GameObject::CreateUI("child", plain->transform())->MakeRectTransform();
    child->SetAnchors({0, 0}, {1, 1});
    child->SetSizeDelta({0, 0});
    ExpectRect(child->CanvasRect(), {0, 0, 0, 0});  // outside a UI parent: no area to stretch

    // The parent's transform is swapped after the child was laid out, so the empty rectangle
    // worked out above must not be kept.
    Place(plain->MakeRectTransform(), 100, 50, 400, 300);
    ExpectRect(child->CanvasRect(), {100, 50, 400, 300});  // stretched over the new rectangle
}

}  // namespace
}  // namespace platform::test
