#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/DirectionalLight.h"
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "platform/Text.h"
#include "platform/Texture.h"
#include "platform/Transform.h"
#include "platform/WorldShape.h"

namespace desktop::test {
namespace {

using namespace platform;

// The surface is half the canvas's reference size: one canvas unit is half a pixel.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

class RendererTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        MakeRenderer(kWidth, kHeight);
    }

    static Camera* MakeCamera(glm::vec4 background) {
        GameObject* object = GameObject::Create("Camera");
        object->transform()->SetPosition({0.0f, 10.0f, 0.0f});
        Camera* camera = object->AddComponent<Camera>();
        camera->SetOrthographicSize(5.0f);  // 36 pixels per unit
        camera->SetBackgroundColor(background);
        return camera;
    }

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
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({x, y});
        rect->SetSizeDelta({w, h});
        return object->AddComponent<T>();
    }

    // A point of a canvas rectangle given as fractions of it (fy from the bottom).
    static glm::vec2 Inside(Canvas* canvas, float x, float y, float w, float h, float fx,
                            float fy) {
        return canvas->CanvasToScreen({x + w * fx, y + h * fy});
    }

    void Draw() { renderer_->DrawFrame(); }

    // Pixels brighter than the black background inside and outside a screen rectangle.
    struct Ink {
        int inside = 0;
        int outside = 0;
        glm::vec2 centroid{0.0f};
        int top = kHeight, bottom = 0;
    };
    Ink InkAround(const Rect& r) const {
        Ink ink;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                Pixel p = At(x, y);
                if (p[0] + p[1] + p[2] < 120) continue;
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
        if (ink.inside) ink.centroid /= static_cast<float>(ink.inside);
        return ink;
    }
};

TEST_F(RendererTest, WorldShapesDrawFromAboveInLayersOverTheCameraBackground) {
    MakeCamera({0, 0, 1, 1});
    MakeShape(ShapeKind::Box, {0, 0, 0}, {2, 2}, {1, 0, 0, 1}, 0);
    MakeShape(ShapeKind::Box, {0, 0, 0}, {1, 1}, {1, 1, 0, 1}, 1);
    MakeShape(ShapeKind::Disc, {4, 0, 2}, {2, 2}, {0, 1, 0, 1}, 0);
    Draw();
    EXPECT_TRUE(Near(At(320, 180), Rgb(255, 255, 0))) << "the higher layer is on top";
    EXPECT_TRUE(Near(At(320 + 27, 180), Rgb(255, 0, 0))) << "the lower box shows around it";
    EXPECT_TRUE(Near(At(320 + 4 * 36, 180 - 2 * 36), Rgb(0, 255, 0))) << "+z is up on screen";
    EXPECT_TRUE(Near(At(320 + 4 * 36, 180 + 2 * 36), Rgb(0, 0, 255)));
    EXPECT_TRUE(Near(At(5, 5), Rgb(0, 0, 255)));
}

TEST_F(RendererTest, ShapesAreLitByTheAmbientSkyAndTheLight) {
    MakeCamera({0, 0, 0, 1});
    MakeShape(ShapeKind::Box, {0, 0, 0}, {2, 2}, {1, 0.5f, 0, 1}, 0)->SetHeight(0.0f);
    RenderSettings::SetAmbientSkyColor({0.5f, 0.5f, 0.5f});
    Draw();
    EXPECT_TRUE(Near(At(320, 180), Rgb(128, 64, 0)));
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({90, 0, 0});
    sun->AddComponent<DirectionalLight>()->SetIntensity(1.0f);
    Draw();
    EXPECT_TRUE(Near(At(320, 180), Rgb(255, 191, 0))) << "lit colours are clamped";
}

TEST_F(RendererTest, WithoutACameraOnlyTheUiDrawsOverBlack) {
    Camera* camera = MakeCamera({0, 0, 1, 1});
    MakeShape(ShapeKind::Box, {0, 0, 0}, {2, 2}, {1, 0, 0, 1}, 0);
    camera->SetEnabled(false);
    Canvas* canvas = MakeCanvas();
    MakeGraphic<Image>(canvas, 0, 0, 100, 100)->SetColor({0, 1, 0, 1});
    Draw();
    EXPECT_TRUE(Near(At(320, 180), Rgb(0, 0, 0)));
    EXPECT_TRUE(Near(At(25, kHeight - 25), Rgb(0, 255, 0)));
}

TEST_F(RendererTest, ImagesDrawInCanvasPixelsWithTheirAlpha) {
    MakeCamera({0, 0, 1, 1});
    Canvas* canvas = MakeCanvas();
    MakeGraphic<Image>(canvas, 100, 100, 200, 100)->SetColor({0, 1, 0, 1});
    MakeGraphic<Image>(canvas, 800, 400, 200, 200)->SetColor({1, 1, 1, 0.5f});
    Draw();
    EXPECT_TRUE(Near(At(Inside(canvas, 100, 100, 200, 100, 0.5f, 0.5f)), Rgb(0, 255, 0)));
    EXPECT_TRUE(Near(At(49, 285), Rgb(0, 0, 255))) << "the panel ends at canvas x = 100";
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
        Object::DestroyImmediate(image->gameObject());
    }
}

