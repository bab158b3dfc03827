/*
 * Builds small scenes in code, has the renderer draw them into an in-memory surface and compares
 * single pixels with colours and positions worked out by hand. The fixture's helpers place
 * cameras, world shapes and canvas graphics, so a test can turn world units or canvas units into
 * the pixel to probe. Draw renders whatever the scene holds at that moment without running a
 * frame; tests that depend on animators call Step first, and those that depend on the debug
 * overlay call DebugGui::Collect first. Text cannot be compared pixel by pixel, so its tests
 * measure where the bright pixels fall.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "gameplay/DayAndNightControl.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorIKReceiver.h"
#include "platform/app/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/Texture.h"
#include "platform/render/WorldShape.h"
#include "platform/ui/Button.h"
#include "platform/ui/DebugGui.h"
#include "platform/ui/GuiDrawer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiNavigation.h"

namespace desktop::test {
namespace {

using namespace platform;

// The surface is half the canvas's reference size: one canvas unit is half a pixel.
constexpr int kWidth = 640;
// The middle of the picture is pixel (320, 180), which the probes below use as the world's origin.
constexpr int kHeight = 360;

// Holds out its hands where the test says, at the weights it says.
class Carrier : public Component, public AnimatorIKReceiver {
public:
    glm::vec3 left{0.0f}, right{0.0f};
    // The right hand starts without weight: its goal is set all the same, which lets a test show
    // that a weightless goal draws nothing and then raise the weight.
    float leftWeight = 1.0f, rightWeight = 0.0f;
    void OnAnimatorIK(Animator& animator) override {
        animator.SetIKPosition(Animator::IKGoal::LeftHand, left);
        animator.SetIKPositionWeight(Animator::IKGoal::LeftHand, leftWeight);
        animator.SetIKPosition(Animator::IKGoal::RightHand, right);
        animator.SetIKPositionWeight(Animator::IKGoal::RightHand, rightWeight);
    }
};

// Draws a fixed debug panel: a box and a vertical slider it keeps the value of.
class DebugPanel : public Component, public GuiDrawer {
public:
    // In window pixels from the top left, not canvas units: x 20 to 220, y 20 to 80. The overlay
    // test probes (100, 50) inside it and (100, 10) above it.
    Rect box{20, 20, 200, 60};
    // The track runs from y = 40 to 240, so a value of 0.25 puts the thumb's centre at 40 + 0.25 *
    // 200 = 90.
    Rect slider{300, 40, 20, 200};
    float value = 0.25f;
    // The order of the calls matters: the overlay test reads the slider as the second collected
    // command. The returned value is stored back, so a value the test assigns is the one the next
    // collection passes in.
    void OnGUI() override {
        DebugGui::Box(box, "");
        value = DebugGui::VerticalSlider(slider, value, 0.0f, 1.0f);
    }
};

// Sets up a renderer of known size for each test and holds the helpers that build scenes and
// measure pictures. The helpers return plain pointers to components that belong to their game
// objects, so they are not to be deleted by a test.
class RendererTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        MakeRenderer(kWidth, kHeight);
    }

    // The camera hangs above the origin, which therefore lands in the middle of the picture. World
    // x runs to the right on screen and world z runs up.
    static Camera* MakeCamera(glm::vec4 background) {
        GameObject* object = GameObject::Create("Camera");
        object->transform()->SetPosition({0.0f, 10.0f, 0.0f});
        Camera* camera = object->AddComponent<Camera>();
        // The size is half the visible height: ten world units over 360 pixels.
        camera->SetOrthographicSize(5.0f);  // 36 pixels per unit
        camera->SetBackgroundColor(background);
        return camera;
    }

    // Shapes at the same position are told apart by their layer, the higher one drawn on top. The
    // size is in world units, so a width of 2 covers 72 pixels.
    static WorldShape* MakeShape(ShapeKind kind, glm::vec3 position, glm::vec2 size,
                                 glm::vec4 color, int layer) {
        GameObject* object = GameObject::Create("Shape");
        object->transform()->SetPosition(position);
        WorldShape* shape = object->AddComponent<WorldShape>();
        shape->SetKind(kind);
        shape->SetSize(size);
        shape->SetColor(color);
        shape->SetDrawLayer(layer);
        return shape;
    }

    // A rectangle at (x, y) from the canvas's lower-left corner, w by h canvas units.
    template <class T>
    static T* MakeGraphic(Canvas* canvas, float x, float y, float w, float h) {
        GameObject* object = GameObject::CreateUI("Graphic", canvas->transform());
        RectTransform* rect = object->MakeRectTransform();
        // With both anchors and the pivot in the lower-left corner, the anchored position is the
        // rectangle's own lower-left corner and the size delta is its full size. Other anchors
        // would make both depend on the canvas's size.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({x, y});
        rect->SetSizeDelta({w, h});
        return object->AddComponent<T>();
    }

    // A point of a canvas rectangle given as fractions of it (fy from the bottom).
    static glm::vec2 Inside(Canvas* canvas, float x, float y, float w, float h, float fx,
                            float fy) {
        // For the rectangle 100, 100, 200, 100 and the fractions 0.5, 0.5 this is canvas point
        // (200, 150). That is pixel (100, 285), since screen y counts down from the top: 360 - 150
        // / 2.
        return canvas->CanvasToScreen({x + w * fx, y + h * fy});
    }

    void Draw() { renderer_->DrawFrame(); }

    // Pixels brighter than the black background inside and outside a screen rectangle.
    struct Ink {
        // The extremes start crossed over, top at the bottom of the picture and bottom at the top,
        // so the first pixel found sets both. The centroid, top and bottom cover the inside pixels
        // alone.
        int inside = 0;
        int outside = 0;
        glm::vec2 centroid{0.0f};
        int top = kHeight, bottom = 0;
    };
    // Scans 640 by 360 pixels, so it suits the surface made in SetUp. It needs a black background,
    // which a test gets by making no camera.
    Ink InkAround(const Rect& r) const {
        Ink ink;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                Pixel p = At(x, y);
                // The limit is on the sum of the three channels, so the faint edges of smoothed
                // letters do not count as ink.
                if (p[0] + p[1] + p[2] < 120) continue;
                // A pixel is judged by its centre, half a pixel in from its corner, so one on the
                // border counts on one side or the other but not on both.
                if (r.Contains({x + 0.5f, y + 0.5f})) {
                    ++ink.inside;
                    ink.centroid += glm::vec2(x, y);
                    ink.top = std::min(ink.top, y);
                    ink.bottom = std::max(ink.bottom, y);
                } else {
                    ++ink.outside;
                }
            }
        }
        // Until here the centroid is a plain sum. Without ink it stays at zero instead of being
        // divided by zero.
        if (ink.inside) ink.centroid /= static_cast<float>(ink.inside);
        return ink;
    }
};

TEST_F(RendererTest, WorldShapesDrawFromAboveInLayersOverTheCameraBackground) {
    MakeCamera({0, 0, 1, 1});
    // Both boxes share one position, so nothing but the layer can decide which is seen. The red
    // one reaches 36 pixels from the middle and the yellow one 18, which puts the probe 27 pixels
    // out on red alone.
    MakeShape(ShapeKind::Box, {0, 0, 0}, {2, 2}, {1, 0, 0, 1}, 0);
    MakeShape(ShapeKind::Box, {0, 0, 0}, {1, 1}, {1, 1, 0, 1}, 1);
    MakeShape(ShapeKind::Disc, {4, 0, 2}, {2, 2}, {0, 1, 0, 1}, 0);
    Draw();
    EXPECT_TRUE(Near(At(320, 180), Rgb(255, 255, 0))) << "the higher layer is on top";
    EXPECT_TRUE(Near(At(320 + 27, 180), Rgb(255, 0, 0))) << "the lower box shows around it";
    EXPECT_TRUE(Near(At(320 + 4 * 36, 180 - 2 * 36), Rgb(0, 255, 0))) << "+z is up on screen";
    // The mirrored point below the middle must be background, or a picture drawn upside down could
    // go unnoticed.
    EXPECT_TRUE(Near(At(320 + 4 * 36, 180 + 2 * 36), Rgb(0, 0, 255)));
    EXPECT_TRUE(Near(At(5, 5), Rgb(0, 0, 255)));
}

TEST_F(RendererTest, OnAWindowOfAnotherShapeTheWorldKeepsToTheCanvasPictureBetweenBars) {
    struct Case {
        const char* what;
        int width, height;
        Rect picture;  // where a landscape canvas lands
    };
    // The canvas picture is 16 to 9. In 640 by 480 the width limits it to 360 high, leaving 120
    // rows, 60 on each side; in 800 by 360 the height limits it to 640 wide, leaving 80 columns on
    // each side.
    const Case cases[] = {
        {"taller: bars above and below", 640, 480, {0, 60, 640, 360}},
        {"wider: bars at the sides", 800, 360, {80, 0, 640, 360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        // The renderer goes before its surface is freed, so it is never left with a target that no
        // longer exists. MakeRenderer then makes both anew at the size of the case.
        renderer_.reset();
        SDL_FreeSurface(surface_);
        MakeRenderer(c.width, c.height);
        MakeCamera({0, 0, 1, 1});
        // Eight units wide, so its edge lies four units, or 144 pixels, from the middle. The
        // probes at 3.5 and 4.5 units below sit on either side of that edge.
        MakeShape(ShapeKind::Box, {0, 0, 0}, {8, 2}, {1, 0, 0, 1}, 0);
        Canvas* canvas = MakeCanvas();
        MakeGraphic<Image>(canvas, 0, 0, 100, 100)->SetColor({0, 1, 0, 1});
        Draw();
        const Rect& p = c.picture;
        EXPECT_TRUE(Near(At(p.center()), Rgb(255, 0, 0))) << "the world is centred in the picture";
        EXPECT_TRUE(Near(At(p.x + 5, p.y + 5), Rgb(0, 0, 255))) << "its background fills it";
        EXPECT_TRUE(Near(At(p.x + 10, p.y + p.height - 10), Rgb(0, 255, 0)))
            << "the canvas's corner is the picture's";
        // Two opposite corners, one in each bar, whether the bars lie above and below or at the
        // sides.
        for (glm::vec2 bar : {glm::vec2(2, 2), glm::vec2(c.width - 3, c.height - 3)})
            EXPECT_TRUE(Near(At(bar), Rgb(0, 0, 0))) << "a bar at " << bar.x << ", " << bar.y;
        // The picture's height holds the camera's ten units: 36 pixels each here.
        const glm::vec2 centre = p.center();
        EXPECT_TRUE(Near(At(centre.x + 3.5f * 36, centre.y), Rgb(255, 0, 0)))
            << "the scale follows the picture, not the window";
        // In the taller window a scale taken from the window would be 480 / 10 = 48 pixels per
        // unit. The box would then reach 192 pixels out and cover this point, which is 162 out.
        EXPECT_TRUE(Near(At(centre.x + 4.5f * 36, centre.y), Rgb(0, 0, 255)));
    }
}

TEST_F(RendererTest, ShapesAreLitByTheAmbientSkyAndTheLight) {
    MakeCamera({0, 0, 0, 1});
    MakeShape(ShapeKind::Box, {0, 0, 0}, {2, 2}, {1, 0.5f, 0, 1}, 0)->SetHeight(0.0f);
    // Sky light alone scales each channel: 1 * 0.5 * 255 rounds to 128 and 0.5 * 0.5 * 255 to 64.
    RenderSettings::SetAmbientSkyColor({0.5f, 0.5f, 0.5f});
    Draw();
    EXPECT_TRUE(Near(At(320, 180), Rgb(128, 64, 0)));
    GameObject* sun = GameObject::Create("Sun");
    // A quarter turn about x points the light straight down, so it strikes the top of the box at
    // full strength.
    sun->transform()->SetEulerAngles({90, 0, 0});
    sun->AddComponent<DirectionalLight>()->SetIntensity(1.0f);
    // With the light held at 1.15, green becomes 0.5 * 1.15 * 255 = 146.6, so 147, while red
    // passes 255 and is clamped.
    Draw();
    // 0.5 of sky and 1.0 of sun make 1.5, held to 1.15 so full sun does not wash colours out.
    EXPECT_TRUE(Near(At(320, 180), Rgb(255, 147, 0))) << "the light is held, colours clamped";
}

TEST_F(RendererTest, WithoutACameraOnlyTheUiDrawsOverBlack) {
    Camera* camera = MakeCamera({0, 0, 1, 1});
    MakeShape(ShapeKind::Box, {0, 0, 0}, {2, 2}, {1, 0, 0, 1}, 0);
    // With its camera disabled the scene loses both the red box and the blue background, so the
    // middle must turn black.
    camera->SetEnabled(false);
    Canvas* canvas = MakeCanvas();
    MakeGraphic<Image>(canvas, 0, 0, 100, 100)->SetColor({0, 1, 0, 1});
    Draw();
    EXPECT_TRUE(Near(At(320, 180), Rgb(0, 0, 0)));
    // The image is 100 canvas units square, 50 pixels, and this is the middle of it, counted from
    // the lower-left corner.
    EXPECT_TRUE(Near(At(25, kHeight - 25), Rgb(0, 255, 0)));
}

TEST_F(RendererTest, ImagesDrawInCanvasPixelsWithTheirAlpha) {
    MakeCamera({0, 0, 1, 1});
    Canvas* canvas = MakeCanvas();
    MakeGraphic<Image>(canvas, 100, 100, 200, 100)->SetColor({0, 1, 0, 1});
    MakeGraphic<Image>(canvas, 800, 400, 200, 200)->SetColor({1, 1, 1, 0.5f});
    Draw();
    EXPECT_TRUE(Near(At(Inside(canvas, 100, 100, 200, 100, 0.5f, 0.5f)), Rgb(0, 255, 0)));
    // Canvas x = 100 is pixel 50, so column 49 is the last one outside. Row 285 is halfway up the
    // panel, which leaves the left edge as the thing tested.
    EXPECT_TRUE(Near(At(49, 285), Rgb(0, 0, 255))) << "the panel ends at canvas x = 100";
    // White at half alpha over blue: red and green rise from 0 to 127.5, and blue is 255 in both
    // and stays.
    EXPECT_TRUE(Near(At(Inside(canvas, 800, 400, 200, 200, 0.5f, 0.5f)), Rgb(128, 128, 255)));
}

TEST_F(RendererTest, FilledImagesShowTheirFillAmountFromTheirOrigin) {
    struct Case {
        const char* name;
        FillMethod method;
        FillOrigin origin;
        bool clockwise;
        float amount;
        std::vector<glm::vec2> filled, empty;  // fractions of the rectangle, y from the bottom
    };
    // A quarter turn clockwise from the top covers the upper-right quadrant and anticlockwise the
    // upper-left. Half a turn clockwise from the bottom passes through the left side. At 0.95 from
    // the right the gap is the last 18 degrees, just above the right-hand edge, so even the point
    // at (0.9, 0.9), 45 degrees up, is filled.
    const Case cases[] = {
        {"left half",
         FillMethod::Horizontal,
         FillOrigin::Left,
         true,
         0.5f,
         {{0.25f, 0.5f}},
         {{0.75f, 0.5f}}},
        {"right half",
         FillMethod::Horizontal,
         FillOrigin::Right,
         true,
         0.5f,
         {{0.75f, 0.5f}},
         {{0.25f, 0.5f}}},
        {"bottom quarter",
         FillMethod::Vertical,
         FillOrigin::Bottom,
         true,
         0.25f,
         {{0.5f, 0.1f}},
         {{0.5f, 0.5f}, {0.5f, 0.9f}}},
        {"top quarter",
         FillMethod::Vertical,
         FillOrigin::Top,
         true,
         0.25f,
         {{0.5f, 0.9f}},
         {{0.5f, 0.5f}, {0.5f, 0.1f}}},
        {"radial from the top, clockwise",
         FillMethod::Radial360,
         FillOrigin::Top,
         true,
         0.25f,
         {{0.75f, 0.75f}},
         {{0.25f, 0.75f}, {0.75f, 0.25f}, {0.25f, 0.25f}}},
        {"radial from the top, anticlockwise",
         FillMethod::Radial360,
         FillOrigin::Top,
         false,
         0.25f,
         {{0.25f, 0.75f}},
         {{0.75f, 0.75f}, {0.75f, 0.25f}}},
        {"radial half from the bottom",
         FillMethod::Radial360,
         FillOrigin::Bottom,
         true,
         0.5f,
         {{0.25f, 0.5f}, {0.1f, 0.9f}, {0.1f, 0.1f}},
         {{0.75f, 0.5f}, {0.9f, 0.9f}}},
        {"radial almost full",
         FillMethod::Radial360,
         FillOrigin::Right,
         true,
         0.95f,
         {{0.9f, 0.1f}, {0.1f, 0.1f}, {0.1f, 0.9f}, {0.9f, 0.9f}},
         {}},
        {"nothing",
         FillMethod::Horizontal,
         FillOrigin::Left,
         true,
         0.0f,
         {},
         {{0.1f, 0.5f}, {0.5f, 0.5f}}},
    };
    Canvas* canvas = MakeCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image* image = MakeGraphic<Image>(canvas, 200, 100, 400, 400);
        image->SetColor({1, 0, 0, 1});
        // The method, origin, direction and amount that follow are those of a filled image, so the
        // type is set along with them.
        image->SetType(ImageType::Filled);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        Draw();
        for (glm::vec2 f : c.filled)
            EXPECT_TRUE(Near(At(Inside(canvas, 200, 100, 400, 400, f.x, f.y)), Rgb(255, 0, 0)))
                << f.x << ", " << f.y;
        for (glm::vec2 f : c.empty)
            EXPECT_TRUE(Near(At(Inside(canvas, 200, 100, 400, 400, f.x, f.y)), Rgb(0, 0, 0)))
                << f.x << ", " << f.y;
        // Removed at once, because no frame ends between the cases: an image left for the end of
        // the frame would still be drawn under the next one and show red where that one is empty.
        Object::DestroyImmediate(image->gameObject());
    }
}

TEST_F(RendererTest, ButtonFacesAreTintedByTheirState) {
    Canvas* canvas = MakeCanvas();
    Image* face = MakeGraphic<Image>(canvas, 400, 300, 300, 100);
    face->SetColor({0.2f, 0.4f, 0.8f, 1});
    Button* button = face->gameObject()->AddComponent<Button>();
    glm::vec2 centre = Inside(canvas, 400, 300, 300, 100, 0.5f, 0.5f);
    // Draws afresh and sums the channels of the middle pixel, a plain measure of brightness for
    // comparing the states.
    auto look = [&] {
        Draw();
        Pixel p = At(centre);
        return p[0] + p[1] + p[2];
    };
    int normal = look();
    // The normal state leaves the face's own colour alone: 0.2, 0.4 and 0.8 of 255.
    EXPECT_TRUE(Near(At(centre), Rgb(51, 102, 204)));
    // The steps build on each other: the pointer has to be over the face before the press, and the
    // highlighted look is taken before the button goes down.
    EventSystem::PointerMove(centre);
    int highlighted = look();
    EventSystem::PointerDown(centre);
    int pressed = look();
    EventSystem::PointerUp(centre);
    // The pointer is released and moved off the face first, so the last picture shows the disabled
    // look and not a leftover of hovering or pressing.
    EventSystem::PointerMove({0, 0});
    button->SetInteractable(false);
    Draw();
    Pixel disabled = At(centre);
    EXPECT_GT(highlighted, normal);
    EXPECT_LT(pressed, normal);
    EXPECT_FALSE(Near(disabled, Rgb(51, 102, 204), 10)) << "a disabled face looks different";
    // The gap between blue and red is 153 on the normal face; a smaller gap means less colour,
    // whatever the brightness.
    EXPECT_LT(disabled[2] - disabled[0], 204 - 51) << "and greyer";
}

TEST_F(RendererTest, TheFocusedButtonIsRingedBrightInsideDarkOnLightAndDarkScreensAlike) {
    Canvas* canvas = MakeCanvas();
    // Covers canvas x 0 to 640, the left 320 pixels. The right half stays black, as there is no
    // camera.
    MakeGraphic<Image>(canvas, 0, 0, 640, 720)->SetColor({0.95f, 0.95f, 0.95f, 1});  // light half
    struct Side {
        const char* what;
        float x;  // canvas units; the face is 200 × 100 at height 300
        glm::vec4 face;
        Pixel around;
    };
    // The faces start at pixel columns 100 and 420, one in each half. The light surround is 0.95 *
    // 255 = 242.25, read back as 242.
    const Side sides[] = {
        {"a light button on a light screen", 200, {0.85f, 0.85f, 0.85f, 1}, Rgb(242, 242, 242)},
        {"a dark button on a dark screen", 840, {0.10f, 0.12f, 0.16f, 1}, Rgb(0, 0, 0)},
    };
    std::vector<Button*> buttons;
    for (const Side& side : sides) {
        Image* face = MakeGraphic<Image>(canvas, side.x, 300, 200, 100);
        face->SetColor(side.face);
        buttons.push_back(face->gameObject()->AddComponent<Button>());
    }
    auto pixelOf = [](glm::vec4 c) {
        // Adding a half before the cut to whole numbers rounds to the nearest: 0.85 * 255 + 0.5 =
        // 217.25 gives 217.
        glm::ivec3 v = glm::ivec3(glm::vec3(c) * 255.0f + 0.5f);
        return Rgb(v.r, v.g, v.b);
    };
    UiNavigation::Navigate(NavigationIntent::Right);  // shows the focus
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Side& side = sides[i];
        SCOPED_TRACE(side.what);
        // If the button refuses the focus the probes below mean nothing, so the test stops here.
        ASSERT_TRUE(UiNavigation::Focus(buttons[i]));
        Draw();
        // Half a pixel per unit: the face's left edge is at x / 2, its top at 160; the bright
        // band is 2 pixels wide, the dark one 1.
        const int left = static_cast<int>(side.x / 2), middle = 185;
        // For the first button the face starts at column 100: columns 99 and 98 are bright, 97 is
        // dark and 95 is plain background again. Row 185 is halfway down the face, which runs from
        // 160 to 210.
        EXPECT_TRUE(Near(At(left - 1, middle), Rgb(255, 214, 10))) << "bright next to the face";
        EXPECT_TRUE(Near(At(left - 2, middle), Rgb(255, 214, 10)));
        EXPECT_TRUE(Near(At(left - 3, middle), Rgb(16, 16, 20))) << "dark around it";
        EXPECT_TRUE(Near(At(left - 5, middle), side.around)) << "and nothing further out";
        EXPECT_TRUE(Near(At(left + 50, 159), Rgb(255, 214, 10))) << "above the face too";
        EXPECT_TRUE(Near(At(left + 50, 185), pixelOf(side.face))) << "the face itself is untouched";
        // Picks the other of the two entries, so this holds for exactly two sides.
        const Side& other = sides[1 - i];
        const int otherLeft = static_cast<int>(other.x / 2);
        EXPECT_TRUE(Near(At(otherLeft - 1, middle), other.around)) << "only the focus is ringed";
    }
}

TEST_F(RendererTest, RawImagesShowTheirUvWindowAndUploadEachTextureOnce) {
    // Red, green / blue, white: rows from the top.
    auto texture =
        std::make_shared<Texture>(2, 2,
                                  std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0,
                                                            255, 255, 255, 255, 255, 255});
    Canvas* canvas = MakeCanvas();
    RawImage* whole = MakeGraphic<RawImage>(canvas, 100, 100, 400, 400);
    whole->SetTexture(texture);
    RawImage* corner = MakeGraphic<RawImage>(canvas, 700, 100, 400, 400);
    corner->SetTexture(texture);
    // The window is measured from the lower-left corner while the pixel rows are stored from the
    // top, so the upper half in v is the first row, and its right texel is green.
    corner->SetUvRect({0.5f, 0.5f, 0.5f, 0.5f});  // the upper-right texel
    Draw();
    EXPECT_TRUE(Near(At(Inside(canvas, 100, 100, 400, 400, 0.25f, 0.75f)), Rgb(255, 0, 0)));
    EXPECT_TRUE(Near(At(Inside(canvas, 100, 100, 400, 400, 0.75f, 0.75f)), Rgb(0, 255, 0)));
    EXPECT_TRUE(Near(At(Inside(canvas, 100, 100, 400, 400, 0.25f, 0.25f)), Rgb(0, 0, 255)));
    EXPECT_TRUE(Near(At(Inside(canvas, 100, 100, 400, 400, 0.75f, 0.25f)), Rgb(255, 255, 255)));
    EXPECT_TRUE(Near(At(Inside(canvas, 700, 100, 400, 400, 0.25f, 0.25f)), Rgb(0, 255, 0)));
    EXPECT_TRUE(Near(At(Inside(canvas, 700, 100, 400, 400, 0.75f, 0.75f)), Rgb(0, 255, 0)));
    // Two images share the one texture, and the cache counts textures, not images.
    EXPECT_EQ(renderer_->CachedTextureCount(), 1u);
    Draw();
    EXPECT_EQ(renderer_->CachedTextureCount(), 1u);

    // Both images and the test's own pointer have to let go before the texture can die. The count
    // falls at the next Draw, which shows that the cache itself does not keep a texture alive.
    whole->SetTexture(nullptr);
    corner->SetTexture(nullptr);
    texture.reset();
    Draw();
    EXPECT_EQ(renderer_->CachedTextureCount(), 0u) << "a texture gone is dropped";
}

TEST_F(RendererTest, ARawImageShowsEachNewPictureOfItsTextureAndNothingOnceItIsEmptied) {
    // A video surface: one texture whose pixels change from frame to frame.
    auto solid = [](int size, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        std::vector<std::uint8_t> rgba;
        // Four bytes per pixel, opaque: a size of 2 gives 16 bytes, matching the width and height
        // passed with it.
        for (int i = 0; i < size * size; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
        return rgba;
    };
    auto surface = std::make_shared<Texture>(2, 2, solid(2, 255, 0, 0));
    Canvas* canvas = MakeCanvas();
    RawImage* view = MakeGraphic<RawImage>(canvas, 100, 100, 400, 400);
    view->SetTexture(surface);
    const glm::vec2 middle = Inside(canvas, 100, 100, 400, 400, 0.5f, 0.5f);
    Draw();
    EXPECT_TRUE(Near(At(middle), Rgb(255, 0, 0)));

    // The texture object stays the same and so does its size, so the renderer has to notice the
    // new contents and cannot go by the pointer alone.
    surface->ReplacePixels(2, 2, solid(2, 0, 255, 0));
    Draw();
    EXPECT_TRUE(Near(At(middle), Rgb(0, 255, 0))) << "the same size is updated in place";
    EXPECT_EQ(renderer_->CachedTextureCount(), 1u);

    // The count must stay at one afterwards: the upload of the old size is replaced, not kept
    // beside the new one.
    surface->ReplacePixels(4, 4, solid(4, 0, 0, 255));
    Draw();
    EXPECT_TRUE(Near(At(middle), Rgb(0, 0, 255))) << "a new size is uploaded anew";
    EXPECT_EQ(renderer_->CachedTextureCount(), 1u);

    // A texture of no size has nothing to upload, and its earlier upload must go too, though the
    // image still refers to it.
    surface->ReplacePixels(0, 0, {});
    Draw();
    EXPECT_TRUE(Near(At(middle), Rgb(0, 0, 0))) << "an emptied texture shows nothing";
    EXPECT_EQ(renderer_->CachedTextureCount(), 0u);
}

TEST_F(RendererTest, TextSetsItsInkInsideItsRectangleAtItsAlignment) {
    if (!renderer_->Text().HasFont()) GTEST_SKIP() << "no DejaVu Sans on this machine";
    struct Case {
        TextAnchor alignment;
        glm::vec2 where;  // expected centroid as fractions of the rectangle, y down
    };
    // The centroid is that of a whole word, so it lies somewhat in from the corner. The expected
    // values are rough and the tolerances wide, since the exact letter shapes are not the point.
    const Case cases[] = {
        {TextAnchor::UpperLeft, {0.15f, 0.2f}},
        {TextAnchor::MiddleCenter, {0.5f, 0.5f}},
        {TextAnchor::LowerRight, {0.85f, 0.8f}},
    };
    Canvas* canvas = MakeCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        Text* text = MakeGraphic<Text>(canvas, 200, 200, 800, 300);
        text->SetText("Cell");
        text->SetFontSize(60);
        text->SetAlignment(c.alignment);
        Draw();
        Rect r = text->rectTransform()->WorldRect();
        Ink ink = InkAround(r);
        EXPECT_GT(ink.inside, 100);
        EXPECT_EQ(ink.outside, 0);
        // Turns the centroid from pixels into fractions of the rectangle, which is 400 by 150
        // pixels here, so it can be held against the expected place.
        glm::vec2 at = (ink.centroid - r.min()) / r.size();
        EXPECT_NEAR(at.x, c.where.x, 0.12f);
        EXPECT_NEAR(at.y, c.where.y, 0.15f);
        // Gone before the next case draws, or its letters would count as ink of the next text.
        Object::DestroyImmediate(text->gameObject());
    }
}

TEST_F(RendererTest, TextWrapsAtItsWidthAndBestFitShrinksItToFit) {
    if (!renderer_->Text().HasFont()) GTEST_SKIP() << "no DejaVu Sans on this machine";
    Canvas* canvas = MakeCanvas();
    const std::string words = "one two three four five six seven eight nine ten";
    Text* text = MakeGraphic<Text>(canvas, 100, 100, 300, 600);
    text->SetText(words);
    text->SetFontSize(40);
    // Taken once for the three measurements: the rectangle of 150 by 300 pixels is fixed by its
    // size, not by the text in it.
    Rect r = text->rectTransform()->WorldRect();
    text->SetWrap(false);
    Draw();
    Ink line = InkAround(r);
    EXPECT_GT(line.outside, 0) << "an unwrapped line runs past the rectangle";
    text->SetWrap(true);
    Draw();
    Ink wrapped = InkAround(r);
    EXPECT_EQ(wrapped.outside, 0);
    // The line's height is measured on the part inside the rectangle. More than three times that
    // height means the words really went onto several lines and were not just cut off.
    EXPECT_GT(wrapped.bottom - wrapped.top, 3 * (line.bottom - line.top));

    // Wrapping is off again and the font far too large, so shrinking is the one way left to get
    // the whole line inside.
    text->SetWrap(false);
    text->SetFontSize(120);
    text->SetMinFontSize(8);
    text->SetBestFit(true);
    Draw();
    Ink fitted = InkAround(r);
    // Without this check a text that drew nothing would pass the next one.
    EXPECT_GT(fitted.inside, 50);
    EXPECT_EQ(fitted.outside, 0);
}

TEST_F(RendererTest, ARowOfButtonsTakesTwoDrawCalls) {
    if (!renderer_->Text().HasFont()) GTEST_SKIP() << "no DejaVu Sans on this machine";
    Canvas* canvas = MakeCanvas();
    // Eight buttons, 150 units apart and 140 wide, so neighbours do not overlap.
    UiBuilder ui(canvas->transform());
    for (int i = 0; i < 8; ++i)
        ui.AddButton("B" + std::to_string(i),
                     {.anchor = {0, 0.5f}, .position = {80.0f + 150 * i, 0}, .size = {140, 48}},
                     "OK");
    Draw();
    // Faces share the plain-colour batch, labels share the one "OK" texture.
    EXPECT_EQ(renderer_->LastDrawCalls(), 2u);
    // Eight faces and eight labels are still separate entries in the list; they are merged when
    // drawn.
    EXPECT_EQ(BuildDrawList().size(), 16u);
}

TEST_F(RendererTest, HandGoalsOfSteppedAnimatorsShowAsDiscsOverTheShapes) {
    MakeCamera({0, 0, 0, 1});
    MakeShape(ShapeKind::Box, {2, 0, 0}, {2, 2}, {0, 0, 1, 1}, 0);  // a parcel under the hand
    GameObject* guard = GameObject::Create("Guard");
    Carrier* hands = guard->AddComponent<Carrier>();
    // At 36 pixels per unit the left goal lands on pixel (392, 180), the middle of the parcel, and
    // the right one on (212, 72), over bare background.
    hands->left = {2, 0, 0};
    hands->right = {-3, 0, 3};
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Carry", std::make_shared<AnimationClip>("Carry", 1.0f));
    Animator* animator = guard->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(controller);
    const glm::vec2 left(320 + 2 * 36, 180), right(320 - 3 * 36, 180 - 3 * 36);
    const Pixel skin = Rgb(237, 194, 153);

    // The step is what makes the animator ask the carrier for its goals; a Draw alone would have
    // none to show.
    Step();
    Draw();
    EXPECT_TRUE(Near(At(left), skin)) << "over the parcel";
    // Twelve pixels out is a third of a unit: past the disc, but well within the parcel, which
    // reaches 36.
    EXPECT_TRUE(Near(At(left + glm::vec2(12, 0)), Rgb(0, 0, 255))) << "a small disc";
    EXPECT_TRUE(Near(At(right), Rgb(0, 0, 0))) << "a goal without weight is not shown";

    hands->rightWeight = 1.0f;
    Step();
    Draw();
    EXPECT_TRUE(Near(At(right), skin));

    animator->SetEnabled(false);  // keeps the goals of its last step, which are not this frame's
    Step();
    Draw();
    EXPECT_TRUE(Near(At(left), Rgb(0, 0, 255)));
    EXPECT_TRUE(Near(At(right), Rgb(0, 0, 0)));
}

TEST_F(RendererTest, ShadowsFadeWithTheirLight) {
    MakeCamera({0.5f, 0.5f, 0.5f, 1});
    MakeShape(ShapeKind::Box, {0, 0, 0}, {2, 2}, {1, 1, 1, 1}, 0)->SetHeight(2.0f);
    GameObject* object = GameObject::Create("Sun");
    // Tilted by 45 degrees so that the tall box throws its shadow to one side; from straight above
    // it would lie hidden under the box. The side is read from the light's direction below.
    object->transform()->SetEulerAngles({45, 0, 0});
    DirectionalLight* sun = object->AddComponent<DirectionalLight>();
    // Just past the box's edge on the side away from the light (+z is up on screen).
    const glm::vec2 beside(320, sun->direction().z > 0 ? 180 - 36 - 6 : 180 + 36 + 6);
    struct Case {
        float intensity;
        bool shadow;
    };
    // The same light is changed between draws. At zero there must be no shadow at all, so the
    // point beside the box is the plain background, 0.5 * 255 as 128.
    for (Case c : {Case{1.0f, true}, Case{0.5f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.intensity);
        sun->SetIntensity(c.intensity);
        Draw();
        EXPECT_EQ(!Near(At(beside), Rgb(128, 128, 128)), c.shadow);
        // Thirty pixels from the middle, still on the box, on the side facing the light. It must
        // be white even at intensity 0, so the sky light alone is enough for that.
        EXPECT_TRUE(Near(At(320, 180 + (beside.y < 180 ? 30 : -30)), Rgb(255, 255, 255)))
            << "the box itself, lit";
    }
}

TEST_F(RendererTest, TheDayClockDarkensAndTintsTheSceneAndNightStaysReadable) {
    MakeCamera({0.08f, 0.09f, 0.10f, 1});
    // The floor spans columns 140 to 284 and the wall 356 to 500, so each probe in look reads one
    // surface.
    MakeShape(ShapeKind::Box, {-3, 0, 0}, {4, 4}, {0.6f, 0.6f, 0.6f, 1}, 0)->SetHeight(0.0f);
    MakeShape(ShapeKind::Box, {3, 0, 0}, {4, 4}, {0.25f, 0.22f, 0.2f, 1}, 0)->SetHeight(0.0f);
    GameObject* sunObject = GameObject::Create("Sun");
    DirectionalLight* sun = sunObject->AddComponent<DirectionalLight>();
    sun->SetIntensity(0.75f);
    auto* day = GameObject::Create("Day and Night Controller")->AddComponent<DayAndNightControl>();
    day->directionalLight = sun;
    day->lightIntensity = 0.75f;
    // Sets the light for a given time of day directly instead of running frames, so each picture
    // belongs to an exact time: 0.5 is day and 0 is night. Returns the floor's pixel, then the
    // wall's.
    auto look = [&](float t) {
        day->UpdateLight(t);
        Draw();
        return std::pair{At(320 - 3 * 36, 180), At(320 + 3 * 36, 180)};
    };
    auto sum = [](Pixel p) { return p[0] + p[1] + p[2]; };
    auto [dayFloor, dayWall] = look(0.5f);
    // Night has to be drawn last, because the final check reads the background from the picture
    // still on the surface.
    auto [nightFloor, nightWall] = look(0.0f);
    EXPECT_LT(sum(nightFloor), sum(dayFloor) * 6 / 10) << "night is darker";
    // Blue minus red has to grow by more than 10, which tells a shift of hue from mere darkening.
    EXPECT_GT(nightFloor[2] - nightFloor[0], dayFloor[2] - dayFloor[0] + 10) << "and bluer";
    EXPECT_GT(sum(nightFloor) - sum(nightWall), 60) << "floor and walls still tell apart";
    EXPECT_GT(sum(nightFloor) - sum(At(2, 2)), 100) << "and the floor from the dark outside";
}

TEST_F(RendererTest, TheDebugOverlayDrawsOverTheUiAndUnderModalCanvases) {
    Canvas* canvas = MakeCanvas();
    MakeGraphic<Image>(canvas, 0, 0, 1280, 720)->SetColor({0, 0.8f, 0, 1});
    DebugPanel* panel = GameObject::Create("Panel")->AddComponent<DebugPanel>();
    // Collecting records the panel's commands and Draw shows what was recorded last, so a changed
    // value needs a new Collect before it can be seen.
    DebugGui::Collect();
    Draw();
    EXPECT_FALSE(Near(At(100, 50), Rgb(0, 204, 0), 20)) << "the box covers the game's UI";
    EXPECT_TRUE(Near(At(100, 10), Rgb(0, 204, 0))) << "above the box";

    // The thumb of a slider a quarter down sits a quarter down its track.
    Rect thumb = Renderer::SliderThumb(DebugGui::Commands()[1]);
    EXPECT_FLOAT_EQ(thumb.center().y, 40 + 0.25f * 200);
    Pixel onThumb = At(310, static_cast<int>(thumb.center().y));
    // The same column further down the track, well clear of the thumb at 90, gives the track's own
    // colour to compare with.
    Pixel offThumb = At(310, 200);
    EXPECT_GT(onThumb[0], offThumb[0] + 60) << "the thumb is lighter than its track";
    panel->value = 0.75f;
    DebugGui::Collect();
    Draw();
    // The old place of the thumb has to show track again, or the slider might have been drawn
    // twice.
    EXPECT_FALSE(Near(At(310, static_cast<int>(thumb.center().y)), onThumb, 30));
    EXPECT_TRUE(Near(At(310, 40 + 150), onThumb, 4)) << "it moved with the value";

    Canvas* modal = MakeCanvas("Modal");
    // The overlay is not collected again or cleared, so its commands are still there. Red at a
    // point of the debug box shows that a canvas with this order is drawn over them.
    modal->SetSortingOrder(Renderer::kModalSortingOrder);
    MakeGraphic<Image>(modal, 0, 0, 1280, 720)->SetColor({1, 0, 0, 1});
    Draw();
    EXPECT_TRUE(Near(At(100, 50), Rgb(255, 0, 0)));
}

}  // namespace
}  // namespace desktop::test
