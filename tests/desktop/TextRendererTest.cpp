#include "desktop/TextRenderer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "desktop/TtfLibrary.h"
#include "platform/core/LogCapture.h"

namespace desktop::test {
namespace {

// A software renderer over a small surface; text needs no display.
class TextRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        TtfLibrary::UseFile(TtfLibrary::kDefaultFile);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(TextRendererTest, FittingTriesSizesWithoutKeepingATextureForEach) {
    TextRenderer text(renderer_);
    if (!text.HasFont()) GTEST_SKIP() << "no DejaVu Sans on this machine";
    const std::string label = "Search the prisoner";
    const struct {
        const char* what;
        glm::ivec2 box;
        bool wrap;
    } cases[] = {
        {"one line", {120, 40}, false},
        {"wrapped", {80, 80}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int size = text.FitSize(label, 48, 8, c.box, c.wrap);
        EXPECT_EQ(text.CachedCount(), 0u) << "measuring keeps no textures";
        ASSERT_LT(size, 48) << "the box is too small for the largest size";
        SetText drawn = text.Render(label, size, c.wrap ? c.box.x : 0, LineAlign::Left);
        ASSERT_NE(drawn.texture, nullptr);
        EXPECT_LE(drawn.width, c.box.x);
        EXPECT_LE(drawn.height, c.box.y);
        // The next size up is the one that did not fit, as measured and as drawn.
        SetText larger = text.Render(label, size + 1, c.wrap ? c.box.x : 0, LineAlign::Left);
        EXPECT_TRUE(larger.width > c.box.x || larger.height > c.box.y);
        EXPECT_EQ(text.CachedCount(), 2u);
        text.DropTextures();
    }
}

TEST_F(TextRendererTest, WithoutSdlTtfTextDrawsNothingAndSaysWhy) {
    TtfLibrary::UseFile("libSDL2_ttf-not-installed.so");
    {
        platform::ScopedLogCapture log;
        TextRenderer text(renderer_);
        EXPECT_FALSE(text.HasFont());
        EXPECT_EQ(text.Render("Roll call", 20, 0, LineAlign::Left).texture, nullptr);
        EXPECT_EQ(text.CachedCount(), 0u);
        EXPECT_TRUE(log->Contains("SDL2_ttf could not be loaded"));
        EXPECT_TRUE(log->Contains("libSDL2_ttf-not-installed.so"));
    }
    TtfLibrary::UseFile(TtfLibrary::kDefaultFile);
    TextRenderer text(renderer_);
    if (!text.HasFont()) GTEST_SKIP() << "no DejaVu Sans on this machine";
    EXPECT_NE(text.Render("Roll call", 20, 0, LineAlign::Left).texture, nullptr)
        << "a later renderer loads the library";
}

}  // namespace
}  // namespace desktop::test
