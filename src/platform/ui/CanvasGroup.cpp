/*
 * Answers what the canvas groups on an object and its ancestors make of it, by folding their
 * settings in one walk from nearest to furthest. GroupsAbove keeps a list of groups per object,
 * shared by all queries, and ForEachGroupUp filters that list afresh on each call before handing
 * groups to the query's lambda. Alpha, switches and enabled state are read live, so changing them
 * needs no refresh of the lists.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/HierarchyVersion.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

// A group on an object or an ancestor, with how far up it stands.
struct GroupAbove {
    Ref<CanvasGroup> group;
    std::uint32_t level;
};

struct KeptGroups {
    std::uint64_t hierarchy = 0, groups = 0;
    std::unordered_map<std::uint64_t, std::vector<GroupAbove>> byObject;
};

// The generation is part of the key, so an id that reuses an index does not find the older
// object's list: index 1, generation 2 gives 0x0000000100000002.
std::uint64_t Key(ObjectId id) {
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

// Nearest first, in component order on each object.
const std::vector<GroupAbove>& GroupsAbove(const GameObject& object) {
    static KeptGroups kept;
    // One change drops the lists of every object, which also ends any reference returned earlier;
    // use the result before the hierarchy or the set of groups can change.
    if (kept.hierarchy != HierarchyVersion::Current() ||
        kept.groups != TypeRegistry<CanvasGroup>::Version()) {
        kept.byObject.clear();
        kept.hierarchy = HierarchyVersion::Current();
        kept.groups = TypeRegistry<CanvasGroup>::Version();
    }
    // An object with no groups keeps an empty list, so it is not walked again either.
    auto [at, added] = kept.byObject.try_emplace(Key(object.Id()));
    if (added) {
        std::uint32_t level = 0;
        for (const GameObject* o = &object; o; o = o->parent(), ++level)
            for (CanvasGroup* group : o->GetComponents<CanvasGroup>())
                at->second.push_back({group, level});
    }
    return at->second;
}

}  // namespace

CanvasGroup::CanvasGroup() {
    TypeRegistry<CanvasGroup>::Add(this);
}

CanvasGroup::~CanvasGroup() {
    TypeRegistry<CanvasGroup>::Remove(this);
}

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

template <class F>
void CanvasGroup::ForEachGroupUp(const GameObject& object, F&& visit) {
    bool stop = false;
    std::uint32_t level = 0;
    for (const GroupAbove& above : GroupsAbove(object)) {
        // Stopping waits for a change of level, so groups sharing an object all count. With A
        // (ignoring parents) and B at level 0 and C at level 1, A and B are visited and C is not.
        if (above.level != level) {
            if (stop) return;  // the levels above a group that ignores them
            level = above.level;
        }
        const CanvasGroup* group = above.group.Get();
        // Skipped before the flag below is read, so a disabled group cannot cut off those above
        // it.
        if (!group || !group->isActiveAndEnabled()) continue;
        visit(*group);
        stop = stop || group->ignoreParentGroups_;
    }
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroupUp(object, [&](const CanvasGroup& g) { alpha *= g.alpha_; });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroupUp(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable_; });
    return allowed;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroupUp(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts_; });
    return blocks;
}

}  // namespace platform
