// Floors and walls drawn out of their cached pictures look as they do drawn tile by tile: at
// the start, by night, and on the frame after a shape moved, went or the view zoomed; the
// pictures are not drawn again while nothing changed, and a camera drift only moves them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "content/PrisonLayout.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/WorldShape.h"

namespace desktop::test {
namespace {

using namespace platform;

constexpr int kWidth = 640;
constexpr int kHeight = 360;
// How far, in pixels, a texel picked differently may have come from.
constexpr int kReach = 2;

class StaticArtCacheTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        MakeRenderer(kWidth, kHeight);
        content::BuildPrison();
        Step();
        camera_ = GameObject::Find("Camera")->GetComponent<Camera>();
        sun_ = GameObject::Find("Sun")->GetComponent<DirectionalLight>();
        // Off the pixel grid, so the tiles' seams round as they do while the view drifts.
        camera_->transform()->SetPosition({0.37f, 20.0f, 1.13f});
    }

    std::vector<std::uint8_t> Draw(bool cached) {
        renderer_->CacheStaticArt(cached);
        renderer_->DrawFrame();
        const auto* pixels = static_cast<const std::uint8_t*>(surface_->pixels);
        return {pixels, pixels + static_cast<std::size_t>(surface_->pitch) * kHeight};
    }
    // How the cached picture differs from the tiles drawn directly. Nearest sampling of the
    // atlas may pick the neighbouring texel where a texel edge falls on a pixel's centre, so a
    // pixel may take a colour from its neighbourhood; anything else is a fault.
    struct Difference {
        std::size_t pixels = 0;       // not the same
        std::size_t unexplained = 0;  // not even a colour of the pixels round it
    };
    Difference Compare() {
        const std::vector<std::uint8_t> cached = Draw(true);
        const std::vector<std::uint8_t> direct = Draw(false);
        const auto at = [&](const std::vector<std::uint8_t>& image, int x, int y, int c) {
            return static_cast<int>(
                image[static_cast<std::size_t>(y * surface_->pitch + x * 4 + c)]);
        };
        Difference difference;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                bool same = true, near = true;
                for (int c = 0; c < 3; ++c) {
                    const int v = at(cached, x, y, c);
                    same = same && v == at(direct, x, y, c);
                    int lo = 255, hi = 0;
                    for (int dy = -kReach; dy <= kReach; ++dy)
                        for (int dx = -kReach; dx <= kReach; ++dx) {
                            const int nx = std::clamp(x + dx, 0, kWidth - 1);
                            const int ny = std::clamp(y + dy, 0, kHeight - 1);
                            lo = std::min(lo, at(direct, nx, ny, c));
                            hi = std::max(hi, at(direct, nx, ny, c));
                        }
                    near = near && v >= lo - 1 && v <= hi + 1;
                }
                difference.pixels += !same;
                difference.unexplained += !near;
            }
        return difference;
    }
    // Upright shapes drawn at the phase their picture was made at come out the same to the
    // pixel; a turned one is copied through a sampled triangle and may pick a neighbour.
    void ExpectAlike(std::size_t mostPixels = 0) {
        const Difference difference = Compare();
        EXPECT_EQ(difference.unexplained, 0u);
        EXPECT_LE(difference.pixels, mostPixels);
    }
    static WorldShape* Named(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        return object ? object->GetComponent<WorldShape>() : nullptr;
    }

    Camera* camera_ = nullptr;
    DirectionalLight* sun_ = nullptr;
};

TEST_F(StaticArtCacheTest, CachedFloorsAndWallsLookTheSameAsTheirTilesWithShadowsOverThem) {
    {
        SCOPED_TRACE("by day");
        ExpectAlike();
    }
    ASSERT_TRUE(renderer_->Art().loaded());
    EXPECT_TRUE(renderer_->StaticArt().Holding()) << "the floors and the walls are kept";
    // By night the light tints the pictures as it tinted the tiles, and shadows still fall.
    RenderSettings::SetAmbientSkyColor({0.15f, 0.17f, 0.3f});
    sun_->SetIntensity(0.4f);
    const std::size_t redraws = renderer_->StaticArt().Redraws();
    {
        SCOPED_TRACE("by night");
        ExpectAlike();
    }
    EXPECT_EQ(renderer_->StaticArt().Redraws(), redraws) << "the light needs no new picture";
}

