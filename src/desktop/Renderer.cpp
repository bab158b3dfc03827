#include "desktop/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "platform/render/WorldShape.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DebugGui.h"
#include "platform/ui/RectTransform.h"

namespace desktop {
namespace {

// Upper limit of the light factor per colour channel: a channel of 0.8 can reach 0.92, and one of
// 0.9 would pass 1 and is cut to 1 in DrawWorld.
constexpr float kMostLight = 1.15f;

using platform::Rect;
using platform::UiDrawItem;

constexpr int kLabelPixels = 16;
constexpr int kRadialSteps = 64;
// Shadows are shortened: a full-length shadow of a tall box hides its neighbours from above.
constexpr float kShadowLength = 0.35f;
constexpr Uint8 kShadowAlpha = 70;
// How far the darker part of a shadow reaches, as a share of the whole.
constexpr float kShadowCore = 0.55f;
// Hand goals: a disc about a hand's width, never so small it vanishes when zoomed out.
constexpr float kHandRadius = 0.16f;
constexpr float kSmallestHandPixels = 3.0f;
constexpr int kDiscSteps = 16;
constexpr glm::vec3 kHandColor{0.93f, 0.76f, 0.60f};
constexpr int kDebugTextPixels = 14;
// The focus ring, in canvas units: a bright band hugging the control and a dark one around it,
// so it reads on dark and light screens alike.
constexpr float kFocusBright = 3.0f;
constexpr float kFocusDark = 2.0f;
constexpr SDL_Color kFocusBrightColor{255, 214, 10, 255};
constexpr SDL_Color kFocusDarkColor{16, 16, 20, 255};

// The clamp must come before the casts, since a float outside the byte's range has no defined
// conversion. Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
SDL_Color ToSdl(glm::vec4 color) {
    glm::vec4 c = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
    return SDL_Color{static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b),
                     static_cast<Uint8>(c.a)};
}

SDL_Vertex Vertex(glm::vec2 p, SDL_Color color, glm::vec2 uv = {0.0f, 0.0f}) {
    return SDL_Vertex{{p.x, p.y}, color, {uv.x, uv.y}};
}

// A fan over a polygon that is star-shaped around its first point.
std::vector<SDL_Vertex> Fan(const std::vector<glm::vec2>& points, SDL_Color color,
                            const std::vector<glm::vec2>& uvs = {}) {
    std::vector<SDL_Vertex> vertices;
    auto uv = [&](std::size_t i) { return uvs.empty() ? glm::vec2(0.0f) : uvs[i]; };
    // Gives n - 2 triangles of three vertices each, so a quad's four points become six vertices.
    // Fewer than three points give an empty list. When uvs is not empty it needs an entry for
    // every point.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        vertices.push_back(Vertex(points[0], color, uv(0)));
        vertices.push_back(Vertex(points[i], color, uv(i)));
        vertices.push_back(Vertex(points[i + 1], color, uv(i + 1)));
    }
    return vertices;
}

// The corners run from top left clockwise on screen; uv0 belongs to the top left and uv1 to the
// bottom right.
std::vector<SDL_Vertex> Quad(const Rect& r, SDL_Color color, glm::vec2 uv0 = {0.0f, 0.0f},
                             glm::vec2 uv1 = {1.0f, 1.0f}) {
    return Fan(
        {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}},
        color, {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}});
}

// Where the world shows: where the canvases land on the screen (all of them together), so the
// world and the UI share their bars; the whole output when there is no canvas.
Rect PictureRect(glm::vec2 output, const std::vector<platform::Canvas*>& canvases) {
    if (canvases.empty()) return {0.0f, 0.0f, output.x, output.y};
    // The infinite starting values lose to the first canvas's corners, so the result is exactly
    // the box around the canvases' areas.
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const platform::Canvas* canvas : canvases) {
        const glm::vec2 size = canvas->referenceResolution();
        const Rect area = canvas->RectToScreen({0.0f, 0.0f, size.x, size.y});
        lo = glm::min(lo, area.min());
        hi = glm::max(hi, area.max());
    }
    return Rect::MinMax(lo, hi);
}

// The camera maps into a picture of the given size that starts at (0, 0); adding the picture's
// corner moves the point past the bars.
glm::vec2 ToPicture(const platform::Camera& camera, glm::vec2 ground, const Rect& picture) {
    return picture.min() + camera.WorldToScreen(ground, picture.size());
}

Rect Grown(const Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2.0f * by, r.height + 2.0f * by};
}

