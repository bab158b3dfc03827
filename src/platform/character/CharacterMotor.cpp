/*
 * Moves a character as a circle on the ground plane, leaving its height unchanged. Translate cuts
 * a move into short pieces, pushes the circle out of nearby box footprints after each, then makes
 * room for other characters and resolves the walls once more. Motors that keep apart share one
 * static list of raw pointers, joined on enabling and left on disabling or destruction, so that it
 * holds no dead motor. Turning is separate from moving, and Move does both.
 */
#include "platform/character/CharacterMotor.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/character/Health.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/character/WorldQueryCache.h"

namespace platform {
namespace {

// Bounds the cost of one move; a longer move gets longer pieces instead of more of them.
constexpr int kMaxSteps = 64;
constexpr int kResolvePasses = 4;  // corners need a second pass; more settles wedges

// A wall's footprint on x/z: the same volume the trigger tests use, seen from above.
struct Footprint {
    glm::vec2 center;
    glm::vec2 half;  // along the box's own x and z
    // PushOut projects onto these axes, so they must be perpendicular and of unit length.
    glm::vec2 ax, az;
    float bottom, top;
};

Footprint FootprintOf(const BoxCollider& box) {
    const Collider::Volume& v = box.worldVolume();
    const glm::vec3 c = v.center, half = v.halfExtents;
    const glm::vec2 ax = v.axis;
    // The second axis is the first turned a quarter: (1, 0) gives (0, 1). Boxes are taken as
    // upright, so the vertical extent needs no rotation.
    return {{c.x, c.z}, {half.x, half.z}, ax, {-ax.y, ax.x}, c.y - half.y, c.y + half.y};
}

// Where the circle must go to touch the footprint without overlapping it (or p if clear).
glm::vec2 PushOut(const Footprint& box, glm::vec2 p, float radius) {
    const glm::vec2 d = p - box.center;
    glm::vec2 local(glm::dot(d, box.ax), glm::dot(d, box.az));
    const glm::vec2 closest = glm::clamp(local, -box.half, box.half);
    const glm::vec2 gap = local - closest;
    const float distance = glm::length(gap);
    if (distance >= radius) return p;
    // Outside but too close: with radius 0.5, a half size of 1 and local (1.2, 0), the closest
    // point is (1, 0) and the gap 0.2, so the centre moves to 1.5.
    if (distance > 0.0f) {
        local = closest + gap * (radius / distance);
    } else {
        // The centre is inside: leave by the nearest face.
        const glm::vec2 depth = box.half - glm::abs(local);
        // The smaller depth marks the nearer face: half sizes (1, 3) and local (0.8, 0) give
        // depths (0.2, 3), so the circle leaves along x.
        if (depth.x < depth.y)
            local.x = (local.x < 0.0f ? -1.0f : 1.0f) * (box.half.x + radius);
        else
            local.y = (local.y < 0.0f ? -1.0f : 1.0f) * (box.half.y + radius);
    }
    return box.center + box.ax * local.x + box.az * local.y;
}

// The walls that reach between the feet (plus the step height) and the head.
std::vector<Footprint> WallsAround(float feet, float stepHeight, float height) {
    std::vector<Footprint> walls;
    for (const Ref<BoxCollider>& ref : WorldQueryCache::SolidBoxes()) {
        const BoxCollider* box = ref.Get();
        // A door opened during the frame stops blocking at once.
        if (!box || !box->isActiveAndEnabled() || box->isTrigger()) continue;
        Footprint f = FootprintOf(*box);
        // Touching is not blocking: with feet at 0 and a step height of 0.3, a kerb 0.3 high is
        // ignored and one 0.4 high blocks.
        if (f.top <= feet + stepHeight || f.bottom >= feet + height) continue;
        walls.push_back(f);
    }
    return walls;
}

// Leaving one wall can push the circle into another, so passes repeat until none moves it or the
// limit is reached. The exact comparison works because PushOut returns p itself when clear.
glm::vec2 Resolve(const std::vector<Footprint>& walls, glm::vec2 p, float radius) {
    for (int pass = 0; pass < kResolvePasses; ++pass) {
        bool pushed = false;
        for (const Footprint& wall : walls) {
            const glm::vec2 out = PushOut(wall, p, radius);
            if (out != p) {
                p = out;
                pushed = true;
            }
        }
        if (!pushed) break;
    }
    return p;
}

// Maps an angle into -180 up to but not including 180: 350 becomes -10, and -350 becomes 10.
float WrapDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees - 180.0f;
}

glm::vec2 Flat(glm::vec3 v) {
    return {v.x, v.z};
}

// The motors that keep apart, in the order they joined.
std::vector<CharacterMotor*>& Crowd() {
    static std::vector<CharacterMotor*> crowd;
    return crowd;
}

}  // namespace

