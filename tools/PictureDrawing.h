#pragma once
// Drawing for the generators of the shipped pictures: shapes as signed distances, combined and
// filled with one pixel of soft edge into a canvas (128 px square unless given a size). Pure
// arithmetic, so a generator always writes the same files.
//
// Every shape here changes by at most one pixel of distance per pixel moved, so a fill can skip
// a whole block of pixels when the distance at its centre says the shape cannot reach it; the
// pixels it does visit are computed exactly as before.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace picture {

constexpr int kSize = 128;
constexpr float kHalf = kSize / 2.0f;

struct Colour {
    float r, g, b;
};

struct Point {
    float x, y;
};

// A shape as a signed distance in pixels: negative inside, positive outside.
using Shape = std::function<float(Point)>;

// A colour per point, for fills that are not flat (gradients).
using Paint = std::function<Colour(Point)>;

inline Point Rotate(Point p, Point centre, float degrees) {
    // Negated because the sample point is turned, not the shape: turning the point back by the
    // angle makes the shape appear turned forward by it.
    const float a = -degrees * 3.14159265f / 180.0f;
    const float dx = p.x - centre.x;
    const float dy = p.y - centre.y;
    return {centre.x + dx * std::cos(a) - dy * std::sin(a),
            centre.y + dx * std::sin(a) + dy * std::cos(a)};
}

inline Shape Circle(Point c, float r) {
    return [=](Point p) { return std::hypot(p.x - c.x, p.y - c.y) - r; };
}

// An axis-aligned box with rounded corners, turned by `degrees` about its centre.
inline Shape Box(Point c, float halfW, float halfH, float radius = 0.0f, float degrees = 0.0f) {
    return [=](Point p) {
        const Point q = Rotate(p, c, degrees);
        // The box is shrunk by the radius and the final subtraction grows it back, which rounds
        // the corners. With halfW 10, halfH 5 and radius 2, a point 12 right of the centre gives
        // dx 4 and dy -3, so 4 + 0 - 2 = 2 pixels outside.
        const float dx = std::abs(q.x - c.x) - halfW + radius;
        const float dy = std::abs(q.y - c.y) - halfH + radius;
        const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
        return outside + std::min(std::max(dx, dy), 0.0f) - radius;
    };
}

inline Shape Ellipse(Point c, float rx, float ry, float degrees = 0.0f) {
    return [=](Point p) {
        const Point q = Rotate(p, c, degrees);
        const float k = std::hypot((q.x - c.x) / rx, (q.y - c.y) / ry);
        // Zero on the edge and right in sign, but only an estimate elsewhere: with radii 20 and
        // 10, a point 30 along the long axis gives (1.5 - 1) * 10 = 5, not 10.
        return (k - 1.0f) * std::min(rx, ry);
    };
}

// A thick line with round ends.
inline Shape Capsule(Point a, Point b, float r) {
    return [=](Point p) {
        const float dx = b.x - a.x;
        const float dy = b.y - a.y;
        float t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
        // Clamping keeps the nearest point on the segment; beyond an end the distance is to that
        // end, which makes it round.
        t = std::clamp(t, 0.0f, 1.0f);
        return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)) - r;
    };
}

inline Shape Polygon(std::vector<Point> v) {
    return [v = std::move(v)](Point p) {
        float best = 1e9f;
        bool inside = false;
        // j trails i and starts at the last corner, so the closing edge is covered too.
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            const Point a = v[j];
            const Point b = v[i];
            const float ex = b.x - a.x;
            const float ey = b.y - a.y;
            float t = ((p.x - a.x) * ex + (p.y - a.y) * ey) / (ex * ex + ey * ey);
            t = std::clamp(t, 0.0f, 1.0f);
            best = std::min(best, std::hypot(p.x - (a.x + t * ex), p.y - (a.y + t * ey)));
            // Each edge crossed by a ray towards larger x flips the state, so an odd count means
            // inside. The first test also rules out level edges, which keeps the division by ey
            // from meeting zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * ex / ey + 0.0f)
                inside = !inside;
        }
        return inside ? -best : best;
    };
}

inline Shape Ring(Point c, float r, float halfWidth) {
    // For r 10 and halfWidth 2, a point 13 from the centre gives |13 - 10| - 2 = 1, just outside
    // the band.
    return [=](Point p) { return std::abs(std::hypot(p.x - c.x, p.y - c.y) - r) - halfWidth; };
}

// The shape turned by `degrees` about `centre` (the same way a Box's own turn goes), for a
// drawing that turns as a whole.
inline Shape Turned(Shape shape, Point centre, float degrees) {
    return [=](Point p) { return shape(Rotate(p, centre, degrees)); };
}

