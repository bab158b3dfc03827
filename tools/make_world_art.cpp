// Draws the prison's art set into one atlas: resources/Art/WorldArt.png and, beside it,
// WorldArt.json naming every piece's rectangle in it. The renderer draws all the world from
// this one texture, so the frame stays a handful of draw calls.
//
// People are seen from straight above, facing the top of their piece: head, shoulders, arms
// and the feet that peek out in step. Each kind has four walk frames (stand, left foot
// forward, stand, right foot forward) and one lying down. Floors are tiles that repeat; the
// wall piece is one block of wall with its lighter cap. The palette keeps floors muted and
// mid-grey so the task marks (green, amber, magenta) stay the loudest colours on screen.
// The drawing is pure arithmetic: the same program always writes the same files.
//
//     make_world_art [output folder]   (default: resources/Art)

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "PictureDrawing.h"

namespace {

using namespace picture;

constexpr int kAtlasWidth = 512;
constexpr int kGap = 2;  // clear pixels between pieces, so filtering never borrows a neighbour
constexpr int kPerson = 64;
constexpr int kTile = 64;

constexpr Colour kSkin{0.86f, 0.66f, 0.50f};
constexpr Colour kSkinDark{0.55f, 0.38f, 0.26f};
constexpr Colour kHair{0.22f, 0.16f, 0.12f};
constexpr Colour kShoe{0.12f, 0.11f, 0.11f};

Colour Shade(Colour c, float by) {
    return {c.r * by, c.g * by, c.b * by};
}

struct Piece {
    std::string name;
    int width;
    int height;
    std::function<void(Canvas&)> draw;
};

// How a person looks: what the three guards, the prisoners, the rioters and the newcomer each
// change about the same body.
struct Person {
    Colour body;
    Colour skin = kSkin;
    float build = 1.0f;  // shoulders' width
    enum class Head { Hair, Cap, Helmet, PeakedCap, Bandana } head = Head::Hair;
    Colour hat{0, 0, 0};
    Colour trim{0, 0, 0};
    bool epaulettes = false;
    bool fists = false;  // arms up and forward, ready to fight
};

// `step` is -1, 0 or 1: which foot is forward; the arm on the other side swings with it.
void DrawPerson(Canvas& c, const Person& who, int step) {
    const float s = static_cast<float>(step);
    const float shoulder = 15.0f * who.build;
    for (int side : {-1, 1}) {
        const float forward = s * static_cast<float>(side) * 7.0f;
        c.Outlined(Ellipse({32.0f + 7.0f * static_cast<float>(side), 32.0f - forward}, 4.5f, 6.0f),
                   kShoe, 1.2f);
    }
    for (int side : {-1, 1}) {
        const float x = 32.0f + static_cast<float>(side) * (shoulder - 1.0f);
        const float swing = who.fists ? 9.0f : -s * static_cast<float>(side) * 8.0f;
        // At rest the hand hangs a little behind the shoulder, so the arm never shrinks to a
        // point.
        const Point hand{x - (who.fists ? static_cast<float>(side) * 5.0f : 0.0f), 37.0f - swing};
        c.Outlined(Capsule({x, 31.0f}, hand, 4.2f), Shade(who.body, 0.9f), 1.2f);
        c.Outlined(Circle(hand, who.fists ? 4.2f : 3.4f), who.skin, 1.2f);
    }
    const Shape torso = Ellipse({32, 34}, shoulder + 1.0f, 9.5f);
    c.Outlined(torso, who.body, 1.5f);
    c.Fill(Ellipse({32, 37}, shoulder - 3.0f, 5.0f), Shade(who.body, 0.82f));
    if (who.trim.r + who.trim.g + who.trim.b > 0.0f)
        c.Fill(Intersect(torso, Subtract(Ellipse({32, 34}, shoulder + 1.0f, 9.5f),
                                         Ellipse({32, 34}, shoulder - 1.5f, 7.0f))),
               who.trim);
    if (who.epaulettes)
        for (int side : {-1, 1})
            c.Fill(
                Box({32.0f + static_cast<float>(side) * (shoulder - 3.0f), 33}, 3.5f, 2.5f, 1.0f),
                who.trim);
    // The head sits forward of the shoulders and what it wears has a front (a brim, a visor, a
    // face under the hair), so which way a person faces reads from above.
    const Point head{32, 29};
    switch (who.head) {
        case Person::Head::Hair:
            c.Outlined(Circle(head, 7.5f), who.skin, 1.5f);
            c.Fill(Intersect(Circle(head, 7.5f), Circle({32, 33}, 7.0f)), kHair);
            break;
        case Person::Head::Cap:
            c.Outlined(Circle(head, 7.5f), who.hat, 1.5f);
            c.Outlined(Intersect(Ellipse({32, 22}, 7.0f, 4.0f), Box({32, 20}, 8, 4)),
                       Shade(who.hat, 0.6f), 1.0f);  // the brim
            c.Fill(Circle({32, 28}, 2.0f), who.trim);
            break;
        case Person::Head::Helmet:
            c.Outlined(Circle(head, 8.5f), who.hat, 1.5f);
            c.Fill(Intersect(Circle(head, 8.5f), Box({32, 21}, 9, 3)), {0.15f, 0.18f, 0.22f});
            c.Fill(Box({32, 31}, 1.3f, 5.0f), who.trim);
            break;
        case Person::Head::PeakedCap:
            c.Outlined(Circle(head, 8.0f), who.hat, 1.5f);
            c.Fill(Ring(head, 6.0f, 1.0f), who.trim);
            c.Outlined(Intersect(Ellipse({32, 21}, 8.0f, 4.0f), Box({32, 19}, 9, 4)), kShoe, 1.0f);
            break;
        case Person::Head::Bandana:
            c.Outlined(Circle(head, 7.5f), who.skin, 1.5f);
            c.Fill(Intersect(Circle(head, 7.5f), Box({32, 31}, 8, 4)), who.hat);
            c.Fill(Capsule({32, 35}, {36, 40}, 1.6f), who.hat);  // the knot's tails behind
            break;
    }
}

// Lying on its back, head at the top, seen from above; the piece is long like the fallen body.
void DrawDowned(Canvas& c, const Person& who) {
    const Colour body = Mix(who.body, {0.45f, 0.43f, 0.42f}, 0.55f);
    for (int side : {-1, 1}) {
        const float x = 32.0f + static_cast<float>(side) * 7.0f;
        c.Outlined(Capsule({x, 90}, {x + static_cast<float>(side) * 3.0f, 140}, 5.5f),
                   Shade(body, 0.85f), 1.2f);
        c.Outlined(Ellipse({x + static_cast<float>(side) * 3.0f, 146}, 4.5f, 5.0f), kShoe, 1.2f);
        c.Outlined(Capsule({32.0f + static_cast<float>(side) * 14.0f, 48},
                           {32.0f + static_cast<float>(side) * 22.0f, 82}, 4.0f),
                   body, 1.2f);
        c.Outlined(Circle({32.0f + static_cast<float>(side) * 22.0f, 84}, 3.6f), who.skin, 1.2f);
    }
    c.Outlined(Box({32, 66}, 15, 26, 8), body, 1.5f);
    c.Outlined(Circle({32, 28}, 9.0f), who.skin, 1.5f);
    // Closed eyes: the player reads "out", not "asleep on duty".
    for (int side : {-1, 1})
        c.Fill(Capsule({32.0f + static_cast<float>(side) * 2.0f, 27},
                       {32.0f + static_cast<float>(side) * 6.0f, 27}, 0.8f),
               kSkinDark);
}

void AddPeople(std::vector<Piece>& pieces, const std::string& kind, const Person& who) {
    const int steps[] = {0, 1, 0, -1};
    for (int frame = 0; frame < 4; ++frame)
        pieces.push_back({kind + "_walk" + std::to_string(frame), kPerson, kPerson,
                          [who, step = steps[frame]](Canvas& c) { DrawPerson(c, who, step); }});
    pieces.push_back({kind + "_down", kPerson, 160, [who](Canvas& c) { DrawDowned(c, who); }});
}

// A square tile of `squares` × `squares` flags with grout between them; the grout at the
// tile's edges is half as wide, so tiles laid side by side show the same grout everywhere.
void FloorTile(Canvas& c, Colour base, Colour grout, int squares) {
    const float size = static_cast<float>(c.Width());
    c.Fill(Box({size / 2, size / 2}, size / 2, size / 2), grout);
    const float step = size / static_cast<float>(squares);
    for (int i = 0; i < squares; ++i)
        for (int j = 0; j < squares; ++j) {
            const float x = (static_cast<float>(i) + 0.5f) * step;
            const float y = (static_cast<float>(j) + 0.5f) * step;
            const float tone = ((i + j) % 2 == 0) ? 1.03f : 0.97f;
            c.Fill(Box({x, y}, step / 2 - 1.0f, step / 2 - 1.0f, 1.5f), Shade(base, tone));
        }
}

// Planks running across the tile, their joints staggered.
void PlankTile(Canvas& c, Colour base) {
    const float size = static_cast<float>(c.Width());
    c.Fill(Box({size / 2, size / 2}, size / 2, size / 2), base);
    for (int row = 0; row < 4; ++row) {
        const float y = 8.0f + 16.0f * static_cast<float>(row);
        c.Fill(Box({size / 2, y - 8.0f}, size / 2, 0.6f), Shade(base, 0.7f));
        const float joint = row % 2 == 0 ? 20.0f : 48.0f;
        c.Fill(Box({joint, y}, 0.6f, 8.0f), Shade(base, 0.7f));
        c.Fill(Box({size / 2, y + 3.0f}, size / 2, 1.0f), Shade(base, 1.05f), 0.6f);
    }
}

// One block of wall seen from above: a light cap with a dark rim, so runs of blocks read as a
// wall with a top and the floor's edge stops sharply at it.
void WallBlock(Canvas& c) {
    const float size = static_cast<float>(c.Width());
    c.Fill(Box({size / 2, size / 2}, size / 2, size / 2), {0.20f, 0.21f, 0.24f});
    c.Fill(Box({size / 2, size / 2}, size / 2 - 3.0f, size / 2 - 3.0f, 1.5f),
           {0.46f, 0.47f, 0.51f});
    c.Fill(Box({size / 2, size / 2 - 2.0f}, size / 2 - 5.0f, size / 2 - 7.0f, 1.0f),
           {0.56f, 0.57f, 0.61f});
}

void Bars(Canvas& c) {
    c.Fill(Box({64, 8}, 64, 8), {0.16f, 0.18f, 0.22f});
    c.Fill(Box({64, 3.5f}, 63, 2.0f), {0.52f, 0.60f, 0.70f});
    c.Fill(Box({64, 12.5f}, 63, 2.0f), {0.52f, 0.60f, 0.70f});
    for (int i = 0; i < 11; ++i)
        c.Fill(Circle({6.0f + 11.6f * static_cast<float>(i), 8}, 3.0f), {0.72f, 0.78f, 0.86f});
}

void SwingLeaf(Canvas& c) {
    c.Outlined(Box({32, 8}, 30, 6, 2), {0.64f, 0.44f, 0.24f}, 1.5f);
    c.Fill(Box({32, 8}, 26, 1.0f), {0.50f, 0.33f, 0.17f});
    c.Fill(Box({28, 8}, 10, 3.5f, 1.5f), {0.78f, 0.82f, 0.88f});  // the push plate
}

// A piece of furniture seen from above: a top with a darker rim and `detail` drawn on it.
Piece Furniture(std::string name, int w, int h, Colour top,
                std::function<void(Canvas&, float, float)> detail = {}) {
    return {std::move(name), w, h, [=](Canvas& c) {
                const float fw = static_cast<float>(w), fh = static_cast<float>(h);
                c.Fill(Box({fw / 2, fh / 2}, fw / 2, fh / 2, 4), Shade(top, 0.55f));
                c.Fill(Box({fw / 2, fh / 2}, fw / 2 - 3, fh / 2 - 3, 3), top);
                c.Fill(Box({fw / 2, fh / 2 - 1.5f}, fw / 2 - 5, fh / 2 - 6, 2), Shade(top, 1.08f));
                if (detail) detail(c, fw, fh);
            }};
}

constexpr Colour kWood{0.55f, 0.40f, 0.26f};
constexpr Colour kPaper{0.93f, 0.92f, 0.86f};

std::vector<Piece> Pieces() {
    std::vector<Piece> pieces;
    // Plain white, for flat fills from the same texture.
    pieces.push_back({"white", 8, 8, [](Canvas& c) { c.Fill(Box({4, 4}, 4, 4), {1, 1, 1}); }});

    // The three playable guards: the uniform colours of the roster, and each its own hat and
    // build, so the one picked is told apart at a glance.
    AddPeople(pieces, "guard1",
              {.body = {0.20f, 0.42f, 0.92f},
               .head = Person::Head::Cap,
               .hat = {0.10f, 0.20f, 0.48f},
               .trim = {0.95f, 0.85f, 0.30f}});
    AddPeople(pieces, "guard2",
              {.body = {0.22f, 0.60f, 0.36f},
               .skin = {0.62f, 0.44f, 0.32f},
               .build = 1.2f,
               .head = Person::Head::Helmet,
               .hat = {0.86f, 0.88f, 0.92f},
               .trim = {0.86f, 0.88f, 0.92f}});
    AddPeople(pieces, "guard3",
              {.body = {0.58f, 0.16f, 0.30f},
               .build = 0.92f,
               .head = Person::Head::PeakedCap,
               .hat = {0.30f, 0.08f, 0.16f},
               .trim = {0.98f, 0.78f, 0.22f},
               .epaulettes = true});
    AddPeople(pieces, "prisoner", {.body = {0.93f, 0.52f, 0.15f}});
    AddPeople(pieces, "rioter",
              {.body = {0.85f, 0.24f, 0.16f},
               .head = Person::Head::Bandana,
               .hat = {0.25f, 0.08f, 0.08f},
               .fists = true});
    AddPeople(pieces, "newcomer",
              {.body = {0.95f, 0.72f, 0.22f},
               .skin = {0.74f, 0.54f, 0.40f},
               .trim = {0.97f, 0.97f, 0.95f}});

    // Floors, one per kind of room; muted so the task marks stay loud.
    const struct {
        const char* name;
        Colour base;
        int squares;
    } floors[] = {
        {"floor_hall", {0.52f, 0.53f, 0.51f}, 2},    {"floor_cells", {0.44f, 0.44f, 0.47f}, 4},
        {"floor_laundry", {0.40f, 0.48f, 0.56f}, 4}, {"floor_showers", {0.42f, 0.54f, 0.55f}, 8},
        {"floor_waiting", {0.47f, 0.50f, 0.43f}, 2}, {"floor_parcel", {0.50f, 0.48f, 0.44f}, 2}};
    for (const auto& floor : floors)
        pieces.push_back({floor.name, kTile, kTile, [=](Canvas& c) {
                              FloorTile(c, floor.base, Shade(floor.base, 0.8f), floor.squares);
                          }});
    pieces.push_back({"floor_store", kTile, kTile, [](Canvas& c) {
                          PlankTile(c, {0.52f, 0.45f, 0.35f});
                      }});
    pieces.push_back({"wall", 32, 32, WallBlock});
    pieces.push_back({"bars", 128, 16, Bars});
    pieces.push_back({"door_swing", 64, 16, SwingLeaf});

    pieces.push_back(Furniture("desk", 192, 48, kWood, [](Canvas& c, float w, float h) {
        c.Fill(Box({w * 0.3f, h / 2}, 14, 10, 1, -8), kPaper);
        c.Fill(Box({w * 0.7f, h / 2}, 18, 11, 2), {0.18f, 0.19f, 0.22f});  // a monitor, face down
        c.Fill(Box({w * 0.7f, h / 2}, 15, 8, 1), {0.30f, 0.45f, 0.60f});
    }));
    pieces.push_back(
        Furniture("counter", 256, 40, {0.60f, 0.52f, 0.40f}, [](Canvas& c, float w, float h) {
            for (int i = 1; i < 6; ++i)
                c.Fill(Box({w * static_cast<float>(i) / 6.0f, h / 2}, 0.8f, h / 2 - 5),
                       {0.40f, 0.34f, 0.26f});
            c.Fill(Box({w * 0.2f, h / 2}, 9, 7, 1, 6), kPaper);
        }));
    pieces.push_back(
        Furniture("shelf", 192, 32, {0.42f, 0.33f, 0.26f}, [](Canvas& c, float, float h) {
            const Colour boxes[] = {{0.72f, 0.58f, 0.40f}, {0.62f, 0.50f, 0.34f}};
            for (int i = 0; i < 7; ++i)
                c.Outlined(Box({18.0f + 26.0f * static_cast<float>(i), h / 2}, 9, 8, 1),
                           boxes[i % 2], 1.0f);
        }));
    pieces.push_back(
        Furniture("shelf_tall", 32, 160, {0.42f, 0.33f, 0.26f}, [](Canvas& c, float w, float) {
            for (int i = 0; i < 5; ++i)
                c.Outlined(Box({w / 2, 18.0f + 31.0f * static_cast<float>(i)}, 8, 11, 1),
                           {0.70f, 0.70f, 0.66f}, 1.0f);
        }));
    pieces.push_back(Furniture("table", 128, 72, kWood, [](Canvas& c, float w, float h) {
        c.Fill(Box({w / 2, h / 2}, w / 2 - 12, 1.0f), Shade(kWood, 0.8f));
    }));
    pieces.push_back(
        Furniture("bench", 192, 32, {0.40f, 0.31f, 0.22f}, [](Canvas& c, float w, float h) {
            c.Fill(Box({w / 2, h / 2}, w / 2 - 6, 0.8f), {0.28f, 0.21f, 0.15f});
        }));
    pieces.push_back(
        Furniture("washers", 192, 40, {0.80f, 0.82f, 0.84f}, [](Canvas& c, float, float h) {
            for (int i = 0; i < 4; ++i) {
                const Point door{24.0f + 48.0f * static_cast<float>(i), h / 2};
                c.Fill(Circle(door, 12), {0.36f, 0.38f, 0.42f});
                c.Fill(Circle(door, 9), {0.55f, 0.70f, 0.82f});
            }
        }));
    pieces.push_back(
        Furniture("gate", 192, 24, {0.46f, 0.34f, 0.20f}, [](Canvas& c, float w, float h) {
            for (int i = 0; i < 15; ++i)
                c.Fill(Box({8.0f + 12.5f * static_cast<float>(i), h / 2}, 1.5f, h / 2 - 3),
                       {0.25f, 0.20f, 0.14f});
            c.Fill(Box({w / 2, h / 2}, w / 2 - 3, 1.5f), {0.70f, 0.72f, 0.76f});
        }));
    pieces.push_back(Furniture("attendance_machine", 96, 44, {0.22f, 0.46f, 0.78f},
                               [](Canvas& c, float w, float h) {
                                   c.Fill(Box({w * 0.32f, h / 2}, 16, 9, 2), {0.08f, 0.12f, 0.18f});
                                   c.Fill(Box({w * 0.32f, h / 2}, 13, 6, 1), {0.35f, 0.90f, 0.55f});
                                   c.Fill(Box({w * 0.74f, h / 2}, 9, 12, 2), {0.12f, 0.14f, 0.18f});
                                   c.Fill(Box({w * 0.74f, h / 2}, 6, 1.2f), {0.95f, 0.80f, 0.20f});
                               }));
    pieces.push_back({"parcel", 48, 36, [](Canvas& c) {
                          c.Outlined(Box({24, 18}, 22, 16, 2), {0.76f, 0.58f, 0.36f}, 1.5f);
                          c.Fill(Box({24, 18}, 3, 15), {0.88f, 0.80f, 0.56f});
                          c.Fill(Box({35, 11}, 6, 4, 1), kPaper);
                      }});
    return pieces;
}

struct Placed {
    std::string name;
    int x, y, width, height;
};

// Shelf packing, tallest first so rows waste little: left to right, a new row when one is
// full. The placements come back in the list's order.
std::vector<Placed> Pack(const std::vector<Piece>& pieces, int& height) {
    std::vector<std::size_t> order(pieces.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return pieces[a].height > pieces[b].height;
    });
    std::vector<Placed> placed(pieces.size());
    int x = kGap, y = kGap, row = 0;
    for (std::size_t i : order) {
        const Piece& piece = pieces[i];
        if (x + piece.width + kGap > kAtlasWidth) {
            x = kGap;
            y += row + kGap;
            row = 0;
        }
        placed[i] = {piece.name, x, y, piece.width, piece.height};
        x += piece.width + kGap;
        row = std::max(row, piece.height);
    }
    height = 1;
    while (height < y + row + kGap) height *= 2;
    return placed;
}