// Needs at least one point, because the first one seeds both corners.
Rect Bounds(const std::vector<glm::vec2>& points) {
    glm::vec2 lo(points.front()), hi(points.front());
    for (glm::vec2 p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}

float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain; the fan over it needs a convex outline.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points) {
    std::sort(points.begin(), points.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) return points;
    std::vector<glm::vec2> hull(2 * points.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

std::vector<glm::vec2> Circle(glm::vec2 centre, float radius) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < kDiscSteps; ++i) {
        float a = 2.0f * glm::pi<float>() * static_cast<float>(i) / kDiscSteps;
        points.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return points;
}

// The part of the image's rectangle a horizontal or vertical fill shows (screen pixels, y
// down) and the matching texture window.
void LinearFill(const UiDrawItem& item, Rect& rect, glm::vec2& uv0, glm::vec2& uv1) {
    // Position and texture window are cut together, so the image is uncovered rather than
    // squeezed. For a 200 pixel wide image at 0.25 the cut is 150: filling from the right moves x
    // by 150 and shows u from 0.75 to 1, filling from the left keeps x and shows u from 0 to 0.25.
    float f = std::clamp(item.fillAmount, 0.0f, 1.0f);
    if (item.fillMethod == platform::FillMethod::Horizontal) {
        float cut = rect.width * (1.0f - f);
        if (item.fillOrigin == platform::FillOrigin::Right) {
            rect.x += cut;
            uv0.x = 1.0f - f;
        } else {
            uv1.x = f;
        }
        rect.width -= cut;
    } else {
        float cut = rect.height * (1.0f - f);
        if (item.fillOrigin == platform::FillOrigin::Top) {
            uv1.y = f;
        } else {  // from the bottom, which is the high y on screen
            rect.y += cut;
            uv0.y = 1.0f - f;
        }
        rect.height -= cut;
    }
}

// Where a ray from the rectangle's centre at `angle` (screen radians, y down) leaves it.
glm::vec2 EdgePoint(const Rect& r, float angle) {
    glm::vec2 half = r.size() * 0.5f;
    glm::vec2 dir(std::cos(angle), std::sin(angle));
    // Distance along the ray to the vertical sides, and below to the horizontal ones; the nearer
    // is where the ray leaves. A ray almost parallel to a pair of sides gets a huge distance
    // instead of a division by nearly zero. In a 200 by 100 rectangle, angle 0 gives 100 and 1e30,
    // so the point lies 100 right of the centre.
    float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
    float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
    return r.center() + dir * std::min(tx, ty);
}

// Angles are measured with y down, so a quarter turn points to the bottom of the screen and three
// quarters to the top.
float StartAngle(platform::FillOrigin origin) {
    const float pi = glm::pi<float>();
    switch (origin) {
        case platform::FillOrigin::Right:
            return 0.0f;
        case platform::FillOrigin::Bottom:
            return 0.5f * pi;
        case platform::FillOrigin::Left:
            return pi;
        case platform::FillOrigin::Top:
            return 1.5f * pi;
    }
    return 0.0f;
}

// The swept part of a radial fill as a fan around the centre, with the rectangle's corners
// kept so straight edges stay straight.
std::vector<glm::vec2> RadialFill(const UiDrawItem& item, const Rect& r) {
    const float pi = glm::pi<float>();
    float sweep = 2.0f * pi * std::clamp(item.fillAmount, 0.0f, 1.0f);
    float sign = item.fillClockwise ? 1.0f : -1.0f;  // y down: growing angles turn clockwise
    float start = StartAngle(item.fillOrigin);
    std::vector<float> steps;
    for (int i = 0; i <= kRadialSteps; ++i)
        steps.push_back(sweep * static_cast<float>(i) / kRadialSteps);
    glm::vec2 half = r.size() * 0.5f;
    for (glm::vec2 corner : {glm::vec2(half.x, half.y), glm::vec2(-half.x, half.y),
                             glm::vec2(-half.x, -half.y), glm::vec2(half.x, -half.y)}) {
        float a = std::atan2(corner.y, corner.x);
        // The corner's distance from the start, measured in the fill's direction. fmod keeps the
        // sign of its input, so 4 pi is added first to make it positive. Filling a square
        // clockwise from the top, the top right corner has a = -pi/4 and start = 1.5 pi, which
        // gives pi/4; a quarter fill sweeps pi/2 and so includes it.
        float along = std::fmod((a - start) * sign + 4.0f * pi, 2.0f * pi);
        if (along < sweep) steps.push_back(along);
    }
    // The corners were appended after the even steps; without the sort the fan would fold back
    // over itself.
    std::sort(steps.begin(), steps.end());
    std::vector<glm::vec2> points{r.center()};
    for (float s : steps) points.push_back(EdgePoint(r, start + sign * s));
    return points;
}

// Fits a texture's shape inside the rectangle, centred.
Rect PreserveAspect(const Rect& r, const platform::Texture& texture) {
    float aspect = static_cast<float>(texture.Width()) / static_cast<float>(texture.Height());
    // A rectangle wider than the texture's shape is limited by its height, otherwise by its width.
    // A square texture in a 200 by 100 rectangle is drawn 100 by 100, with 50 pixels free on
    // either side.
    glm::vec2 size = r.width / r.height > aspect ? glm::vec2(r.height * aspect, r.height)
                                                 : glm::vec2(r.width, r.width / aspect);
    glm::vec2 corner = r.center() - size * 0.5f;
    return {corner.x, corner.y, size.x, size.y};
}

// Relies on the anchors being numbered row by row from the top, three to a row, left to right.
// Value 5 gives 5 % 3 = 2, right, and in VerticalOf 5 / 3 = 1, middle.
LineAlign HorizontalOf(platform::TextAnchor anchor) {
    switch (static_cast<int>(anchor) % 3) {
        case 0:
            return LineAlign::Left;
        case 1:
            return LineAlign::Center;
        default:
            return LineAlign::Right;
    }
}

// 0 top, 1 middle, 2 bottom.
int VerticalOf(platform::TextAnchor anchor) {
    return static_cast<int>(anchor) / 3;
}

// A shape's piece over its art corners `c` (already in the pixels drawn in): one quad, or a
// grid of whole tiles when the shape repeats it.
std::vector<SDL_Vertex> ArtVertices(const platform::WorldShape& shape, const ArtPiece& piece,
                                    const std::array<glm::vec2, 4>& c, SDL_Color color) {
    const glm::vec2 extent = shape.size() * shape.artScale();
    const float tile = shape.artTile();
    const glm::ivec2 cells =
        tile > 0.0f ? glm::ivec2(glm::max(glm::ceil(extent / tile - 1e-3f), glm::vec2(1.0f)))
                    : glm::ivec2(1);
    const glm::vec2 step = tile > 0.0f ? glm::vec2(tile) / extent : glm::vec2(1.0f);
    const glm::vec2 across = c[1] - c[0], down = c[3] - c[0];
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(static_cast<std::size_t>(cells.x * cells.y) * 6);
    for (int j = 0; j < cells.y; ++j)
        for (int i = 0; i < cells.x; ++i) {
            const glm::vec2 f0 = glm::vec2(i, j) * step;
            const glm::vec2 f1 = glm::min(f0 + step, glm::vec2(1.0f));
            const glm::vec2 t = (f1 - f0) / step;  // how much of the tile this cell shows
            const glm::vec2 uv1 = piece.uv0 + (piece.uv1 - piece.uv0) * t;
            // Tiles meet on whole pixels, so no crack of background opens along their seams.
            auto at = [&](glm::vec2 f) {
                const glm::vec2 p = c[0] + across * f.x + down * f.y;
                return tile > 0.0f ? glm::round(p) : p;
            };
            const glm::vec2 p[4] = {at(f0), at({f1.x, f0.y}), at(f1), at({f0.x, f1.y})};
            const glm::vec2 uv[4] = {piece.uv0, {uv1.x, piece.uv0.y}, uv1, {piece.uv0.x, uv1.y}};
            for (int k : {0, 1, 2, 0, 2, 3}) vertices.push_back(Vertex(p[k], color, uv[k]));
        }
    return vertices;
}

}  // namespace