TEST_F(StaticArtCacheTest, AChangeShowsOnTheNextFrame) {
    WorldShape* floor = Named("Cell block floor");
    ASSERT_NE(floor, nullptr);
    WorldShape* wall = nullptr;
    for (WorldShape* shape : GameObject::FindObjectsOfType<WorldShape>())
        if (shape->art() == "wall") wall = shape;
    ASSERT_NE(wall, nullptr);
    Draw(true);
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool redrawn;  // false: too large a picture, drawn tile by tile instead
        std::size_t mostPixels;
    };
    const Change changes[] = {
        {"a floor moved",
         [&] {
             floor->transform()->SetPosition({-6.0f, 0.0f, 4.0f});
         },
         true, 0},
        {"a floor turned",
         [&] {
             floor->transform()->SetEulerAngles({0.0f, 30.0f, 0.0f});
         },
         true, kWidth * kHeight / 100},
        {"a floor upright again",
         [&] {
             floor->transform()->SetEulerAngles({0, 0, 0});
         },
         true, 0},
        {"a wall disabled", [&] { wall->SetEnabled(false); }, true, 0},
        {"a floor's object hidden", [&] { floor->gameObject()->SetActive(false); }, true, 0},
        {"the view zoomed out", [&] { camera_->SetOrthographicSize(14.0f); }, true, 0},
        {"the view zoomed far in", [&] { camera_->SetOrthographicSize(3.0f); }, false, 0},
        {"a floor back in view, zoomed far in",
         [&] {
             floor->gameObject()->SetActive(true);
             floor->transform()->SetPosition({0.0f, 0.0f, 1.5f});
         },
         false, 0},
        {"the view back", [&] { camera_->SetOrthographicSize(11.4f); }, true, 0},
        {"a wall back", [&] { wall->SetEnabled(true); }, true, 0},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const std::vector<std::uint8_t> before = Draw(true);
        const std::size_t redraws = renderer_->StaticArt().Redraws();
        change.apply();
        const std::vector<std::uint8_t> after = Draw(true);
        EXPECT_TRUE(before != after) << "the change shows";
        EXPECT_EQ(renderer_->StaticArt().Redraws() > redraws, change.redrawn);
        ExpectAlike(change.mostPixels);
    }
}

TEST_F(StaticArtCacheTest, ADriftMovesThePicturesByWholePixelsWithoutDrawingThemAgain) {
    // Only the cached shapes, unshadowed: everything else moves with the view's fractions.
    for (WorldShape* shape : GameObject::FindObjectsOfType<WorldShape>())
        if (shape->artTile() <= 0.0f) shape->SetEnabled(false);
    sun_->SetIntensity(0.0f);
    const std::vector<std::uint8_t> start = Draw(true);
    const std::size_t redraws = renderer_->StaticArt().Redraws();
    EXPECT_TRUE(Draw(true) == start);
    EXPECT_EQ(renderer_->StaticArt().Redraws(), redraws) << "nothing changed";
    const float ppu = camera_->PixelsPerUnit({kWidth, kHeight});
    const glm::vec3 from = camera_->transform()->position();
    // Whole pixels keep the phase, so the pictures match the tiles drawn there directly.
    for (float pixels : {7.0f, 10.4f, 9.6f, -2.7f}) {
        SCOPED_TRACE(pixels);
        camera_->transform()->SetPosition(from + glm::vec3(pixels / ppu, 0.0f, 0.0f));
        const std::vector<std::uint8_t> moved = Draw(true);
        EXPECT_EQ(renderer_->StaticArt().Redraws(), redraws) << "the pictures only moved";
        const int shift = static_cast<int>(std::lround(pixels));
        std::size_t differ = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = std::max(0, shift); x < std::min(kWidth, kWidth + shift); ++x) {
                const std::size_t here =
                    static_cast<std::size_t>(y * surface_->pitch + (x - shift) * 4);
                const std::size_t there = static_cast<std::size_t>(y * surface_->pitch + x * 4);
                differ += !std::equal(&moved[here], &moved[here] + 3, &start[there]);
            }
        EXPECT_EQ(differ, 0u) << "the first picture, " << shift << " pixels to the left";
        if (pixels == 7.0f) ExpectAlike();
    }
}

// A driver may throw away what render targets held (SDL says so with an event): the picture is
// drawn again on the next frame, not shown empty.
TEST_F(StaticArtCacheTest, APictureLostWithTheRenderTargetsIsDrawnAgain) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    Draw(true);
    const std::size_t drawn = renderer_->StaticArt().Redraws();
    Draw(true);
    EXPECT_EQ(renderer_->StaticArt().Redraws(), drawn) << "nothing changed";
    SDL_Event reset{};
    reset.type = SDL_RENDER_TARGETS_RESET;
    SDL_PushEvent(&reset);
    Draw(true);
    EXPECT_EQ(renderer_->StaticArt().Redraws(), drawn + 1);
    Draw(true);
    EXPECT_EQ(renderer_->StaticArt().Redraws(), drawn + 1) << "once is enough";
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace desktop::test
