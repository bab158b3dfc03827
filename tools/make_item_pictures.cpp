// Draws the twelve parcel item pictures shipped under resources/Items. An item's number is its
// position in the list; the parcel check treats odd numbers as forbidden, so the harmless
// everyday things sit at even numbers and the contraband (pills, syringe, knife, powder, phone,
// pistol) at odd ones. Every item is drawn large and in its usual colours on the same cardboard
// tile, so the object itself, not the frame, tells the player what it is. The drawing is pure
// arithmetic: the same program always writes the same files.
//
//     make_item_pictures [output folder]   (default: resources/Items)

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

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

Point Rotate(Point p, Point centre, float degrees) {
    const float a = -degrees * 3.14159265f / 180.0f;
    const float dx = p.x - centre.x;
    const float dy = p.y - centre.y;
    return {centre.x + dx * std::cos(a) - dy * std::sin(a),
            centre.y + dx * std::sin(a) + dy * std::cos(a)};
}

Shape Circle(Point c, float r) {
    return [=](Point p) { return std::hypot(p.x - c.x, p.y - c.y) - r; };
}

// An axis-aligned box with rounded corners, turned by `degrees` about its centre.
Shape Box(Point c, float halfW, float halfH, float radius = 0.0f, float degrees = 0.0f) {
    return [=](Point p) {
        const Point q = Rotate(p, c, degrees);
        const float dx = std::abs(q.x - c.x) - halfW + radius;
        const float dy = std::abs(q.y - c.y) - halfH + radius;
        const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
        return outside + std::min(std::max(dx, dy), 0.0f) - radius;
    };
}

Shape Ellipse(Point c, float rx, float ry, float degrees = 0.0f) {
    return [=](Point p) {
        const Point q = Rotate(p, c, degrees);
        const float k = std::hypot((q.x - c.x) / rx, (q.y - c.y) / ry);
        return (k - 1.0f) * std::min(rx, ry);
    };
}

// A thick line with round ends.
Shape Capsule(Point a, Point b, float r) {
    return [=](Point p) {
        const float dx = b.x - a.x;
        const float dy = b.y - a.y;
        float t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
        t = std::clamp(t, 0.0f, 1.0f);
        return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)) - r;
    };
}

Shape Polygon(std::vector<Point> v) {
    return [v = std::move(v)](Point p) {
        float best = 1e9f;
        bool inside = false;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            const Point a = v[j];
            const Point b = v[i];
            const float ex = b.x - a.x;
            const float ey = b.y - a.y;
            float t = ((p.x - a.x) * ex + (p.y - a.y) * ey) / (ex * ex + ey * ey);
            t = std::clamp(t, 0.0f, 1.0f);
            best = std::min(best, std::hypot(p.x - (a.x + t * ex), p.y - (a.y + t * ey)));
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * ex / ey + 0.0f)
                inside = !inside;
        }
        return inside ? -best : best;
    };
}

Shape Ring(Point c, float r, float halfWidth) {
    return [=](Point p) { return std::abs(std::hypot(p.x - c.x, p.y - c.y) - r) - halfWidth; };
}

Shape Union(Shape a, Shape b) {
    return [=](Point p) { return std::min(a(p), b(p)); };
}

Shape Intersect(Shape a, Shape b) {
    return [=](Point p) { return std::max(a(p), b(p)); };
}

Shape Subtract(Shape a, Shape b) {
    return [=](Point p) { return std::max(a(p), -b(p)); };
}

Colour Mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// One pixel of soft edge.
float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

class Canvas {
public:
    Canvas() : colour_(static_cast<std::size_t>(kSize) * kSize), alpha_(colour_.size(), 0.0f) {}