std::unique_ptr<Renderer> Renderer::ForWindow(SDL_Window* window, bool vsync) {
    Uint32 flags = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    // A driver that cannot give vsync should not cost the window its picture, so the request is
    // repeated without it.
    if (!renderer && vsync) renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
        platform::Log::Error(std::string("No renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(renderer));
}

// SDL's software renderer draws straight into the surface and does not own it, so the caller must
// keep the surface alive as long as the Renderer.
std::unique_ptr<Renderer> Renderer::ForSurface(SDL_Surface* surface) {
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        platform::Log::Error(std::string("No software renderer: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(renderer));
}

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer), text_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_AddEventWatch(&Renderer::WatchTargetsReset, this);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        platform::Log::Info(std::string("Renderer: ") + info.name +
                            ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : ""));
}

Renderer::~Renderer() {
    SDL_DelEventWatch(&Renderer::WatchTargetsReset, this);
    for (auto& [key, cached] : textures_) SDL_DestroyTexture(cached.texture);
    textures_.clear();
    // The text's textures too: text_ outlives this body, the SDL renderer does not.
    text_.DropTextures();
    staticArt_.Release();
    art_.Release();
    SDL_DestroyRenderer(renderer_);
}

int SDLCALL Renderer::WatchTargetsReset(void* self, SDL_Event* event) {
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
        static_cast<Renderer*>(self)->targetsLost_ = true;
    return 1;
}

glm::ivec2 Renderer::OutputSize() const {
    // The zeros stand if SDL cannot tell the size.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

// Without a state the colour passes through unchanged. A white control has channels of 0.7 both
// when pressed and when disabled (1 * 0.4 + 0.5 * 0.6), but disabled also cuts its alpha to 0.6 of
// what it was.
glm::vec4 Renderer::Tint(glm::vec4 color, std::optional<platform::SelectionState> state) {
    if (!state) return color;
    switch (*state) {
        case platform::SelectionState::Normal:
            return color;
        case platform::SelectionState::Highlighted:
            return {glm::mix(glm::vec3(color), glm::vec3(1.0f), 0.25f), color.a};
        case platform::SelectionState::Pressed:
            return {glm::vec3(color) * 0.7f, color.a};
        case platform::SelectionState::Disabled:
            return {glm::mix(glm::vec3(color), glm::vec3(0.5f), 0.6f), color.a * 0.6f};
    }
    return color;
}

void Renderer::DrawFrame() {
    if (targetsLost_.exchange(false)) staticArt_.Release();
    drawnTexts_.clear();
    lastLabels_.clear();
    glm::vec2 viewport(OutputSize());
    platform::Camera* camera = platform::Camera::main();
    SDL_Color clear = ToSdl(camera ? camera->backgroundColor() : glm::vec4(0, 0, 0, 1));
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    const std::vector<platform::Canvas*> canvases = platform::Canvas::AllInDrawOrder();
    if (camera) {
        const Rect picture = PictureRect(viewport, canvases);
        DrawWorld(picture);
        AddBars(viewport, picture);
    }
    bool debugDrawn = false;
    for (const UiDrawItem& item : platform::BuildDrawList(canvases)) {
        if (!debugDrawn && item.sortingOrder >= kModalSortingOrder) {
            AddDebugGui(platform::DebugGui::Commands());
            debugDrawn = true;
        }
        AddUiItem(item);
    }
    if (!debugDrawn) AddDebugGui(platform::DebugGui::Commands());
    lastDrawCalls_ = batcher_.Batches().size();
    batcher_.Flush(renderer_);
    text_.EndFrame();
    DropDeadTextures();
}

void Renderer::AddUiItem(const UiDrawItem& item) {
    switch (item.kind) {
        case platform::UiDrawKind::Image:
            AddImage(item);
            break;
        case platform::UiDrawKind::RawImage:
            AddRawImage(item);
            break;
        case platform::UiDrawKind::Text:
            AddText(item);
            break;
        case platform::UiDrawKind::FocusRing:
            AddFocusRing(item);
            break;
    }
}

void Renderer::Present() {
    SDL_RenderPresent(renderer_);
}

void Renderer::DrawWorld(const Rect& picture) {
    const platform::Camera& camera = *platform::Camera::main();
    art_.LoadOnce(renderer_);
    // Full sun on top of the sky's light would wash the floor out to white and the zones'
    // colours with it: the light is held to a little over plain colour.
    glm::vec3 light = glm::min(platform::RenderSettings::LightOnTopFaces(), glm::vec3(kMostLight));
    // Shadows fall away from the light and fade with it; straight down (or no light) they
    // hide under the shape.
    glm::vec2 shadowDir(0.0f);
    Uint8 shadowAlpha = 0;
    if (platform::DirectionalLight* sun = platform::DirectionalLight::main()) {
        glm::vec3 d = sun->direction();
        if (d.y < -1e-3f) shadowDir = glm::vec2(d.x, d.z) / -d.y;
        shadowAlpha = static_cast<Uint8>(kShadowAlpha * std::min(sun->intensity(), 1.0f) + 0.5f);
    }
    float ppu = camera.PixelsPerUnit(picture.size());
    std::vector<PendingLabel> labels;
    std::vector<platform::WorldShape*> shapes = platform::WorldShape::AllInDrawOrder();
    // A shape faded out (the stars by day) would cost a fill and show nothing.
    std::erase_if(shapes, [&](const platform::WorldShape* shape) {
        return (shape->color().a < 0.5f / 255.0f && shape->label().empty()) ||
               (!shape->shownWithArt() && art_.loaded());
    });
    auto outlineOf = [&](const platform::WorldShape& shape) {
        std::vector<glm::vec2> outline = shape.Outline();
        for (glm::vec2& p : outline) p = ToPicture(camera, p, picture);
        return outline;
    };
    const glm::vec3 artLight = glm::min(light, 1.0f);
    std::vector<bool> cacheable(shapes.size());
    for (std::size_t i = 0; i < shapes.size(); ++i)
        cacheable[i] = Cacheable(*shapes[i], art_.Find(shapes[i]->art()),
                                 ToSdl({artLight, shapes[i]->color().a}));
    glm::vec2 pictureCorner(0.0f);
    const CachedRun* held = HeldPicture(shapes, cacheable, camera, picture, pictureCorner);
    std::size_t heldShape = 0;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // A layer's shadows go down before any of its shapes: they lie on the floor, never on
        // a neighbour's top, and they batch together instead of alternating with the shapes.
        const int layer = shapes[i]->drawLayer();
        if (i == 0 || shapes[i - 1]->drawLayer() != layer) {
            for (std::size_t j = i; j < shapes.size() && shapes[j]->drawLayer() == layer; ++j) {
                const platform::WorldShape& caster = *shapes[j];
                if (caster.kind() == platform::ShapeKind::Disc || caster.height() <= 0.0f ||
                    shadowDir == glm::vec2(0.0f) || shadowAlpha == 0)
                    continue;
                glm::vec2 offset =
                    glm::vec2(shadowDir.x, -shadowDir.y) * caster.height() * ppu * kShadowLength;
                AddShadow(outlineOf(caster), offset, shadowAlpha);
            }
        }
        auto addLabel = [&](platform::WorldShape* shape, const std::vector<glm::vec2>& outline) {
            if (!shape->label().empty() || shape->kind() == platform::ShapeKind::Capsule)
                labels.push_back(
                    {shape->label(), ToPicture(camera, shape->GroundPosition(), picture),
                     Bounds(outline), shape, shape->kind() == platform::ShapeKind::Capsule});
        };
        platform::WorldShape* shape = shapes[i];
        glm::vec4 color = shape->color();
        const ArtPiece* piece = art_.Find(shape->art());
        const SDL_Color artColor = ToSdl({glm::min(light, 1.0f), color.a});
        if (cacheable[i]) {
            if (held) {
                AddFromPicture(*held, pictureCorner, held->corners[heldShape++], artColor);
            } else {
                AddArt(*shape, *piece, camera, picture, artColor);
            }
            // Its outline only where a label needs it: most of these are unlabelled floors.
            if (!shape->label().empty() || shape->kind() == platform::ShapeKind::Capsule)
                addLabel(shape, outlineOf(*shape));
            continue;
        }
        std::vector<glm::vec2> outline = outlineOf(*shape);
        if (piece) {
            AddArt(*shape, *piece, camera, picture, artColor);
        } else {
            glm::vec4 lit(glm::min(glm::vec3(color) * light, glm::vec3(1.0f)), color.a);
            batcher_.Add(nullptr, Fan(outline, ToSdl(lit)), Bounds(outline));
        }
        addLabel(shape, outline);
    }
    AddHandGoals(camera, picture, light);
    AddLabels(labels, picture);
}

// Characters (capsules from above) are obstacles to every label but their own, and their
// names go down first: who is who matters more than where a desk stands.
void Renderer::AddLabels(std::vector<PendingLabel>& labels, const Rect& picture) {
    labelLayout_.Clear();
    labelLayout_.SetBounds({picture.min(), picture.min() + picture.size()});
    for (const PendingLabel& label : labels)
        if (label.character)
            labelLayout_.AddObstacle({label.body.min(), label.body.min() + label.body.size()},
                                     label.owner);
    std::stable_partition(labels.begin(), labels.end(),
                          [](const PendingLabel& label) { return label.character; });
    for (const PendingLabel& label : labels)
        if (!label.text.empty()) AddLabel(label, kLabelPixels);
}

std::vector<glm::vec2> Renderer::ShadowOf(const std::vector<glm::vec2>& outline, glm::vec2 offset) {
    std::vector<glm::vec2> points = outline;
    for (glm::vec2 p : outline) points.push_back(p + offset);
    return ConvexHull(std::move(points));
}

// The shape swept along the light: the shadow starts at its caster's foot, however thin the
// caster and however low the sun. A shorter, darker sweep over a longer, fainter one softens
// its far end.
void Renderer::AddShadow(const std::vector<glm::vec2>& outline, glm::vec2 offset, Uint8 alpha) {
    for (float reach : {1.0f, kShadowCore}) {
        std::vector<glm::vec2> shadow = ShadowOf(outline, offset * reach);
        if (shadow.size() < 3) continue;
        const Uint8 part = static_cast<Uint8>(alpha / 2 + (reach < 1.0f ? alpha % 2 : 0));
        batcher_.Add(nullptr, Fan(shadow, SDL_Color{0, 0, 0, part}), Bounds(shadow));
    }
}

// The piece over the shape's rectangle: one quad, or a grid of whole tiles (the last row and
// column cut short) when the shape repeats it.
void Renderer::AddArt(const platform::WorldShape& shape, const ArtPiece& piece,
                      const platform::Camera& camera, const Rect& picture, SDL_Color color) {
    std::array<glm::vec2, 4> c = shape.ArtCorners();
    for (glm::vec2& p : c) p = ToPicture(camera, p, picture);
    // Tiles (floors, walls) are opaque pieces: shown at full alpha they cover what is under
    // them, no need to blend.
    const bool opaque = shape.artTile() > 0.0f && color.a == 255;
    batcher_.Add(art_.texture(), ArtVertices(shape, piece, c, color),
                 Bounds({c[0], c[1], c[2], c[3]}),
                 opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

bool Renderer::Cacheable(const platform::WorldShape& shape, const ArtPiece* piece,
                         SDL_Color color) const {
    return cacheStaticArt_ && piece && shape.artTile() > 0.0f && color.a == 255;
}

// The picture of this frame's cacheable shapes, drawn again if they changed; null when there
// is none to draw from. `corner` is where it lands on screen.
const CachedRun* Renderer::HeldPicture(const std::vector<platform::WorldShape*>& shapes,
                                       const std::vector<bool>& cacheable,
                                       const platform::Camera& camera, const Rect& picture,
                                       glm::vec2& corner) {
    if (std::find(cacheable.begin(), cacheable.end(), true) == cacheable.end()) {
        if (cacheStaticArt_) staticArt_.Release();
        return nullptr;
    }
    std::vector<float> key{camera.PixelsPerUnit(picture.size())};
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (!cacheable[i]) continue;
        const platform::WorldShape& shape = *shapes[i];
        const ArtPiece& piece = *art_.Find(shape.art());
        for (glm::vec2 p : shape.ArtCorners()) {
            const glm::vec2 onScreen = ToPicture(camera, p, picture);
            lo = glm::min(lo, onScreen);
            hi = glm::max(hi, onScreen);
            key.insert(key.end(), {p.x, p.y});
        }
        const glm::vec2 extent = shape.size() * shape.artScale();
        key.insert(key.end(), {extent.x, extent.y, shape.artTile(), piece.uv0.x, piece.uv0.y,
                               piece.uv1.x, piece.uv1.y});
    }
    auto drawTiles = [&](DrawBatcher& batcher, glm::vec2 origin) {
        std::vector<std::array<glm::vec2, 4>> corners;
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            if (!cacheable[i]) continue;
            const platform::WorldShape& shape = *shapes[i];
            std::array<glm::vec2, 4> c = shape.ArtCorners();
            for (glm::vec2& p : c) p = ToPicture(camera, p, picture) - origin;
            batcher.Add(art_.texture(),
                        ArtVertices(shape, *art_.Find(shape.art()), c, {255, 255, 255, 255}),
                        Bounds({c[0], c[1], c[2], c[3]}), SDL_BLENDMODE_NONE);
            for (glm::vec2& p : c) p = glm::round(p);
            corners.push_back(c);
        }
        return corners;
    };
    const CachedRun* held =
        staticArt_.Get(renderer_, std::move(key), lo, hi, glm::vec2(OutputSize()), drawTiles);
    if (held) corner = StaticArtCache::ScreenCorner(*held, lo);
    return held;
}

// One shape out of the picture: the same rounded corners its tiles were cut to, so the quad
// covers just them.
void Renderer::AddFromPicture(const CachedRun& picture, glm::vec2 corner,
                              const std::array<glm::vec2, 4>& c, SDL_Color color) {
    const glm::vec2 texels(picture.size);
    std::vector<glm::vec2> points, uvs;
    for (glm::vec2 p : c) {
        points.push_back(corner + p);
        uvs.push_back(p / texels);
    }
    batcher_.Add(picture.texture, Fan(points, color, uvs), Bounds(points), SDL_BLENDMODE_NONE);
}

// The goals read here are the ones this frame's hand pass set: the pass clears them first,
// and animators that did not step this frame (inactive, disabled) are skipped.
void Renderer::AddHandGoals(const platform::Camera& camera, const Rect& picture, glm::vec3 light) {
    using Goal = platform::Animator::IKGoal;
    // At 50 pixels per unit the radius is 8; at 10 it would be 1.6 and is held at 3.
    float radius =
        std::max(kHandRadius * camera.PixelsPerUnit(picture.size()), kSmallestHandPixels);
    glm::vec3 skin = glm::min(kHandColor * light, glm::vec3(1.0f));
    for (platform::Animator* animator :
         platform::GameObject::FindObjectsOfType<platform::Animator>()) {
        if (!animator->isActiveAndEnabled()) continue;
        for (Goal goal : {Goal::LeftHand, Goal::RightHand}) {
            const platform::Animator::IKTarget& target = animator->ikTarget(goal);
            // The weight doubles as the disc's alpha, so a hand fades as its goal lets go, and a
            // goal without weight draws nothing.
            if (target.positionWeight <= 0.0f) continue;
            glm::vec2 centre = ToPicture(camera, {target.position.x, target.position.z}, picture);
            // A dark rim keeps the hand readable over a parcel of a similar colour.
            std::vector<glm::vec2> rim = Circle(centre, radius + 1.5f);
            batcher_.Add(nullptr, Fan(rim, ToSdl({0.1f, 0.08f, 0.06f, target.positionWeight})),
                         Bounds(rim));
            std::vector<glm::vec2> hand = Circle(centre, radius);
            batcher_.Add(nullptr, Fan(hand, ToSdl({skin, target.positionWeight})), Bounds(hand));
        }
    }
}

// Black over whatever of the world spilled past the picture: the sides of the output that a
// window of another shape leaves (the canvases keep to the same picture).
void Renderer::AddBars(glm::vec2 output, const Rect& picture) {
    const SDL_Color black{0, 0, 0, 255};
    // The top and bottom bars span the whole width and the side bars just the picture's height, so
    // they do not overlap. An 800 by 600 picture centred in a 1000 by 600 output gets two side
    // bars 100 wide; the flat top and bottom ones are skipped.
    for (const Rect& bar :
         {Rect{0, 0, output.x, picture.y},
          Rect{0, picture.y + picture.height, output.x, output.y - picture.y - picture.height},
          Rect{0, picture.y, picture.x, picture.height},
          Rect{picture.x + picture.width, picture.y, output.x - picture.x - picture.width,
               picture.height}})
        if (bar.width > 0.0f && bar.height > 0.0f) batcher_.Add(nullptr, Quad(bar, black), bar);
}

// A cap under each key's name: a faint face and a light rim, the text staying on top.
void Renderer::AddKeyCaps(const KeyCapText& text, glm::vec2 corner, int pixelSize, float height) {
    const float pad = std::max(2.0f, std::round(static_cast<float>(pixelSize) * 0.18f));
    for (const KeyCapText::Cap& cap : text.caps) {
        const float before =
            cap.begin == 0
                ? 0.0f
                : static_cast<float>(text_.Measure(text.text.substr(0, cap.begin), pixelSize, 0).x);
        const float width = static_cast<float>(
            text_.Measure(text.text.substr(cap.begin, cap.end - cap.begin), pixelSize, 0).x);
        Rect face{std::round(corner.x + before - pad), corner.y, std::round(width + 2.0f * pad),
                  height};
        batcher_.Add(nullptr, Quad(face, SDL_Color{255, 255, 255, 46}), face);
        AddFrame(face, std::max(1.0f, std::round(pad * 0.4f)), SDL_Color{255, 255, 255, 190});
    }
}

void Renderer::AddLabel(const PendingLabel& label, int pixelSize) {
    const KeyCapText caps = KeyCaps::Parse(label.text);
    SetText set = text_.Render(caps.text, pixelSize, 0, LineAlign::Center);
    if (!set.texture) return;
    glm::vec2 size(set.width, set.height);
    // The layout keeps whole-pixel boxes apart; rounding here after would let two touch.
    std::optional<glm::vec2> centre =
        labelLayout_.Place(glm::round(label.centre), size, label.owner);
    if (!centre) return;
    if (recordTexts_) drawnTexts_.push_back(label.text);
    glm::vec2 corner = glm::round(*centre - size * 0.5f);
    lastLabels_.push_back({caps.text, Rect{corner.x, corner.y, size.x, size.y}});
    Rect shadow{corner.x + 1.0f, corner.y + 1.0f, static_cast<float>(set.width),
                static_cast<float>(set.height)};
    batcher_.Add(set.texture, Quad(shadow, SDL_Color{0, 0, 0, 160}), shadow);
    Rect face{corner.x, corner.y, shadow.width, shadow.height};
    AddKeyCaps(caps, corner, pixelSize, face.height);
    batcher_.Add(set.texture, Quad(face, SDL_Color{255, 255, 255, 255}), face);
}

void Renderer::AddImage(const UiDrawItem& item) {
    SDL_Color color = ToSdl(Tint(item.color, item.controlState));
    // A null texture, whether none was set or its upload failed, leaves a plain rectangle in the
    // item's colour.
    SDL_Texture* texture = item.texture ? TextureFor(item.texture) : nullptr;
    Rect rect = item.screenRect;
    if (texture && item.preserveAspect) rect = PreserveAspect(rect, *item.texture);
    // A full fill takes the plain quad, which gives the same picture as a complete sweep with far
    // fewer triangles.
    if (!item.filled || item.fillAmount >= 1.0f) {
        batcher_.Add(texture, Quad(rect, color), rect);
        return;
    }
    if (item.fillAmount <= 0.0f) return;
    if (item.fillMethod == platform::FillMethod::Radial360) {
        std::vector<glm::vec2> points = RadialFill(item, rect);
        std::vector<glm::vec2> uvs;
        // Each fan point samples the texture where it lies in the rectangle, so the sweep uncovers
        // the image without distorting it; the centre gets (0.5, 0.5).
        for (glm::vec2 p : points) uvs.push_back((p - rect.min()) / rect.size());
        batcher_.Add(texture, Fan(points, color, uvs), rect);
        return;
    }
    glm::vec2 uv0(0.0f), uv1(1.0f);
    // Shrinks rect as well as the texture window, so the quad below covers just the filled part.
    LinearFill(item, rect, uv0, uv1);
    batcher_.Add(texture, Quad(rect, color, uv0, uv1), rect);
}

void Renderer::AddRawImage(const UiDrawItem& item) {
    SDL_Texture* texture = TextureFor(item.texture);
    // Unlike AddImage, nothing is drawn when there is no texture.
    if (!texture) return;
    // uvRect is in texture coordinates with v growing up; texture rows run down.
    const Rect& uv = item.uvRect;
    // The bottom quarter of a texture, uvRect y 0 and height 0.25, becomes v from 0.75 to 1.
    glm::vec2 uv0(uv.x, 1.0f - (uv.y + uv.height)), uv1(uv.x + uv.width, 1.0f - uv.y);
    batcher_.Add(texture, Quad(item.screenRect, ToSdl(item.color), uv0, uv1), item.screenRect);
}

void Renderer::AddText(const UiDrawItem& item) {
    // Nothing to see (a hidden group's labels): not drawn, and not counted as shown.
    if (item.color.a <= 0.0f) return;
    const Rect& r = item.screenRect;
    // The font size is in canvas units; the rectangle's pixels per unit come with the canvas.
    const platform::Graphic* graphic = item.graphic.Get();
    float scale = 1.0f;
    if (const platform::RectTransform* rect = graphic ? graphic->rectTransform() : nullptr) {
        if (const platform::Canvas* canvas = rect->rootCanvas()) scale = canvas->scaleFactor();
    }
    int pixels = std::max(1, static_cast<int>(std::lround(item.fontSize * scale)));
    int wrapWidth = item.wrap ? std::max(1, static_cast<int>(r.width)) : 0;
    if (recordTexts_) drawnTexts_.push_back(item.text);
    KeyCapText caps = KeyCaps::Parse(item.text);
    if (item.bestFit) {
        int smallest = std::max(1, static_cast<int>(std::lround(item.minFontSize * scale)));
        pixels = text_.FitSize(caps.text, pixels, smallest,
                               {static_cast<int>(r.width), static_cast<int>(r.height)}, item.wrap);
    }
    // Caps sit along one line: text that wraps keeps its brackets, and text that fits is set
    // unwrapped, so the caps are measured along the very line that is drawn.
    if (!caps.caps.empty() && wrapWidth > 0) {
        if (text_.Measure(caps.text, pixels, 0).x > wrapWidth) {
            caps = KeyCaps::Plain(item.text);
        } else {
            wrapWidth = 0;
        }
    }
    SetText set = text_.Render(caps.text, pixels, wrapWidth, HorizontalOf(item.alignment));
    if (!set.texture) return;
    glm::vec2 size(set.width, set.height);
    float x = r.x;
    if (HorizontalOf(item.alignment) == LineAlign::Center) x = r.x + (r.width - size.x) * 0.5f;
    if (HorizontalOf(item.alignment) == LineAlign::Right) x = r.x + r.width - size.x;
    float y = r.y;
    if (VerticalOf(item.alignment) == 1) y = r.y + (r.height - size.y) * 0.5f;
    if (VerticalOf(item.alignment) == 2) y = r.y + r.height - size.y;
    // Whole pixels keep glyphs crisp.
    Rect placed{std::round(x), std::round(y), size.x, size.y};
    AddKeyCaps(caps, {placed.x, placed.y}, pixels, placed.height);
    batcher_.Add(set.texture, Quad(placed, ToSdl(item.color)), placed);
}

void Renderer::AddFocusRing(const UiDrawItem& item) {
    // The lower limits keep both bands visible on small screens: at scale 0.5 they are 2 and 1
    // pixels wide. At scale 1 the bright band covers 0 to 3 pixels outside the control and the
    // dark one 3 to 5, so the control itself stays uncovered.
    const float bright = std::max(2.0f, std::round(kFocusBright * item.scale));
    const float dark = std::max(1.0f, std::round(kFocusDark * item.scale));
    const Rect control = item.screenRect;
    AddFrame(Grown(control, bright + dark), dark, kFocusDarkColor);
    AddFrame(Grown(control, bright), bright, kFocusBrightColor);
}

// A band `width` wide inside `outer`'s edge, as four quads.
void Renderer::AddFrame(const Rect& outer, float width, SDL_Color color) {
    // The upright sides leave out the corners, which the top and bottom bands already cover; an
    // outer height of 50 with width 3 leaves 44.
    const float inner = outer.height - 2.0f * width;
    for (const Rect& side : {Rect{outer.x, outer.y, outer.width, width},
                             Rect{outer.x, outer.y + outer.height - width, outer.width, width},
                             Rect{outer.x, outer.y + width, width, inner},
                             Rect{outer.x + outer.width - width, outer.y + width, width, inner}})
        batcher_.Add(nullptr, Quad(side, color), side);
}

void Renderer::AddDebugGui(const std::vector<platform::DebugGuiCommand>& commands) {
    using Kind = platform::DebugGuiCommand::Kind;
    for (const platform::DebugGuiCommand& command : commands) {
        switch (command.kind) {
            case Kind::Box:
                // The background goes in before its text, since later additions paint over earlier
                // ones.
                batcher_.Add(nullptr, Quad(command.rect, SDL_Color{24, 24, 28, 190}), command.rect);
                AddDebugText(command.text, command.rect, LineAlign::Center);
                break;
            case Kind::Label:
                AddDebugText(command.text, command.rect, LineAlign::Left);
                break;
            case Kind::VerticalSlider:
                AddDebugSlider(command);
                break;
        }
    }
}

void Renderer::AddDebugText(const std::string& text, const Rect& rect, LineAlign align) {
    // Left-aligned labels wrap at their rectangle's width; centred titles stay unwrapped and may
    // reach past both sides.
    int wrap = align == LineAlign::Left ? std::max(1, static_cast<int>(rect.width)) : 0;
    SetText set = text_.Render(text, kDebugTextPixels, wrap, align);
    if (!set.texture) return;
    float x = align == LineAlign::Center ? rect.x + (rect.width - set.width) * 0.5f : rect.x;
    Rect placed{std::round(x), std::round(rect.y + 2.0f), static_cast<float>(set.width),
                static_cast<float>(set.height)};
    batcher_.Add(set.texture, Quad(placed, SDL_Color{255, 255, 255, 255}), placed);
}

Rect Renderer::SliderThumb(const platform::DebugGuiCommand& slider) {
    const Rect& r = slider.rect;
    float span = slider.bottomValue - slider.topValue;
    // Dividing by the signed span works whichever end holds the larger value: top 10, bottom 0 and
    // value 7.5 give -2.5 / -10 = 0.25. Equal ends would divide by zero, so the thumb then rests
    // at the top.
    float t = span != 0.0f ? std::clamp((slider.value - slider.topValue) / span, 0.0f, 1.0f) : 0.0f;
    // As tall as the track is wide, at least 8 pixels, but never taller than the track, which
    // keeps the clamp's upper limit from falling below its lower one. In a track 20 by 200 with t
    // = 0.25 the thumb starts 40 below the top.
    float height = std::min(std::max(r.width, 8.0f), r.height);
    // Centred on the point the pointer drags it to, kept inside the track.
    float top = std::clamp(r.y + t * r.height - height * 0.5f, r.y, r.y + r.height - height);
    return {r.x, top, r.width, height};
}

void Renderer::AddDebugSlider(const platform::DebugGuiCommand& slider) {
    batcher_.Add(nullptr, Quad(slider.rect, SDL_Color{24, 24, 28, 190}), slider.rect);
    Rect thumb = SliderThumb(slider);
    SDL_Color face =
        slider.dragging ? SDL_Color{255, 255, 255, 255} : SDL_Color{170, 170, 178, 255};
    batcher_.Add(nullptr, Quad(thumb, face), thumb);
}

SDL_Texture* Renderer::TextureFor(const std::shared_ptr<platform::Texture>& texture) {
    if (!texture || texture->IsReleased()) return nullptr;
    auto it = textures_.find(texture.get());
    // The same address may come back for a new texture once the old one is gone.
    bool same = it != textures_.end() && it->second.source.lock() == texture;
    if (same && it->second.version == texture->Version()) return it->second.texture;
    if (same && it->second.width == texture->Width() && it->second.height == texture->Height()) {
        SDL_UpdateTexture(it->second.texture, nullptr, texture->Pixels().data(),
                          texture->Width() * 4);
        it->second.version = texture->Version();
        return it->second.texture;
    }
    if (it != textures_.end()) {
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
    // An emptied texture (a released video surface) shows nothing.
    if (texture->Width() == 0 || texture->Height() == 0) return nullptr;
    SDL_Texture* uploaded =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                          texture->Width(), texture->Height());
    if (!uploaded) {
        platform::Log::Warning(std::string("A texture cannot be uploaded: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(uploaded, nullptr, texture->Pixels().data(), texture->Width() * 4);
    // A picture from a file can decode again if read; the GPU copy is the one drawn from now.
    texture->DropDecodedPixels();
    SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
    textures_[texture.get()] =
        CachedTexture{texture, uploaded, texture->Version(), texture->Width(), texture->Height()};
    return uploaded;
}

// Frees the SDL copies whose engine texture no longer exists; the SDL texture is destroyed before
// its entry goes, as the map holds a plain pointer.
void Renderer::DropDeadTextures() {
    std::erase_if(textures_, [](auto& entry) {
        if (!entry.second.source.expired()) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

}  // namespace desktop
