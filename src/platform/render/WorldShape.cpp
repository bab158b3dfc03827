#include "platform/render/WorldShape.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/HierarchyVersion.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace platform {
namespace {

// The shapes on active objects of loaded scenes in hierarchy order, as a world search lists
// them. Kept until a shape comes or goes or the hierarchy changes: objects shown, hidden,
// moved, made or destroyed and scene switches all change the hierarchy version.
struct HierarchyOrder {
    std::uint64_t hierarchy = 0;
    std::uint64_t shapes = 0;
    std::vector<WorldShape*> inOrder;
};

// Never freed: shapes may be destroyed during static destruction.
HierarchyOrder& KeptOrder() {
    static auto* kept = new HierarchyOrder();
    return *kept;
}

const std::vector<WorldShape*>& ShapesInHierarchyOrder() {
    HierarchyOrder& kept = KeptOrder();
    const std::uint64_t hierarchy = HierarchyVersion::Current();
    const std::uint64_t shapes = TypeRegistry<WorldShape>::Version();
    if (kept.hierarchy == hierarchy && kept.shapes == shapes) return kept.inOrder;
    const World& world = World::Instance();
    kept.inOrder.clear();
    for (WorldShape* shape : TypeRegistry<WorldShape>::All())
        if (shape->gameObject() && world.IsListedActive(*shape->gameObject()))
            kept.inOrder.push_back(shape);
    world.SortInHierarchyOrder(kept.inOrder);
    kept.hierarchy = hierarchy;
    kept.shapes = shapes;
    return kept.inOrder;
}

// Points of an arc of radius r about c, from angle a0 to a1 (radians, counter-clockwise).
void AddArc(std::vector<glm::vec2>& points, glm::vec2 c, float r, float a0, float a1, int steps) {
    for (int i = 0; i <= steps; ++i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        points.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
    }
}

}  // namespace

std::vector<glm::vec2> WorldShape::LocalOutline(int segments) const {
    segments = std::max(segments, 8);
    const float pi = glm::pi<float>();
    std::vector<glm::vec2> points;
    glm::vec2 half = size_ * 0.5f;
    switch (kind_) {
        case ShapeKind::Box:
            points = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
            break;
        case ShapeKind::Disc:
            for (int i = 0; i < segments; ++i)
                points.push_back(half.x * glm::vec2(std::cos(2 * pi * i / segments),
                                                    std::sin(2 * pi * i / segments)));
            break;
        case ShapeKind::Capsule: {
            // A capsule shorter than it is wide is a disc.
            float r = half.x;
            float straight = std::max(half.y - r, 0.0f);
            int steps = segments / 2;
            AddArc(points, {0.0f, -straight}, r, pi, 2 * pi, steps);
            AddArc(points, {0.0f, straight}, r, 0.0f, pi, steps);
            break;
        }
    }
    return points;
}

std::vector<glm::vec2> WorldShape::Outline(int segments) const {
    std::vector<glm::vec2> points = LocalOutline(segments);
    // Local (x, z) on the ground becomes a 3D point so the whole transform applies; only the
    // yaw survives the projection onto the ground.
    for (glm::vec2& p : points) {
        glm::vec3 world = transform()->TransformPoint(glm::vec3(p.x, 0.0f, p.y));
        p = {world.x, world.z};
    }
    // A mirrored scale turns the winding round; keep it counter-clockwise for the renderer.
    float area = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2& a = points[i];
        const glm::vec2& b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0.0f) std::reverse(points.begin(), points.end());
    return points;
}

std::array<glm::vec2, 4> WorldShape::ArtCorners() const {
    const glm::vec2 half = size_ * 0.5f * artScale_;
    std::array<glm::vec2, 4> corners{glm::vec2{-half.x, half.y}, glm::vec2{half.x, half.y},
                                     glm::vec2{half.x, -half.y}, glm::vec2{-half.x, -half.y}};
    for (glm::vec2& p : corners) {
        glm::vec3 world = transform()->TransformPoint(glm::vec3(p.x, 0.0f, p.y));
        p = {world.x, world.z};
    }
    return corners;
}

glm::vec2 WorldShape::GroundPosition() const {
    glm::vec3 p = transform()->position();
    return {p.x, p.z};
}

WorldShape::WorldShape() {
    TypeRegistry<WorldShape>::Add(this);
}

WorldShape::~WorldShape() {
    TypeRegistry<WorldShape>::Remove(this);
}

// Enabling or disabling a shape changes no version the kept order watches, so that filter
// runs on every call, as does the sort by layer (layers may change at any time).
std::vector<WorldShape*> WorldShape::AllInDrawOrder() {
    const std::vector<WorldShape*>& inOrder = ShapesInHierarchyOrder();
    std::vector<WorldShape*> shapes;
    shapes.reserve(inOrder.size());
    for (WorldShape* shape : inOrder)
        if (shape->isActiveAndEnabled()) shapes.push_back(shape);
    std::stable_sort(shapes.begin(), shapes.end(), [](const WorldShape* a, const WorldShape* b) {
        return a->drawLayer() < b->drawLayer();
    });
    return shapes;
}

}  // namespace platform