    void Fill(const Shape& shape, Colour colour, float opacity = 1.0f) {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const Point p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                const float cover = Coverage(shape(p)) * opacity;
                if (cover <= 0.0f) continue;
                const std::size_t at =
                    static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x);
                colour_[at] = Mix(colour_[at], colour, cover);
                alpha_[at] = alpha_[at] + (1.0f - alpha_[at]) * cover;
            }
    }

    // The shape in `colour`, with a dark outline `stroke` pixels wide around it.
    void Outlined(const Shape& shape, Colour colour, float stroke = 2.0f) {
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

constexpr Colour kWhite{0.97f, 0.97f, 0.95f};
constexpr Colour kSteel{0.72f, 0.75f, 0.78f};
constexpr Colour kDarkSteel{0.30f, 0.32f, 0.35f};

// The same cardboard tile behind every item.
void Tile(Canvas& c) {
    c.Fill(Box({kHalf, kHalf}, 62.0f, 62.0f, 14.0f), {0.55f, 0.42f, 0.28f});
    c.Fill(Box({kHalf, kHalf}, 59.0f, 59.0f, 12.0f), {0.86f, 0.76f, 0.60f});
}

void Bread(Canvas& c) {
    const Shape loaf = Union(Box({64, 78}, 42, 20, 6), Ellipse({64, 60}, 42, 26));
    c.Outlined(loaf, {0.80f, 0.55f, 0.25f});
    c.Fill(Ellipse({64, 56}, 36, 18), {0.88f, 0.66f, 0.34f});
    for (float x : {44.0f, 64.0f, 84.0f})
        c.Fill(Capsule({x - 6, 62}, {x + 6, 46}, 2.5f), {0.62f, 0.38f, 0.15f});
}

void Pills(Canvas& c) {
    c.Outlined(Box({48, 70}, 22, 32, 5), {0.93f, 0.52f, 0.12f});
    c.Outlined(Box({48, 34}, 25, 9, 3), kWhite);
    // A hazard label, not a pharmacy one: these are not the prisoner's prescription.
    c.Fill(Box({48, 74}, 17, 15, 2), kWhite);
    c.Outlined(Polygon({{48, 62}, {61, 85}, {35, 85}}), {0.98f, 0.82f, 0.10f}, 1.5f);
    c.Fill(Capsule({48, 69}, {48, 77}, 1.8f), Canvas::kInk);
    c.Fill(Circle({48, 81.5f}, 1.8f), Canvas::kInk);
    // Loose capsules beside the bottle: half red, half white.
    for (auto [x, y, a] : {std::tuple{92.0f, 62.0f, 30.0f}, std::tuple{96.0f, 92.0f, -40.0f}}) {
        const Shape capsule = Box({x, y}, 15, 7, 7, a);
        c.Outlined(capsule, kWhite, 1.5f);
        const Shape left = Box({x, y}, 15, 7, 7, a);
        c.Fill(Intersect(left, Box(Rotate({x - 7.5f, y}, {x, y}, -a), 7.5f, 8, 0, a)),
               {0.85f, 0.12f, 0.15f});
    }
}

void Apple(Canvas& c) {
    const Shape body = Union(Circle({52, 72}, 30), Circle({76, 72}, 30));
    c.Outlined(Subtract(body, Circle({64, 38}, 9)), {0.82f, 0.12f, 0.12f});
    c.Fill(Ellipse({48, 62}, 7, 12, 20), {0.96f, 0.55f, 0.50f}, 0.8f);
    c.Outlined(Capsule({64, 46}, {68, 24}, 3), {0.45f, 0.28f, 0.12f}, 1.5f);
    c.Outlined(Ellipse({82, 30}, 14, 7, -25), {0.30f, 0.68f, 0.22f}, 1.5f);
}

void Syringe(Canvas& c) {
    const float a = -45.0f;
    const Point m{64, 64};
    auto at = [&](float x, float y) { return Rotate({m.x + x, m.y + y}, m, -a); };
    c.Fill(Capsule(at(30, 0), at(56, 0), 1.6f), kDarkSteel);          // needle
    c.Outlined(Box(at(-4, 0), 30, 11, 2, a), {0.85f, 0.93f, 0.98f});  // barrel
    c.Fill(Box(at(8, 0), 18, 8, 1, a), {0.80f, 0.08f, 0.12f});        // the dose
    for (float x : {-20.0f, -10.0f, 0.0f, 10.0f, 20.0f})
        c.Fill(Box(at(x, -6), 0.8f, 4, 0, a), Canvas::kInk);
    c.Outlined(Box(at(30, 0), 4, 6, 1, a), kSteel);    // hub
    c.Outlined(Box(at(-38, 0), 3, 17, 1, a), kSteel);  // finger flange
    c.Outlined(Box(at(-46, 0), 10, 3, 1, a), kSteel);  // plunger rod
    c.Outlined(Box(at(-56, 0), 3, 10, 1, a), kSteel);  // thumb rest
}

void Book(Canvas& c) {
    c.Outlined(Box({66, 66}, 34, 44, 3), kWhite);
    c.Outlined(Box({60, 62}, 34, 44, 3), {0.16f, 0.35f, 0.65f});
    c.Fill(Box({30, 62}, 4, 44, 1), {0.10f, 0.24f, 0.48f});
    c.Fill(Box({62, 42}, 22, 8, 1), {0.93f, 0.80f, 0.30f});
    for (float y : {62.0f, 72.0f}) c.Fill(Box({62, y}, 20, 2, 1), {0.70f, 0.80f, 0.95f});
}

void Knife(Canvas& c) {
    const float a = -40.0f;
    const Point m{64, 64};
    auto at = [&](float x, float y) { return Rotate({m.x + x, m.y + y}, m, -a); };
    const Shape blade = Polygon({at(-6, -10), at(40, -10), at(58, 2), at(40, 10), at(-6, 10)});
    c.Outlined(blade, kSteel);
    c.Fill(Polygon({at(-4, -3), at(44, -3), at(54, 1), at(-4, 1)}), {0.90f, 0.92f, 0.95f});
    c.Outlined(Box(at(-10, 0), 4, 14, 1, a), kDarkSteel);             // guard
    c.Outlined(Box(at(-36, 0), 22, 9, 5, a), {0.15f, 0.12f, 0.10f});  // handle
    for (float x : {-46.0f, -36.0f, -26.0f}) c.Fill(Circle(at(x, 0), 2.5f), kSteel);
}

void Toothbrush(Canvas& c) {
    const float a = -35.0f;
    const Point m{64, 64};
    auto at = [&](float x, float y) { return Rotate({m.x + x, m.y + y}, m, -a); };
    c.Outlined(Capsule(at(-50, 4), at(40, 4), 6), {0.15f, 0.65f, 0.70f});
    c.Fill(Capsule(at(-44, 4), at(-10, 4), 2.5f), {0.90f, 0.95f, 0.95f}, 0.7f);
    for (int i = 0; i < 7; ++i) {
        const float x = 18.0f + static_cast<float>(i) * 4.5f;
        c.Outlined(Box(at(x, -8), 1.8f, 8, 1, a), i % 2 ? kWhite : Colour{0.55f, 0.80f, 0.95f},
                   0.8f);
    }
}

void PowderBag(Canvas& c) {
    const Shape bag = Polygon({{30, 32}, {98, 32}, {104, 100}, {24, 100}});
    c.Outlined(bag, {0.74f, 0.82f, 0.88f});
    // A mound of powder settled at the bottom of the bag.
    c.Outlined(Intersect(Ellipse({64, 98}, 34, 28), Box({64, 85}, 40, 13)), kWhite, 1.2f);
    c.Fill(Ellipse({58, 80}, 12, 4), {1.0f, 1.0f, 1.0f});
    for (auto [x, y] : {std::pair{50.0f, 70.0f}, std::pair{76.0f, 72.0f}, std::pair{66.0f, 66.0f}})
        c.Fill(Circle({x, y}, 1.5f), {0.80f, 0.80f, 0.82f});
    c.Fill(Box({64, 40}, 34, 3, 1), {0.85f, 0.15f, 0.15f});        // zip seal
    c.Fill(Box({84, 56}, 8, 14, 2, 8), {1.0f, 1.0f, 1.0f}, 0.5f);  // shine
}

void Soap(Canvas& c) {
    c.Outlined(Box({60, 72}, 40, 24, 12), {0.95f, 0.70f, 0.78f});
    c.Fill(Box({60, 66}, 32, 14, 8), {0.98f, 0.82f, 0.87f});
    for (auto [x, y, r] : {std::tuple{90.0f, 36.0f, 10.0f}, std::tuple{72.0f, 26.0f, 6.0f},
                           std::tuple{104.0f, 58.0f, 6.0f}, std::tuple{36.0f, 38.0f, 7.0f}}) {
        c.Fill(Ring({x, y}, r, 1.4f), {0.45f, 0.65f, 0.85f});
        c.Fill(Circle({x - r * 0.35f, y - r * 0.35f}, r * 0.25f), kWhite);
    }
}

void Phone(Canvas& c) {
    c.Outlined(Box({64, 64}, 28, 48, 7), {0.12f, 0.12f, 0.14f});
    c.Fill(Box({64, 60}, 23, 36, 2), {0.20f, 0.55f, 0.90f});
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            c.Fill(Box({50.0f + col * 14.0f, 40.0f + row * 14.0f}, 4.5f, 4.5f, 1.5f),
                   {0.92f, 0.95f, 1.0f});
    c.Fill(Circle({64, 104}, 4), {0.40f, 0.40f, 0.44f});
    c.Fill(Box({64, 20}, 7, 1.5f, 1), {0.40f, 0.40f, 0.44f});
}

void Socks(Canvas& c) {
    for (auto [dx, colour] : {std::pair{-16.0f, Colour{0.45f, 0.48f, 0.55f}},
                              std::pair{14.0f, Colour{0.55f, 0.58f, 0.65f}}}) {
        const Shape sock = Union(Capsule({56 + dx, 26}, {56 + dx, 80}, 12),
                                 Capsule({56 + dx, 84}, {80 + dx, 96}, 12));
        c.Outlined(sock, colour);
        c.Fill(Intersect(sock, Box({56 + dx, 24}, 14, 8)), kWhite);
        c.Fill(Intersect(sock, Box({56 + dx, 44}, 14, 2.5f)), {0.85f, 0.20f, 0.20f});
        c.Fill(Circle({82 + dx, 97}, 8), Mix(colour, kWhite, 0.35f));
    }
}

void Pistol(Canvas& c) {
    const Colour metal{0.22f, 0.23f, 0.26f};
    // Trigger guard and trigger under the slide, in front of the grip.
    c.Outlined(Intersect(Ring({66, 56}, 11, 2.5f), Box({66, 66}, 14, 10)), metal, 1.0f);
    c.Fill(Capsule({66, 54}, {63, 63}, 1.8f), metal);
    c.Outlined(Polygon({{78, 48}, {104, 48}, {110, 104}, {86, 104}}), {0.30f, 0.21f, 0.14f});
    for (float y : {66.0f, 76.0f, 86.0f})
        c.Fill(Capsule({88, y}, {102, y}, 1.2f), {0.20f, 0.14f, 0.09f});
    c.Outlined(Box({62, 42}, 44, 12, 2), metal);  // slide
    c.Fill(Box({58, 36}, 30, 1.5f), {0.45f, 0.47f, 0.52f});
    for (float x : {90.0f, 95.0f, 100.0f}) c.Fill(Box({x, 42}, 1, 7), {0.12f, 0.12f, 0.13f});
    c.Fill(Box({22, 42}, 3, 4), {0.08f, 0.08f, 0.09f});  // muzzle
    c.Fill(Box({24, 28}, 2, 3), metal);                  // front sight
}

struct Item {
    const char* name;
    void (*draw)(Canvas&);
};

constexpr Item kItems[] = {
    {"00_Bread", Bread},           {"01_Pills", Pills},         {"02_Apple", Apple},
    {"03_Syringe", Syringe},       {"04_Book", Book},           {"05_Knife", Knife},
    {"06_Toothbrush", Toothbrush}, {"07_PowderBag", PowderBag}, {"08_Soap", Soap},
    {"09_Phone", Phone},           {"10_Socks", Socks},         {"11_Pistol", Pistol}};

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : "resources/Items";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "make_item_pictures: cannot create %s\n", folder.c_str());
        return 1;
    }
    for (const Item& item : kItems) {
        Canvas canvas;
        Tile(canvas);
        item.draw(canvas);
        const std::vector<std::uint8_t> pixels = canvas.Bytes();
        const std::string path = (folder / (std::string(item.name) + ".png")).string();
        if (!stbi_write_png(path.c_str(), kSize, kSize, 4, pixels.data(), kSize * 4)) {
            std::fprintf(stderr, "make_item_pictures: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
