#pragma once
// Shows on-screen controls only to a player on a touch screen: with the keyboard or a
// controller in use they would only hide the prison, so the group goes transparent and lets
// clicks through; a finger on the screen brings it back. A walk hint (`fadeOnceWalked`) fades
// out for good once the guard has been walked, its job done. Put it on an object with a
// CanvasGroup of its own: the gameplay controller switches the guard's controls' group, and
// the two multiply.

#include "platform/core/Component.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/SiblingComponent.h"

namespace content {

class TouchControls : public platform::Component {
public:
    static constexpr float kFadeSeconds = 1.0f;

    explicit TouchControls(bool fadeOnceWalked = false) : fadeOnceWalked_(fadeOnceWalked) {}

    void Awake() override { Update(); }
    void Update() override;
    bool Shown() const;

private:
    mutable platform::SiblingComponent<platform::CanvasGroup> group_;
    bool fadeOnceWalked_;
    bool walked_ = false;
    float fade_ = 1.0f;  // 1 until walked, then down to 0
};

}  // namespace content
