#pragma once
// A padlock drawn over a button while the button cannot be clicked, so a locked level or
// character reads as locked and not merely dimmed. Put it on the button's object; the
// padlock is a child that this shows and hides.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/SiblingComponent.h"

namespace content {

class LockMark : public platform::Component {
public:
    // Builds the padlock, `size` canvas units tall, centred `offset` from the button's centre.
    static LockMark* AddTo(platform::GameObject& button, float size, glm::vec2 offset = {});
    // The padlock alone, shown, for a panel that is itself shown only while locked.
    static platform::GameObject* BuildPadlock(platform::Transform* parent, float size,
                                              glm::vec2 offset);

    platform::Ref<platform::GameObject> padlock;

    // The lock follows the button's state whoever changes it.
    void LateUpdate() override;

private:
    platform::SiblingComponent<platform::Button> button_;
};

}  // namespace content
