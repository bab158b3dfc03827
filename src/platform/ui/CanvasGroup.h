#pragma once
// Alpha and input switches for a whole UI subtree.
//
// Groups combine up the hierarchy: the effective alpha is the product of every enabled group's
// alpha from an object up to its root, and one non-interactable or non-blocking group turns
// the property off for everything below it. A group that ignores parent groups ends the walk:
// the groups above it no longer count for its subtree. Disabled groups count for nothing.
//
// Every hit test and every drawn graphic asks, so which groups stand above an object is kept
// until the hierarchy changes or a group is made or destroyed.

#include "platform/core/Component.h"

namespace platform {

class GameObject;

class CanvasGroup : public Component {
public:
    CanvasGroup();
    ~CanvasGroup() override;

    float alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

    // What the groups on `object` and above it make of it.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool BlocksRaycasts(const GameObject& object);

private:
    template <class F>
    static void ForEachGroupUp(const GameObject& object, F&& visit);

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace platform
