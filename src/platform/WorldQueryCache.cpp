#include "platform/WorldQueryCache.h"

#include <cstdint>
#include <map>

#include "platform/BoxCollider.h"
#include "platform/CharacterMotor.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace platform {
namespace {

struct Snapshot {
    bool valid = false;
    std::uint64_t frame = 0;
    std::uint32_t scene = 0;
    std::vector<Ref<BoxCollider>> solidBoxes;
    std::map<std::string, std::vector<Ref<GameObject>>, std::less<>> tagged;
};

Snapshot& S() {
    static Snapshot snapshot;
    return snapshot;
}

bool IsSolidWall(const BoxCollider& box) {
    return box.isActiveAndEnabled() && !box.isTrigger() &&
           !box.gameObject()->GetComponentInParent<CharacterMotor>();
}

void Sweep(Snapshot& s) {
    s.solidBoxes.clear();
    s.tagged.clear();
    // Tags are few: remember the last list used instead of a map search per object.
    std::vector<Ref<GameObject>>* list = nullptr;
    std::string_view listTag;
    for (GameObject* object : GameObject::AllObjects(false)) {
        if (!list || object->tag() != listTag) {
            listTag = object->tag();
            list = &s.tagged[std::string(listTag)];
        }
        list->emplace_back(object);
    }
    // Every enabled collider is known to the physics step: no need to look at every component.
    for (Collider* collider : Physics::EnabledColliders()) {
        auto* box = dynamic_cast<BoxCollider*>(collider);
        if (box && IsSolidWall(*box)) s.solidBoxes.emplace_back(box);
    }
}

Snapshot& Current() {
    Snapshot& s = S();
    const std::uint64_t frame = Time::FrameCount();
    // World resets and scene loads make a new active scene: a stale snapshot never survives.
    const std::uint32_t scene = SceneManager::GetActiveScene().handle();
    if (!s.valid || s.frame != frame || s.scene != scene) {
        Sweep(s);
        s.valid = true;
        s.frame = frame;
        s.scene = scene;
    }
    return s;
}

}  // namespace

const std::vector<Ref<BoxCollider>>& WorldQueryCache::SolidBoxes() {
    return Current().solidBoxes;
}

const std::vector<Ref<GameObject>>& WorldQueryCache::Tagged(std::string_view tag) {
    static const std::vector<Ref<GameObject>> none;
    Snapshot& s = Current();
    auto it = s.tagged.find(tag);
    return it == s.tagged.end() ? none : it->second;
}

void WorldQueryCache::Invalidate() {
    S().valid = false;
}

}  // namespace platform
