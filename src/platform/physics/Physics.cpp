#include "platform/physics/Physics.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>
#include <tuple>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderGrid.h"

// How the step stays cheap in a level of long walls, fixed zones and a crowd on the move:
// the overlapping pairs are kept from step to step, and a pair of two colliders whose volumes
// and trigger flags are what they were last step keeps last step's answer untested. Only the
// colliders that changed (moved, resized, turned trigger or solid, or newly enabled) are
// looked up, in a grid of everyone's bounds, and tested against what they meet there. Two
// resting colliders are never tested again, however long they rest side by side.

namespace platform {
namespace {

// About a room's width: a character meets the few cells around it, a corridor wall spans a
// handful.
constexpr float kCellSize = 4.0f;

using Bounds = ColliderGrid::Box;

// One enabled collider on an active object, at a slot that stays its own while it is enabled.
struct Body {
    std::uint64_t serial = 0;  // 0 while the slot is free
    Ref<Collider> collider;
    // The object lives as long as the collider does; the transform may be replaced (made a
    // RectTransform), hence a handle.
    GameObject* object = nullptr;
    Ref<Transform> transform;
    std::uint64_t stamp = 0;  // the transform's change stamp when read
    std::uint64_t shape = 0;  // the collider's shape stamp when read
    Collider::Volume volume{};
    Bounds bounds{};
    bool trigger = false;
    bool read = false;
    // This step: newly enabled, or its volume or trigger flag is not what last step read.
    bool moved = false;
    std::uint64_t mark = 0;  // the last look-up that met it, so each meets it once
};

struct Pair {
    std::uint64_t first, second;  // serials, first < second
    std::uint32_t firstSlot, secondSlot;
    Ref<Collider> a, b;
    bool operator<(const Pair& o) const {
        return std::tie(first, second) < std::tie(o.first, o.second);
    }
};

enum class Kind { Enter, Stay, Exit };

// The components of a collider's object that handle each callback, listed once and kept until
// a component is added to or removed from the object: walking every component of both sides
// of every pair in every step was most of what was left of the step. Nothing but Tell changes
// these lists, so a callback cannot change one while it is walked.
struct Handlers {
    std::uint64_t serial = 0;      // the collider they were listed for
    std::uint32_t components = 0;  // the object's components version then
    std::vector<Ref<Component>> byKind[3];
};

struct State {
    std::vector<Body> bodies;  // by slot
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> order;  // slots by serial: the order colliders were enabled
    ColliderGrid grid{kCellSize};
    std::uint64_t nextSerial = 1;
    std::uint64_t version = 1;
    std::uint64_t lookUps = 0;
    std::vector<Pair> previous;
    // Storage reused from step to step; only the overlap sets are kept between them.
    std::vector<Pair> current, found, merged;
    std::vector<std::uint32_t> moved;
    std::vector<Handlers> handlerLists;    // by slot
    std::vector<Ref<Component>> handlers;  // for a side whose slot was taken since its pair
    bool stepping = false;
};

State& S() {
    static State state;
    return state;
}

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

void List(const GameObject& object, Kind kind, std::vector<Ref<Component>>& into) {
    into.clear();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (Component* c = object.ComponentAt(i); Handles(*c, kind)) into.emplace_back(c);
}

// Only components that override the callback are told, listed before the first is called so
// that callbacks that add or remove components cannot shift the walk.
const std::vector<Ref<Component>>& HandlersOf(const GameObject& object, std::uint64_t serial,
                                              std::uint32_t slot, Kind kind) {
    State& s = S();
    if (slot >= s.handlerLists.size()) s.handlerLists.resize(slot + 1);
    Handlers& h = s.handlerLists[slot];
    if (h.serial != serial) {
        // The slot went to another collider since: list this one's afresh, once.
        if (s.bodies[slot].serial != serial) {
            List(object, kind, s.handlers);
            return s.handlers;
        }
        h.serial = serial;
        h.components = object.componentsVersion() - 1;
    }
    if (h.components != object.componentsVersion()) {
        for (Kind k : {Kind::Enter, Kind::Stay, Kind::Exit})
            List(object, k, h.byKind[static_cast<int>(k)]);
        h.components = object.componentsVersion();
    }
    return h.byKind[static_cast<int>(kind)];
}

// A destroyed side has no collider left to name, so its partner is not told.
void Tell(const Ref<Collider>& side, std::uint64_t serial, std::uint32_t slot,
          const Ref<Collider>& other, Kind kind) {
    if (!side || !other) return;
    const GameObject* object = side->gameObject();
    if (!object->activeInHierarchy()) return;
    for (const Ref<Component>& handler : HandlersOf(*object, serial, slot, kind)) {
        Component* c = handler.Get();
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
    Tell(pair.a, pair.first, pair.firstSlot, pair.b, kind);
    Tell(pair.b, pair.second, pair.secondSlot, pair.a, kind);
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

// All that the overlap test reads of a volume (the yaw only through its axis).
bool SameVolume(const Collider::Volume& a, const Collider::Volume& b) {
    return a.center == b.center && a.halfExtents == b.halfExtents && a.axis == b.axis &&
           a.sphere == b.sphere;
}

void Release(std::uint32_t slot) {
    State& s = S();
    s.grid.Remove(slot);
    s.bodies[slot] = Body{};
    s.freeSlots.push_back(slot);
}

// Reads the collider again if its transform or shape changed since the last read; true when
// what the overlap test sees of it is not what it saw last step.
bool Refresh(std::uint32_t slot, Body& b, Collider& c) {
    Transform* t = b.transform.Get();
    if (!t) b.transform = t = c.transform();
    const std::uint64_t stamp = t->changeStamp();
    if (b.read && stamp == b.stamp && c.shapeStamp() == b.shape) return false;
    b.stamp = stamp;
    b.shape = c.shapeStamp();
    const Collider::Volume& v = c.worldVolume();
    // Touched without a change (a ball turned, a position set to where it was): no new answer.
    if (b.read && SameVolume(v, b.volume) && c.isTrigger() == b.trigger) return false;
    b.read = true;
    b.volume = v;
    b.trigger = c.isTrigger();
    b.bounds = Bound(v);
    S().grid.File(slot, b.bounds);
    return true;
}

// Reads what changed, lists the bodies that moved in enable order, and drops the bodies of
// destroyed colliders.
void GatherBodies() {
    State& s = S();
    s.moved.clear();
    std::size_t kept = 0;
    for (const std::uint32_t slot : s.order) {
        Body& b = s.bodies[slot];
        Collider* c = b.collider.Get();
        if (!c) {
            Release(slot);
            continue;
        }
        s.order[kept++] = slot;
        b.moved = Refresh(slot, b, *c);
        if (b.moved) s.moved.push_back(slot);
    }
    s.order.resize(kept);
}

// Last step's pairs of two bodies that have not moved hold as they were.
void KeepRestingPairs() {
    State& s = S();
    s.current.clear();
    for (const Pair& p : s.previous) {
        const Body& a = s.bodies[p.firstSlot];
        const Body& b = s.bodies[p.secondSlot];
        if (a.serial == p.first && b.serial == p.second && !a.moved && !b.moved)
            s.current.push_back(p);
    }
}

void TestPair(std::uint32_t slotA, const Body& a, std::uint32_t slotB, const Body& b) {
    // Only pairs with a trigger in them count.
    if (!a.trigger && !b.trigger) return;
    if (a.bounds.maxX < b.bounds.minX || b.bounds.maxX < a.bounds.minX ||
        a.bounds.maxZ < b.bounds.minZ || b.bounds.maxZ < a.bounds.minZ)
        return;
    if (a.object == b.object) return;
    if (!Collider::Overlap(a.volume, b.volume)) return;
    if (a.serial < b.serial)
        S().found.push_back({a.serial, b.serial, slotA, slotB, a.collider, b.collider});
    else
        S().found.push_back({b.serial, a.serial, slotB, slotA, b.collider, a.collider});
}

// Each moved body against those near it. A pair of two moved bodies is tested by the one
// enabled first, which meets the other in its own look-up as the other meets it.
void TestMovedBodies() {
    State& s = S();
    s.found.clear();
    for (const std::uint32_t slot : s.moved) {
        const Body& m = s.bodies[slot];
        const std::uint64_t lookUp = ++s.lookUps;
        const auto visit = [&](std::uint32_t other) {
            Body& o = s.bodies[other];
            if (other == slot || o.mark == lookUp) return;
            o.mark = lookUp;
            if (o.moved && o.serial < m.serial) return;
            TestPair(slot, m, other, o);
        };
        if (!s.grid.Near(m.bounds, visit))
            for (const std::uint32_t other : s.order) visit(other);
    }
    std::sort(s.found.begin(), s.found.end());
}

void FindOverlaps() {
    State& s = S();
    GatherBodies();
    KeepRestingPairs();
    TestMovedBodies();
    // The kept pairs and the new ones share no pair, and both are sorted.
    s.merged.clear();
    std::merge(s.current.begin(), s.current.end(), s.found.begin(), s.found.end(),
               std::back_inserter(s.merged));
    std::swap(s.current, s.merged);
}

}  // namespace

void Physics::Register(Collider& collider) {
    State& s = S();
    std::uint32_t slot = 0;
    if (!s.freeSlots.empty()) {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(s.bodies.size());
        s.bodies.emplace_back();
    }
    // A re-enabled collider counts as a new one: its old pairs end, new ones begin. It is read
    // at the next step, when whoever enabled it has set it up.
    Body& b = s.bodies[slot];
    b.serial = s.nextSerial++;
    b.collider = Ref<Collider>(&collider);
    b.object = collider.gameObject();
    b.transform = collider.transform();
    s.order.push_back(slot);
    ++s.version;
}

void Physics::Unregister(Collider& collider) {
    State& s = S();
    const auto at = std::find_if(s.order.begin(), s.order.end(), [&](std::uint32_t slot) {
        return s.bodies[slot].collider.Id() == collider.Id();
    });
    if (at != s.order.end()) {
        Release(*at);
        s.order.erase(at);
    }
    ++s.version;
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
    s.bodies.clear();
    s.handlerLists.clear();
    s.freeSlots.clear();
    s.order.clear();
    s.grid.Clear();
    s.previous.clear();
    s.current.clear();
    s.nextSerial = 1;
    ++s.version;
}

std::vector<Collider*> Physics::EnabledColliders() {
    const State& s = S();
    std::vector<Collider*> colliders;
    colliders.reserve(s.order.size());
    for (const std::uint32_t slot : s.order)
        if (Collider* c = s.bodies[slot].collider.Get()) colliders.push_back(c);
    return colliders;
}

std::uint64_t Physics::EnabledVersion() {
    return S().version;
}

std::size_t Physics::PairCount() {
    return S().previous.size();
}

}  // namespace platform
