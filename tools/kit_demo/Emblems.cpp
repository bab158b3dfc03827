/*
 * Draws the five emblems from simple shapes, in fixed coordinates on the design square. DrawEmblem
 * wraps the canvas and pen in a Design and passes it to the one function that matches the game's
 * emblem. That function builds shapes through Design, which scales and moves them, and then fills
 * them, when the pen's final placement is applied. Later fills cover earlier ones, so the order of
 * the calls is the depth order. The motions are periodic in the phase, so a phase of 1 gives the
 * same picture as 0 and a clip can loop without a jump.
 */
#include "kit_demo/Emblems.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace kitdemo {

namespace {

using namespace picture;

constexpr float kTwoPi = 6.28318531f;

// Draws in design units: shapes are built scaled and moved into place, and the pen's turn is
// applied once as each is filled, so a part can first swing about its own pivot.
class Design {
public:
    // The canvas is held by reference and must outlive this object; the pen is copied.
    Design(Canvas& canvas, const Pen& pen) : canvas_(canvas), pen_(pen) {}

    Shape Circle(float x, float y, float r) const {
        return picture::Circle(pen_.At(x, y), pen_.Len(r));
    }
    // Lengths and the corner radius are scaled by the pen, but the angle is passed on as it is,
    // since scaling doesn't change angles.
    Shape Box(float x, float y, float halfW, float halfH, float radius = 0.0f,
              float degrees = 0.0f) const {
        return picture::Box(pen_.At(x, y), pen_.Len(halfW), pen_.Len(halfH), pen_.Len(radius),
                            degrees);
    }
    Shape Ellipse(float x, float y, float rx, float ry, float degrees = 0.0f) const {
        return picture::Ellipse(pen_.At(x, y), pen_.Len(rx), pen_.Len(ry), degrees);
    }
    Shape Capsule(float x0, float y0, float x1, float y1, float r) const {
        return picture::Capsule(pen_.At(x0, y0), pen_.At(x1, y1), pen_.Len(r));
    }
    Shape Ring(float x, float y, float r, float halfWidth) const {
        return picture::Ring(pen_.At(x, y), pen_.Len(r), pen_.Len(halfWidth));
    }
    Shape Polygon(std::initializer_list<Point> designPoints) const {
        std::vector<Point> points;
        for (Point p : designPoints) points.push_back(pen_.At(p.x, p.y));
        return picture::Polygon(std::move(points));
    }
    Shape Star(float x, float y, float outer, float inner, int points) const {
        return picture::Star(pen_.At(x, y), pen_.Len(outer), pen_.Len(inner), points);
    }
    // The shape turned about a design point: a part that moves on its own.
    Shape Swing(Shape shape, float x, float y, float degrees) const {
        // The pivot goes through the same pen mapping as the shape's own points, so both are in
        // the same space. The pen's turn comes later, in Fill or Outlined, and carries the swung
        // part along with the rest.
        return Turned(std::move(shape), pen_.At(x, y), degrees);
    }

