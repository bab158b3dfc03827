/*
 * Paints a promoted game's icon, its still interstitial and the frames of two kinds of video,
 * using the colours of the game's palette. Each picture is built back to front, since a later fill
 * covers an earlier one: sky, lights, emblem, then stars, button or progress bar. DrawEmblem
 * supplies the game's own drawing, placed by a Pen. The video functions paint over a copy of a
 * backdrop handed in, so one backdrop can serve many frames. Motion is worked out from t alone,
 * which runs from 0 to 1, and nothing is kept here between frames.
 */
#include "kit_demo/CreativePictures.h"

#include <algorithm>
#include <cmath>

#include "kit_demo/Emblems.h"

namespace kitdemo {

namespace {

using namespace picture;

constexpr float kTwoPi = 6.28318531f;
constexpr Colour kPlayMark{0.99f, 0.98f, 0.96f};

// Soft lights in the sky, as fractions of the picture's width, height and shorter side.
struct Light {
    float x, y, r;
};
constexpr Light kLights[] = {{0.08f, 0.16f, 0.10f}, {0.30f, 0.08f, 0.06f}, {0.55f, 0.22f, 0.12f},
                             {0.82f, 0.10f, 0.08f}, {0.94f, 0.42f, 0.05f}, {0.18f, 0.62f, 0.07f},
                             {0.70f, 0.55f, 0.04f}};

// Slow at both ends and fastest in the middle: 0.25 gives about 0.16 and 0.5 gives 0.5. Input is
// not clamped, so t must already lie in 0 to 1.
float EaseInOut(float t) {
    return t * t * (3.0f - 2.0f * t);
}

// Starts fast and settles gently: 0.5 already gives 0.875.
float EaseOut(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
}

Colour Darker(Colour c, float by) {
    return Mix(c, Canvas::kInk, by);
}

// Five stars in a row centred on `c`, `size` the outer radius of one.
void Rating(Canvas& canvas, const Palette& p, Point c, float size) {
    for (int i = 0; i < 5; ++i) {
        // Centres are 2.3 radii apart, which leaves a gap of 0.3 radius between the reach of
        // neighbouring stars.
        const float x = c.x + (static_cast<float>(i) - 2.0f) * size * 2.3f;
        canvas.Outlined(Star({x, c.y}, size, size * 0.45f), p.accent, std::max(size * 0.08f, 1.0f));
    }
}

// A rounded button with a play triangle, `h` its half height.
void PlayButton(Canvas& canvas, const Palette& p, Point c, float h, float opacity = 1.0f) {
    const float stroke = std::max(h * 0.08f, 1.0f);
    // The outline is a larger ink box laid underneath, because Outlined takes no opacity and the
    // button has to fade in. A corner radius equal to the half height makes the ends round.
    canvas.Fill(Box(c, h * 3.0f + stroke, h + stroke, h + stroke), Canvas::kInk, opacity);
    canvas.Fill(Box(c, h * 3.0f, h, h), p.accent, opacity);
    canvas.Fill(Polygon({{c.x - h * 0.35f, c.y - h * 0.5f},
                         {c.x + h * 0.55f, c.y},
                         {c.x - h * 0.35f, c.y + h * 0.5f}}),
                kPlayMark, opacity);
}

void Lights(Canvas& canvas, const Palette& p, float drift) {
    const float w = static_cast<float>(canvas.Width());
    const float h = static_cast<float>(canvas.Height());
    const float side = std::min(w, h);
    for (const Light& light : kLights) {
        // Positions wrap over a span 0.3 of the shorter side wider than the picture, then shift
        // left by half of that. The largest light has radius 0.12, less than the 0.15 margin, so
        // the jump happens out of sight. With drift 0 on a 100 pixel square, the first light sits
        // at 8 - 15 = -7. fmod leaves a negative sum negative, so a light drifting left slides on
        // out without wrapping.
        const float x = std::fmod(light.x * w + drift * side, w + side * 0.3f) - side * 0.15f;
        canvas.Fill(Circle({x, light.y * h}, light.r * side), p.light, 0.14f);
    }
}

}  // namespace

Canvas DrawIcon(const PromotedGame& game) {
    const Palette& p = game.palette;
    Canvas canvas(kIconSize, kIconSize);
    const Point centre{kIconSize / 2.0f, kIconSize / 2.0f};
    const Shape tile = Box(centre, 122, 122, 46);
    // Four pixels larger than the tile on each side, so it shows as a dark rim. Outside its
    // rounded corners the canvas stays transparent. These sizes are fixed pixels and do not follow
    // kIconSize.
    canvas.Fill(Box(centre, 126, 126, 50), Darker(p.skyBottom, 0.5f));
    canvas.FillPainted(tile, VerticalGradient(p.skyTop, p.skyBottom, 6, 250));
    canvas.Fill(Intersect(tile, Circle({128, 100}, 92)), p.light, 0.2f);
    DrawEmblem(game, canvas, Pen{{128, 134}, 1.65f, 0.0f}, 0.0f);
    return canvas;
}

Canvas DrawBackdrop(const PromotedGame& game, int width, int height) {
    const Palette& p = game.palette;
    Canvas canvas(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Filling the whole plane makes every pixel opaque, which RgbBytes relies on because it drops
    // the alpha.
    canvas.FillPainted(Everywhere(), VerticalGradient(p.skyTop, p.skyBottom, 0, h));
    // Both hills are centred below the bottom edge, so only their tops show: this one peaks at
    // 1.08 - 0.26 = 0.82 of the height, the next at 0.90.
    canvas.Fill(Ellipse({w * 0.25f, h * 1.08f}, w * 0.75f, h * 0.26f), Darker(p.skyBottom, 0.25f));
    canvas.Fill(Ellipse({w * 0.85f, h * 1.12f}, w * 0.55f, h * 0.22f), Darker(p.skyBottom, 0.4f));
    return canvas;
}

Canvas DrawInterstitial(const PromotedGame& game, int width, int height) {
    const Palette& p = game.palette;
    Canvas canvas = DrawBackdrop(game, width, height);
    Lights(canvas, p, 0.0f);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // A square picture takes the landscape layout.
    const bool portrait = height > width;
    const Point emblem = portrait ? Point{w * 0.5f, h * 0.36f} : Point{w * 0.3f, h * 0.5f};
    // The 128-unit design square becomes 128/170, about three quarters, of the shorter side.
    const float scale = (portrait ? w : h) / 170.0f;
    canvas.Fill(Circle(emblem, scale * 62.0f), p.light, 0.22f);
    DrawEmblem(game, canvas, Pen{emblem, scale, 0.0f}, 0.0f);
    const float unit = std::min(w, h);
    const Point rating = portrait ? Point{w * 0.5f, h * 0.66f} : Point{w * 0.74f, h * 0.42f};
    Rating(canvas, p, rating, unit * 0.035f);
    const Point button = portrait ? Point{w * 0.5f, h * 0.77f} : Point{w * 0.74f, h * 0.6f};
    PlayButton(canvas, p, button, unit * 0.07f);
    return canvas;
}

Canvas DrawVideoFrame(const PromotedGame& game, const Canvas& backdrop, float t) {
    const Palette& p = game.palette;
    Canvas canvas = backdrop;
    const float w = static_cast<float>(canvas.Width());
    const float h = static_cast<float>(canvas.Height());
    Lights(canvas, p, 0.25f * t);
    for (int i = 0; i < 3; ++i) {
        const float k = static_cast<float>(i);
        // The thirds put the three stars out of step. Taking abs doubles the rate, so each peaks
        // four times while t goes from 0 to 1.
        const float twinkle = std::abs(std::sin(kTwoPi * (2.0f * t + k / 3.0f)));
        canvas.Fill(Star({w * (0.2f + 0.3f * k), h * (0.14f + 0.06f * k)}, h * 0.03f, h * 0.01f, 4),
                    p.light, 0.3f + 0.7f * twinkle);
    }
    const Point centre{w * (0.2f + 0.6f * EaseInOut(t)),
                       h * (0.48f + 0.04f * std::sin(2 * kTwoPi * t))};
    // The sway of up to 8 degrees dies away with 1 - t, so the emblem ends upright.
    const float turn = 8.0f * std::sin(2.0f * kTwoPi * t) * (1.0f - t);
    DrawEmblem(game, canvas, Pen{centre, h / 170.0f, turn}, std::fmod(3.0f * t, 1.0f));
    const float track = w * 0.5f - 20.0f;
    canvas.Fill(Box({w * 0.5f, h - 14.0f}, track, 3.0f, 3.0f), p.light, 0.35f);
    // Centre and half width grow together, which pins the left end at 20. At width 640 track is
    // 300, so t = 0.5 gives centre 170 and half width 150, a bar from 20 to 320. The minimum of 3
    // keeps the half width from falling below the corner radius.
    canvas.Fill(Box({20.0f + track * t, h - 14.0f}, std::max(track * t, 3.0f), 3.0f, 3.0f),
                p.accent);
    return canvas;
}

Canvas DrawInterstitialVideoFrame(const PromotedGame& game, const Canvas& backdrop, float t) {
    const Palette& p = game.palette;
    Canvas canvas = backdrop;
    const float w = static_cast<float>(canvas.Width());
    const float h = static_cast<float>(canvas.Height());
    Lights(canvas, p, -0.15f * t);
    // The entrance is complete at t = 0.45 and grow stays at 1 from then on.
    const float grow = EaseOut(std::min(1.0f, t / 0.45f));
    const Point centre{w * 0.5f, h * 0.42f};
    canvas.Fill(Ring(centre, h * 0.3f * (0.8f + 0.2f * grow), 3.0f), p.light, 0.5f * grow);
    for (int i = 0; i < 6; ++i) {
        const float a = kTwoPi * (0.8f * t + static_cast<float>(i) / 6.0f);
        canvas.Fill(Circle({centre.x + std::cos(a) * h * 0.36f, centre.y + std::sin(a) * h * 0.36f},
                           h * 0.02f),
                    p.accent, grow);
    }
    // The emblem grows from 35% to full size while its turn unwinds from -200 degrees to 0, both
    // driven by grow so they finish together.
    const float scale = h / 190.0f * (0.35f + 0.65f * grow);
    DrawEmblem(game, canvas, Pen{centre, scale, -200.0f * (1.0f - grow)},
               std::fmod(2.0f * t, 1.0f));
    if (t > 0.55f) {
        // The button waits until the emblem has settled, then fades in between 0.55 and 0.70: at t
        // = 0.625 it is half opaque. Its size pulses by 5% either way.
        const float rise = std::min(1.0f, (t - 0.55f) / 0.15f);
        const float beat = 1.0f + 0.05f * std::sin(3.0f * kTwoPi * t);
        PlayButton(canvas, p, {centre.x, h * 0.89f}, h * 0.055f * beat, rise);
    }
    return canvas;
}

}  // namespace kitdemo
