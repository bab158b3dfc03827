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

#include "PictureDrawing.h"

namespace {

using namespace picture;

// Slightly below full white, so that pure white highlights can still show on top of it.
constexpr Colour kWhite{0.97f, 0.97f, 0.95f};
constexpr Colour kSteel{0.72f, 0.75f, 0.78f};
constexpr Colour kDarkSteel{0.30f, 0.32f, 0.35f};

// The same cardboard tile behind every item.
void Tile(Canvas& c) {
    // The lighter box on top is 3 smaller on every side, which leaves this darker one visible as a
    // rim.
    c.Fill(Box({kHalf, kHalf}, 62.0f, 62.0f, 14.0f), {0.55f, 0.42f, 0.28f});
    c.Fill(Box({kHalf, kHalf}, 59.0f, 59.0f, 12.0f), {0.86f, 0.76f, 0.60f});
}

void Bread(Canvas& c) {
    // Joined into one shape before outlining, so no outline runs across the loaf where the two
    // parts overlap.
    const Shape loaf = Union(Box({64, 78}, 42, 20, 6), Ellipse({64, 60}, 42, 26));
    c.Outlined(loaf, {0.80f, 0.55f, 0.25f});
    c.Fill(Ellipse({64, 56}, 36, 18), {0.88f, 0.66f, 0.34f});
    for (float x : {44.0f, 64.0f, 84.0f})
        c.Fill(Capsule({x - 6, 62}, {x + 6, 46}, 2.5f), {0.62f, 0.38f, 0.15f});
}

void Pills(Canvas& c) {
    // The body starts at y 38 and the cap reaches down to 43, so the cap, drawn second, hides the
    // body's top edge.
    c.Outlined(Box({48, 70}, 22, 32, 5), {0.93f, 0.52f, 0.12f});
    c.Outlined(Box({48, 34}, 25, 9, 3), kWhite);
    // A hazard label, not a pharmacy one: these are not the prisoner's prescription.
    c.Fill(Box({48, 74}, 17, 15, 2), kWhite);
    c.Outlined(Polygon({{48, 62}, {61, 85}, {35, 85}}), {0.98f, 0.82f, 0.10f}, 1.5f);
    c.Fill(Capsule({48, 69}, {48, 77}, 1.8f), Canvas::kInk);
    c.Fill(Circle({48, 81.5f}, 1.8f), Canvas::kInk);
    // Loose capsules beside the bottle: half red, half white.
    for (auto [x, y, a] : {std::tuple{92.0f, 62.0f, 30.0f}, std::tuple{96.0f, 92.0f, -40.0f}}) {
        // The corner radius equals the half height of 7, which makes the ends fully round.
        const Shape capsule = Box({x, y}, 15, 7, 7, a);
        c.Outlined(capsule, kWhite, 1.5f);
        const Shape left = Box({x, y}, 15, 7, 7, a);
        // The cutting box covers the capsule's left half, from x - 15 to x before tilting. Its
        // centre is turned about the capsule's centre so that it follows the tilt, and its half
        // height of 8 exceeds the capsule's 7, so only the middle line cuts. The intersection
        // keeps the round end.
        c.Fill(Intersect(left, Box(Rotate({x - 7.5f, y}, {x, y}, -a), 7.5f, 8, 0, a)),
               {0.85f, 0.12f, 0.15f});
    }
}

void Apple(Canvas& c) {
    const Shape body = Union(Circle({52, 72}, 30), Circle({76, 72}, 30));
    // The two circles already meet in a notch at about y 44.5; the small circle reaches down to y
    // 47 and deepens it into the dent where the stalk sits.
    c.Outlined(Subtract(body, Circle({64, 38}, 9)), {0.82f, 0.12f, 0.12f});
    c.Fill(Ellipse({48, 62}, 7, 12, 20), {0.96f, 0.55f, 0.50f}, 0.8f);
    c.Outlined(Capsule({64, 46}, {68, 24}, 3), {0.45f, 0.28f, 0.12f}, 1.5f);
    c.Outlined(Ellipse({82, 30}, 14, 7, -25), {0.30f, 0.68f, 0.22f}, 1.5f);
}

void Syringe(Canvas& c) {
    const float a = -45.0f;
    const Point m{64, 64};
    // Parts are laid out along a level x axis with m as the origin, then turned about m. Rotate
    // takes -a where Box takes a; the signs must stay opposite for positions and tilts to agree.
    auto at = [&](float x, float y) { return Rotate({m.x + x, m.y + y}, m, -a); };
    c.Fill(Capsule(at(30, 0), at(56, 0), 1.6f), kDarkSteel);          // needle
    c.Outlined(Box(at(-4, 0), 30, 11, 2, a), {0.85f, 0.93f, 0.98f});  // barrel
    // Runs from -10 to 26, ending flush with the barrel's needle end. It has to come before the
    // scale marks, which would otherwise be covered.
    c.Fill(Box(at(8, 0), 18, 8, 1, a), {0.80f, 0.08f, 0.12f});        // the dose
    for (float x : {-20.0f, -10.0f, 0.0f, 10.0f, 20.0f})
        c.Fill(Box(at(x, -6), 0.8f, 4, 0, a), Canvas::kInk);
    // Drawn after the needle to cover its blunt start at x 30.
    c.Outlined(Box(at(30, 0), 4, 6, 1, a), kSteel);    // hub
    c.Outlined(Box(at(-38, 0), 3, 17, 1, a), kSteel);  // finger flange
    c.Outlined(Box(at(-46, 0), 10, 3, 1, a), kSteel);  // plunger rod
    c.Outlined(Box(at(-56, 0), 3, 10, 1, a), kSteel);  // thumb rest
}

void Book(Canvas& c) {
    // The pages are as large as the cover but sit 6 to the right and 4 lower, so only a strip
    // shows at the right and bottom once the cover is painted over them.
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
    // Blade, guard and handle meet end to end along the axis: the handle spans -58 to -14, the
    // guard -14 to -6, and the blade starts at -6. Resizing one means moving its neighbours.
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
    // The handle's upper side lies at y -2 and the tufts reach down to 0, so they overlap and no
    // gap shows between them.
    c.Outlined(Capsule(at(-50, 4), at(40, 4), 6), {0.15f, 0.65f, 0.70f});
    c.Fill(Capsule(at(-44, 4), at(-10, 4), 2.5f), {0.90f, 0.95f, 0.95f}, 0.7f);
    // Tufts are 3.6 wide and 4.5 apart, with centres from 18 to 45. The colours alternate,
    // beginning and ending with blue.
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
    // Pure white, to stand out from the mound's duller kWhite.
    c.Fill(Ellipse({58, 80}, 12, 4), {1.0f, 1.0f, 1.0f});
    for (auto [x, y] : {std::pair{50.0f, 70.0f}, std::pair{76.0f, 72.0f}, std::pair{66.0f, 66.0f}})
        c.Fill(Circle({x, y}, 1.5f), {0.80f, 0.80f, 0.82f});
    c.Fill(Box({64, 40}, 34, 3, 1), {0.85f, 0.15f, 0.15f});        // zip seal
    c.Fill(Box({84, 56}, 8, 14, 2, 8), {1.0f, 1.0f, 1.0f}, 0.5f);  // shine
}

void Soap(Canvas& c) {
    c.Outlined(Box({60, 72}, 40, 24, 12), {0.95f, 0.70f, 0.78f});
    // The lighter face is set high, leaving 4 of the darker pink above it but 16 below, which
    // reads as the bar's thickness.
    c.Fill(Box({60, 66}, 32, 14, 8), {0.98f, 0.82f, 0.87f});
    for (auto [x, y, r] : {std::tuple{90.0f, 36.0f, 10.0f}, std::tuple{72.0f, 26.0f, 6.0f},
                           std::tuple{104.0f, 58.0f, 6.0f}, std::tuple{36.0f, 38.0f, 7.0f}}) {
        c.Fill(Ring({x, y}, r, 1.4f), {0.45f, 0.65f, 0.85f});
        // The glint scales with its bubble: for radius 10 at (90, 36) it is a dot of radius 2.5 at
        // (86.5, 32.5), well inside the ring.
        c.Fill(Circle({x - r * 0.35f, y - r * 0.35f}, r * 0.25f), kWhite);
    }
}

void Phone(Canvas& c) {
    c.Outlined(Box({64, 64}, 28, 48, 7), {0.12f, 0.12f, 0.14f});
    // Ends at y 24 and y 96, leaving room for the earpiece above and the button below.
    c.Fill(Box({64, 60}, 23, 36, 2), {0.20f, 0.55f, 0.90f});
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            c.Fill(Box({50.0f + col * 14.0f, 40.0f + row * 14.0f}, 4.5f, 4.5f, 1.5f),
                   {0.92f, 0.95f, 1.0f});
    c.Fill(Circle({64, 104}, 4), {0.40f, 0.40f, 0.44f});
    c.Fill(Box({64, 20}, 7, 1.5f, 1), {0.40f, 0.40f, 0.44f});
}

void Socks(Canvas& c) {
    // dx shifts a whole sock. The second is painted later and partly covers the foot of the first.
    for (auto [dx, colour] : {std::pair{-16.0f, Colour{0.45f, 0.48f, 0.55f}},
                              std::pair{14.0f, Colour{0.55f, 0.58f, 0.65f}}}) {
        const Shape sock = Union(Capsule({56 + dx, 26}, {56 + dx, 80}, 12),
                                 Capsule({56 + dx, 84}, {80 + dx, 96}, 12));
        c.Outlined(sock, colour);
        // The bands are wider than the leg, 14 against 12, and the intersection trims them to the
        // sock's edge.
        c.Fill(Intersect(sock, Box({56 + dx, 24}, 14, 8)), kWhite);
        c.Fill(Intersect(sock, Box({56 + dx, 44}, 14, 2.5f)), {0.85f, 0.20f, 0.20f});
        // Not trimmed like the bands, so it must fit by itself: its centre is about 2.2 from the
        // foot's end and its radius is 8, within the foot's 12.
        c.Fill(Circle({82 + dx, 97}, 8), Mix(colour, kWhite, 0.35f));
    }
}

void Pistol(Canvas& c) {
    const Colour metal{0.22f, 0.23f, 0.26f};
    // Trigger guard and trigger under the slide, in front of the grip.
    c.Outlined(Intersect(Ring({66, 56}, 11, 2.5f), Box({66, 66}, 14, 10)), metal, 1.0f);
    // Starts at the slide's lower edge, y 54; the slide is drawn later and covers the rounded top.
    c.Fill(Capsule({66, 54}, {63, 63}, 1.8f), metal);
    c.Outlined(Polygon({{78, 48}, {104, 48}, {110, 104}, {86, 104}}), {0.30f, 0.21f, 0.14f});
    for (float y : {66.0f, 76.0f, 86.0f})
        c.Fill(Capsule({88, y}, {102, y}, 1.2f), {0.20f, 0.14f, 0.09f});
    // Painted after the grip, whose top 6 units it hides, so the two look joined.
    c.Outlined(Box({62, 42}, 44, 12, 2), metal);  // slide
    c.Fill(Box({58, 36}, 30, 1.5f), {0.45f, 0.47f, 0.52f});
    for (float x : {90.0f, 95.0f, 100.0f}) c.Fill(Box({x, 42}, 1, 7), {0.12f, 0.12f, 0.13f});
    c.Fill(Box({22, 42}, 3, 4), {0.08f, 0.08f, 0.09f});  // muzzle
    // Reaches 1 below the slide's top edge at y 30, so it doesn't float above it.
    c.Fill(Box({24, 28}, 2, 3), metal);                  // front sight
}

// A plain function pointer is enough, since no drawing needs state, and it lets the table be
// constexpr.
struct Item {
    const char* name;
    void (*draw)(Canvas&);
};

// The number is typed into each name rather than computed from the position, so inserting an entry
// means renumbering those after it.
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
        // A new canvas for each item keeps the previous picture out of this one. The tile must go
        // first, as the item is painted over it.
        Canvas canvas;
        Tile(canvas);
        item.draw(canvas);
        const std::vector<std::uint8_t> pixels = canvas.Bytes();
        const std::string path = (folder / (std::string(item.name) + ".png")).string();
        // Passes four channels and a stride of kSize * 4, so the bytes must be packed rows with no
        // padding. The first failure ends the run with exit code 1.
        if (!stbi_write_png(path.c_str(), kSize, kSize, 4, pixels.data(), kSize * 4)) {
            std::fprintf(stderr, "make_item_pictures: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
