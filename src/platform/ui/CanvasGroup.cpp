/*
 * Works out how the groups on an object and its ancestors combine. The three queries share the
 * walk in ForEachGroupUp and start from the neutral value, so an object without enabled groups
 * gets alpha 1 and both permissions. Nothing is cached.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace platform {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

template <class F>
void CanvasGroup::ForEachGroupUp(const GameObject& object, F&& visit) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (const CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            if (!group->isActiveAndEnabled()) continue;
            visit(*group);
            stop = stop || group->ignoreParentGroups_;
        }
        // Tested only after the inner loop, so every enabled group on the stopping object still
        // counts.
        if (stop) return;
    }
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    // Two nested groups at 0.5 give 0.25.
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
