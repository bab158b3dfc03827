#include "platform/animation/Tween.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {

using Applier = Tweens::Applier;
using Starter = Tweens::Starter;

struct TweenRecord {
    std::uint64_t id = 0;
    Ref<Object> target;
    Starter start;  // until the tween starts
    Applier apply;  // once it has
    std::function<void()> onComplete;
    double position = 0.0;  // seconds into the current pass
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;  // -1: for ever
    int passesDone = 0;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool dead = false;
};

struct TweenList {
    // In id order (ids only grow), so a handle finds its tween by binary search. Records are
    // heap-held: a callback that starts a tween must not move the one being stepped.
    std::vector<std::unique_ptr<TweenRecord>> records;
    std::uint64_t nextId = 1;
    bool stepping = false;
    // Calls under way that run tween code (setters, callbacks); dead records stay until the
    // last one returns, since a record may be the one whose setter is running.
    int busy = 0;
};

TweenList& List() {
    static TweenList list;
    return list;
}

bool IsLive(const TweenRecord& r) {
    return !r.dead && r.target;
}

TweenRecord* Find(std::uint64_t id) {
    auto& records = List().records;
    auto it = std::lower_bound(records.begin(), records.end(), id,
                               [](const auto& r, std::uint64_t key) { return r->id < key; });
    if (it == records.end() || (*it)->id != id || (*it)->dead) return nullptr;
    return it->get();
}

