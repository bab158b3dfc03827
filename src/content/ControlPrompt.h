#pragma once
// Keeps a text or a floor mark naming the controls of the device in use: its text is a
// template with ControlNames placeholders, filled again whenever the device changes. Whoever
// owns the text may set a new template at any time (the objective line is set by each task);
// a text that differs from what was last filled is taken as the new template. Put it on the
// object with the Text or the WorldShape; filled before the frame is drawn.

#include <string>

#include "platform/core/Component.h"
#include "platform/input/Input.h"
#include "platform/render/WorldShape.h"
#include "platform/ui/SiblingComponent.h"
#include "platform/ui/Text.h"

namespace content {

class ControlPrompt : public platform::Component {
public:
    void Awake() override { LateUpdate(); }
    void LateUpdate() override;

private:
    // What the text or the mark reads now; null with neither.
    const std::string* Current();
    void Show(const std::string& text);

    platform::SiblingComponent<platform::Text> text_;
    platform::SiblingComponent<platform::WorldShape> shape_;
    std::string template_;
    std::string shown_;
    bool filled_ = false;
    platform::InputDevice device_ = platform::InputDevice::Keyboard;
    platform::ControllerLayout layout_ = platform::ControllerLayout::Xbox;
};

}  // namespace content
