/*
 * Builds a 64 by 64 white texture on the first call, with a round alpha mask, and returns a sprite
 * over that same texture to each caller.
 */
#include "content/DiscSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Texture.h"

namespace content {
namespace {

constexpr int kSide = 64;

std::shared_ptr<platform::Texture> DrawDisc() {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(kSide * kSide * 4);
    const float centre = kSide / 2.0f;
    const float radius = centre - 1.0f;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Adding 0.5 measures from the pixel's middle, which keeps the disc symmetric about
            // 32. Along row 32, pixel 62 lies about 30.5 from the centre and is almost opaque,
            // while pixel 63 lies about 31.5 away and gets no cover.
            const float distance = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
            // One pixel of soft edge keeps the rim from stepping when the disc is scaled.
            const float cover = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
            for (int channel = 0; channel < 3; ++channel) rgba.push_back(255);
            rgba.push_back(static_cast<std::uint8_t>(std::lround(cover * 255.0f)));
        }
    return std::make_shared<platform::Texture>(kSide, kSide, std::move(rgba));
}

}  // namespace

platform::Sprite DiscSprite() {
    static const std::shared_ptr<platform::Texture> disc = DrawDisc();
    return {"content/Disc", disc};
}

}  // namespace content
