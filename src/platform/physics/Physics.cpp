#include "platform/physics/Physics.h"

#include <algorithm>
#include <tuple>

#include "platform/physics/Collider.h"
#include "platform/core/GameObject.h"

namespace platform {
namespace {

struct Entry {
    std::uint64_t serial;
    Ref<Collider> collider;
};

struct Pair {
    std::uint64_t first, second;  // serials, first < second
    Ref<Collider> a, b;
    bool operator<(const Pair& o) const {
        return std::tie(first, second) < std::tie(o.first, o.second);
    }
    bool SameAs(const Pair& o) const { return first == o.first && second == o.second; }
};

struct State {
    std::vector<Entry> live;  // in the order colliders were enabled
    std::uint64_t nextSerial = 1;
    std::uint64_t version = 1;
    std::vector<Pair> previous;
};

State& S() {
    static State state;
    return state;
}

enum class Kind { Enter, Stay, Exit };

// A destroyed side has no collider left to name, so its partner is not told.
void Tell(const Ref<Collider>& side, const Ref<Collider>& other, Kind kind) {
    if (!side || !other) return;
    GameObject* object = side->gameObject();
    if (!object->activeInHierarchy()) return;
    // The list is kept so callbacks that add or remove components cannot shift the walk;
    // its storage is reused, as the step tells sides one at a time.
    static std::vector<Ref<Component>> components;
    components.clear();
    for (std::size_t i = 0; i < object->ComponentCount(); ++i)
        components.emplace_back(object->ComponentAt(i));
    for (const Ref<Component>& c : components) {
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

// One collider as this step sees it: its volume and how far from its centre it can reach.
struct Body {
    std::size_t entry;
    Collider* collider;
    Collider::Volume volume;
    float reach;
};

std::vector<Body> Bodies() {
    std::vector<Body> bodies;
    const auto& live = S().live;
    bodies.reserve(live.size());
    for (std::size_t i = 0; i < live.size(); ++i)
        if (Collider* c = live[i].collider.Get()) {
            const Collider::Volume& v = c->worldVolume();
            bodies.push_back({i, c, v, glm::length(v.halfExtents)});
        }
    return bodies;
}

// Only pairs with a trigger in them count, so each trigger is tested against every other
// body (a pair of triggers once), with a cheap distance test first.
std::vector<Pair> Overlapping() {
    std::vector<Pair> pairs;
    const auto& live = S().live;
    const std::vector<Body> bodies = Bodies();
    for (std::size_t t = 0; t < bodies.size(); ++t) {
        const Body& a = bodies[t];
        if (!a.collider->isTrigger()) continue;
        for (std::size_t k = 0; k < bodies.size(); ++k) {
            const Body& b = bodies[k];
            if (k == t || (b.collider->isTrigger() && k < t)) continue;
            const glm::vec3 apart = a.volume.center - b.volume.center;
            const float reach = a.reach + b.reach;
            if (glm::dot(apart, apart) > reach * reach) continue;
            if (a.collider->gameObject() == b.collider->gameObject()) continue;
            if (!Collider::Overlap(a.volume, b.volume)) continue;
            const Body& first = a.entry < b.entry ? a : b;
            const Body& second = a.entry < b.entry ? b : a;
            pairs.push_back({live[first.entry].serial, live[second.entry].serial, first.collider,
                             second.collider});
        }
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

}  // namespace

void Physics::Register(Collider& collider) {
    // A re-enabled collider counts as a new one: its old pairs end, new ones begin.
    S().live.push_back(Entry{S().nextSerial++, Ref<Collider>(&collider)});
    ++S().version;
}

void Physics::Unregister(Collider& collider) {
    std::erase_if(S().live, [&](const Entry& e) { return e.collider.Id() == collider.Id(); });
    ++S().version;
}

void Physics::Step() {
    State& s = S();
    std::erase_if(s.live, [](const Entry& e) { return !e.collider; });
    std::vector<Pair> current = Overlapping();
    std::vector<Pair> previous = std::move(s.previous);
    s.previous = current;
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
}

void Physics::Reset() {
    State& s = S();
    s.live.clear();
    s.previous.clear();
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

std::uint64_t Physics::EnabledVersion() {
    return S().version;
}

std::size_t Physics::PairCount() {
    return S().previous.size();
}

}  // namespace platform
