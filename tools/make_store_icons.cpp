// Draws the coin store's item pictures shipped under resources/Store: the overtime pass (a
// stopwatch with a plus), the overtime pack (three stopwatches) and the riot helmet. They sit
// on the store's dark icon wells, so each is drawn on a clear background with a dark outline.
//
//     make_store_icons [output folder]   (default: resources/Store)

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "PictureDrawing.h"

namespace {

using namespace picture;

constexpr Colour kFace{0.97f, 0.97f, 0.94f};
constexpr Colour kSteel{0.72f, 0.75f, 0.78f};
constexpr Colour kAmber{1.0f, 0.78f, 0.25f};
constexpr Colour kGreen{0.26f, 0.72f, 0.38f};

// A stopwatch of radius `r` at `c`: steel rim and crown, a white face with its ticks, and the
// hand at ten past, the time a task's clock has left.
void Stopwatch(Canvas& canvas, Point c, float r) {
    const float s = r / 40.0f;
    canvas.Outlined(Box({c.x, c.y - r - 8 * s}, 7 * s, 6 * s, 2 * s), kSteel, 1.5f);
    canvas.Outlined(Box({c.x, c.y - r - 1 * s}, 4 * s, 5 * s), kSteel, 1.5f);
    canvas.Outlined(Box({c.x + 0.75f * r, c.y - 0.75f * r}, 5 * s, 4 * s, 1.5f * s, 45.0f), kSteel,
                    1.5f);
    canvas.Outlined(Circle(c, r), kSteel);
    canvas.Fill(Circle(c, r - 6 * s), kFace);
    for (int tick = 0; tick < 12; ++tick) {
        const float a = tick * 3.14159265f / 6.0f;
        const float inner = tick % 3 == 0 ? r - 15 * s : r - 11 * s;
        canvas.Fill(
            Capsule({c.x + std::sin(a) * inner, c.y - std::cos(a) * inner},
                    {c.x + std::sin(a) * (r - 8 * s), c.y - std::cos(a) * (r - 8 * s)}, 1.2f * s),
            Canvas::kInk);
    }
    // The minutes still to go, as a wedge of amber behind the hand.
    const Shape face = Circle(c, r - 16 * s);
    const Shape wedge = Polygon({c, {c.x, c.y - r}, {c.x + r, c.y - r}, {c.x + r, c.y - 0.2f * r}});
    canvas.Fill(Intersect(face, wedge), kAmber, 0.8f);
    canvas.Fill(Capsule(c, {c.x + 0.55f * r, c.y - 0.32f * r}, 2.4f * s), Canvas::kInk);
    canvas.Fill(Capsule(c, {c.x, c.y - 0.7f * r}, 1.6f * s), {0.80f, 0.15f, 0.12f});
    canvas.Fill(Circle(c, 4 * s), Canvas::kInk);
}

void PlusBadge(Canvas& canvas, Point c, float r) {
    canvas.Outlined(Circle(c, r), kGreen);
    canvas.Fill(Box(c, r * 0.55f, r * 0.16f, 1.0f), kFace);
    canvas.Fill(Box(c, r * 0.16f, r * 0.55f, 1.0f), kFace);
}

void OvertimePass(Canvas& canvas) {
    Stopwatch(canvas, {60, 70}, 42);
    PlusBadge(canvas, {98, 98}, 20);
}

void OvertimePack(Canvas& canvas) {
    Stopwatch(canvas, {38, 58}, 26);
    Stopwatch(canvas, {90, 58}, 26);
    Stopwatch(canvas, {64, 92}, 28);
}

void RiotHelmet(Canvas& canvas) {
    const Colour shell{0.16f, 0.24f, 0.42f};
    const Colour shellLight{0.26f, 0.38f, 0.60f};
    // The shell: a dome over a flared rim.
    const Shape dome = Intersect(Ellipse({64, 70}, 48, 50), Box({64, 48}, 60, 44));
    const Shape rim = Box({64, 92}, 52, 7, 5);
    canvas.Outlined(Union(dome, rim), shell, 2.5f);
    canvas.Fill(Intersect(Ellipse({54, 50}, 26, 22), dome), shellLight, 0.7f);
    canvas.Fill(Intersect(Box({64, 36}, 5, 20), dome), kAmber);  // the stripe over the crown
    // The visor: a clear shield over the face, down past the rim.
    const Shape visor = Intersect(Ellipse({64, 84}, 44, 30), Box({64, 96}, 50, 20));
    canvas.Outlined(visor, {0.62f, 0.82f, 0.95f}, 2.0f);
    canvas.Fill(Capsule({36, 86}, {54, 80}, 2.5f), kFace, 0.8f);
    canvas.Fill(Box({64, 112}, 30, 3, 2), Canvas::kInk);  // chin strap
}

struct Picture {
    const char* name;
    void (*draw)(Canvas&);
};

constexpr Picture kPictures[] = {
    {"OvertimePass", OvertimePass},
    {"OvertimePack", OvertimePack},
    {"RiotHelmet", RiotHelmet},
};

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : "resources/Store";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "make_store_icons: cannot create %s\n", folder.c_str());
        return 1;
    }
    for (const Picture& picture : kPictures) {
        Canvas canvas;
        picture.draw(canvas);
        const std::vector<std::uint8_t> pixels = canvas.Bytes();
        const std::string path = (folder / (std::string(picture.name) + ".png")).string();
        if (!stbi_write_png(path.c_str(), kSize, kSize, 4, pixels.data(), kSize * 4)) {
            std::fprintf(stderr, "make_store_icons: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
