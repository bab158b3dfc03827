#pragma once
// The hand-placement hook: a component that also derives from this is called by its object's
// Animator every frame, right after the clip has been sampled onto the object, to set the
// frame's hand goals (Animator::SetIKPosition and friends). Goals are cleared before the
// call, so a goal not set this frame has weight 0. Only receivers that are active and enabled
// are called.
//
//   class Hands : public Component, public AnimatorIKReceiver {
//   public:
//       void OnAnimatorIK(Animator& animator) override { ... }
//   };

namespace platform {

class Animator;

class AnimatorIKReceiver {
public:
    virtual ~AnimatorIKReceiver() = default;
    virtual void OnAnimatorIK(Animator& animator) = 0;
};

}  // namespace platform
