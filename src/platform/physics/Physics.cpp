#include "platform/physics/Physics.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <tuple>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace platform {
namespace {

// The bounds of one collider on the ground plane, which is where the sweep sorts and prunes.
struct Bounds {
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
};

struct Entry {
    std::uint64_t serial;
    Ref<Collider> collider;
    // What the last step read of the collider, read again only once its transform or some
    // collider's shape changed: most colliders are walls, and reaching into each of them every
    // step was most of the step's time. The object and volume live as long as the collider
    // does; the transform may be replaced (made a RectTransform), hence a handle.
    GameObject* object = nullptr;
    Ref<Transform> transform;
    const Collider::Volume* volume = nullptr;
    std::uint64_t stamp = 0;  // the transform's change stamp when read
    std::uint64_t shape = 0;  // the shape version when read
    Bounds bounds{};
    bool trigger = false;
};

struct Pair {
    std::uint64_t first, second;  // serials, first < second
    Ref<Collider> a, b;
    bool operator<(const Pair& o) const {
        return std::tie(first, second) < std::tie(o.first, o.second);
    }
};

// One collider as this step sees it.
struct Body {
    std::size_t entry;
    Collider* collider;
    GameObject* object;
    const Collider::Volume* volume;
    float minX, maxX, minZ, maxZ;
    bool trigger;
};

struct State {
    std::vector<Entry> live;  // in the order colliders were enabled
    std::uint64_t nextSerial = 1;
    std::uint64_t version = 1;
    std::uint64_t shapeVersion = 1;  // changes when any collider's shape or trigger flag does
    std::vector<Pair> previous;
    // Storage reused from step to step; only the overlap sets are kept between them.
    std::vector<Pair> current;
    std::vector<Body> bodies;
    std::vector<std::size_t> order;  // bodies by left edge, kept between steps
    std::uint64_t orderVersion = 0;
    std::vector<std::size_t> openTriggers, openSolids;
    std::vector<Ref<Component>> handlers;
    bool stepping = false;
};

State& S() {
    static State state;
    return state;
}

enum class Kind { Enter, Stay, Exit };

bool Handles(const Component& c, Kind kind) {
    switch (kind) {
        case Kind::Enter:
            return c.handlesTriggerEnter();
        case Kind::Stay:
            return c.handlesTriggerStay();
        case Kind::Exit:
            return c.handlesTriggerExit();
    }
    return false;
}

// A destroyed side has no collider left to name, so its partner is not told.
void Tell(const Ref<Collider>& side, const Ref<Collider>& other, Kind kind) {
    if (!side || !other) return;
    GameObject* object = side->gameObject();
    if (!object->activeInHierarchy()) return;
    // Only components that override the callback are told, listed first so callbacks that
    // add or remove components cannot shift the walk. Pairs are told one side at a time, so
    // one list serves them all.
    std::vector<Ref<Component>>& handlers = S().handlers;
    handlers.clear();
    for (std::size_t i = 0; i < object->ComponentCount(); ++i)
        if (Component* c = object->ComponentAt(i); Handles(*c, kind)) handlers.emplace_back(c);
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        Component* c = handlers[i].Get();
        Collider* o = other.Get();
        if (!c || !o) continue;
        switch (kind) {
            case Kind::Enter:
                c->OnTriggerEnter(*o);
                break;
            case Kind::Stay:
                c->OnTriggerStay(*o);
                break;
            case Kind::Exit:
                c->OnTriggerExit(*o);
                break;
        }
    }
}

void Dispatch(const Pair& pair, Kind kind) {
    Tell(pair.a, pair.b, kind);
    Tell(pair.b, pair.a, kind);
}

// The box's or ball's extent along world x and z, widened by a hair so that rounding never
// leaves a pair the exact test calls touching outside the bounds.
Bounds Bound(const Collider::Volume& v) {
    float x = v.halfExtents.x, z = v.halfExtents.x;
    if (!v.sphere) {
        const float c = std::abs(v.axis.x), s = std::abs(v.axis.y);
        x = c * v.halfExtents.x + s * v.halfExtents.z;
        z = s * v.halfExtents.x + c * v.halfExtents.z;
    }
    x += 1e-4f * (1.0f + x + std::abs(v.center.x));
    z += 1e-4f * (1.0f + z + std::abs(v.center.z));
    return {v.center.x - x, v.center.x + x, v.center.z - z, v.center.z + z};
}

void Read(Entry& e, Collider& c, std::uint64_t stamp, std::uint64_t shape) {
    e.volume = &c.worldVolume();
    e.bounds = Bound(*e.volume);
    e.trigger = c.isTrigger();
    e.stamp = stamp;
    e.shape = shape;
}

// Also drops the entries of destroyed colliders.
void GatherBodies() {
    State& s = S();
    s.bodies.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < s.live.size(); ++i) {
        Collider* c = s.live[i].collider.Get();
        if (!c) continue;
        if (kept != i) s.live[kept] = s.live[i];
        Entry& e = s.live[kept];
        Transform* t = e.transform.Get();
        if (!t) e.transform = t = c->transform();
        const std::uint64_t stamp = t->changeStamp();
        if (stamp != e.stamp || e.shape != s.shapeVersion) Read(e, *c, stamp, s.shapeVersion);
        const Bounds& b = e.bounds;
        s.bodies.push_back(
            {kept++, c, e.object, e.volume, b.minX, b.maxX, b.minZ, b.maxZ, e.trigger});
    }
    s.live.resize(kept);
}