CharacterMotor::~CharacterMotor() {
    LeaveCrowd();
}

void CharacterMotor::SetKeepsApart(bool keep) {
    keepsApart_ = keep;
    // On a disabled motor only the wish is stored; OnEnable joins later.
    if (keep && isActiveAndEnabled())
        JoinCrowd();
    else
        LeaveCrowd();
}

void CharacterMotor::OnEnable() {
    if (keepsApart_) JoinCrowd();
}

void CharacterMotor::OnDisable() {
    LeaveCrowd();
}

void CharacterMotor::JoinCrowd() {
    static std::uint64_t joined = 0;
    if (inCrowd_) return;
    inCrowd_ = true;
    // Numbers are never reused, so two members always compare the same way in KeptApart; rejoining
    // gives a new, higher one.
    crowdOrder_ = ++joined;
    Crowd().push_back(this);
}

void CharacterMotor::LeaveCrowd() {
    if (!inCrowd_) return;
    inCrowd_ = false;
    std::erase(Crowd(), this);
}

bool CharacterMotor::Standing() const {
    // Looked for at most once a frame until found: the health may be added after the motor,
    // and a member without one must not cost a search for every neighbour.
    if (!health_ && healthSought_ != Time::FrameCount()) {
        healthSought_ = Time::FrameCount();
        health_ = GetComponent<Health>();
    }
    const Health* health = health_.Get();
    return !health || !health->isDead();
}

// Moves only this character; others make their own room when they translate. Each push starts from
// the position the previous one left, and the dead neither push nor yield. With radii of 0.5 each
// and a distance of 0.7, p moves 0.3 away.
glm::vec2 CharacterMotor::KeptApart(glm::vec2 p) const {
    if (!inCrowd_ || !Standing()) return p;
    for (const CharacterMotor* other : Crowd()) {
        if (other == this) continue;
        const glm::vec2 d = p - Flat(other->transform()->position());
        const float least = radius_ + other->radius_;
        if (glm::dot(d, d) >= least * least || !other->Standing()) continue;
        const float distance = glm::length(d);
        // Two characters on one spot have no direction apart, so the join order sends them to
        // opposite sides.
        const float side = crowdOrder_ < other->crowdOrder_ ? 1.0f : -1.0f;
        const glm::vec2 away = distance > 1e-4f ? d / distance : glm::vec2(side, 0.0f);
        p += away * (least - distance);
    }
    return p;
}

void CharacterMotor::SetSpeed(float unitsPerSecond) {
    // The negated comparison refuses NaN as well as negative values.
    if (!(unitsPerSecond >= 0.0f)) {
        Log::Warning("CharacterMotor of '" + name() + "': speed " + std::to_string(unitsPerSecond) +
                     " refused, it cannot be negative");
        return;
    }
    speed_ = unitsPerSecond;
}

void CharacterMotor::SetTurnRate(float degreesPerSecond) {
    if (!(degreesPerSecond >= 0.0f)) {
        Log::Warning("CharacterMotor of '" + name() + "': turn rate " +
                     std::to_string(degreesPerSecond) + " refused, it cannot be negative");
        return;
    }
    turnRate_ = degreesPerSecond;
}

void CharacterMotor::SetRadius(float radius) {
    if (!(radius > 0.0f)) {
        Log::Warning("CharacterMotor of '" + name() + "': radius " + std::to_string(radius) +
                     " refused, it must be positive");
        return;
    }
    radius_ = radius;
}

glm::vec2 CharacterMotor::Move(glm::vec2 direction, float deltaTime) {
    glm::vec2 moved = Translate(direction, deltaTime);
    TurnTowards(direction, deltaTime);
    return moved;
}