// A star with `points` points, one of them straight up.
inline Shape Star(Point c, float outer, float inner, int points = 5) {
    std::vector<Point> corners;
    for (int i = 0; i < 2 * points; ++i) {
        const float a =
            -3.14159265f / 2.0f + static_cast<float>(i) * 3.14159265f / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        corners.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Polygon(std::move(corners));
}

// The whole plane, for backgrounds.
inline Shape Everywhere() {
    return [](Point) { return -1e9f; };
}

inline Shape Union(Shape a, Shape b) {
    return [=](Point p) { return std::min(a(p), b(p)); };
}

inline Shape Intersect(Shape a, Shape b) {
    return [=](Point p) { return std::max(a(p), b(p)); };
}

inline Shape Subtract(Shape a, Shape b) {
    return [=](Point p) { return std::max(a(p), -b(p)); };
}

inline Colour Mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// From `top` at y0 to `bottom` at y1, held beyond them.
inline Paint VerticalGradient(Colour top, Colour bottom, float y0, float y1) {
    return
        [=](Point p) { return Mix(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

// Places a drawing laid out on the 128-unit design square at any centre, size and turn: design
// point (64, 64) lands on `centre`, one design unit is `scale` pixels.
struct Pen {
    Point centre{kHalf, kHalf};
    float scale = 1.0f;
    float degrees = 0.0f;

    Point At(float x, float y) const {
        return {centre.x + (x - kHalf) * scale, centre.y + (y - kHalf) * scale};
    }
    float Len(float units) const { return units * scale; }
    Shape Place(Shape shape) const {
        return degrees == 0.0f ? shape : Turned(std::move(shape), centre, degrees);
    }
};

// One pixel of soft edge.
inline float Coverage(float distance) {
    // A distance of -0.5 or less gives full cover, 0 gives half, and 0.5 or more gives none.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

class Canvas {
public:
    Canvas() : Canvas(kSize, kSize) {}
    Canvas(int width, int height)
        : width_(width),
          height_(height),
          colour_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)),
          alpha_(colour_.size(), 0.0f) {}

    int Width() const { return width_; }
    int Height() const { return height_; }

    void Fill(const Shape& shape, Colour colour, float opacity = 1.0f) {
        FillPainted(
            shape, [colour](Point) { return colour; }, opacity);
    }

    void FillPainted(const Shape& shape, const Paint& paint, float opacity = 1.0f) {
        for (int y0 = 0; y0 < height_; y0 += kBlock)
            for (int x0 = 0; x0 < width_; x0 += kBlock)
                if (!OutOfReach(shape, x0, y0)) FillBlock(shape, paint, opacity, x0, y0);
    }

    // The shape in `colour`, with a dark outline `stroke` pixels wide around it.
    void Outlined(const Shape& shape, Colour colour, float stroke = 2.0f) {
        // Subtracting the stroke grows the shape by that many pixels. The ink must go first, so
        // that the colour then hides all but the rim.
        Fill([&](Point p) { return shape(p) - stroke; }, kInk);
        Fill(shape, colour);
    }

    // RGBA, 8 bits a channel, rows top down.
    std::vector<std::uint8_t> Bytes() const { return Pack(true); }
    // RGB without the alpha, for pictures that cover their whole canvas (JPEG, video frames).
    std::vector<std::uint8_t> RgbBytes() const { return Pack(false); }

    static constexpr Colour kInk{0.13f, 0.11f, 0.10f};

private:
    static constexpr int kBlock = 16;

    // Whether the shape stays more than a soft edge away from every pixel of the block, judged
    // from its centre with a pixel of margin for rounding.
    bool OutOfReach(const Shape& shape, int x0, int y0) const {
        const float w = static_cast<float>(std::min(kBlock, width_ - x0));
        const float h = static_cast<float>(std::min(kBlock, height_ - y0));
        const Point centre{static_cast<float>(x0) + w / 2.0f, static_cast<float>(y0) + h / 2.0f};
        return shape(centre) - std::hypot(w / 2.0f, h / 2.0f) > 1.5f;
    }

    void FillBlock(const Shape& shape, const Paint& paint, float opacity, int x0, int y0) {
        for (int y = y0; y < std::min(y0 + kBlock, height_); ++y)
            for (int x = x0; x < std::min(x0 + kBlock, width_); ++x) {
                const Point p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                const float cover = Coverage(shape(p)) * opacity;
                if (cover <= 0.0f) continue;
                const std::size_t at =
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                    static_cast<std::size_t>(x);
                colour_[at] = Mix(colour_[at], paint(p), cover);
                alpha_[at] = alpha_[at] + (1.0f - alpha_[at]) * cover;
            }
    }

    std::vector<std::uint8_t> Pack(bool withAlpha) const {
        const std::size_t channels = withAlpha ? 4 : 3;
        std::vector<std::uint8_t> bytes(colour_.size() * channels);
        std::uint8_t* out = bytes.data();
        for (std::size_t i = 0; i < colour_.size(); ++i, out += channels) {
            out[0] = Byte(colour_[i].r);
            out[1] = Byte(colour_[i].g);
            out[2] = Byte(colour_[i].b);
            if (withAlpha) out[3] = Byte(alpha_[i]);
        }
        return bytes;
    }

    static std::uint8_t Byte(float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }

    int width_;
    int height_;
    std::vector<Colour> colour_;
    std::vector<float> alpha_;
};

}  // namespace picture