// Bodies move little from one step to the next, so last step's order is nearly sorted: an
// insertion sort finishes it in about one pass. A changed set of bodies is sorted afresh.
void SortByLeftEdge() {
    State& s = S();
    auto left = [&](std::size_t k) { return s.bodies[k].minX; };
    if (s.orderVersion != s.version || s.order.size() != s.bodies.size()) {
        s.order.resize(s.bodies.size());
        for (std::size_t i = 0; i < s.order.size(); ++i) s.order[i] = i;
        std::sort(s.order.begin(), s.order.end(),
                  [&](std::size_t a, std::size_t b) { return left(a) < left(b); });
        s.orderVersion = s.version;
        return;
    }
    for (std::size_t i = 1; i < s.order.size(); ++i) {
        const std::size_t k = s.order[i];
        const float x = left(k);
        std::size_t j = i;
        for (; j > 0 && left(s.order[j - 1]) > x; --j) s.order[j] = s.order[j - 1];
        s.order[j] = k;
    }
}

void TestPair(const Body& a, const Body& b) {
    // The sweep matched their x bounds; bounds apart on z cannot overlap either.
    if (a.maxZ < b.minZ || b.maxZ < a.minZ) return;
    if (a.object == b.object) return;
    if (!Collider::Overlap(*a.volume, *b.volume)) return;
    const Body& first = a.entry < b.entry ? a : b;
    const Body& second = a.entry < b.entry ? b : a;
    const auto& live = S().live;
    S().current.push_back({live[first.entry].serial, live[second.entry].serial,
                           Ref<Collider>(first.collider), Ref<Collider>(second.collider)});
}

// Drops bodies from an open list once the sweep has passed their right edge.
void Close(std::vector<std::size_t>& open, float x) {
    const auto& bodies = S().bodies;
    std::erase_if(open, [&](std::size_t k) { return bodies[k].maxX < x; });
}

// Sweep and prune along x: bodies sorted by their left edge, each tested against the bodies
// still open at that edge. Only pairs with a trigger in them count, so solids are tested
// against open triggers only and never against each other.
void FindOverlaps() {
    State& s = S();
    s.current.clear();
    GatherBodies();
    SortByLeftEdge();
    s.openTriggers.clear();
    s.openSolids.clear();
    for (std::size_t k : s.order) {
        const Body& body = s.bodies[k];
        Close(s.openTriggers, body.minX);
        for (std::size_t t : s.openTriggers) TestPair(s.bodies[t], body);
        if (body.trigger) {
            Close(s.openSolids, body.minX);
            for (std::size_t o : s.openSolids) TestPair(s.bodies[o], body);
            s.openTriggers.push_back(k);
        } else {
            s.openSolids.push_back(k);
        }
    }
    std::sort(s.current.begin(), s.current.end());
}

}  // namespace

void Physics::Register(Collider& collider) {
    // A re-enabled collider counts as a new one: its old pairs end, new ones begin.
    Entry entry{S().nextSerial++, Ref<Collider>(&collider), collider.gameObject(),
                collider.transform()};
    S().live.push_back(entry);
    ++S().version;
}

void Physics::Unregister(Collider& collider) {
    std::erase_if(S().live, [&](const Entry& e) { return e.collider.Id() == collider.Id(); });
    ++S().version;
}

void Physics::Step() {
    State& s = S();
    assert(!s.stepping && "Physics::Step called from a trigger callback");
    FindOverlaps();
    // The sets trade places: this step's pairs become the ones the next step compares with.
    std::swap(s.previous, s.current);
    const std::vector<Pair>& previous = s.current;
    const std::vector<Pair>& current = s.previous;
    s.stepping = true;
    // Walk both sorted sets together: exits and enters and stays in pair order.
    std::size_t i = 0, j = 0;
    while (i < previous.size() || j < current.size()) {
        if (j == current.size() || (i < previous.size() && previous[i] < current[j])) {
            Dispatch(previous[i++], Kind::Exit);
        } else if (i == previous.size() || current[j] < previous[i]) {
            Dispatch(current[j++], Kind::Enter);
        } else {
            Dispatch(current[j], Kind::Stay);
            ++i;
            ++j;
        }
    }
    s.stepping = false;
}

void Physics::Reset() {
    State& s = S();
    assert(!s.stepping && "Physics::Reset called from a trigger callback");
    s.live.clear();
    s.previous.clear();
    s.current.clear();
    s.nextSerial = 1;
    ++s.version;
}

std::vector<Collider*> Physics::EnabledColliders() {
    std::vector<Collider*> colliders;
    colliders.reserve(S().live.size());
    for (const Entry& e : S().live)
        if (Collider* c = e.collider.Get()) colliders.push_back(c);
    return colliders;
}

void Physics::ShapeChanged() {
    ++S().shapeVersion;
}

std::uint64_t Physics::EnabledVersion() {
    return S().version;
}

std::size_t Physics::PairCount() {
    return S().previous.size();
}

}  // namespace platform
