// The settings panel's sliders as drawn: the empty part of a lowered slider stands out from the
// card, looks the same each time the panel is opened again, and the value is written beside
// each slider.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <SDL.h>

#include "content/MainMenuScene.h"
#include "desktop/Renderer.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiQuery.h"
#include "support/KitFixture.h"

namespace desktop::test {
namespace {

using Rgb = std::array<int, 3>;

class SettingsSliderLookTest : public support::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr) << SDL_GetError();
        renderer_ = Renderer::ForSurface(surface_);
        ASSERT_TRUE(renderer_);
        platform::Canvas::SetScreenSize(1280, 720);
        content::RegisterMainMenuScene();
        ASSERT_TRUE(platform::World::Instance().LoadSceneNow(content::kMainMenuScene));
        Step(60);
    }
    void TearDown() override {
        renderer_.reset();
        SDL_FreeSurface(surface_);
        KitTest::TearDown();
    }

    Rgb At(glm::vec2 p) const {
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) +
                          static_cast<int>(p.y) * surface_->pitch;
        const std::uint8_t* px = row + static_cast<int>(p.x) * 4;
        return {px[0], px[1], px[2]};
    }
    static int Difference(Rgb a, Rgb b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    }

    // What the music slider looks like open: its empty part at 80 % along, its filled part at
    // 20 %, the card just above it, and its value text.
    struct Look {
        Rgb empty, filled, card;
        std::string reads;
    };
    Look Open() {
        EXPECT_TRUE(platform::UiQuery::Click("SettingsButton"));
        Step(30);
        return Draw();
    }
    Look Draw() {
        platform::Slider* music = platform::UiQuery::FindSlider("MusicSlider");
        EXPECT_NE(music, nullptr);
        renderer_->DrawFrame();
        // Where the renderer put the track, in its output's pixels.
        platform::Rect track;
        for (const platform::UiDrawItem& item : platform::BuildDrawList())
            if (item.graphic && item.graphic->gameObject() == music->gameObject())
                track = item.screenRect;
        EXPECT_GT(track.width, 0.0f) << "the music slider is drawn";
        const float middle = track.y + track.height * 0.5f;
        Look look{At({track.x + track.width * 0.8f, middle}),
                  At({track.x + track.width * 0.2f, middle}), At({track.x + 10, track.y - 8}), ""};
        if (platform::Transform* value = music->transform()->Find("Value"))
            look.reads = value->GetComponent<platform::Text>()->text();
        return look;
    }
    void SetMusic(float value) { platform::UiQuery::FindSlider("MusicSlider")->SetValue(value); }
    void Close(const char* button) {
        EXPECT_TRUE(platform::UiQuery::Click(button));
        Step(30);
    }

    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

TEST_F(SettingsSliderLookTest, ALoweredSliderShowsItsEmptyPartAndItsValueOnEveryOpening) {
    Look first = Open();
    EXPECT_EQ(first.reads, "100 %");
    SetMusic(0.4f);
    Step();
    first = Draw();  // at the new value, still on the first opening
    EXPECT_EQ(first.reads, "40 %");
    // Far enough from the card to see at a glance, and from the fill.
    EXPECT_GE(Difference(first.empty, first.card), 90) << "the empty part is lost in the card";
    EXPECT_GE(Difference(first.empty, first.filled), 90);
    Close("SaveButton");

    for (const char* closing : {"DiscardButton", "SaveButton"}) {
        SCOPED_TRACE(std::string("reopened after ") + closing);
        const Look again = Open();
        EXPECT_EQ(again.reads, "40 %");
        EXPECT_EQ(again.empty, first.empty);
        EXPECT_EQ(again.filled, first.filled);
        Close(closing);
    }
}

}  // namespace
}  // namespace desktop::test
