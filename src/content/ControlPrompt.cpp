#include "content/ControlPrompt.h"

#include "content/ControlNames.h"
#include "platform/core/GameObject.h"
#include "platform/render/WorldShape.h"
#include "platform/ui/Text.h"

namespace content {

using platform::Input;

std::string ControlPrompt::Current() const {
    if (auto* text = GetComponent<platform::Text>()) return text->text();
    if (auto* shape = GetComponent<platform::WorldShape>()) return shape->label();
    return {};
}

void ControlPrompt::Show(const std::string& text) {
    if (auto* label = GetComponent<platform::Text>()) {
        label->SetText(text);
    } else if (auto* shape = GetComponent<platform::WorldShape>()) {
        shape->SetLabel(text);
    }
    shown_ = text;
}

void ControlPrompt::LateUpdate() {
    std::string current = Current();
    const bool newTemplate = !filled_ || current != shown_;
    if (newTemplate) template_ = std::move(current);
    if (!newTemplate && device_ == Input::Device() && layout_ == Input::Layout()) return;
    device_ = Input::Device();
    layout_ = Input::Layout();
    filled_ = true;
    Show(ControlNames::Fill(template_, device_, layout_));
}

}  // namespace content