glm::vec2 CharacterMotor::Translate(glm::vec2 direction, float deltaTime) {
    // Cleared first, so that each early return reports a character at rest.
    velocity_ = glm::vec2(0.0f);
    const float length = glm::length(direction);
    // A crowd member goes on even without a direction, since it may have to step aside while
    // standing.
    if (!(deltaTime > 0.0f) || (!(length > 0.0f) && !inCrowd_)) return velocity_;
    // Only longer directions are shortened; a shorter one means a slower move, which DirectionTo
    // relies on.
    if (length > 1.0f) direction /= length;
    const glm::vec2 wanted = length > 0.0f ? direction * speed_ * deltaTime : glm::vec2(0.0f);

    const glm::vec3 start = transform()->position();
    // Standing still and nobody to make room for: nothing to move, and no walls to gather.
    if (!(length > 0.0f) && KeptApart(Flat(start)) == Flat(start)) return velocity_;
    // Pieces of about half a radius keep the centre from jumping past a thin wall between two
    // checks. With radius 0.4, a move of 0.5 is cut into three pieces.
    const float stepLength = std::max(radius_ * 0.5f, 0.01f);
    const int steps =
        std::clamp(static_cast<int>(std::ceil(glm::length(wanted) / stepLength)), 1, kMaxSteps);
    const std::vector<Footprint> walls = WallsAround(start.y, stepHeight_, height_);
    glm::vec2 p = Flat(start);
    for (int i = 0; i < steps; ++i)
        p = Resolve(walls, p + wanted / static_cast<float>(steps), radius_);
    // Walls are resolved last so that making room does not leave a character inside one.
    if (inCrowd_) p = Resolve(walls, KeptApart(p), radius_);
    if (p == Flat(start)) return velocity_;

    transform()->SetPosition({p.x, start.y, p.y});
    const glm::vec2 moved = p - Flat(start);
    // Measured from the actual displacement, so sliding, blocking and being pushed aside all show
    // in it.
    velocity_ = moved / deltaTime;
    return moved;
}

void CharacterMotor::TurnTowards(glm::vec2 direction, float deltaTime) {
    if (!(glm::length(direction) > 0.0f)) return;
    const float current = yaw();
    const float wanted = glm::degrees(std::atan2(direction.x, direction.y));
    const float limit = turnRate_ * std::max(deltaTime, 0.0f);
    // Wrapping picks the shorter way round: from 170 to -170 the difference of -340 becomes 20. At
    // 360 degrees per second and a 0.02 s step the limit is 7.2, so the result is 177.2.
    const float turned = current + std::clamp(WrapDegrees(wanted - current), -limit, limit);
    transform()->SetRotation(glm::angleAxis(glm::radians(turned), glm::vec3(0, 1, 0)));
}

glm::vec2 CharacterMotor::DirectionTo(glm::vec2 point, float deltaTime) const {
    const glm::vec2 delta = point - Flat(transform()->position());
    const float distance = glm::length(delta);
    if (!(distance > 0.0f)) return glm::vec2(0.0f);
    // At speed 5 and a step of 0.1 the reach is 0.5; a point 0.2 away gives a direction of length
    // 0.4, which Translate turns into exactly 0.2.
    const float reach = speed_ * deltaTime;
    // Slow down for the last bit instead of overshooting and turning back.
    if (reach > distance) return delta / reach;
    return delta / distance;
}

float CharacterMotor::yaw() const {
    const glm::vec3 f = transform()->forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

// Answers for a hypothetical position without moving the character. Walls are chosen at its
// current height, and the crowd is ignored.
glm::vec2 CharacterMotor::ResolveWalls(glm::vec2 position) const {
    return Resolve(WallsAround(transform()->position().y, stepHeight_, height_), position, radius_);
}

std::vector<glm::vec2> CharacterMotor::ResolveWalls(const std::vector<glm::vec2>& positions) const {
    // Gathered once for the whole batch; the results keep the order of the input.
    const std::vector<Footprint> walls =
        WallsAround(transform()->position().y, stepHeight_, height_);
    std::vector<glm::vec2> resolved;
    resolved.reserve(positions.size());
    for (glm::vec2 p : positions) resolved.push_back(Resolve(walls, p, radius_));
    return resolved;
}

}  // namespace platform
