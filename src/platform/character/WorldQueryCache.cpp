#include "platform/character/WorldQueryCache.h"

#include <cstdint>
#include <map>

#include "platform/character/CharacterMotor.h"
#include "platform/core/GameObject.h"
#include "platform/core/HierarchyVersion.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"

namespace platform {
namespace {

struct Snapshot {
    bool valid = false;
    std::uint64_t hierarchy = 0;
    std::uint64_t colliders = 0;
    std::uint32_t scene = 0;
    std::vector<Ref<BoxCollider>> solidBoxes;
    std::uint64_t sweeps = 0;
    // Tags are swept again only when the hierarchy changed: most frames it does not.
    bool tagsValid = false;
    std::uint64_t tagsVersion = 0;
    std::uint32_t tagsScene = 0;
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

void SweepTags(Snapshot& s) {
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
}

void SweepWalls(Snapshot& s) {
    s.solidBoxes.clear();
    ++s.sweeps;
    // Every enabled collider is known to the physics step: no need to look at every component.
    for (Collider* collider : Physics::EnabledColliders()) {
        auto* box = dynamic_cast<BoxCollider*>(collider);
        if (box && IsSolidWall(*box)) s.solidBoxes.emplace_back(box);
    }
}

Snapshot& Current() {
    Snapshot& s = S();
    // Walls come and go with colliders being enabled and objects being shown, hidden or
    // moved under characters; world resets and scene loads make a new active scene.
    const std::uint64_t hierarchy = HierarchyVersion::Current();
    const std::uint64_t colliders = Physics::EnabledVersion();
    const std::uint32_t scene = SceneManager::GetActiveScene().handle();
    if (!s.valid || s.hierarchy != hierarchy || s.colliders != colliders || s.scene != scene) {
        SweepWalls(s);
        s.valid = true;
        s.hierarchy = hierarchy;
        s.colliders = colliders;
        s.scene = scene;
    }
    return s;
}

Snapshot& CurrentTags() {
    Snapshot& s = S();
    const std::uint64_t version = HierarchyVersion::Current();
    const std::uint32_t scene = SceneManager::GetActiveScene().handle();
    if (!s.tagsValid || s.tagsVersion != version || s.tagsScene != scene) {
        SweepTags(s);
        s.tagsValid = true;
        s.tagsVersion = version;
        s.tagsScene = scene;
    }
    return s;
}

}  // namespace

const std::vector<Ref<BoxCollider>>& WorldQueryCache::SolidBoxes() {
    return Current().solidBoxes;
}

std::uint64_t WorldQueryCache::SolidBoxesSweep() {
    return Current().sweeps;
}

const std::vector<Ref<GameObject>>& WorldQueryCache::Tagged(std::string_view tag) {
    static const std::vector<Ref<GameObject>> none;
    Snapshot& s = CurrentTags();
    auto it = s.tagged.find(tag);
    return it == s.tagged.end() ? none : it->second;
}

void WorldQueryCache::Invalidate() {
    S().valid = false;
    S().tagsValid = false;
}

}  // namespace platform