TEST_F(RendererTest, ButtonFacesAreTintedByTheirState) {
    Canvas* canvas = MakeCanvas();
    Image* face = MakeGraphic<Image>(canvas, 400, 300, 300, 100);
    face->SetColor({0.2f, 0.4f, 0.8f, 1});
    Button* button = face->gameObject()->AddComponent<Button>();
    glm::vec2 centre = Inside(canvas, 400, 300, 300, 100, 0.5f, 0.5f);
    auto look = [&] {
        Draw();
        Pixel p = At(centre);
        return p[0] + p[1] + p[2];
    };
    int normal = look();
    EXPECT_TRUE(Near(At(centre), Rgb(51, 102, 204)));
    EventSystem::PointerMove(centre);
    int highlighted = look();
    EventSystem::PointerDown(centre);
    int pressed = look();
    EventSystem::PointerUp(centre);
    EventSystem::PointerMove({0, 0});
    button->SetInteractable(false);
    Draw();
    Pixel disabled = At(centre);
    EXPECT_GT(highlighted, normal);
    EXPECT_LT(pressed, normal);
    EXPECT_FALSE(Near(disabled, Rgb(51, 102, 204), 10)) << "a disabled face looks different";
    EXPECT_LT(disabled[2] - disabled[0], 204 - 51) << "and greyer";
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
    corner->SetUvRect({0.5f, 0.5f, 0.5f, 0.5f});  // the upper-right texel
    Draw();
    EXPECT_TRUE(Near(At(Inside(canvas, 100, 100, 400, 400, 0.25f, 0.75f)), Rgb(255, 0, 0)));
    EXPECT_TRUE(Near(At(Inside(canvas, 100, 100, 400, 400, 0.75f, 0.75f)), Rgb(0, 255, 0)));
    EXPECT_TRUE(Near(At(Inside(canvas, 100, 100, 400, 400, 0.25f, 0.25f)), Rgb(0, 0, 255)));
    EXPECT_TRUE(Near(At(Inside(canvas, 100, 100, 400, 400, 0.75f, 0.25f)), Rgb(255, 255, 255)));
    EXPECT_TRUE(Near(At(Inside(canvas, 700, 100, 400, 400, 0.25f, 0.25f)), Rgb(0, 255, 0)));
    EXPECT_TRUE(Near(At(Inside(canvas, 700, 100, 400, 400, 0.75f, 0.75f)), Rgb(0, 255, 0)));
    EXPECT_EQ(renderer_->CachedTextureCount(), 1u);
    Draw();
    EXPECT_EQ(renderer_->CachedTextureCount(), 1u);

    whole->SetTexture(nullptr);
    corner->SetTexture(nullptr);
    texture.reset();
    Draw();
    EXPECT_EQ(renderer_->CachedTextureCount(), 0u) << "a texture gone is dropped";
}

TEST_F(RendererTest, TextSetsItsInkInsideItsRectangleAtItsAlignment) {
    if (!renderer_->Text().HasFont()) GTEST_SKIP() << "no DejaVu Sans on this machine";
    struct Case {
        TextAnchor alignment;
        glm::vec2 where;  // expected centroid as fractions of the rectangle, y down
    };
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
        glm::vec2 at = (ink.centroid - r.min()) / r.size();
        EXPECT_NEAR(at.x, c.where.x, 0.12f);
        EXPECT_NEAR(at.y, c.where.y, 0.15f);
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
    Rect r = text->rectTransform()->WorldRect();
    text->SetWrap(false);
    Draw();
    Ink line = InkAround(r);
    EXPECT_GT(line.outside, 0) << "an unwrapped line runs past the rectangle";
    text->SetWrap(true);
    Draw();
    Ink wrapped = InkAround(r);
    EXPECT_EQ(wrapped.outside, 0);
    EXPECT_GT(wrapped.bottom - wrapped.top, 3 * (line.bottom - line.top));

    text->SetWrap(false);
    text->SetFontSize(120);
    text->SetMinFontSize(8);
    text->SetBestFit(true);
    Draw();
    Ink fitted = InkAround(r);
    EXPECT_GT(fitted.inside, 50);
    EXPECT_EQ(fitted.outside, 0);
}

TEST_F(RendererTest, ARowOfButtonsTakesTwoDrawCalls) {
    if (!renderer_->Text().HasFont()) GTEST_SKIP() << "no DejaVu Sans on this machine";
    Canvas* canvas = MakeCanvas();
    UiBuilder ui(canvas->transform());
    for (int i = 0; i < 8; ++i)
        ui.AddButton("B" + std::to_string(i),
                     {.anchor = {0, 0.5f}, .position = {80.0f + 150 * i, 0}, .size = {140, 48}},
                     "OK");
    Draw();
    // Faces share the plain-colour batch, labels share the one "OK" texture.
    EXPECT_EQ(renderer_->LastDrawCalls(), 2u);
    EXPECT_EQ(BuildDrawList().size(), 16u);
}

}  // namespace
}  // namespace desktop::test