void Blit(const Canvas& piece, int x0, int y0, std::vector<std::uint8_t>& atlas) {
    const std::vector<std::uint8_t> bytes = piece.Bytes();
    for (int y = 0; y < piece.Height(); ++y)
        for (int x = 0; x < piece.Width(); ++x)
            for (int k = 0; k < 4; ++k)
                atlas[((static_cast<std::size_t>(y0 + y) * kAtlasWidth) + x0 + x) * 4 + k] =
                    bytes[(static_cast<std::size_t>(y) * piece.Width() + x) * 4 + k];
}

std::string Index(const std::vector<Placed>& placed, int height) {
    std::string json = "{\n  \"width\": " + std::to_string(kAtlasWidth) +
                       ",\n  \"height\": " + std::to_string(height) + ",\n  \"pieces\": {\n";
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        json += "    \"" + p.name + "\": [" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                ", " + std::to_string(p.width) + ", " + std::to_string(p.height) + "]" +
                (i + 1 < placed.size() ? ",\n" : "\n");
    }
    return json + "  }\n}\n";
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path out = argc > 1 ? argv[1] : "resources/Art";
    std::filesystem::create_directories(out);
    const std::vector<Piece> pieces = Pieces();
    int height = 0;
    const std::vector<Placed> placed = Pack(pieces, height);
    std::vector<std::uint8_t> atlas(static_cast<std::size_t>(kAtlasWidth) * height * 4, 0);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Canvas canvas(pieces[i].width, pieces[i].height);
        pieces[i].draw(canvas);
        Blit(canvas, placed[i].x, placed[i].y, atlas);
    }
    const std::string png = (out / "WorldArt.png").string();
    if (!stbi_write_png(png.c_str(), kAtlasWidth, height, 4, atlas.data(), kAtlasWidth * 4)) {
        std::fprintf(stderr, "cannot write %s\n", png.c_str());
        return 1;
    }
    std::ofstream index(out / "WorldArt.json", std::ios::binary);
    index << Index(placed, height);
    if (!index) {
        std::fprintf(stderr, "cannot write %s\n", (out / "WorldArt.json").c_str());
        return 1;
    }
    std::printf("wrote %s (%d x %d, %zu pieces)\n", png.c_str(), kAtlasWidth, height,
                pieces.size());
    return 0;
}
