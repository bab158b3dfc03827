#pragma once
// A fresh world with the UI's and input's process-wide state reset, SDL pinned to drivers that
// need no display or sound card, and a software renderer over a surface to draw into.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <SDL.h>

#include "desktop/Renderer.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSettings.h"
#include "platform/services/NativeAlert.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DebugGui.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GuiDrawer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "support/WorldFixture.h"

namespace desktop::test {

using Pixel = std::array<int, 4>;

class DesktopTest : public platform::test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    }
    void TearDown() override {
        renderer_.reset();
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = nullptr;
        WorldTest::TearDown();
    }

    // A software renderer drawing into a width × height surface that is also the screen.
    Renderer& MakeRenderer(int width, int height) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface_) ADD_FAILURE() << SDL_GetError();
        renderer_ = Renderer::ForSurface(surface_);
        if (!renderer_) std::abort();
        platform::Canvas::SetScreenSize(width, height);
        return *renderer_;
    }

    Pixel At(int x, int y) const {
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
        const std::uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    Pixel At(glm::vec2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }

    // A landscape canvas (1280 × 720 units) on a root UI object.
    static platform::Canvas* MakeCanvas(const std::string& name = "Canvas") {
        platform::GameObject* root = platform::GameObject::CreateUI(name);
        return platform::UiBuilder::MakeCanvas(*root, platform::Canvas::kLandscape, 0);
    }

    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

// A debug slider in the screen's upper-left corner, keeping its value.
class DebugSlider : public platform::Component, public platform::GuiDrawer {
public:
    static constexpr platform::Rect kRect{40, 40, 30, 200};
    float value = 0.0f;
    void OnGUI() override { value = platform::DebugGui::VerticalSlider(kRect, value, 0.0f, 1.0f); }
};

inline Pixel Rgb(int r, int g, int b) {
    return {r, g, b, 255};
}

// Channels within `tolerance` of each other (blending rounds differently per renderer).
inline ::testing::AssertionResult Near(const Pixel& actual, const Pixel& expected,
                                       int tolerance = 2) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(actual[i] - expected[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "pixel (" << actual[0] << ", " << actual[1] << ", " << actual[2]
                   << ") is not (" << expected[0] << ", " << expected[1] << ", " << expected[2]
                   << ")";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace desktop::test
