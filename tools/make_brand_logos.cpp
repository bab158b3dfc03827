// Draws the four brand logos shipped under resources/VantorInteractive/BrandLogo: a round
// emblem in the brand's colour with its initial in white. The drawing is pure arithmetic, so
// the same program always writes the same files.
//
//     make_brand_logos [output folder]   (default: resources/VantorInteractive/BrandLogo)

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Every length below is in pixels of this 256 by 256 image, so changing the size alone moves the
// centre but doesn't scale the emblem or the letters.
constexpr int kSize = 256;
constexpr float kCentre = kSize / 2.0f;
// Leaves 8 pixels between the emblem and the image edge, so the softened rim isn't cut off.
constexpr float kEmblemRadius = 120.0f;
// With the half width below, the ring covers radii 103.5 to 108.5. The letters must stay inside
// that: the farthest stroke, the tail of the Q, ends about 82.5 + 11 = 93.5 from the centre at
// most.
constexpr float kRingRadius = 106.0f;
constexpr float kRingHalfWidth = 2.5f;
constexpr float kStrokeHalfWidth = 11.0f;

struct Colour {
    float r, g, b;
};

struct Segment {
    float x1, y1, x2, y2;
};

// The right half of a circle: the bowls of the B.
struct RightArc {
    float cx, cy, radius;
};

// A full circle outline: the body of the Q.
struct Ring {
    float cx, cy, radius;
};

struct Glyph {
    std::vector<Segment> segments;
    std::vector<RightArc> arcs;
    std::vector<Ring> rings;
};

struct Brand {
    const char* name;
    Colour colour;
    Glyph initial;
};

// Projects the point onto the line and clamps t to the segment, so beyond an end the distance is
// to the end point and strokes get round caps. The two ends must differ, because the squared
// length is the divisor. For the T's top bar and the point (0, -40), t is 0.5 and the distance 16.
float Distance(float x, float y, const Segment& s) {
    float dx = s.x2 - s.x1;
    float dy = s.y2 - s.y1;
    float t = ((x - s.x1) * dx + (y - s.y1) * dy) / (dx * dx + dy * dy);
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(x - (s.x1 + t * dx), y - (s.y1 + t * dy));
}

// Left of the centre line the nearest point is one of the two arc ends, which lie straight above
// and below the centre.
float Distance(float x, float y, const RightArc& a) {
    if (x >= a.cx) return std::abs(std::hypot(x - a.cx, y - a.cy) - a.radius);
    return std::min(std::hypot(x - a.cx, y - (a.cy - a.radius)),
                    std::hypot(x - a.cx, y - (a.cy + a.radius)));
}

float Distance(float x, float y, const Ring& r) {
    return std::abs(std::hypot(x - r.cx, y - r.cy) - r.radius);
}

// Glyph coordinates are relative to the image centre, y pointing down.
float GlyphDistance(const Glyph& glyph, float x, float y) {
    // Starts far beyond the image, so a glyph without strokes would give no coverage at all.
    float best = 1e9f;
    for (const Segment& s : glyph.segments) best = std::min(best, Distance(x, y, s));
    for (const RightArc& a : glyph.arcs) best = std::min(best, Distance(x, y, a));
    for (const Ring& r : glyph.rings) best = std::min(best, Distance(x, y, r));
    return best;
}

// Coverage of a pixel by an edge at signed distance d (negative inside), one pixel of blur.
float Coverage(float inside) {
    // The argument is positive inside the shape: 0 gives half coverage, 0.5 or more gives full,
    // and -0.5 or less gives none.
    return std::clamp(inside + 0.5f, 0.0f, 1.0f);
}

Colour Mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Rounds to nearest after clamping, so 0.45 becomes 114.75 and is stored as 115.
std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

std::vector<std::uint8_t> Draw(const Brand& brand) {
    const Colour white{1.0f, 1.0f, 1.0f};
    const Colour ring = Mix(brand.colour, white, 0.45f);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSize) * kSize * 4);
    for (int py = 0; py < kSize; ++py) {
        for (int px = 0; px < kSize; ++px) {
            // Samples at pixel centres, from -127.5 to 127.5, which keeps the picture symmetric
            // about the middle.
            float x = static_cast<float>(px) + 0.5f - kCentre;
            float y = static_cast<float>(py) + 0.5f - kCentre;
            float fromCentre = std::hypot(x, y);
            // Only alpha fades at the rim. The colour stays at full strength there, as PNG's
            // unmultiplied alpha expects, so no dark fringe appears.
            float alpha = Coverage(kEmblemRadius - fromCentre);
            Colour colour = brand.colour;
            colour =
                Mix(colour, ring, Coverage(kRingHalfWidth - std::abs(fromCentre - kRingRadius)));
            colour =
                Mix(colour, white, Coverage(kStrokeHalfWidth - GlyphDistance(brand.initial, x, y)));
            // Rows run from the top with four bytes a pixel: px 2 in row 1 starts at (256 + 2) * 4
            // = 1032.
            std::size_t at =
                (static_cast<std::size_t>(py) * kSize + static_cast<std::size_t>(px)) * 4;
            pixels[at + 0] = Byte(colour.r);
            pixels[at + 1] = Byte(colour.g);
            pixels[at + 2] = Byte(colour.b);
            pixels[at + 3] = Byte(alpha);
        }
    }
    return pixels;
}

std::array<Brand, 4> Brands() {
    // The tail starts inside the ring and ends outside it, so it crosses the outline.
    Glyph q{{{16.0f, 20.0f, 52.0f, 60.0f}}, {}, {{0.0f, -4.0f, 50.0f}}};
    Glyph v{{{-50.0f, -58.0f, 0.0f, 60.0f}, {0.0f, 60.0f, 50.0f, -58.0f}}, {}, {}};
    Glyph t{{{-52.0f, -56.0f, 52.0f, -56.0f}, {0.0f, -56.0f, 0.0f, 62.0f}}, {}, {}};
    // Each bowl must end on the bars: the lower one, centre y 30 and radius 30, spans y 0 to 60,
    // and the upper one spans -58 to 0.
    Glyph b{{{-40.0f, -58.0f, -40.0f, 60.0f},
             {-40.0f, -58.0f, 6.0f, -58.0f},
             {-40.0f, 0.0f, 10.0f, 0.0f},
             {-40.0f, 60.0f, 10.0f, 60.0f}},
            {{6.0f, -29.0f, 29.0f}, {10.0f, 30.0f, 30.0f}},
            {}};
    return {{{"Quorlane", {0.09f, 0.45f, 0.55f}, q},
             {"Vessimo", {0.75f, 0.20f, 0.17f}, v},
             {"Tarnwick", {0.85f, 0.58f, 0.05f}, t},
             {"Brindlemoor", {0.42f, 0.25f, 0.63f}, b}}};
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : "resources/VantorInteractive/BrandLogo";
    std::error_code error;
    // A folder that already exists is no error, so the error code is tested and not the returned
    // bool.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "make_brand_logos: cannot create %s\n", folder.c_str());
        return 1;
    }
    for (const Brand& brand : Brands()) {
        std::vector<std::uint8_t> pixels = Draw(brand);
        std::string path = (folder / (std::string(brand.name) + ".png")).string();
        // The stride is exactly one row of RGBA bytes, as Draw leaves no padding. A zero result
        // means failure and ends the run, leaving the logos already written in place.
        if (!stbi_write_png(path.c_str(), kSize, kSize, 4, pixels.data(), kSize * 4)) {
            std::fprintf(stderr, "make_brand_logos: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
