/*
 * Draws one frame into a small window, saves it as a PNG and decodes the file again to compare its
 * size and a few pixels with the scene. The fixture owns the window and the renderer made from it.
 * A second test gives the saver a path that cannot exist and expects a plain false.
 */
#include <gtest/gtest.h>

#include "DesktopFixture.h"
#include "desktop/Screenshot.h"
#include "desktop/Window.h"
#include "platform/io/Storage.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "support/TempFolder.h"

namespace desktop::test {
namespace {

using namespace platform;

// A real window on SDL's display-less video driver, as the program opens it.
class ScreenshotTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = Window::Open({.width = 320, .height = 200});
        ASSERT_TRUE(window_);
        windowRenderer_ = Renderer::ForWindow(window_->handle(), false);
        ASSERT_TRUE(windowRenderer_);
        Canvas::SetScreenSize(320, 200);
    }
    void TearDown() override {
        // The renderer was made from the window's handle, so it goes first, then the window, then
        // the video subsystem under both.
        windowRenderer_.reset();
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        DesktopTest::TearDown();
    }
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> windowRenderer_;
};

TEST_F(ScreenshotTest, SavesTheDrawnFrameAsAPngOfTheWindowSize) {
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->SetBackgroundColor({1, 0, 0, 1});
    Canvas* canvas = MakeCanvas();
    // Equal to the screen size, so one canvas unit is one pixel and the panel covers exactly 100
    // by 50 of them.
    canvas->SetReferenceResolution({320, 200});
    GameObject* panel = GameObject::CreateUI("Panel", canvas->transform());
    RectTransform* rect = panel->MakeRectTransform();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({100, 50});  // the lower-left corner
    panel->AddComponent<Image>()->SetColor({0, 0, 1, 1});

    TempFolder folder;
    std::string path = (folder / "shot.png").string();
    windowRenderer_->DrawFrame();
    // Saved between drawing and presenting, since SDL does not promise that the back buffer keeps
    // its contents after a present.
    ASSERT_TRUE(Screenshot::Save(windowRenderer_->handle(), path));
    windowRenderer_->Present();

    auto bytes = Storage::ReadBytes(path);
    ASSERT_TRUE(bytes);
    std::shared_ptr<Texture> image = Texture::Decode(*bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 320);
    EXPECT_EQ(image->Height(), 200);
    auto pixel = [&](int x, int y) {
        auto p = image->PixelAt(x, y);
        return Pixel{p[0], p[1], p[2], p[3]};
    };
    // Image rows count down from the top, so the lower-left panel fills x 0 to 99 and y 150 to
    // 199. Of the three samples only (10, 190) lies inside it; (150, 190) is in the same row but
    // right of its edge.
    EXPECT_EQ(pixel(300, 10), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixel(10, 190), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(pixel(150, 190), (Pixel{255, 0, 0, 255}));
}

TEST_F(ScreenshotTest, AFileThatCannotBeWrittenIsAFailure) {
    windowRenderer_->DrawFrame();
    TempFolder folder;
    // A path below a regular file cannot be created, whatever rights the test runs with.
    ASSERT_TRUE(Storage::WriteText(folder / "plain-file", "not a folder"));
    EXPECT_FALSE(
        Screenshot::Save(windowRenderer_->handle(), (folder / "plain-file" / "shot.png").string()));
}

}  // namespace
}  // namespace desktop::test