// Holds dead records in the list while tween code runs; the outermost one removes them.
class BusyScope {
public:
    BusyScope() { ++List().busy; }
    ~BusyScope() {
        TweenList& list = List();
        if (--list.busy == 0) std::erase_if(list.records, [](const auto& r) { return r->dead; });
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

bool LoopsForever(const TweenRecord& r) {
    return r.loops < 0;
}

// Linear progress through a pass; Yoyo plays its odd passes backwards.
float Directed(const TweenRecord& r, float progress, int pass) {
    bool backwards = r.loopType == LoopType::Yoyo && pass % 2 == 1;
    return backwards ? 1.0f - progress : progress;
}

float CurrentProgress(const TweenRecord& r) {
    float progress = r.duration > 0.0f ? static_cast<float>(r.position / r.duration) : 1.0f;
    return Directed(r, progress, r.passesDone);
}

// Where the tween ends: the end of its last pass, or of the current one when it loops for ever.
float EndProgress(const TweenRecord& r) {
    int lastPass = LoopsForever(r) ? r.passesDone : r.loops - 1;
    return Directed(r, 1.0f, lastPass);
}

void Begin(TweenRecord& r, Object& target) {
    r.apply = r.start(target);
    r.start = nullptr;
}

void Finish(TweenRecord& r, Object& target) {
    // Dead first: the final setter or the callback may kill this tween or start others.
    r.dead = true;
    r.apply(target, Evaluate(r.ease, EndProgress(r)));
    std::function<void()> done = std::move(r.onComplete);
    r.onComplete = nullptr;
    if (done) done();
}

void CountPasses(TweenRecord& r) {
    if (r.duration <= 0.0f) {
        if (!LoopsForever(r)) r.passesDone = r.loops;
        return;
    }
    double whole = std::floor(r.position / r.duration);
    if (whole < 1.0) return;
    r.position -= whole * r.duration;
    if (LoopsForever(r)) {
        // Only the parity matters (for Yoyo), and a count could overflow in a long session.
        r.passesDone = (r.passesDone + static_cast<int>(std::fmod(whole, 2.0))) % 2;
    } else {
        r.passesDone = static_cast<int>(std::min<double>(r.loops, r.passesDone + whole));
    }
}

void Advance(TweenRecord& r, float delta) {
    Object* target = r.target.Get();
    if (!target) {
        r.dead = true;
        return;
    }
    if (!r.apply) {
        r.delay -= delta;
        if (r.delay > 0.0f) return;
        delta = -r.delay;  // what is left of this frame after the delay
        r.delay = 0.0f;
        Begin(r, *target);
    }
    r.position += delta;
    CountPasses(r);
    if (!LoopsForever(r) && r.passesDone >= r.loops) {
        Finish(r, *target);
        return;
    }
    r.apply(*target, Evaluate(r.ease, CurrentProgress(r)));
}

void KillRecord(TweenRecord& r, bool complete) {
    if (r.dead) return;
    Object* target = r.target.Get();
    if (!complete || !target) {
        r.dead = true;
        return;
    }
    if (!r.apply) Begin(r, *target);
    Finish(r, *target);
}

glm::vec3 Mix(glm::vec3 from, glm::vec3 to, float k) {
    // This form lands exactly on `to` at 1 and on `from` at 0.
    return from * (1.0f - k) + to * k;
}

float Mix(float from, float to, float k) {
    return from * (1.0f - k) + to * k;
}

Transform& AsTransform(Object& o) {
    return static_cast<Transform&>(o);
}

std::uint64_t Add(Object* target, float duration, Starter start) {
    assert(target && "a tween needs a target (or owner) to live on");
    assert(duration >= 0.0f && "a tween's duration cannot be negative");
    TweenList& list = List();
    auto r = std::make_unique<TweenRecord>();
    r->id = list.nextId++;
    r->target = Ref<Object>(target);
    r->duration = duration > 0.0f ? duration : 0.0f;
    r->start = std::move(start);
    list.records.push_back(std::move(r));
    return list.records.back()->id;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TweenHandle

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenRecord* r = Find(id_)) r->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    assert(loops >= -1 && "SetLoops takes a count of passes, or -1 for ever");
    if (TweenRecord* r = Find(id_)) {
        r->loops = (loops == 0 || loops < -1) ? 1 : loops;
        r->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    TweenRecord* r = Find(id_);
    if (r && !r->apply) r->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool unscaledTime) {
    if (TweenRecord* r = Find(id_)) r->unscaled = unscaledTime;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> done) {
    if (TweenRecord* r = Find(id_)) r->onComplete = std::move(done);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    BusyScope busy;
    if (TweenRecord* r = Find(id_)) KillRecord(*r, complete);
}

bool TweenHandle::IsActive() const {
    const TweenRecord* r = Find(id_);
    return r && IsLive(*r);
}

// ---------------------------------------------------------------------------------------------
// Tweens

TweenHandle Tweens::Move(Transform* target, glm::vec3 worldTo, float duration) {
    return TweenHandle(Add(target, duration, [worldTo](Object& o) -> Applier {
        glm::vec3 from = AsTransform(o).position();
        return [from, worldTo](Object& t, float k) {
            AsTransform(t).SetPosition(Mix(from, worldTo, k));
        };
    }));
}

TweenHandle Tweens::LocalMove(Transform* target, glm::vec3 localTo, float duration) {
    return TweenHandle(Add(target, duration, [localTo](Object& o) -> Applier {
        glm::vec3 from = AsTransform(o).localPosition();
        return [from, localTo](Object& t, float k) {
            AsTransform(t).SetLocalPosition(Mix(from, localTo, k));
        };
    }));
}

namespace {

// Slerp takes the short way round; the ends are set exactly rather than through its rounding.
Applier ShortestRotation(glm::quat from, glm::quat to) {
    return [from, to](Object& t, float k) {
        glm::quat q = k == 0.0f ? from : k == 1.0f ? to : glm::slerp(from, to, k);
        AsTransform(t).SetLocalRotation(q);
    };
}

Applier EulerRotation(glm::vec3 from, glm::vec3 to) {
    return [from, to](Object& t, float k) { AsTransform(t).SetLocalEulerAngles(Mix(from, to, k)); };
}

}  // namespace

TweenHandle Tweens::LocalRotate(Transform* target, glm::vec3 eulerTo, float duration,
                                RotateMode mode) {
    return TweenHandle(Add(target, duration, [eulerTo, mode](Object& o) -> Applier {
        Transform& t = AsTransform(o);
        if (mode == RotateMode::FastBeyond360) return EulerRotation(t.localEulerAngles(), eulerTo);
        return ShortestRotation(t.localRotation(), Transform::FromEuler(eulerTo));
    }));
}

TweenHandle Tweens::Scale(Transform* target, glm::vec3 to, float duration) {
    return TweenHandle(Add(target, duration, [to](Object& o) -> Applier {
        glm::vec3 from = AsTransform(o).localScale();
        return [from, to](Object& t, float k) { AsTransform(t).SetLocalScale(Mix(from, to, k)); };
    }));
}

TweenHandle Tweens::Custom(Object* target, float duration, Starter start) {
    assert(start && "a custom tween needs its starter");
    return TweenHandle(Add(target, duration, std::move(start)));
}

TweenHandle Tweens::Float(Object* owner, float from, float to, float duration,
                          std::function<void(float)> setter) {
    assert(setter && "a float tween needs a setter");
    return TweenHandle(
        Add(owner, duration, [from, to, setter = std::move(setter)](Object&) -> Applier {
            return [from, to, setter](Object&, float k) {
                if (setter) setter(Mix(from, to, k));
            };
        }));
}

int Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    BusyScope busy;
    ObjectId id = target->Id();
    // By id over a snapshot: completion callbacks may start or kill tweens meanwhile.
    std::vector<std::uint64_t> ids;
    for (const auto& r : List().records)
        if (!r->dead && r->target.Id() == id) ids.push_back(r->id);
    int killed = 0;
    for (std::uint64_t tweenId : ids) {
        TweenRecord* r = Find(tweenId);
        if (!r) continue;
        KillRecord(*r, complete);
        ++killed;
    }
    return killed;
}

void Tweens::StepAll() {
    TweenList& list = List();
    assert(!list.stepping && "Tweens::StepAll runs once per frame, not from a tween callback");
    BusyScope busy;
    list.stepping = true;
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // Tweens started from callbacks during the step are past `count`: they wait a frame.
    const std::size_t count = list.records.size();
    for (std::size_t i = 0; i < count && i < list.records.size(); ++i) {
        TweenRecord& r = *list.records[i];
        if (!r.dead) Advance(r, r.unscaled ? unscaled : scaled);
    }
    list.stepping = false;
}

std::size_t Tweens::ActiveCount() {
    const auto& records = List().records;
    return static_cast<std::size_t>(
        std::count_if(records.begin(), records.end(), [](const auto& r) { return IsLive(*r); }));
}

void Tweens::Reset() {
    TweenList& list = List();
    if (list.busy > 0) {
        // From inside tween code (a callback resetting the world): the records still running
        // go when it returns.
        for (auto& r : list.records) r->dead = true;
        return;
    }
    list.records.clear();
}

}  // namespace platform
