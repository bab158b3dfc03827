// Draws the game's desktop icon in the usual hicolor sizes: a navy tile with a barred cell
// window and a guard's gold star in front of it. The drawing is pure arithmetic (every pixel
// averages a fixed grid of samples), so the same program always writes the same files.
//
//     make_app_icon [hicolor folder]   (default: packaging/linux/icons/hicolor)
//
// Each size lands in <folder>/<N>x<N>/apps/<kAppId>.png, the layout the install rules copy.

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

constexpr const char* kAppId = "com.vantorinteractive.CellblockShift";
constexpr std::array<int, 8> kSizes{16, 24, 32, 48, 64, 128, 256, 512};
constexpr int kSamples = 4;  // per axis, per pixel
constexpr float kPi = 3.14159265358979f;

struct Colour {
    float r, g, b;
};

constexpr Colour kTileTop{0.17f, 0.30f, 0.49f};
constexpr Colour kTileBottom{0.09f, 0.14f, 0.23f};
constexpr Colour kCell{0.05f, 0.08f, 0.13f};
constexpr Colour kSteel{0.79f, 0.83f, 0.88f};
constexpr Colour kGold{0.98f, 0.78f, 0.18f};
constexpr Colour kOutline{0.04f, 0.06f, 0.09f};

// Shapes in the unit square, y down.
struct Box {
    float x0, y0, x1, y1;
    bool Holds(float x, float y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

bool InRoundedSquare(float x, float y, float inset, float radius) {
    float dx = std::max({inset + radius - x, 0.0f, x - (1.0f - inset - radius)});
    float dy = std::max({inset + radius - y, 0.0f, y - (1.0f - inset - radius)});
    return dx * dx + dy * dy <= radius * radius;
}

// A five-pointed star, one point up, as a polygon of alternating outer and inner corners.
bool InStar(float x, float y, float cx, float cy, float outer, float inner) {
    std::array<float, 20> corners{};
    for (int i = 0; i < 10; ++i) {
        float angle = -kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
        float radius = i % 2 == 0 ? outer : inner;
        corners[2 * i] = cx + radius * std::cos(angle);
        corners[2 * i + 1] = cy + radius * std::sin(angle);
    }
    bool inside = false;
    for (int i = 0, j = 9; i < 10; j = i++) {
        float xi = corners[2 * i], yi = corners[2 * i + 1];
        float xj = corners[2 * j], yj = corners[2 * j + 1];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

bool OnBars(float x, float y) {
    constexpr Box window{0.18f, 0.14f, 0.82f, 0.62f};
    if (!window.Holds(x, y)) return false;
    for (float centre : {0.27f, 0.42f, 0.58f, 0.73f})
        if (std::abs(x - centre) < 0.035f) return true;
    return std::abs(y - 0.36f) < 0.03f;
}

// The colour at a point of the tile; only called inside it.
Colour ColourAt(float x, float y) {
    constexpr float kStarX = 0.5f, kStarY = 0.71f;
    if (InStar(x, y, kStarX, kStarY, 0.21f, 0.09f)) return kGold;
    if (InStar(x, y, kStarX, kStarY, 0.26f, 0.12f)) return kOutline;
    if (OnBars(x, y)) return kSteel;
    if (Box{0.18f, 0.14f, 0.82f, 0.62f}.Holds(x, y)) return kCell;
    float t = std::clamp(y, 0.0f, 1.0f);
    return {kTileTop.r + (kTileBottom.r - kTileTop.r) * t,
            kTileTop.g + (kTileBottom.g - kTileTop.g) * t,
            kTileTop.b + (kTileBottom.b - kTileTop.b) * t};
}

std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// One pixel: the mean of its samples inside the tile, and the share of them that are.
void Shade(int size, int px, int py, std::uint8_t* out) {
    Colour sum{0.0f, 0.0f, 0.0f};
    int inside = 0;
    for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
            float x = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples) / size;
            float y = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples) / size;
            if (!InRoundedSquare(x, y, 0.03f, 0.19f)) continue;
            Colour c = ColourAt(x, y);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
            ++inside;
        }
    }
    const float n = static_cast<float>(std::max(inside, 1));
    out[0] = Byte(sum.r / n);
    out[1] = Byte(sum.g / n);
    out[2] = Byte(sum.b / n);
    out[3] = Byte(static_cast<float>(inside) / (kSamples * kSamples));
}

std::vector<std::uint8_t> Draw(int size) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px)
            Shade(size, px, py,
                  &pixels[(static_cast<std::size_t>(py) * size + static_cast<std::size_t>(px)) * 4]);
    return pixels;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path root =
        argc > 1 ? std::filesystem::path(argv[1]) : "packaging/linux/icons/hicolor";
    for (int size : kSizes) {
        const std::string edge = std::to_string(size);
        const std::filesystem::path folder = root / (edge + "x" + edge) / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            std::fprintf(stderr, "make_app_icon: cannot create %s\n", folder.c_str());
            return 1;
        }
        const std::string path = (folder / (std::string(kAppId) + ".png")).string();
        std::vector<std::uint8_t> pixels = Draw(size);
        if (!stbi_write_png(path.c_str(), size, size, 4, pixels.data(), size * 4)) {
            std::fprintf(stderr, "make_app_icon: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
