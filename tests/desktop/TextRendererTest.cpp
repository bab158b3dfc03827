/*
 * Checks how text is measured, set into textures and cached, using a software renderer in memory.
 * Each test builds its own TextRenderer on the fixture's SDL renderer; being a local, it is
 * destroyed before TearDown destroys that renderer. The choice of SDL_ttf library file is shared
 * by the whole process, so a test that changes it must not leave it changed. Tests that need
 * glyphs skip themselves when the default font is absent.
 */
#include "desktop/TextRenderer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>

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
    // Runs even when SetUp stopped halfway, hence the null checks. The renderer goes before the
    // surface it draws into, and the default library file is restored for the tests that follow.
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
        // 48 is the largest size to try. A wrap width of 0, as passed to Render below, means the
        // line is not wrapped.
        const int size = text.FitSize(label, 48, 8, c.box, c.wrap);
        EXPECT_EQ(text.CachedCount(), 0u) << "measuring keeps no textures";
        ASSERT_LT(size, 48) << "the box is too small for the largest size";
        SetText drawn = text.Render(label, size, c.wrap ? c.box.x : 0, LineAlign::Left);
        ASSERT_NE(drawn.texture, nullptr);
        EXPECT_LE(drawn.width, c.box.x);
        EXPECT_LE(drawn.height, c.box.y);
        // The next size up is the one that did not fit, as measured and as drawn.
        SetText larger = text.Render(label, size + 1, c.wrap ? c.box.x : 0, LineAlign::Left);
        // Together with the two checks above this pins the result as the largest size that fits.
        // The ASSERT_LT on size keeps size + 1 within the 48 that FitSize was allowed.
        EXPECT_TRUE(larger.width > c.box.x || larger.height > c.box.y);
        EXPECT_EQ(text.CachedCount(), 2u);
        // Empties the cache so the next case can again expect a count of 0 after measuring.
        text.DropTextures();
    }
}

TEST_F(TextRendererTest, WithoutSdlTtfTextDrawsNothingAndSaysWhy) {
    // The inner scope ends the log capture and the fontless renderer before the default file is
    // put back.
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
    // A new renderer is needed to see the restored library; the failed load must not stick once
    // another file is chosen.
    TextRenderer text(renderer_);
    if (!text.HasFont()) GTEST_SKIP() << "no DejaVu Sans on this machine";
    EXPECT_NE(text.Render("Roll call", 20, 0, LineAlign::Left).texture, nullptr)
        << "a later renderer loads the library";
}

TEST_F(TextRendererTest, ATextStillDrawnIsKeptAndOneNoLongerDrawnGoesPastTheBudget) {
    TextRenderer text(renderer_);
    if (!text.HasFont()) GTEST_SKIP() << "no DejaVu Sans on this machine";
    const std::string clock = "09:41";
    // Kept for comparison: an unchanged texture pointer later shows the clock was served from the
    // cache and not set anew.
    const SetText shown = text.Render(clock, 20, 0, LineAlign::Left);
    ASSERT_NE(shown.texture, nullptr);
    // Room for the clock and a little more: every other string is over budget once undrawn.
    text.SetTextureBudget(text.TextureBytes() + 64);
    const std::size_t renders = text.RenderCount();
    // Each frame draws the clock and one new string. In frame 1 the cache briefly holds the clock,
    // "Prisoner 0 searched" and "Prisoner 1 searched"; EndFrame then drops the one not drawn in
    // that frame, leaving 2.
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(text.Render(clock, 20, 0, LineAlign::Left).texture, shown.texture)
            << "a string drawn every frame keeps its texture";
        const std::string passing = "Prisoner " + std::to_string(frame) + " searched";
        ASSERT_NE(text.Render(passing, 20, 0, LineAlign::Left).texture, nullptr);
        text.EndFrame();
        EXPECT_EQ(text.CachedCount(), 2u) << "what this frame drew stays, over budget or not";
    }
    EXPECT_EQ(text.RenderCount(), renders + 5) << "only the new strings were set";
    text.Render(clock, 20, 0, LineAlign::Left);
    text.EndFrame();
    EXPECT_EQ(text.CachedCount(), 1u) << "the last passing string went once undrawn";
    EXPECT_EQ(text.TextureBytes(), static_cast<std::size_t>(shown.width * shown.height * 4));

    // Within the budget an undrawn string lives its kKeepFrames, then goes all the same.
    text.SetTextureBudget(TextRenderer::kTextureBudget);
    text.Render("Roll call", 20, 0, LineAlign::Left);
    // Runs kKeepFrames + 1 frames. "Roll call" belongs to the first, so it is still cached after
    // kKeepFrames calls to EndFrame and gone after one more. The clock is drawn every time and
    // outlives it.
    for (std::uint64_t frame = 0; frame <= TextRenderer::kKeepFrames; ++frame) {
        text.Render(clock, 20, 0, LineAlign::Left);
        text.EndFrame();
        if (frame + 1 == TextRenderer::kKeepFrames) {
            EXPECT_EQ(text.CachedCount(), 2u) << "still within its frames";
        }
    }
    EXPECT_EQ(text.CachedCount(), 1u);
    EXPECT_EQ(text.Render(clock, 20, 0, LineAlign::Left).texture, shown.texture);
    text.DropTextures();
    EXPECT_EQ(text.TextureBytes(), 0u);
}

TEST_F(TextRendererTest, OneFaceSetsEverySizeAsItsOwnFaceWould) {
    TextRenderer text(renderer_);
    if (!text.HasFont()) GTEST_SKIP() << "no DejaVu Sans on this machine";
    const TtfApi* ttf = TtfLibrary::Get();
    ASSERT_NE(ttf, nullptr);
    // Back and forth between sizes, each compared with a face opened at that size alone.
    for (int size : {12, 40, 16, 12, 64}) {
        SCOPED_TRACE(size);
        const std::string line = "Shift " + std::to_string(size);
        const glm::ivec2 measured = text.Measure(line, size, 0);
        TTF_Font* own = ttf->TTF_OpenFont(TextRenderer::kDefaultFont, size);
        ASSERT_NE(own, nullptr);
        // A wrap length of 0 breaks only at newlines, matching the 0 given to Measure. The surface
        // and the font belong to this test, so both are released in each round.
        SDL_Surface* surface = ttf->TTF_RenderUTF8_Blended_Wrapped(
            own, line.c_str(), SDL_Color{255, 255, 255, 255}, 0);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(measured, glm::ivec2(surface->w, surface->h));
        SDL_FreeSurface(surface);
        ttf->TTF_CloseFont(own);
    }
}

}  // namespace
}  // namespace desktop::test
