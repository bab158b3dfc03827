#include "platform/character/CharacterMotor.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/character/CrowdGrid.h"
#include "platform/character/Health.h"
#include "platform/character/WorldQueryCache.h"
#include "platform/core/HierarchyVersion.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"

namespace platform {
namespace {

constexpr int kMaxSteps = 64;
constexpr int kResolvePasses = 4;  // corners need a second pass; more settles wedges
// Float rounding between a wall's footprint box and the distances worked out from it.
constexpr float kWallSlack = 0.01f;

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

// An x/z box a push-out must keep within.
struct Area {
    glm::vec2 low, high;
};

bool Inside(glm::vec2 p, const Area& area) {
    return p.x >= area.low.x && p.x <= area.high.x && p.y >= area.low.y && p.y <= area.high.y;
}

// Pushes the circle out of the walls, pass after pass until none pushes (corners need a
// second). Given an area, it answers false as soon as the circle is outside it, where walls
// left out of `walls` could reach it; p is then where the push left it.
bool Resolve(const std::vector<Footprint>& walls, glm::vec2& p, float radius,
             const Area* within = nullptr) {
    if (within && !Inside(p, *within)) return false;
    for (int pass = 0; pass < kResolvePasses; ++pass) {
        bool pushed = false;
        for (const Footprint& wall : walls) {
            const glm::vec2 out = PushOut(wall, p, radius);
            if (out != p) {
                p = out;
                pushed = true;
                if (within && !Inside(p, *within)) return false;
            }
        }
        if (!pushed) break;
    }
    return true;
}

glm::vec2 Resolved(const std::vector<Footprint>& walls, glm::vec2 p, float radius) {
    Resolve(walls, p, radius);
    return p;
}

// A wall's x/z box widened by the circle's radius and a margin for rounding: a centre outside
// it is out of the wall's reach, where PushOut would leave it as it is.
struct Reach {
    glm::vec2 low, high;
};

Reach ReachOf(const Footprint& wall, float radius) {
    const glm::vec2 extent = glm::abs(wall.ax) * wall.half.x + glm::abs(wall.az) * wall.half.y;
    const glm::vec2 margin =
        extent + radius + kWallSlack * (1.0f + glm::abs(wall.center) + extent + radius);
    return {wall.center - margin, wall.center + margin};
}

bool OutOfReach(const Reach& r, glm::vec2 p) {
    return p.x < r.low.x || p.y < r.low.y || p.x > r.high.x || p.y > r.high.y;
}

// Resolve for many centres at once: each wall's reach is worked out once, and a wall is
// pushed against only where it can reach. A grid of a whole floor is mostly out of reach of
// each wall.
glm::vec2 ResolveReaching(const std::vector<Footprint>& walls, const std::vector<Reach>& reach,
                          glm::vec2 p, float radius) {
    for (int pass = 0; pass < kResolvePasses; ++pass) {
        bool pushed = false;
        for (std::size_t i = 0; i < walls.size(); ++i) {
            if (OutOfReach(reach[i], p)) continue;
            const glm::vec2 out = PushOut(walls[i], p, radius);
            if (out != p) {
                p = out;
                pushed = true;
            }
        }
        if (!pushed) break;
    }
    return p;
}

bool SameFootprint(const Footprint& a, const Footprint& b) {
    return a.center == b.center && a.half == b.half && a.ax == b.ax && a.bottom == b.bottom &&
           a.top == b.top;
}

// The solid boxes as they stood at the frame's first move, each with the x/z box around its
// footprint, so that a move pushes against the few walls near its path instead of all of them.
// Only which walls are near comes from here: those are read afresh, as the move reaches them.
struct FrameWall {
    Ref<BoxCollider> box;
    Footprint footprint;
    glm::vec2 low, high;
    // What the footprint was worked out from: most walls never move, so a frame's gathering
    // keeps theirs.
    std::uint64_t stamp = 0, shape = 0;
};

struct FrameWalls {
    std::vector<FrameWall> walls;
    bool gathered = false;
    std::uint64_t frame = 0;
    std::uint64_t sweep = 0;
    std::vector<Footprint> near;  // reused by every move
};

FrameWalls& TheFrameWalls() {
    static FrameWalls walls;
    return walls;
}

FrameWall WallOf(const Ref<BoxCollider>& ref, const BoxCollider& box) {
    const Footprint f = FootprintOf(box);
    const glm::vec2 reach = glm::abs(f.ax) * f.half.x + glm::abs(f.az) * f.half.y;
    return {ref,
            f,
            f.center - reach,
            f.center + reach,
            box.transform()->changeStamp(),
            box.shapeStamp()};
}

// The same boxes as last time: only those whose transform or shape changed are read again.
void Refresh(FrameWalls& fw) {
    for (std::size_t i = 0; i < fw.walls.size();) {
        FrameWall& wall = fw.walls[i];
        const BoxCollider* box = wall.box.Get();
        if (!box) {
            fw.walls.erase(fw.walls.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (box->transform()->changeStamp() != wall.stamp || box->shapeStamp() != wall.shape)
            wall = WallOf(wall.box, *box);
        ++i;
    }
}

void Gather(FrameWalls& fw) {
    if (fw.gathered && fw.sweep == WorldQueryCache::SolidBoxesSweep()) {
        Refresh(fw);
    } else {
        fw.walls.clear();
        for (const Ref<BoxCollider>& ref : WorldQueryCache::SolidBoxes())
            if (const BoxCollider* box = ref.Get()) fw.walls.push_back(WallOf(ref, *box));
    }
    fw.gathered = true;
    fw.frame = Time::FrameCount();
    fw.sweep = WorldQueryCache::SolidBoxesSweep();
}

// The walls a circle moving within [low, high] could touch, in the order WallsAround gives
// them; false when one of them moved since the frame's gathering (gather again, then ask).
bool SelectNear(FrameWalls& fw, glm::vec2 low, glm::vec2 high, float feet, float stepHeight,
                float height) {
    fw.near.clear();
    for (const FrameWall& wall : fw.walls) {
        if (wall.high.x < low.x || wall.low.x > high.x || wall.high.y < low.y ||
            wall.low.y > high.y)
            continue;
        const BoxCollider* box = wall.box.Get();
        if (!box || !box->isActiveAndEnabled() || box->isTrigger()) continue;
        const Footprint f = FootprintOf(*box);
        if (!SameFootprint(f, wall.footprint)) return false;
        if (f.top <= feet + stepHeight || f.bottom >= feet + height) continue;
        fw.near.push_back(f);
    }
    return true;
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

// Float rounding between a member's filed place and the distances worked out from it.
constexpr float kFilingSlack = 0.01f;

// The motors that keep apart, in the order they joined, and the grid they are filed in.
struct Crowd {
    std::vector<CharacterMotor*> members;
    CrowdGrid grid;
    // Who holds each slot of the grid; null once left.
    std::vector<const CharacterMotor*> bySlot;
    bool filed = false;
    std::uint64_t frame = 0;
    std::uint64_t hierarchy = 0;
    // How far a member may be pushed while its neighbours are the ones the grid gave: pushed
    // farther, others could come into reach, so it asks the grid again.
    float lookAhead = 0.0f;
    // Reused each frame, so a warm crowd allocates nothing.
    std::vector<glm::vec2> places;
    std::vector<std::uint32_t> near;
};

Crowd& TheCrowd() {
    static Crowd crowd;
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
    crowdOrder_ = ++joined;
    Crowd& crowd = TheCrowd();
    crowd.members.push_back(this);
    // Joining last keeps the grid's slots in the order members joined.
    if (crowd.filed) {
        crowdSlot_ = crowd.grid.Add(Flat(transform()->position()), radius_);
        crowd.bySlot.push_back(this);
    }
}

void CharacterMotor::LeaveCrowd() {
    if (!inCrowd_) return;
    inCrowd_ = false;
    Crowd& crowd = TheCrowd();
    std::erase(crowd.members, this);
    if (crowd.filed) {
        crowd.grid.Remove(crowdSlot_);
        crowd.bySlot[crowdSlot_] = nullptr;
    }
}

void CharacterMotor::FileCrowd() {
    Crowd& crowd = TheCrowd();
    // Once a frame, and again when objects were shown, hidden or moved in the hierarchy, which
    // can carry members elsewhere without a move of their own.
    if (crowd.filed && crowd.frame == Time::FrameCount() &&
        crowd.hierarchy == HierarchyVersion::Current())
        return;
    crowd.places.clear();
    float largest = 0.0f;
    for (const CharacterMotor* member : crowd.members) {
        crowd.places.push_back(Flat(member->transform()->position()));
        largest = std::max(largest, member->radius_);
    }
    // Half a circle: pushes in a crowd are mostly smaller, and asking again costs little.
    crowd.lookAhead = 0.5f * largest;
    // Cells half as wide as a query reaches: it looks at up to 5×5 of them, a tighter area
    // around the member than 3×3 cells as wide as the reach.
    crowd.grid.Reset(crowd.places, 0.5f * (2.0f * largest + crowd.lookAhead + kFilingSlack));
    crowd.bySlot.clear();
    for (std::size_t i = 0; i < crowd.members.size(); ++i) {
        CharacterMotor* member = crowd.members[i];
        member->crowdSlot_ = crowd.grid.Add(crowd.places[i], member->radius_);
        crowd.bySlot.push_back(member);
    }
    crowd.filed = true;
    crowd.frame = Time::FrameCount();
    crowd.hierarchy = HierarchyVersion::Current();
}

void CharacterMotor::Refile(glm::vec2 position) const {
    Crowd& crowd = TheCrowd();
    if (inCrowd_ && crowd.filed) crowd.grid.Move(crowdSlot_, position, radius_);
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

glm::vec2 CharacterMotor::PushedOutOf(const CharacterMotor& other, glm::vec2 p) const {
    const glm::vec2 d = p - Flat(other.transform()->position());
    const float least = radius_ + other.radius_;
    if (glm::dot(d, d) >= least * least || !other.Standing()) return p;
    const float distance = glm::length(d);
    const float side = crowdOrder_ < other.crowdOrder_ ? 1.0f : -1.0f;
    const glm::vec2 away = distance > 1e-4f ? d / distance : glm::vec2(side, 0.0f);
    return p + away * (least - distance);
}

glm::vec2 CharacterMotor::KeptApart(glm::vec2 p) const {
    if (!inCrowd_ || !Standing()) return p;
    FileCrowd();
    Crowd& crowd = TheCrowd();
    // Everyone out of the grid's answer is farther than the look-ahead beyond touching, so
    // while the pushes keep within it of where the grid was asked, skipping them gives what
    // asking everyone would. Pushed farther, the grid is asked again there, for the members
    // still to come in order: those already met were met where the answer held.
    const float lookAhead = crowd.lookAhead;
    glm::vec2 asked = p;
    crowd.near.clear();
    crowd.grid.Near(asked, radius_, lookAhead + kFilingSlack, crowd.near);
    for (std::size_t i = 0; i < crowd.near.size(); ++i) {
        const std::uint32_t slot = crowd.near[i];
        const CharacterMotor* other = crowd.bySlot[slot];
        if (other == this) continue;
        p = PushedOutOf(*other, p);
        const glm::vec2 pushed = p - asked;
        if (glm::dot(pushed, pushed) <= lookAhead * lookAhead) continue;
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return KeptApartFromAll(p, slot);
        asked = p;
        crowd.near.clear();
        crowd.grid.Near(asked, radius_, lookAhead + kFilingSlack, crowd.near);
        // Only those after this one in order are still to come.
        const auto later = std::upper_bound(crowd.near.begin(), crowd.near.end(), slot);
        i = static_cast<std::size_t>(later - crowd.near.begin()) - 1;
    }
    return p;
}

glm::vec2 CharacterMotor::KeptApartFromAll(glm::vec2 p, std::uint32_t after) const {
    const Crowd& crowd = TheCrowd();
    for (std::uint32_t slot = after + 1; slot < crowd.bySlot.size(); ++slot) {
        const CharacterMotor* other = crowd.bySlot[slot];
        if (other && other != this) p = PushedOutOf(*other, p);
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
    if (inCrowd_) Refile(Flat(transform()->position()));
}

glm::vec2 CharacterMotor::Move(glm::vec2 direction, float deltaTime) {
    glm::vec2 moved = Translate(direction, deltaTime);
    TurnTowards(direction, deltaTime);
    return moved;
}

glm::vec2 CharacterMotor::Translate(glm::vec2 direction, float deltaTime) {
    velocity_ = glm::vec2(0.0f);
    const float length = glm::length(direction);
    if (!(deltaTime > 0.0f) || (!(length > 0.0f) && !inCrowd_)) return velocity_;
    if (length > 1.0f) direction /= length;
    const glm::vec2 wanted = length > 0.0f ? direction * speed_ * deltaTime : glm::vec2(0.0f);

    const glm::vec3 start = transform()->position();
    if (inCrowd_) {
        FileCrowd();
        Refile(Flat(start));  // in case something else placed it since its last move
    }
    // Standing still and nobody to make room for: nothing to move, and no walls to gather.
    glm::vec2 apartHere = Flat(start);
    if (!(length > 0.0f)) {
        apartHere = KeptApart(Flat(start));
        if (apartHere == Flat(start)) return velocity_;
    }
    const glm::vec2 p = Walk(Flat(start), wanted, start.y, apartHere);
    if (p == Flat(start)) return velocity_;

    transform()->SetPosition({p.x, start.y, p.y});
    if (inCrowd_) Refile(p);
    const glm::vec2 moved = p - Flat(start);
    velocity_ = moved / deltaTime;
    return moved;
}

glm::vec2 CharacterMotor::Walk(glm::vec2 from, glm::vec2 wanted, float feet,
                               glm::vec2 apartFrom) const {
    // A member that stands still has just been kept apart where it stands: the crowd has not
    // moved since, so the answer holds.
    const auto apart = [&](glm::vec2 p) {
        return p == from && apartFrom != from ? apartFrom : KeptApart(p);
    };
    const float stepLength = std::max(radius_ * 0.5f, 0.01f);
    const int steps =
        std::clamp(static_cast<int>(std::ceil(glm::length(wanted) / stepLength)), 1, kMaxSteps);
    // The walls near the path; a circle kept within a radius of the path's box cannot touch the
    // ones left out, so pushing against the near ones alone gives the same place.
    const Area path{glm::min(from, from + wanted) - radius_,
                    glm::max(from, from + wanted) + radius_};
    const float reach = radius_ + kWallSlack;
    FrameWalls& fw = TheFrameWalls();
    if (!fw.gathered || fw.frame != Time::FrameCount() ||
        fw.sweep != WorldQueryCache::SolidBoxesSweep())
        Gather(fw);
    if (!SelectNear(fw, path.low - reach, path.high + reach, feet, stepHeight_, height_)) {
        Gather(fw);
        SelectNear(fw, path.low - reach, path.high + reach, feet, stepHeight_, height_);
    }
    glm::vec2 p = from;
    bool near = true;
    for (int i = 0; i < steps && near; ++i) {
        p += wanted / static_cast<float>(steps);
        near = Resolve(fw.near, p, radius_, &path);
    }
    if (near && inCrowd_) {
        p = apart(p);
        const glm::vec2 keptApart = p;
        if (!Resolve(fw.near, p, radius_, &path))
            return Resolved(WallsAround(feet, stepHeight_, height_), keptApart, radius_);
    }
    if (near) return p;
    // Pushed off the path's box: every wall, as the whole walk would have met them.
    const std::vector<Footprint> walls = WallsAround(feet, stepHeight_, height_);
    p = from;
    for (int i = 0; i < steps; ++i)
        p = Resolved(walls, p + wanted / static_cast<float>(steps), radius_);
    if (inCrowd_) p = Resolved(walls, apart(p), radius_);
    return p;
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

glm::vec2 CharacterMotor::ResolveWalls(glm::vec2 position) const {
    return Resolved(WallsAround(transform()->position().y, stepHeight_, height_), position,
                    radius_);
}

std::vector<glm::vec2> CharacterMotor::ResolveWalls(const std::vector<glm::vec2>& positions) const {
    const std::vector<Footprint> walls =
        WallsAround(transform()->position().y, stepHeight_, height_);
    std::vector<Reach> reach;
    reach.reserve(walls.size());
    for (const Footprint& wall : walls) reach.push_back(ReachOf(wall, radius_));
    std::vector<glm::vec2> resolved;
    resolved.reserve(positions.size());
    for (glm::vec2 p : positions) resolved.push_back(ResolveReaching(walls, reach, p, radius_));
    return resolved;
}

}  // namespace platform
