/*
 * Draws the white card, disc and star shapes pixel by pixel and hands them out as sprites. Each
 * shape supplies a function that gives the coverage at a pixel centre, and Paint turns that into
 * alpha. The card and disc get coverage from a signed distance, the stars from counting sample
 * points inside an outline. Finished textures stay in function statics, so later calls share them
 * instead of painting again.
 */
#include "VantorInteractive/Adwright/VantorAds/AdViewShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/Texture.h"

namespace VantorInteractive::VantorAds {
namespace {

// The pixel's coverage from its distance to the shape's edge (negative inside), for soft edges.
float Coverage(float distance) {
    // The soft edge is one pixel wide: a distance of -0.5 or less gives 1, 0 gives 0.5, and 0.5 or
    // more gives 0.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// coverageAt must return 0 to 1, since the result is scaled into a byte: 0.5 becomes 127.5 and
// rounds to 128.
std::shared_ptr<platform::Texture> Paint(int width, int height, auto&& coverageAt) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) *
                                   static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float c = coverageAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                    static_cast<std::size_t>(x)) *
                                   4;
            // Colour is white even where alpha is 0, so blending neighbouring pixels brings no
            // dark fringe into the edge.
            rgba[at] = rgba[at + 1] = rgba[at + 2] = 255;
            rgba[at + 3] = static_cast<std::uint8_t>(std::lround(c * 255.0f));
        }
    return std::make_shared<platform::Texture>(width, height, std::move(rgba));
}

// Signed distance to a rounded rectangle centred in its texture.
float RoundedDistance(float x, float y, float halfW, float halfH, float radius) {
    // qx and qy measure how far the point lies beyond the inner rectangle left after taking the
    // radius off each side. For a 100 by 40 card with radius 10, the centre gives -40 and -10, so
    // the result is -10 - 10 = -20, the distance to the nearest edge. The corner (0, 0) gives 10
    // and 10, so 14.1 - 10 = 4.1 outside.
    const float qx = std::abs(x - halfW) - (halfW - radius);
    const float qy = std::abs(y - halfH) - (halfH - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Whether (x, y) lies inside a five-pointed star of outer radius r around (cx, cy).
bool InStar(float x, float y, float cx, float cy, float r) {
    // Counts outline corners, not tips: five tips at r alternate with five notches at 0.45 r, 36
    // degrees apart, starting with the tip at cy - r.
    constexpr int kPoints = 10;
    std::array<float, kPoints * 2> corners{};
    for (int i = 0; i < kPoints; ++i) {
        const float angle = -std::numbers::pi_v<float> / 2.0f +
                            static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
        const float radius = (i % 2 == 0) ? r : r * 0.45f;
        corners[static_cast<std::size_t>(i) * 2] = cx + radius * std::cos(angle);
        corners[static_cast<std::size_t>(i) * 2 + 1] = cy + radius * std::sin(angle);
    }
    bool inside = false;
    // j starts at the last corner, so the edge that closes the outline is tested too.
    for (int i = 0, j = kPoints - 1; i < kPoints; j = i++) {
        const float xi = corners[static_cast<std::size_t>(i) * 2];
        const float yi = corners[static_cast<std::size_t>(i) * 2 + 1];
        const float xj = corners[static_cast<std::size_t>(j) * 2];
        const float yj = corners[static_cast<std::size_t>(j) * 2 + 1];
        // Each edge crossed to the right of the point flips the answer, and an odd count means
        // inside. The first test also skips horizontal edges, which keeps yj - yi from being zero
        // in the division.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

}  // namespace

platform::Sprite AdViewShapes::RoundedCard(int width, int height, int radius) {
    // Keyed by the requested size and radius. Entries are never removed, so each distinct
    // combination keeps its texture until the program ends.
    static std::map<std::tuple<int, int, int>, std::shared_ptr<platform::Texture>> made;
    std::shared_ptr<platform::Texture>& texture = made[{width, height, radius}];
    if (!texture) {
        const float halfW = static_cast<float>(width) / 2.0f;
        const float halfH = static_cast<float>(height) / 2.0f;
        // The radius is held to half the shorter side: 100 by 40 with radius 30 uses 20, which
        // gives fully round ends.
        const float r = static_cast<float>(std::min({radius, width / 2, height / 2}));
        texture = Paint(width, height, [&](float x, float y) {
            return Coverage(RoundedDistance(x, y, halfW, halfH, r));
        });
    }
    return {"VantorAds/RoundedCard " + std::to_string(width) + "x" + std::to_string(height),
            texture};
}

platform::Sprite AdViewShapes::Disc() {
    static const std::shared_ptr<platform::Texture> disc = Paint(96, 96, [](float x, float y) {
        // Radius 47 in a half-width of 48 leaves a pixel of room for the soft edge.
        return Coverage(std::hypot(x - 48.0f, y - 48.0f) - 47.0f);
    });
    return {"VantorAds/Disc", disc};
}

platform::Sprite AdViewShapes::Stars() {
    constexpr int kSide = 40;
    constexpr int kSamples = 3;  // per axis, for smooth star edges
    static const std::shared_ptr<platform::Texture> stars =
        Paint(kSide * 5, kSide, [](float x, float y) {
            // Picks the 40-pixel cell the pixel falls in: x = 85.5 gives star 2, centred at 100.
            const int star = std::min(4, static_cast<int>(x) / kSide);
            const float cx = static_cast<float>(star * kSide) + kSide / 2.0f;
            // The lower tips reach only about 0.81 r down while the top one reaches r up, so the
            // centre sits 1.5 pixels off to even out the margins.
            const float cy = kSide / 2.0f + 1.5f;
            int hits = 0;
            for (int i = 0; i < kSamples; ++i)
                for (int j = 0; j < kSamples; ++j) {
                    // x is already the pixel's centre, so the samples fall at -1/3, 0 and +1/3 of
                    // a pixel from it. Three hits out of nine give a coverage of 0.33.
                    const float sx = x - 0.5f + (static_cast<float>(i) + 0.5f) / kSamples;
                    const float sy = y - 0.5f + (static_cast<float>(j) + 0.5f) / kSamples;
                    if (InStar(sx, sy, cx, cy, kSide * 0.48f)) ++hits;
                }
            return static_cast<float>(hits) / (kSamples * kSamples);
        });
    return {"VantorAds/Stars", stars};
}

}  // namespace VantorInteractive::VantorAds