    void Fill(const Shape& shape, Colour colour, float opacity = 1.0f) const {
        canvas_.Fill(pen_.Place(shape), colour, opacity);
    }
    void Outlined(const Shape& shape, Colour colour, float strokeUnits = 2.0f) const {
        // The stroke never gets thinner than 1, so outlines survive when the emblem is drawn
        // small.
        canvas_.Outlined(pen_.Place(shape), colour, std::max(pen_.Len(strokeUnits), 1.0f));
    }

private:
    Canvas& canvas_;
    Pen pen_;
};

// A ferry riding the waves; the waves roll under it.
void Ferry(const Design& d, const Palette& p, float phase) {
    // The wave arcs stand 22 units apart, so a full phase moves them by exactly one spacing and
    // the pattern repeats. Change both numbers together.
    const float roll = 22.0f * phase;
    const Shape band = d.Box(64, 101, 50, 10);
    // Starting at -1 supplies the arc that rolls in from the left. At phase 0 its centre is x = -2
    // and its clip box ends at 11, outside the band, which starts at 14. At phase 1 the last arc
    // is at 130 and its box starts at 117, past the band's end at 114. So arcs enter and leave
    // unseen.
    for (int i = -1; i < 5; ++i) {
        const float x = 20.0f + 22.0f * static_cast<float>(i) + roll;
        // The box keeps just the lower part of each ring, from y = 94 down, and the band trims the
        // row at its ends.
        d.Fill(Intersect(Intersect(d.Ring(x, 94, 11, 2.4f), d.Box(x, 102, 13, 8)), band), p.light);
    }
    d.Outlined(d.Box(82, 47, 6, 10, 2), p.main);
    d.Fill(d.Box(82, 40, 6, 2.5f), Canvas::kInk);
    d.Fill(d.Circle(92, 29, 5), p.light, 0.85f);
    d.Fill(d.Circle(100, 20, 3.5f), p.light, 0.7f);
    d.Outlined(d.Box(56, 63, 26, 9, 3), p.body);
    for (float x : {38.0f, 50.0f, 62.0f}) d.Fill(d.Circle(x, 63, 3.2f), Canvas::kInk);
    d.Fill(d.Box(74, 65, 3, 6, 1), Canvas::kInk);
    // Drawn after the waves and the cabin, so the hull covers the tops of the arcs.
    const Shape hull = d.Polygon({{16, 72}, {112, 72}, {100, 92}, {28, 92}});
    d.Outlined(hull, p.body);
    d.Fill(Intersect(hull, d.Box(64, 80, 50, 3)), p.main);
}

// A letter with a wax seal and a quill that sways as it writes.
void Letter(const Design& d, const Palette& p, float phase) {
    d.Outlined(d.Box(54, 76, 38, 26, 4), p.body);
    d.Fill(d.Capsule(20, 98, 44, 78, 1.2f), Canvas::kInk, 0.35f);
    d.Fill(d.Capsule(88, 98, 64, 78, 1.2f), Canvas::kInk, 0.35f);
    const Shape flap = d.Polygon({{17, 51}, {91, 51}, {54, 82}});
    d.Outlined(flap, Mix(p.body, Canvas::kInk, 0.12f), 1.5f);
    d.Outlined(d.Circle(54, 80, 7), p.accent, 1.5f);
    // Swings between 13 and 37 degrees around a rest angle of 25. The vane, its stripes and the
    // shaft all use this angle and the pivot (94, 70); a part given another would come loose from
    // the feather.
    const float sway = 25.0f + 12.0f * std::sin(kTwoPi * phase);
    const Shape vane = d.Swing(d.Ellipse(94, 40, 9, 28), 94, 70, sway);
    d.Outlined(vane, p.main);
    // Each stripe is slanted first, then swung with the vane, and finally clipped to the vane that
    // has already been swung.
    for (float y : {28.0f, 40.0f, 52.0f})
        d.Fill(Intersect(vane, d.Swing(d.Box(94, y, 12, 1.4f, 0, -25), 94, 70, sway)), p.light,
               0.8f);
    d.Fill(d.Swing(d.Capsule(94, 72, 94, 16, 1.4f), 94, 70, sway), Canvas::kInk);
}

// A cairn of three stones, the top one rocking, and a gem that glints beside it.
void Stones(const Design& d, const Palette& p, float phase) {
    const Shape bottom = d.Box(60, 96, 40, 12, 7);
    d.Outlined(bottom, p.main);
    d.Fill(Intersect(bottom, d.Ellipse(36, 88, 16, 7)), {0.38f, 0.62f, 0.34f}, 0.9f);
    d.Outlined(d.Box(56, 72, 30, 11, 7, -6), p.body);
    // Rocks between -2 and 18 degrees about (62, 60), the middle of the stone's lower edge, so it
    // stays seated on the stone below.
    const float tilt = 8.0f + 10.0f * std::sin(kTwoPi * phase);
    d.Outlined(d.Swing(d.Box(62, 50, 19, 10, 6), 62, 60, tilt), p.main);
    d.Outlined(d.Polygon({{98, 22}, {110, 36}, {98, 52}, {86, 36}}), p.accent, 1.5f);
    d.Fill(d.Polygon({{98, 22}, {104, 36}, {98, 36}}), p.light, 0.6f);
    // Maps the sine to an opacity from 0 to 1: 0.5 at phase 0, full at 0.25 and gone at 0.75.
    const float glint = 0.5f + 0.5f * std::sin(kTwoPi * phase);
    d.Fill(d.Star(110, 20, 7, 2, 4), p.light, glint);
}

// A lens-shaped leaf from its stalk at (x, y) pointing right, turned about the stalk.
Shape Leaf(const Design& d, float x, float y, float degrees) {
    // Two circles of radius 22, centred 14 above and below the axis, overlap in a lens 16 high and
    // about 34 long. Its left tip lies about 1 unit behind (x, y), so the leaf stays joined to the
    // stem as it turns there.
    const Shape lens = Intersect(d.Circle(x + 16, y + 14, 22), d.Circle(x + 16, y - 14, 22));
    return d.Swing(lens, x, y, degrees);
}

// A seedling of three leaves in a brass pot; the leaves sway.
void Sprout(const Design& d, const Palette& p, float phase) {
    const float sway = 6.0f * std::sin(kTwoPi * phase);
    d.Fill(d.Capsule(64, 90, 64, 48, 2.6f), Mix(p.main, Canvas::kInk, 0.3f));
    // 208 is 180 + 28, which mirrors the leaf at -28. Both side leaves subtract the sway and so
    // turn the same way, while the top leaf turns against them.
    const Shape leaves[] = {Leaf(d, 64, 66, -28.0f - sway), Leaf(d, 64, 66, 208.0f - sway),
                            Leaf(d, 64, 50, -90.0f + sway)};
    for (const Shape& leaf : leaves) d.Outlined(leaf, p.main);
    // The veins repeat the pivots and angles of the leaves above; a change to one must be made to
    // the other.
    d.Fill(d.Swing(d.Capsule(66, 66, 92, 66, 1.0f), 64, 66, -28.0f - sway), p.light);
    d.Fill(d.Swing(d.Capsule(66, 66, 92, 66, 1.0f), 64, 66, 208.0f - sway), p.light);
    d.Fill(d.Swing(d.Capsule(66, 50, 92, 50, 1.0f), 64, 50, -90.0f + sway), p.light);
    // The pot and its rim come last so that they hide the foot of the stem.
    d.Outlined(d.Polygon({{42, 88}, {86, 88}, {80, 116}, {48, 116}}), p.body);
    d.Outlined(d.Box(64, 88, 27, 5, 2), p.body);
    d.Fill(d.Box(64, 102, 18, 2), p.accent);
}

// A kite with two yellow panes; its tail flutters.
void Kite(const Design& d, const Palette& p, float phase) {
    float x = 64.0f;
    float y = 90.0f;
    for (int i = 1; i <= 4; ++i) {
        // Each joint lags the one before by 1.4 radians, which makes the tail a travelling wave.
        // The first segment starts at a fixed point just inside the kite's lower tip, and the kite
        // drawn later covers the join.
        const float nx = 64.0f + 9.0f * std::sin(1.4f * static_cast<float>(i) + kTwoPi * phase);
        const float ny = 90.0f + 8.5f * static_cast<float>(i);
        d.Fill(d.Capsule(x, y, nx, ny, 1.2f), Canvas::kInk);
        // Joints 2 and 4 carry a bow. Its two triangles are united first so that one outline runs
        // around the pair.
        if (i % 2 == 0)
            d.Outlined(Union(d.Polygon({{nx, ny}, {nx - 7, ny - 4.5f}, {nx - 7, ny + 4.5f}}),
                             d.Polygon({{nx, ny}, {nx + 7, ny - 4.5f}, {nx + 7, ny + 4.5f}})),
                       p.body, 1.2f);
        x = nx;
        y = ny;
    }
    const Shape kite = d.Polygon({{64, 12}, {96, 44}, {64, 92}, {32, 44}});
    d.Outlined(kite, p.main);
    // The triangles reach beyond the kite on purpose: the intersection trims them to its edge,
    // leaving the upper right and lower left quarters coloured.
    d.Fill(Intersect(kite, d.Polygon({{64, 0}, {110, 44}, {64, 44}})), p.accent);
    d.Fill(Intersect(kite, d.Polygon({{64, 44}, {64, 110}, {20, 44}})), p.accent);
    d.Fill(d.Capsule(64, 14, 64, 90, 1.2f), Canvas::kInk);
    d.Fill(d.Capsule(34, 44, 94, 44, 1.2f), Canvas::kInk);
}

}  // namespace

void DrawEmblem(const PromotedGame& game, Canvas& canvas, const Pen& pen, float phase) {
    const Design design(canvas, pen);
    // There is no default case, so a compiler that checks enum switches can point out an emblem
    // added without a drawing.
    switch (game.emblem) {
        case Emblem::Ferry:
            return Ferry(design, game.palette, phase);
        case Emblem::Letter:
            return Letter(design, game.palette, phase);
        case Emblem::Stones:
            return Stones(design, game.palette, phase);
        case Emblem::Leaf:
            return Sprout(design, game.palette, phase);
        case Emblem::Kite:
            return Kite(design, game.palette, phase);
    }
}

}  // namespace kitdemo
