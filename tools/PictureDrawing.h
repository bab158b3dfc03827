/*
 * Treats a shape as a function from a point to a distance: the builders capture their parameters
 * by value, and the combinators wrap existing shapes into new ones. Nothing is evaluated until a
 * canvas fill calls the finished shape once per pixel, turns the distance into cover and blends
 * the colour over what earlier fills left. The order of fills therefore decides what ends up on
 * top, and the result is read out at the end as 8-bit RGBA.
 */
#pragma once
// Drawing for the generators of the shipped pictures: shapes as signed distances, combined and
// filled with one pixel of soft edge into a 128 px square canvas. Pure arithmetic, so a
// generator always writes the same files.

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

// One pixel of soft edge.
inline float Coverage(float distance) {
    // A distance of -0.5 or less gives full cover, 0 gives half, and 0.5 or more gives none.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

class Canvas {
public:
    Canvas() : colour_(static_cast<std::size_t>(kSize) * kSize), alpha_(colour_.size(), 0.0f) {}

    void Fill(const Shape& shape, Colour colour, float opacity = 1.0f) {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Sampled at the pixel's centre, hence the half.
                const Point p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                const float cover = Coverage(shape(p)) * opacity;
                if (cover <= 0.0f) continue;
                const std::size_t at =
                    static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x);
                colour_[at] = Mix(colour_[at], colour, cover);
                // Cover adds up without passing 1: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
                alpha_[at] = alpha_[at] + (1.0f - alpha_[at]) * cover;
            }
    }

    // The shape in `colour`, with a dark outline `stroke` pixels wide around it.
    void Outlined(const Shape& shape, Colour colour, float stroke = 2.0f) {
        // Subtracting the stroke grows the shape by that many pixels. The ink must go first, so
        // that the colour then hides all but the rim.
        Fill([&](Point p) { return shape(p) - stroke; }, kInk);
        Fill(shape, colour);
    }

    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(colour_.size() * 4);
        for (std::size_t i = 0; i < colour_.size(); ++i)
            for (float v : {colour_[i].r, colour_[i].g, colour_[i].b, alpha_[i]})
                bytes.push_back(
                    static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)));
        return bytes;
    }

    static constexpr Colour kInk{0.13f, 0.11f, 0.10f};

private:
    std::vector<Colour> colour_;
    std::vector<float> alpha_;
};

}  // namespace picture
